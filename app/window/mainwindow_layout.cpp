// The window's controls: names, captions, hints, Tags, colours, bounds, and
// the order in which they are created (the settings walk's order).
#include "mainwindow.h"

#include "lettervalues.h"

#include <QHeaderView>
#include <QTableWidget>

using namespace controls;

namespace {

// Colours as BGR numbers.
constexpr int kWindowColor = 0x00FABC85; // light blue of the window
// The bytes run blue, green, red from the high end: A0, 00, 00 is blue 160 with no green and no
// red.
constexpr int kLinkColor = 0x00A00000; // dark blue of the web links
constexpr int kLightCellColor = 0x00FFE7CE; // red 206, green 231, blue 255
constexpr int kTitleColor = 0x00DB8D4F; // red 79, green 141, blue 219

// Design size of the pages of the main page control and of the inner ones.
constexpr int kPageWidth = 528;
// The main page control is 351 high in createPages, which leaves 26 for its tabs.
constexpr int kPageHeight = 325;
constexpr int kInnerWidth = 528;
// The configuration page loses 34 of its 325 to the save panel; of the 291 left, 29 go to the
// inner tabs.
constexpr int kInnerHeight = 262;

// Returns the widget with its own type, so that a call can wrap make and its result still fits the
// typed member. The bounds are relative to the widget's parent.
template <typename W> W *placed(W *widget, int left, int top, int width, int height)
{
    widget->setGeometry(left, top, width, height);
    return widget;
}

// Returns the label, so that creating, placing and captioning it fit in one assignment.
Label *caption(Label *label, const QString &text)
{
    label->setText(text);
    return label;
}

} // namespace

// Creates a control as a child of parent, which then owns and deletes it, and adds it to
// m_components. The order of the calls is therefore the order of the settings walk: moving a call
// moves the control in that walk. The object name matters as well, since the letter edits are
// looked up by it with findChild.
template <typename T> T *TPendForm::make(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    m_components.append(control);
    return control;
}

// The texts at the right end at x = 520 in the 528 wide design, for instance 216 + 304 and 228 +
// 292. Anchored to the top and right, they keep that margin of 8 when the window widens, while the
// logo stays at the left.
void TPendForm::createHead()
{
    imgLogo = placed(make<Image>(this, "imgLogo"), 4, 4, 208, 88);
    imgLogo->setCursor(Qt::PointingHandCursor);

    valVersion = placed(make<Label>(this, "valVersion"), 216, 6, 304, 18);
    valVersion->setText(QStringLiteral("Version : 0.0.0.0"));
    valVersion->setAlignment(Qt::AlignCenter);

    lbSiteLogiciel = placed(make<Label>(this, "lbSiteLogiciel"), 228, 30, 292, 16);
    caption(lbSiteLogiciel, QStringLiteral("Site du logiciel :"));
    lbSiteAdLogiciel = placed(make<LinkLabel>(this, "lbSiteAdLogiciel"), 240, 46, 280, 16);
    lbSiteAdLogiciel->setFontColor(kLinkColor);

    lbSitePoeme = placed(make<Label>(this, "lbSitePoeme"), 228, 64, 292, 16);
    caption(lbSitePoeme, QStringLiteral("Si vous écrivez des poèmes :"));
    lbSiteAdPoeme = placed(make<LinkLabel>(this, "lbSiteAdPoeme"), 240, 80, 280, 16);
    lbSiteAdPoeme->setFontColor(kLinkColor);
    // The casts give the list one element type: a braced list holding both Label and LinkLabel
    // pointers would not compile in a range-based for.
    for (QWidget *control : {static_cast<QWidget *>(valVersion), static_cast<QWidget *>(lbSiteLogiciel),
                             static_cast<QWidget *>(lbSiteAdLogiciel), static_cast<QWidget *>(lbSitePoeme),
                             static_cast<QWidget *>(lbSiteAdPoeme)})
        setAnchors(control, AnchorTop | AnchorRight);
}

// Two sets of controls share the middle of the search row: the word edit, and the letter count
// with its label. Both start at x = 174, so only one set may be visible at a time; the word edit
// is the one shown at first.
void TPendForm::createSearchRows()
{
    // Search row.
    valRecherche = placed(make<ComboBox>(this, "valRecherche"), 8, 100, 160, 23);
    valRecherche->setHint(QStringLiteral("Type de recherche !"));
    // A mode's index is its place in this list, from 0 for the phonetic rhyme to 8 for the near
    // words. Inserting or moving an entry shifts the indexes of those after it.
    valRecherche->addItems({
        QStringLiteral("Rime phonétique de :"),
        QStringLiteral("Rime graphique de :"),
        QStringLiteral("Terminant par :"),
        QStringLiteral("Commencant par :"),
        QStringLiteral("Contenant :"),
        QStringLiteral("Mode Scrabble :"),
        QStringLiteral("Mode Mot Croisé :"),
        QStringLiteral("Définition :"),
        QStringLiteral("Mot(s) approchant :"),
    });
    valRecherche->setCurrentIndex(0);

    MotToFind = placed(make<WordEdit>(this, "MotToFind"), 174, 100, 202, 23);
    MotToFind->setHint(QStringLiteral("Mot pour la recherche !"));

    lbNbLettre = placed(make<Label>(this, "lbNbLettre"), 174, 103, 112, 17);
    caption(lbNbLettre, QStringLiteral("Nombre de Lettre :"));
    // Hidden, as is edNbLettre below, because it lies over the word edit.
    lbNbLettre->setVisible(false);
    edNbLettre = placed(make<ComboBox>(this, "edNbLettre"), 290, 100, 56, 23);
    edNbLettre->setHint(QStringLiteral("Choix du nombre de lettre !"));
    // Fourteen lengths, 2 to 15. An entry's index is its number less 2, so the text and not the
    // index gives the length.
    for (int n = 2; n <= 15; ++n)
        edNbLettre->addItem(QString::number(n));
    // Chosen by its text, so that the start length stays 5 if the loop above begins at another
    // number; here it is index 3.
    edNbLettre->setCurrentIndex(edNbLettre->findText(QStringLiteral("5")));
    edNbLettre->setVisible(false);

    // Back and forward through the searches, as Alt+Left and Alt+Right.
    btPrecedent = placed(make<BitButton>(this, "btPrecedent"), 380, 99, 26, 25);
    btPrecedent->setCaption(QStringLiteral("◀"));
    btPrecedent->setHint(QStringLiteral("Recherche précédente (Alt+Gauche)"));
    // There is no earlier search to go back to at creation, nor a later one for btSuivant.
    btPrecedent->setEnabled(false);
    btSuivant = placed(make<BitButton>(this, "btSuivant"), 408, 99, 26, 25);
    btSuivant->setCaption(QStringLiteral("▶"));
    btSuivant->setHint(QStringLiteral("Recherche suivante (Alt+Droite)"));
    btSuivant->setEnabled(false);

    btChercher = placed(make<BitButton>(this, "btChercher"), 440, 99, 80, 25);
    btChercher->setMnemonic(u'C');
    btChercher->setCaption(QStringLiteral("Chercher"));
    btChercher->setHint(QStringLiteral("Lancer la recherche !"));

    // Rhyme row (the crossword cells take its place in that mode).
    lbRichesse = placed(make<Label>(this, "lbRichesse"), 8, 132, 94, 17);
    caption(lbRichesse, QStringLiteral("Richesse rime :"));
    nbRichesse = placed(make<RichnessSpinEdit>(this, "nbRichesse"), 104, 129, 50, 23);
    // Richness runs from 1 to 10 and starts at 2.
    nbRichesse->setRange(1, 10);
    nbRichesse->setValue(2);
    nbRichesse->setHint(QStringLiteral("Choix de la richesse de la rime !"));

    lbPhonetique = placed(make<Label>(this, "lbPhonetique"), 166, 132, 134, 17);
    caption(lbPhonetique, QStringLiteral("Variation phonétique :"));
    valPhonetique = placed(make<ComboBox>(this, "valPhonetique"), 300, 129, 132, 23);
    valPhonetique->setHint(QStringLiteral("Choix de la variation phonétique !"));

    btFermer = placed(make<BitButton>(this, "btFermer"), 440, 128, 80, 25);
    btFermer->setMnemonic(u'Q');
    btFermer->setCaption(QStringLiteral("Quiter"));
    btFermer->setHint(QStringLiteral("Quitter !"));

    // The word edit takes the extra width and the buttons to its right move with the edge. It ends
    // at 174 + 202 = 376 and btPrecedent starts at 380; in a window 100 wider they are at 476 and
    // 480, so the gap of 4 holds. Anchoring one without the other would make them overlap or drift
    // apart.
    setAnchors(MotToFind, AnchorLeft | AnchorTop | AnchorRight);
    setAnchors(btChercher, AnchorTop | AnchorRight);
    setAnchors(btPrecedent, AnchorTop | AnchorRight);
    setAnchors(btSuivant, AnchorTop | AnchorRight);
    setAnchors(btFermer, AnchorTop | AnchorRight);
}

// Builds the pages in tab order, filling each before the next is added. ImageGR has to exist by
// now, since the page control is handed the pointer as it stands; the inner page controls of the
// word and configuration pages take the same list.
void TPendForm::createPages()
{
    pcGenerale = placed(make<PageControl>(this, "pcGenerale"), 0, 158, 528, 351);
    setAnchors(pcGenerale, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    pcGenerale->setImages(ImageGR);

    tsListe = pcGenerale->addPage(QStringLiteral("tsListe"), QStringLiteral("Liste des Mots"));
    // addPage creates the sheet itself, without make, so the sheet is added to m_components by
    // hand. Doing so before the page is filled puts a sheet ahead of its own controls in the walk.
    m_components.append(tsListe);
    createListPage();

    tsDico = pcGenerale->addPage(QStringLiteral("tsDico"), QStringLiteral("Dictionnaire"));
    m_components.append(tsDico);
    createWordPage();

    tsCfg = pcGenerale->addPage(QStringLiteral("tsCfg"), QStringLiteral("Configuration"));
    m_components.append(tsCfg);
    createConfigPage();

    tsInfo = pcGenerale->addPage(QStringLiteral("tsInfo"), QStringLiteral("Information"));
    m_components.append(tsInfo);
    // Its size is the sheet's when the document is laid out before the
    // window shows, as it is when the window opens on this page.
    tsInfo->resize(kPageWidth, kPageHeight);

    // Added last, so "Vers" is the fifth tab, after "Information", and its controls come after
    // those of the other pages in m_components.
    createVersePage();

    // Set once the pages exist, so that the window opens on the word list whatever page was added
    // last.
    pcGenerale->setCurrentWidget(tsListe);
}

// The count panel takes 40 at the top and the export panel 34 at the bottom; the grid fills what
// is left between them, 251 of the 325 at the design size.
void TPendForm::createListPage()
{
    tsListe->resize(kPageWidth, kPageHeight);

    paNbTrouver = placed(make<Panel>(tsListe, "paNbTrouver"), 0, 0, kPageWidth, 40);
    setAlign(paNbTrouver, Align::Top);
    lbNbTrouver = placed(make<Label>(paNbTrouver, "lbNbTrouver"), 8, 4, 500, 17);
    caption(lbNbTrouver, QStringLiteral("Il y a : 0 possibilité."));
    // The label is 17 high from y = 4, so it ends at 21, just where the line of filters begins.
    // Both stretch with the panel.
    setAnchors(lbNbTrouver, AnchorLeft | AnchorTop | AnchorRight);
    // The filters of the configuration page that narrowed the search.
    lbFiltres = placed(make<Label>(paNbTrouver, "lbFiltres"), 8, 21, 500, 17);
    setAnchors(lbFiltres, AnchorLeft | AnchorTop | AnchorRight);

    paExport = placed(make<Panel>(tsListe, "paExport"), 0, kPageHeight - 34, kPageWidth, 34);
    setAlign(paExport, Align::Bottom);
    btDuplicate = placed(make<BitButton>(paExport, "btDuplicate"), kPageWidth - 84 - 8, 4, 84, 26);
    btDuplicate->setMnemonic(u'E');
    btDuplicate->setCaption(QStringLiteral("Exporter"));
    // The three buttons of this panel start disabled, as there is no list yet to export, print or
    // save.
    btDuplicate->setEnabled(false);
    setAnchors(btDuplicate, AnchorTop | AnchorRight);
    // The list saved to a file or printed, left of "Exporter".
    btImprimer = placed(make<BitButton>(paExport, "btImprimer"), kPageWidth - 84 - 8 - 100, 4, 94, 26);
    btImprimer->setMnemonic(u'I');
    btImprimer->setCaption(QStringLiteral("Imprimer…"));
    btImprimer->setHint(QStringLiteral("Imprimer la liste"));
    btImprimer->setEnabled(false);
    setAnchors(btImprimer, AnchorTop | AnchorRight);
    // The buttons are laid out from the right edge. "Exporter" starts at 528 - 84 - 8 = 436,
    // "Imprimer…" at 336 and this one at 226. With widths of 94 and 104 the last two end at 430
    // and 330, which leaves gaps of 6. A wider caption means changing the offsets of the buttons
    // to its left too.
    btEnregistrer = placed(make<BitButton>(paExport, "btEnregistrer"), kPageWidth - 84 - 8 - 100 - 110, 4, 104, 26);
    btEnregistrer->setMnemonic(u'n');
    btEnregistrer->setCaption(QStringLiteral("Enregistrer…"));
    btEnregistrer->setHint(QStringLiteral("Enregistrer la liste (texte ou CSV)"));
    btEnregistrer->setEnabled(false);
    setAnchors(btEnregistrer, AnchorTop | AnchorRight);

    // No bounds are given: the client alignment sets them once the two panels have their strips.
    grListeMot = make<DataGrid>(tsListe, "grListeMot");
    setAlign(grListeMot, Align::Client);
    grListeMot->setColor(kLightCellColor);
    grListeMot->setTitleColor(kTitleColor);
    grListeMot->horizontalHeader()->setFixedHeight(20);
    QFont titleFont(QStringLiteral("Arial"));
    // Sized in pixels, not points, so that the titles fit the header fixed at 20 pixels whatever
    // the screen's resolution.
    titleFont.setPixelSize(13);
    grListeMot->horizontalHeader()->setFont(titleFont);
}

// A panel at the top names the word, its type and its gender; the inner page control below holds
// the texts. The memos and the anagram edit are read-only, so the user can select and copy from
// them but not type.
void TPendForm::createWordPage()
{
    tsDico->resize(kPageWidth, kPageHeight);

    paDico = placed(make<Panel>(tsDico, "paDico"), 0, 0, kPageWidth, 50);
    setAlign(paDico, Align::Top);
    lbMotSel = placed(make<Label>(paDico, "lbMotSel"), 8, 6, 104, 17);
    caption(lbMotSel, QStringLiteral("Mot Sélectioné :"));
    textMotSel = placed(make<Label>(paDico, "textMotSel"), 114, 6, 400, 17);
    // A copy of the label's own font with only the weight changed, so family and size stay those
    // of the other labels.
    QFont bold = textMotSel->font();
    bold.setBold(true);
    textMotSel->setFont(bold);
    setAnchors(textMotSel, AnchorLeft | AnchorTop | AnchorRight);
    lbMotType = placed(make<Label>(paDico, "lbMotType"), 8, 28, 40, 17);
    caption(lbMotType, QStringLiteral("Type :"));
    textMotType = placed(make<Label>(paDico, "textMotType"), 52, 28, 120, 17);
    lbMotGenre = placed(make<Label>(paDico, "lbMotGenre"), 190, 28, 46, 17);
    caption(lbMotGenre, QStringLiteral("Genre :"));
    textMotGenre = placed(make<Label>(paDico, "textMotGenre"), 240, 28, 120, 17);
    // Starts at y = 23, where the selected word's label ends (6 + 17), so a long word stretching
    // to the right does not run under it. It ends at 48, inside the panel's 50.
    btEcouterMot = placed(make<BitButton>(paDico, "btEcouterMot"), kPageWidth - 96, 23, 90, 25);
    btEcouterMot->setMnemonic(u'u');
    btEcouterMot->setCaption(QStringLiteral("Écouter"));
    btEcouterMot->setHint(QStringLiteral("Dire le mot"));
    setAnchors(btEcouterMot, AnchorTop | AnchorRight);

    pcDefinition = make<PageControl>(tsDico, "pcDefinition");
    setAlign(pcDefinition, Align::Client);
    pcDefinition->setImages(ImageGR);

    // What is left of the page after the panel (50) and the inner tabs (30): 325 - 80 = 245. The
    // controls kept at the bottom of the inner pages are placed from this height.
    const int innerHeight = kPageHeight - 50 - 30;

    tsDefinition = pcDefinition->addPage(QStringLiteral("tsDefinition"), QStringLiteral("Définition"));
    m_components.append(tsDefinition);
    tsDefinition->resize(kPageWidth, innerHeight);
    memoDef = make<RichMemo>(tsDefinition, "memoDef");
    memoDef->setReadOnly(true);
    setAlign(memoDef, Align::Client);

    tsEtymologie = pcDefinition->addPage(QStringLiteral("tsEtymologie"), QStringLiteral("Etymologie"));
    m_components.append(tsEtymologie);
    tsEtymologie->resize(kPageWidth, innerHeight);
    memoEty = make<Memo>(tsEtymologie, "memoEty");
    memoEty->setReadOnly(true);
    // The bar is always shown, so the width of the text, and with it the line breaks, do not
    // change between a short entry and a long one.
    memoEty->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAlign(memoEty, Align::Client);

    tsExpressions = pcDefinition->addPage(QStringLiteral("tsExpressions"), QStringLiteral("Expressions"));
    m_components.append(tsExpressions);
    tsExpressions->resize(kPageWidth, innerHeight);
    memoExp = make<Memo>(tsExpressions, "memoExp");
    memoExp->setReadOnly(true);
    memoExp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAlign(memoExp, Align::Client);

    tsDivers = pcDefinition->addPage(QStringLiteral("tsDivers"), QStringLiteral("Divers"));
    m_components.append(tsDivers);
    // The sheet takes its design height before it is filled, since the bottom-anchored controls
    // below are placed by that same height.
    tsDivers->resize(kPageWidth, innerHeight);
    lbMotRacine
        = caption(placed(make<Label>(tsDivers, "lbMotRacine"), 8, 6, 96, 17), QStringLiteral("Racine du Mot :"));
    textMotRacine = placed(make<Label>(tsDivers, "textMotRacine"), 106, 6, 160, 17);
    lbFeq = caption(placed(make<Label>(tsDivers, "lbFeq"), 280, 6, 74, 17), QStringLiteral("Fréquence :"));
    textFeq = placed(make<Label>(tsDivers, "textFeq"), 356, 6, 160, 17);
    lbPhono = caption(placed(make<Label>(tsDivers, "lbPhono"), 8, 26, 96, 17), QStringLiteral("Phonétique :"));
    textPhono = placed(make<Label>(tsDivers, "textPhono"), 106, 26, 160, 17);
    lbPrononciation = caption(placed(make<Label>(tsDivers, "lbPrononciation"), 280, 26, 100, 17),
                              QStringLiteral("Prononciation :"));
    textPrononciation = placed(make<Label>(tsDivers, "textPrononciation"), 382, 26, 138, 17);
    // Only the text at the right edge may stretch. textPhono ends at 266 and its neighbour
    // lbPrononciation starts at 280, so a wider one would run under it.
    setAnchors(textPrononciation, AnchorLeft | AnchorTop | AnchorRight);

    // The list captions end at 46 + 17 = 63, just above the lists.
    const int listTop = 64;
    // 245 - 64 - 50 = 131, so the lists end at 195, four above the anagram caption at 199. The 50
    // is the room for that caption and its edit: changing their places means changing it too.
    const int listHeight = innerHeight - listTop - 50;
    // Each row holds the addresses of two members, so that the loop can both create the controls
    // and store them in the window's fields. The captions are UTF-16 literals, converted by
    // fromUtf16.
    const struct
    {
        Label **label;
        ListBox **list;
        const char *labelName;
        const char *listName;
        const char16_t *caption;
    } lists[] = {
        {&lbSyn, &lstSyn, "lbSyn", "lstSyn", u"Synonyme :"},
        {&lbApp, &lstApp, "lbApp", "lstApp", u"Approchant :"},
        {&lbHomo, &lstHomo, "lbHomo", "lstHomo", u"Homonyme :"},
        {&lbAnt, &lstAnt, "lbAnt", "lstAnt", u"Antonyme :"},
    };
    for (int i = 0; i < 4; ++i) {
        // The lists start at 8, 136, 264 and 392, each 120 wide with a gap of 8; the last ends at
        // 512.
        const int left = 8 + i * 128;
        *lists[i].label = caption(placed(make<Label>(tsDivers, lists[i].labelName), left, 46, 120, 17),
                                  QString::fromUtf16(lists[i].caption));
        *lists[i].list = placed(make<ListBox>(tsDivers, lists[i].listName), left, listTop, 120, listHeight);
        // Anchored at the top and the bottom, the lists grow in height with the page while their
        // widths stay.
        setAnchors(*lists[i].list, AnchorLeft | AnchorTop | AnchorBottom);
    }
    lbAna
        = caption(placed(make<Label>(tsDivers, "lbAna"), 8, innerHeight - 46, 120, 17), QStringLiteral("Anagrammes :"));
    setAnchors(lbAna, AnchorLeft | AnchorBottom);
    // 8 + 504 = 512 lines the edit up with the right side of the last list.
    edAna = placed(make<Edit>(tsDivers, "edAna"), 8, innerHeight - 28, 504, 22);
    edAna->setReadOnly(true);
    setAnchors(edAna, AnchorLeft | AnchorRight | AnchorBottom);

    tsCitation = pcDefinition->addPage(QStringLiteral("tsCitation"), QStringLiteral("Citation"));
    m_components.append(tsCitation);
    tsCitation->resize(kPageWidth, innerHeight);
    // Placed at 245 - 90 = 155 and aligned to the bottom; the grid of quotations, created after
    // it, fills the space above.
    memoCitation = placed(make<Memo>(tsCitation, "memoCitation"), 0, innerHeight - 90, kPageWidth, 90);
    setAlign(memoCitation, Align::Bottom);
    memoCitation->setReadOnly(true);
    memoCitation->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Where this font is not installed, Qt takes another in its place; the size and the bold
    // weight still apply.
    QFont comic(QStringLiteral("Comic Sans MS"));
    comic.setPixelSize(13);
    comic.setBold(true);
    memoCitation->setFont(comic);
    grCitation = make<DataGrid>(tsCitation, "grCitation");
    setAlign(grCitation, Align::Client);

    pcDefinition->setCurrentWidget(tsDefinition);
}

// The save panel keeps the bottom 34 of the page and the inner page control fills the rest. On
// these pages hints and tags are not only for show: the column switches carry their column number
// in the hint, so changing such a value changes more than a tooltip.
void TPendForm::createConfigPage()
{
    tsCfg->resize(kPageWidth, kPageHeight);

    paSave = placed(make<Panel>(tsCfg, "paSave"), 0, kPageHeight - 34, kPageWidth, 34);
    setAlign(paSave, Align::Bottom);
    btSave = placed(make<BitButton>(paSave, "btSave"), kPageWidth - 84 - 8, 4, 84, 26);
    btSave->setMnemonic(u'S');
    btSave->setCaption(QStringLiteral("Sauver"));
    btSave->setHint(QStringLiteral("Sauvegarde de la configuration"));
    setAnchors(btSave, AnchorTop | AnchorRight);

    pcConfig = make<PageControl>(tsCfg, "pcConfig");
    setAlign(pcConfig, Align::Client);
    pcConfig->setImages(ImageGR);

    // "Mots et Exportation": the search filters and the export separator.
    pgMots = pcConfig->addPage(QStringLiteral("pgMots"), QStringLiteral("Mots et Exportation"));
    m_components.append(pgMots);
    pgMots->resize(kInnerWidth, kInnerHeight);

    gbGenerateur = placed(make<GroupBox>(pgMots, "gbGenerateur"), 6, 4, 512, 166);
    gbGenerateur->setTitle(QStringLiteral("Generateur de listes de mots"));
    setAnchors(gbGenerateur, AnchorLeft | AnchorTop | AnchorRight);
    lbNombreLettre = caption(placed(make<Label>(gbGenerateur, "lbNombreLettre"), 10, 24, 116, 17),
                             QStringLiteral("Nombre de lettre :"));
    lbMin = caption(placed(make<Label>(gbGenerateur, "lbMin"), 132, 24, 32, 17), QStringLiteral("Min :"));
    NbMotMin = placed(make<SpinEdit>(gbGenerateur, "NbMotMin"), 166, 21, 52, 23);
    // Both bounds are included, and a missing key reads as the minimum, so
    // that words of one letter are found.
    NbMotMin->setRange(1, 25);
    // With the maximum of 25 below, a first search takes words of 5 to 25 letters.
    NbMotMin->setValue(5);
    NbMotMin->setTag(0);
    lbMax = caption(placed(make<Label>(gbGenerateur, "lbMax"), 232, 24, 32, 17), QStringLiteral("Max :"));
    NbMotMax = placed(make<SpinEdit>(gbGenerateur, "NbMotMax"), 266, 21, 52, 23);
    // The maximum starts at 2, so even with the minimum at 1 the bounds can span two lengths.
    NbMotMax->setRange(2, 25);
    NbMotMax->setValue(25);
    NbMotMax->setTag(1);
    // The syllable bounds: 0, shown as a dash, bounds nothing. Both read a
    // missing key as 0, so that a settings file without them finds what it
    // found before.
    lbSyllabes
        = caption(placed(make<Label>(gbGenerateur, "lbSyllabes"), 330, 24, 60, 17), QStringLiteral("Syllabes :"));
    // Both syllable bounds are built here, so that their range, their dash and their start value
    // cannot differ.
    const auto syllableSpin = [this](const char *name, int left, const QString &hint) {
        auto *spin = placed(make<SpinEdit>(gbGenerateur, name), left, 21, 48, 23);
        spin->setRange(0, 25);
        // A spin box shows its special text when the value is its minimum. The range must
        // therefore start at 0 for the dash to stand for "no bound".
        spin->setSpecialValueText(QStringLiteral("–"));
        spin->setValue(0);
        spin->setTag(0);
        spin->setHint(hint);
        return spin;
    };
    NbSyllMin = syllableSpin("NbSyllMin", 392, QStringLiteral("Nombre de syllabes minimum (– : sans limite)"));
    lbSyllA = caption(placed(make<Label>(gbGenerateur, "lbSyllA"), 444, 24, 12, 17), QStringLiteral("à"));
    // 458 + 48 = 506, which just fits the group box's 512. The three parts stand close together:
    // the first edit ends at 440 and the "à" takes 444 to 456.
    NbSyllMax = syllableSpin("NbSyllMax", 458, QStringLiteral("Nombre de syllabes maximum (– : sans limite)"));

    // Makes one check box of the generator group. The caller gives the tag and the start state;
    // the hint and the height are common to them.
    const auto filterBox
        = [this](const char *name, const QString &text, int left, int top, int width, int tag, bool checked) {
              auto *box = placed(make<CheckBox>(gbGenerateur, name), left, top, width, 19);
              box->setText(text);
              box->setHint(QStringLiteral("1"));
              box->setTag(tag);
              box->setChecked(checked);
              return box;
          };
    cbLimit = filterBox("cbLimit", QStringLiteral("Seulement les Racines "), 10, 52, 180, 0, true);
    cbOrtho = filterBox("cbOrtho", QStringLiteral("D'orthographe différente"), 200, 52, 200, 0, true);
    lbGenre = caption(placed(make<Label>(gbGenerateur, "lbGenre"), 10, 82, 50, 17), QStringLiteral("Genre :"));
    grMasc = filterBox("grMasc", QStringLiteral("Masculin"), 64, 81, 100, 10, true);
    grFem = filterBox("grFem", QStringLiteral("Féminin"), 170, 81, 100, 10, true);
    grND = filterBox("grND", QStringLiteral("Non défini"), 276, 81, 110, 10, true);
    lbType = caption(placed(make<Label>(gbGenerateur, "lbType"), 10, 110, 50, 17), QStringLiteral("Type :"));
    // Four boxes a row, 106 apart from x = 64: 64, 170, 276 and 382. The next row, 26 lower,
    // starts again at 64.
    tpNom = filterBox("tpNom", QStringLiteral("Nom commun"), 64, 109, 104, 10, true);
    tpAdj = filterBox("tpAdj", QStringLiteral("Adjectif"), 170, 109, 100, 10, true);
    tpAdv = filterBox("tpAdv", QStringLiteral("Adverbe"), 276, 109, 100, 10, true);
    tpVer = filterBox("tpVer", QStringLiteral("Verbe"), 382, 109, 100, 10, true);
    tpAux = filterBox("tpAux", QStringLiteral("Auxiliaire"), 64, 135, 104, 10, true);
    tpND = filterBox("tpND", QStringLiteral("Non défini"), 170, 135, 100, 10, true);
    tpOno = filterBox("tpOno", QStringLiteral("Onomatopé"), 276, 135, 100, 10, true);

    gbExportation = placed(make<GroupBox>(pgMots, "gbExportation"), 6, 176, 512, 54);
    gbExportation->setTitle(QStringLiteral("Exportation"));
    setAnchors(gbExportation, AnchorLeft | AnchorTop | AnchorRight);
    lbSeparateur = caption(placed(make<Label>(gbExportation, "lbSeparateur"), 10, 24, 110, 17),
                           QStringLiteral("Séparateur  Mot:"));
    edSeparateur = placed(make<Edit>(gbExportation, "edSeparateur"), 124, 21, 30, 23);
    // A longer text is cut to its first character, whether typed or set by code, so the separator
    // is at most one character. It may still be empty.
    edSeparateur->setMaxLength(1);
    edSeparateur->setText(QStringLiteral(";"));
    edSeparateur->setTag(4);

    // "Divers": the grid's column switches and the user's name.
    pgDivers = pcConfig->addPage(QStringLiteral("pgDivers"), QStringLiteral("Divers"));
    m_components.append(pgDivers);
    pgDivers->resize(kInnerWidth, kInnerHeight);
    lbColonnes = caption(placed(make<Label>(pgDivers, "lbColonnes"), 8, 8, 300, 17),
                         QStringLiteral("Colonnes de la Grille Liste Mots :"));
    // The order of the rows is that of the grid's columns after the word, which is column 0 and
    // has no switch. A row's place gives the column number below, so rows cannot be moved without
    // moving the columns.
    const struct
    {
        CheckBox **box;
        const char *name;
        const char16_t *caption;
    } switches[] = {
        {&cbLemme, "cbLemme", u"Racine"}, {&cbCgram, "cbCgram", u"Type"},      {&cbGenre, "cbGenre", u"Genre"},
        {&cbFreq, "cbFreq", u"Fréq."},    {&cbNbsyll, "cbNbsyll", u"Syllabe"}, {&cbTaille, "cbTaille", u"Lettre"},
        {&cbPoint, "cbPoint", u"Point"},  {&cbPH, "cbPH", u"Phonétique"},
    };
    for (int i = 0; i < 8; ++i) {
        // Two columns of four boxes, filled downwards. cbTaille, i = 5, has 5 / 4 = 1 and 5 % 4 =
        // 1, so it stands at x = 24 + 160 = 184 and y = 32 + 22 = 54.
        auto *box = placed(make<CheckBox>(pgDivers, switches[i].name), 24 + (i / 4) * 160, 32 + (i % 4) * 22, 140, 19);
        box->setText(QString::fromUtf16(switches[i].caption));
        // The number of the grid column that the box shows or hides: "1" for cbLemme up to "8" for
        // cbPH, the indexes setGridColumnVisible takes.
        box->setHint(QString::number(i + 1));
        box->setTag(10);
        box->setChecked(true);
        *switches[i].box = box;
    }
    gbPerso = placed(make<GroupBox>(pgDivers, "gbPerso"), 6, 128, 512, 56);
    gbPerso->setTitle(QStringLiteral("Information perso"));
    setAnchors(gbPerso, AnchorLeft | AnchorTop | AnchorRight);
    lbNomUser = caption(placed(make<Label>(gbPerso, "lbNomUser"), 10, 26, 76, 17), QStringLiteral("Votre nom :"));
    NomUser = placed(make<Edit>(gbPerso, "NomUser"), 90, 23, 300, 23);
    NomUser->setTag(1);
    // Two habits the user may turn off: both on at first, both kept (tag 10
    // without a column number).
    cbTrie = placed(make<CheckBox>(pgDivers, "cbTrie"), 14, 192, 300, 19);
    cbTrie->setText(QStringLiteral("Afficher les lettres triées"));
    cbTrie->setTag(10);
    cbTrie->setChecked(true);
    cbCopie = placed(make<CheckBox>(pgDivers, "cbCopie"), 14, 214, 300, 19);
    cbCopie->setText(QStringLiteral("Copier le mot choisi"));
    cbCopie->setTag(10);
    cbCopie->setChecked(true);

    createGamesPage();
    // These boxes stand on pgMots but are created after the games page, so they come after its
    // controls in m_components. Calling this earlier would change the order of the walk.
    createRhymeFilters();
    pcConfig->setCurrentWidget(pgMots);
}

void TPendForm::createGamesPage()
{
    pgJeux = pcConfig->addPage(QStringLiteral("pgJeux"), QStringLiteral("Scrabble"));
    m_components.append(pgJeux);
    pgJeux->resize(kInnerWidth, kInnerHeight);

    lbValeur
        = caption(placed(make<Label>(pgJeux, "lbValeur"), 8, 6, 200, 17), QStringLiteral("Valeur de chaque lettre :"));

    QFont letterFont(QStringLiteral("Arial"));
    letterFont.setPixelSize(13);
    letterFont.setBold(true);
    // A letter's place in this string is its index in letterLabels and letterEdits: A is 0, Z is
    // 25.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    for (int i = 0; i < 26; ++i) {
        // Rows of nine, nine and eight letters. U, i = 20, falls in row 2, column 20 - 18 = 2, so
        // its label is at x = 8 + 112 = 120 and its edit's top at y = 30 + 56 = 86.
        const int row = i < 9 ? 0 : i < 18 ? 1 : 2;
        const int column = i - row * 9;
        const int left = 8 + column * 56;
        const int top = 30 + row * 28;
        // Gives "lbA" and "edA" for A. The edit's name has to match what LetterValues::editName
        // returns, since the games code finds the edits that way and skips a letter whose edit it
        // cannot find. make copies the text, so the byte arrays need not outlive this turn of the
        // loop.
        const QByteArray labelName = "lb" + QByteArray(1, char(letters.at(i).unicode()));
        const QByteArray editName = "ed" + QByteArray(1, char(letters.at(i).unicode()));
        // The label is 17 high and the edit 23, so 3 lower centres it beside the edit.
        auto *label = placed(make<Label>(pgJeux, labelName.constData()), left, top + 3, 14, 17);
        label->setText(letters.mid(i, 1));
        label->setFont(letterFont);
        auto *edit = placed(make<Edit>(pgJeux, editName.constData()), left + 16, top, 32, 23);
        edit->setText(QStringLiteral("1"));
        edit->setTag(99);
        edit->setColor(kLightCellColor);
        letterLabels[size_t(i)] = label;
        letterEdits[size_t(i)] = edit;
        // The letter values are cached once read from the edits. textChanged fires for texts set
        // by code as well as typed ones, so loading a game drops the cache too; a signal for
        // typing alone would leave scores on the previous game's values.
        connect(edit, &QLineEdit::textChanged, this, [this] { m_letterValues.reset(); });
    }

    cbJeux = placed(make<ComboBox>(pgJeux, "cbJeux"), 8, 122, 504, 23);
    cbJeux->setHint(QStringLiteral("Nom du jeux"));
    setAnchors(cbJeux, AnchorLeft | AnchorTop | AnchorRight);

    Label1 = caption(placed(make<Label>(pgJeux, "Label1"), 8, 159, 86, 17), QStringLiteral("Nouveau jeu :"));
    edNomJeux = placed(make<Edit>(pgJeux, "edNomJeux"), 96, 156, 150, 23);
    edNomJeux->setText(QStringLiteral("Scrabble"));
    edNomJeux->setTag(0);
    btAddJeux = placed(make<BitButton>(pgJeux, "btAddJeux"), 256, 155, 104, 25);
    btAddJeux->setMnemonic(u'N');
    btAddJeux->setCaption(QStringLiteral("Nouveau Jeu"));
    btDelJeux = placed(make<BitButton>(pgJeux, "btDelJeux"), 368, 155, 104, 25);
    btDelJeux->setMnemonic(u'f');
    btDelJeux->setCaption(QStringLiteral("Effacer Jeu"));

    // Tab order: the edits from A to Z, then the game controls.
    QWidget *previous = letterEdits[0];
    // setTabOrder links two widgets at a time, so previous moves on after each link. The loop
    // starts at 1 because edit 0 heads the chain.
    for (size_t i = 1; i < letterEdits.size(); ++i) {
        setTabOrder(previous, letterEdits[i]);
        previous = letterEdits[i];
    }
    // Carries on from the edit of Z, the last value of previous. The casts give the list one type,
    // and the four controls must already exist.
    for (QWidget *next : {static_cast<QWidget *>(cbJeux), static_cast<QWidget *>(edNomJeux),
                          static_cast<QWidget *>(btAddJeux), static_cast<QWidget *>(btDelJeux)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Two filters of the sound rhymes, below the export settings; both off at
// first, so that a search finds what it found without them.
void TPendForm::createRhymeFilters()
{
    // Unlike the helper of the same name in createConfigPage, this one puts its boxes on the page
    // itself, leaves them unchecked and takes a hint meant to be read. They stand at y = 236, six
    // below the export box, which ends at 176 + 54 = 230.
    const auto filterBox = [this](const char *name, const QString &text, int left, int width, const QString &hint) {
        auto *box = placed(make<CheckBox>(pgMots, name), left, 236, width, 19);
        box->setText(text);
        box->setHint(hint);
        box->setTag(0);
        box->setChecked(false);
        return box;
    };
    cbMemeGenre = filterBox("cbMemeGenre", QStringLiteral("Même genre de rime"), 12, 170,
                            QStringLiteral("Seulement les rimes masculines ou féminines comme le mot cherché"));
    cbRimeOeil
        = filterBox("cbRimeOeil", QStringLiteral("Rime pour l'œil"), 200, 160,
                    QStringLiteral("Une finale en s, x ou z ne rime qu'avec s, x ou z ; en t ou d, qu'avec t ou d"));
}

// "Vers": the verses above, their count and rhymes below.
void TPendForm::createVersePage()
{
    tsVers = pcGenerale->addPage(QStringLiteral("tsVers"), QStringLiteral("Vers"));
    m_components.append(tsVers);
    tsVers->resize(kPageWidth, kPageHeight);

    meVers = placed(make<Memo>(tsVers, "meVers"), 4, 4, kPageWidth - 8, 118);
    meVers->setHint(QStringLiteral("Un vers par ligne, une ligne vide entre les strophes"));
    meVers->setTag(0);
    // The memo keeps its height and the grid below takes what a taller window adds; anchoring both
    // to the bottom would make them overlap.
    setAnchors(meVers, AnchorLeft | AnchorTop | AnchorRight);

    btOuvrirVers = placed(make<BitButton>(tsVers, "btOuvrirVers"), 4, 126, 90, 25);
    btOuvrirVers->setMnemonic(u'O');
    btOuvrirVers->setCaption(QStringLiteral("Ouvrir"));
    btOuvrirVers->setHint(QStringLiteral("Ouvrir des vers (fichier texte)"));
    btEnregistrerVers = placed(make<BitButton>(tsVers, "btEnregistrerVers"), 98, 126, 100, 25);
    btEnregistrerVers->setMnemonic(u'g');
    btEnregistrerVers->setCaption(QStringLiteral("Enregistrer"));
    btEnregistrerVers->setHint(QStringLiteral("Enregistrer les vers (fichier texte)"));
    btEcouterVers = placed(make<BitButton>(tsVers, "btEcouterVers"), 202, 126, 90, 25);
    btEcouterVers->setMnemonic(u'u');
    btEcouterVers->setCaption(QStringLiteral("Écouter"));
    btEcouterVers->setHint(QStringLiteral("Dire le vers choisi (ou celui du curseur)"));
    // The count line takes the rest of the button row: 298 + 226 = 524, level with the right side
    // of the memo and of the grid.
    lbVers = placed(make<Label>(tsVers, "lbVers"), 298, 130, kPageWidth - 302, 17);
    setAnchors(lbVers, AnchorLeft | AnchorTop | AnchorRight);

    // The height leaves a margin of 4 at the bottom: 156 + 165 = 321 of 325.
    grVers = placed(make<QTableWidget>(tsVers, "grVers"), 4, 156, kPageWidth - 8, kPageHeight - 160);
    setAnchors(grVers, AnchorLeft | AnchorTop | AnchorRight | AnchorBottom);
    // The number of columns comes first: titles for columns that do not exist yet would be
    // dropped, and the sizing further down needs the columns as well.
    grVers->setColumnCount(7);
    grVers->setHorizontalHeaderLabels({QStringLiteral("Vers"), QStringLiteral("S."), QStringLiteral("Mètre"),
                                       QStringLiteral("Rime"), QStringLiteral("G."), QStringLiteral("Qualité"),
                                       QStringLiteral("Remarques")});
    // The user cannot type in the cells, so what they show comes from the program and the verses
    // are changed in the memo above.
    grVers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click selects the whole verse, while the click handler still receives the column and can
    // tell a click on the rhyme from the others.
    grVers->setSelectionBehavior(QAbstractItemView::SelectRows);
    grVers->setWordWrap(false);
    grVers->verticalHeader()->setVisible(false);
    grVers->verticalHeader()->setDefaultSectionSize(20);
    // The verse takes the room the others leave.
    const int widths[] = {200, 56, 90, 90, 28, 74, 240};
    // One width for each of the seven columns; a column added to the titles needs its width here
    // too. The cast keeps the comparison between signed numbers.
    for (int i = 0; i < int(std::size(widths)); ++i)
        grVers->horizontalHeader()->resizeSection(i, widths[i]);
    grVers->horizontalHeader()->setStretchLastSection(false);
    // Comes after the widths: from here on column 0 follows the room that is left, so its 200 is
    // only a start value, while the others keep theirs until the user drags them.
    grVers->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grVers->setToolTip(QStringLiteral("Un clic sur la rime cherche les rimes du dernier mot"));
}

void TPendForm::applyWindowLook()
{
    // Set on the window, the font passes down to the child controls, except for what they set
    // themselves, as the grid titles, the letter edits and the quotation memo do.
    QFont windowFont(QStringLiteral("Arial"));
    windowFont.setPixelSize(13);
    setFont(windowFont);
    // The member function needs this-> because the new variable already hides its name within its
    // own initializer.
    QPalette palette = this->palette();
    // Only the background role changes, so text and buttons keep the system's colours. The number
    // is in blue, green, red order: 0x00FABC85 gives red 133, green 188 and blue 250; read as an
    // ordinary RGB number it would be orange.
    palette.setColor(QPalette::Window, colorFromBgr(kWindowColor));
    setPalette(palette);
    setAutoFillBackground(true);
}
