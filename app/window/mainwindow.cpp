#include "mainwindow.h"

#include "application.h"
#include "connection.h"
#include "datafolderlock.h"
#include "searchtable.h"
#include "tablecheck.h"
#include "rebuildhint.h"
#include "query.h"
#include "hourglass.h"
#include "keyfilter.h"
#include "lettervalues.h"
#include "programpaths.h"
#include "queryfields.h"
#include "statements.h"
#include "formsettings.h"
#include "profilefile.h"
#include "serverfolders.h"
#include "serversection.h"
#include "unsavedsettings.h"
#include "textutils.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <exception>

// The two web addresses of the head area are settings of the build.
#ifndef LEXISCAN_SITE_LOGICIEL
#define LEXISCAN_SITE_LOGICIEL "https://lexiscan.example.org/"
#endif
#ifndef LEXISCAN_SITE_POEME
#define LEXISCAN_SITE_POEME "https://poemes.example.org/"
#endif

using namespace controls;

namespace {

const char16_t kRevisionMark[] = u"$LastChangedRevision: 12 $";

// The tables the program reads.
const QStringList kDictionaryTables
    = {QStringLiteral("dico"), QStringLiteral("anagrammes"), QStringLiteral("citations")};

// A stand-in for a sort glyph whose picture file is missing: black
// background (drawn transparent), with a mark for the state.
QImage drawnSortGlyph(int state)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setPen(QColor(0, 160, 0));
    for (int y = 3; y <= 12; y += 3)
        painter.drawLine(9, y, 14, y);
    painter.setPen(Qt::NoPen);
    if (state == 0) {
        painter.setBrush(QColor(255, 150, 0));
        painter.drawPolygon(QPolygon({QPoint(1, 6), QPoint(4, 2), QPoint(7, 6)}));
        painter.drawPolygon(QPolygon({QPoint(1, 9), QPoint(7, 9), QPoint(4, 13)}));
    } else {
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(7);
        font.setBold(true);
        painter.setFont(font);
        const QColor first = state == 1 ? QColor(220, 0, 0) : QColor(0, 0, 220);
        const QColor second = state == 1 ? QColor(0, 0, 220) : QColor(220, 0, 0);
        painter.setPen(first);
        painter.drawText(QRect(0, 0, 8, 8), Qt::AlignCenter, state == 1 ? QStringLiteral("Z") : QStringLiteral("A"));
        painter.setPen(second);
        painter.drawText(QRect(0, 8, 8, 8), Qt::AlignCenter, state == 1 ? QStringLiteral("A") : QStringLiteral("Z"));
    }
    return image;
}

} // namespace

TPendForm::TPendForm(QWidget *parent, const QString &settingsFile)
    : QWidget(parent)
    , m_settingsFile(settingsFile.isEmpty() ? ProgramPaths::settingsFile() : settingsFile)
{
    setObjectName(QStringLiteral("PendForm"));
    setWindowTitle(QStringLiteral("Verbolix v3.1 ^^"));
    applyWindowLook();
    resize(528, 509);
    // The minimum is that of the window with its frame.
    setMinimumSize(526, 466);

    // The window's title as a component of its own, which the interface
    // description can address (the window itself is not one).
    m_titleComponent = new controls::WindowTitle(this);
    m_titleComponent->setObjectName(QStringLiteral("TitreFenetre"));

    ImageGR = new ImageList(this);
    ImageGR->setObjectName(QStringLiteral("ImageGR"));
    m_components.append(ImageGR);
    loadSortGlyphs();

    createHead();
    createSearchRows();
    createPages();
    createDataComponents();

    m_gameNameFilter = new KeyFilter([this](QObject *sender, QChar &key) { edNomJeuxKeyPress(sender, key); }, this);
    edNomJeux->installEventFilter(m_gameNameFilter);
    m_letterValueFilter
        = new KeyFilter([this](QObject *sender, QChar &key) { LetterValueKeyPress(sender, key); }, this);
    // Enter moves the focus like Tab everywhere in the window.
    qApp->installEventFilter(this);

    setupResultGrid();
    setupWordPage();
    setupWordLinks();
    connectHandlers();

    guarded([this] { FormCreate(); });
    m_created = true;

    // A first start (or a place no screen shows any more) is wide enough
    // for every column of the grid, as tall as the screen allows up to 600,
    // and centred; afterwards the window keeps the size the user gave it.
    if (!m_restoredGeometry.isValid()) {
        resize(firstStartSize());
        if (QScreen *screen = this->screen())
            move(screen->availableGeometry().center() - rect().center());
    }
}

QSize TPendForm::firstStartSize() const
{
    // The grid fills the page's width: the window grows by what the grid's
    // columns, row header, frame and scroll bar need beyond it.
    QHeaderView *header = grListeMot->horizontalHeader();
    int columns = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (!grListeMot->isColumnHidden(column))
            columns += header->sectionSize(column);
    }
    const int needed = columns + grListeMot->verticalHeader()->width() + 2 * grListeMot->frameWidth()
        + grListeMot->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grListeMot) + 4;
    QSize size(std::max(width(), width() - grListeMot->width() + needed), std::max(height(), 600));
    if (const QScreen *screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(16, 48); // the frame
        size = size.boundedTo(room).expandedTo(minimumSize());
    }
    return size;
}

TPendForm::~TPendForm()
{
    waitForSpeech();
    guarded([this] { FormDestroy(); });
    // The queries hold their connection: they go first.
    delete ZQueryCitation;
    delete ZQueryGrille;
    delete ZQueryMySQL;
    delete ZConnectionMySQL;
}

void TPendForm::loadSortGlyphs()
{
    static const char *const files[] = {"sort-none.png", "sort-desc.png", "sort-asc.png"};
    for (int state = 0; state < 3; ++state) {
        QImage image(ProgramPaths::programDirectory() + QStringLiteral("res/") + QLatin1String(files[state]));
        if (image.isNull())
            image = drawnSortGlyph(state);
        ImageGR->AddMasked(image, Qt::black);
    }
}

void TPendForm::createDataComponents()
{
    ZConnectionMySQL = new db::Connection(this);
    ZConnectionMySQL->setObjectName(QStringLiteral("ZConnectionMySQL"));
    ZConnectionMySQL->setDatabase(QStringLiteral("dictionnaire"));
    ZConnectionMySQL->setServerArguments(ServerFolders::dictionaryServerArguments());
    ZConnectionMySQL->setConnectTimeout(db::Connection::kServerConnectTimeout);
    ZConnectionMySQL->setShowHourglass(true);
    hourglass::showDuringStatements();
    ZConnectionMySQL->setAfterConnect([this](db::Connection &connection) { ZConnectionMySQLAfterConnect(connection); });
    m_components.append(ZConnectionMySQL);

    ZQueryMySQL = new db::Query(ZConnectionMySQL, this);
    ZQueryMySQL->setObjectName(QStringLiteral("ZQueryMySQL"));
    m_components.append(ZQueryMySQL);

    ZQueryGrille = new db::Query(ZConnectionMySQL, this);
    ZQueryGrille->setObjectName(QStringLiteral("ZQueryGrille"));
    ZQueryGrille->setSql(queryfields::gridStatement());
    for (const db::FieldDef &field : queryfields::gridFields())
        ZQueryGrille->declareField(field.name, field.kind, field.size);
    m_components.append(ZQueryGrille);

    ZQueryCitation = new db::Query(ZConnectionMySQL, this);
    ZQueryCitation->setObjectName(QStringLiteral("ZQueryCitation"));
    ZQueryCitation->setSql(queryfields::quotationStatement());
    for (const db::FieldDef &field : queryfields::quotationFields())
        ZQueryCitation->declareField(field.name, field.kind, field.size);
    m_components.append(ZQueryCitation);
}

template <typename Sender, typename Signal>
void TPendForm::on(Sender *sender, Signal signal, void (TPendForm::*handler)(QObject *))
{
    connect(sender, signal, this, [this, sender, handler] { guarded([=, this] { (this->*handler)(sender); }); });
}

void TPendForm::connectHandlers()
{
    on(btChercher, &QPushButton::clicked, &TPendForm::btChercherClick);
    on(valRecherche, &ComboBox::changed, &TPendForm::valRechercheChange);
    on(edNbLettre, &ComboBox::changed, &TPendForm::valRechercheChange);
    on(valPhonetique, &ComboBox::changed, &TPendForm::valPhonetiqueChange);
    on(btDuplicate, &QPushButton::clicked, &TPendForm::btDuplicateClick);
    on(btEnregistrer, &QPushButton::clicked, &TPendForm::btEnregistrerClick);
    on(btImprimer, &QPushButton::clicked, &TPendForm::btImprimerClick);
    on(btSave, &QPushButton::clicked, &TPendForm::btSaveClick);
    on(btFermer, &QPushButton::clicked, &TPendForm::btFermerClick);
    on(lbSiteAdLogiciel, &Label::clicked, &TPendForm::imgLogoClick);
    on(lbSiteAdPoeme, &Label::clicked, &TPendForm::imgLogoClick);
    on(valVersion, &Label::clicked, &TPendForm::valVersionClick);
    on(cbJeux, &ComboBox::changed, &TPendForm::cbJeuxChange);
    on(btAddJeux, &QPushButton::clicked, &TPendForm::btAddJeuxClick);
    on(btDelJeux, &QPushButton::clicked, &TPendForm::btDelJeuxClick);
    connectVersePage();
}

Edit *TPendForm::letterEdit(QChar letter) const
{
    const char16_t c = letter.toLower().unicode();
    if (c < u'a' || c > u'z')
        return nullptr;
    return letterEdits[size_t(c - u'a')];
}

// ---------------------------------------------------------------- errors

void TPendForm::guarded(const std::function<void()> &action)
{
    try {
        action();
    } catch (const db::DatabaseError &error) {
        // A search that meets a damaged table says how to mend it.
        if (TableCheck::isDamageError(error.code()))
            showError(error.message() + QStringLiteral("\nLe dictionnaire est endommagé. ") + rebuildHint());
        else
            showError(error.message());
    } catch (const std::exception &error) {
        showError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        showError(QStringLiteral("Erreur inconnue."));
    }
}

void TPendForm::showError(const QString &message)
{
    if (m_errorReporter) {
        m_errorReporter(message);
        return;
    }
    // Closing the box activates the window again; that activation must not
    // run the failed action once more.
    if (isActiveWindow())
        m_ignoreNextActivation = true;
    QMessageBox::critical(isVisible() ? this : nullptr, Application::title(), message);
}

// ---------------------------------------------------------------- events

bool TPendForm::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate) {
        if (m_ignoreNextActivation)
            m_ignoreNextActivation = false;
        else
            guarded([this] { FormActivate(); });
    }
    return QWidget::event(event);
}

bool TPendForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && grListeMot && watched == grListeMot->viewport())
        fitResultColumns(false);
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *widget = static_cast<QWidget *>(watched);
        if (widget->window() == this && windowKey(widget, key))
            return true;
        // In the verses' text area Enter starts a new line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & ~Qt::KeypadModifier)
            && widget->window() == this && widget != meVers) {
            // In the word, the richness and the crossword's letters Enter
            // searches, as in every search box; elsewhere it moves on like
            // Tab.
            if (widget == MotToFind || isLetterCell(widget) || widget == nbRichesse
                || widget->parentWidget() == nbRichesse)
                guarded([this] { btChercherClick(btChercher); });
            else
                focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPendForm::closeEvent(QCloseEvent *event)
{
    // The information document is being laid out from a handler of this
    // window: the close is asked again once it is done.
    if (m_informationState == InformationState::Laying) {
        m_closeAfterInformation = true;
        event->ignore();
        return;
    }
    bool canClose = true;
    guarded([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    guarded([this] { FormClose(); });
    event->accept();
}

void TPendForm::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TPendForm::setGridColumnVisible(int index, bool visible)
{
    grListeMot->setColumnShown(index, visible);
}

// ---------------------------------------------------------------- start-up

void TPendForm::FormCreate()
{
    // 1. The working lists start empty.
    sortItems.clear();
    sortWords.clear();

    // 2. Version label.
    valVersion->setText(QStringLiteral("Version : ")
                        + TextUtils::FileVersionString(QCoreApplication::applicationFilePath()) + QStringLiteral(" (")
                        + TextUtils::DigitsOnly(QString::fromUtf16(kRevisionMark)) + QStringLiteral(")"));
    lbSiteAdLogiciel->setText(QStringLiteral(LEXISCAN_SITE_LOGICIEL));
    lbSiteAdLogiciel->setHint(QStringLiteral(LEXISCAN_SITE_LOGICIEL));
    lbSiteAdPoeme->setText(QStringLiteral(LEXISCAN_SITE_POEME));
    lbSiteAdPoeme->setHint(QStringLiteral(LEXISCAN_SITE_POEME));

    // 3.
    alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");

    // 4. Settings.
    readSettings();
    restorePlace();

    // 5. The first game, with the built-in values.
    cbJeux->setCurrentIndex(cbJeux->count() > 0 ? 0 : -1);
    SetScrabbleValues();

    // 6. Key filter of the letter values.
    for (QChar letter : std::as_const(alphabet)) {
        if (auto *edit = findChild<Edit *>(LetterValues::editName(letter)))
            edit->installEventFilter(m_letterValueFilter);
    }

    // 7. and 8. The two plug-ins.
    startEmbeddedPreview();
    applyInterfaceDescription();

    // 9. The file exists with every key after the first start.
    saveSettings();
}

void TPendForm::readSettings()
{
    const ProfileFile file(m_settingsFile);
    try {
        cbJeux->clear();
        cbJeux->addItems(LetterValues::gameList(FormSettings::readGameList(file)));
    } catch (const std::exception &) {
        return;
    }
    FormSettings::read(file, m_components, [this](int column, bool visible) { setGridColumnVisible(column, visible); });
}

void TPendForm::saveSettings()
{
    // One read and at most one write of the file, whatever the number of
    // keys; an unchanged file is not written again.
    ProfileFile file(m_settingsFile);
    file.beginBatch();
    const int selected = cbJeux->currentIndex();
    QString game;
    if (selected >= 0)
        game = cbJeux->itemText(selected);
    // A game of the settings section's name would write its letters there.
    const bool hasGame = selected >= 0 && !LetterValues::isReservedGameName(game);
    if (FormSettings::write(file, m_components, hasGame ? &game : nullptr)) {
        QStringList games;
        for (int i = 0; i < cbJeux->count(); ++i)
            games.append(cbJeux->itemText(i));
        if (FormSettings::writeGameList(file, games)) {
            windowplace::write(file, currentPlace());
            searchhistory::writeRecentWords(file, recentWords());
        }
    }
    try {
        file.commit();
    } catch (const ProfileError &error) {
        reportUnsavedSettings(error.reason());
    }
}

void TPendForm::reportUnsavedSettings(ProfileError::Reason reason)
{
    // One message for each save that fails; saves that fail while it waits
    // to be shown add none.
    if (m_unsavedSettingsReported)
        return;
    m_unsavedSettingsReported = true;
    // Start-up saves before the window shows: the message waits for it.
    QTimer::singleShot(0, this, [this, reason] {
        const QString message = unsavedSettingsMessage(m_settingsFile, reason);
        if (m_errorReporter)
            m_errorReporter(message);
        else
            QMessageBox::warning(isVisible() ? this : nullptr, Application::title(), message);
        m_unsavedSettingsReported = false;
    });
}

void TPendForm::restorePlace()
{
    const WindowPlace place
        = windowplace::read(ProfileFile(m_settingsFile), valRecherche->count(), pcGenerale->count());
    if (place.geometry.isValid() && QGuiApplication::screenAt(place.geometry.center())) {
        m_restoredGeometry = place.geometry;
        setGeometry(place.geometry);
    }
    if (place.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    MotToFind->setText(place.word);
    if (place.mode != valRecherche->currentIndex()) {
        valRecherche->setCurrentIndex(place.mode);
        valRechercheChange(valRecherche);
    }
    pcGenerale->setCurrentIndex(place.page);
    setRecentWords(searchhistory::readRecentWords(ProfileFile(m_settingsFile)));
}

WindowPlace TPendForm::currentPlace() const
{
    WindowPlace place;
    place.maximized = windowState() & Qt::WindowMaximized;
    // Until the window is shown its place is the stored one (none on a first
    // start, which is centred); a maximised window keeps the place it comes
    // back to.
    if (isVisible())
        place.geometry = place.maximized ? normalGeometry() : geometry();
    if (!place.geometry.isValid())
        place.geometry = m_restoredGeometry;
    place.mode = valRecherche->currentIndex();
    place.word = MotToFind->text();
    place.page = pcGenerale->currentIndex();
    return place;
}

void TPendForm::FormActivate()
{
    // Only an activation that connects counts the dictionary: coming back
    // from a message box or from another program leaves the label to the
    // grid it describes.
    if (ZConnectionMySQL->isConnected())
        return;
    // Read at every connect: a server named (or unnamed) in the settings
    // file since the last attempt counts at the next activation.
    ServerSection::apply(*ZConnectionMySQL, m_settingsFile);
    // A second program on the same data folder is told so before its server
    // starts (once started, the server keeps the folder for the process).
    // A dictionary server guards its own files.
    if (!ZConnectionMySQL->isRemote() && !db::Connection::serverStarted())
        DataFolderLock::acquire(DataFolderLock::dataFolderOf(ZConnectionMySQL->serverArguments()));
    ZConnectionMySQL->open();
    // A damaged table is reported now, not as a plausible count followed by
    // failing searches; the next activation looks again.
    try {
        TableCheck::verify(*ZConnectionMySQL, kDictionaryTables, rebuildHint(), {db::searchtable::name()});
    } catch (...) {
        ZConnectionMySQL->close();
        throw;
    }
    ZQueryMySQL->setSql(search::DictionaryCount());
    ZQueryMySQL->open();
    m_dictionarySize = QStringLiteral("Il y a : ") + ZQueryMySQL->text(QStringLiteral("NbMot"))
        + QStringLiteral(" possibilités") + QStringLiteral(".");
    ZQueryMySQL->close();
    showResultCount();
}

QString TPendForm::rebuildHint() const
{
    const QString dataFolder = DataFolderLock::dataFolderOf(ZConnectionMySQL->serverArguments());
    return dictionaryRebuildHint(QDir(dataFolder).filePath(ZConnectionMySQL->database()));
}

void TPendForm::ZConnectionMySQLAfterConnect(db::Connection &connection)
{
    for (const QString &statement : search::CharacterSetStatements())
        connection.execute(statement);
}

// ---------------------------------------------------------------- closing

void TPendForm::FormCloseQuery(bool &canClose)
{
    QMessageBox box(QMessageBox::Question, Application::title(),
                    QStringLiteral("Voulez-vous vraiment quitter l'application ?"), QMessageBox::Yes | QMessageBox::No,
                    this);
    box.setDefaultButton(QMessageBox::Yes);
    canClose = box.exec() == QMessageBox::Yes;
}

void TPendForm::FormClose()
{
    destroyEmbeddedPreview();
    ZConnectionMySQL->close();
}

void TPendForm::FormDestroy()
{
    freePreviewBinding();
    sortItems.clear();
    sortWords.clear();
}

void TPendForm::btSaveClick(QObject *)
{
    saveSettings();
}

void TPendForm::btFermerClick(QObject *)
{
    saveSettings();
    close();
}

void TPendForm::imgLogoClick(QObject *sender)
{
    if (auto *label = qobject_cast<Label *>(sender))
        QDesktopServices::openUrl(QUrl::fromUserInput(label->hint()));
}

void TPendForm::valVersionClick(QObject *)
{
}
