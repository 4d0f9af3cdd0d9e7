/*
 * Applies an XML description to the host's object tree by writing Qt properties. The two Load
 * methods fill m_document, reporting problems with the whole description as DescriptionError, and
 * then walk it from the root with ApplyElement. For each element the walk refreshes m_attributes
 * and calls applyInstruction, which picks the handler. Handlers give up by throwing
 * InstructionFailed through fail(), and the walk catches it and goes on with the next element. The
 * host must be set before loading: with a null host component lookups fail and nothing is applied.
 */
#include "parserinterface.h"

#include "conversions.h"
#include "hostaccess.h"
#include "pictureloader.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMetaEnum>
#include <QPixmap>
#include <QScopeGuard>

#include <vector>

namespace {

// Ends one instruction; caught by the guard around it.
struct InstructionFailed
{
};

[[noreturn]] void fail()
{
    throw InstructionFailed{};
}

// The element's name without any namespace prefix.
QStringView localName(const QString &name)
{
    // For "x:Compo" the colon is at 1 and the view starts at 2, giving "Compo". The view points
    // into name, which must outlive it.
    const qsizetype colon = name.lastIndexOf(u':');
    return colon < 0 ? QStringView(name) : QStringView(name).sliced(colon + 1);
}

qint32 toInteger(const QString &text)
{
    const auto value = Conversions::parseInteger(text);
    if (!value)
        fail();
    return *value;
}

void writeOrFail(QObject *object, const QMetaProperty &property, const QVariant &value)
{
    if (!HostAccess::write(object, property, value))
        fail();
}

QMetaProperty propertyOrFail(QObject *object, QStringView name)
{
    const QMetaProperty property = HostAccess::findProperty(object, name);
    if (!property.isValid())
        fail();
    return property;
}

// Pictures go into QPixmap properties; the host keeps what it is given.
void writePixmap(QObject *object, QStringView propertyName, const QImage &image)
{
    // The type must be exactly QPixmap; a property of the same name with another type ends the
    // instruction instead of being offered a converted value.
    const QMetaProperty property = propertyOrFail(object, propertyName);
    if (property.metaType().id() != QMetaType::QPixmap)
        fail();
    writeOrFail(object, property, QVariant::fromValue(QPixmap::fromImage(image)));
}

} // namespace

void TParserInterface::SetObj(QObject *host)
{
    m_host = host;
}

namespace {

QString sizeInMegabytes(qint64 bytes)
{
    // 1572864 bytes give "1,5", with the decimal comma of the French messages.
    return QString::number(double(bytes) / (1024 * 1024), 'f', 1).replace(u'.', u',');
}

QString readFailure(const QString &fileName, const QFile &file)
{
    // Access is blamed only if opening failed and the file is unreadable. Other cases, including a
    // file that grew past the limit, get the general wording.
    const QString why = file.error() == QFileDevice::OpenError && !QFileInfo(fileName).isReadable()
        ? QStringLiteral("accès refusé")
        : QStringLiteral("erreur de lecture");
    return QStringLiteral("Impossible de lire le fichier \u00ab %1 \u00bb : %2.").arg(fileName, why);
}

} // namespace

void TParserInterface::LoadFromFile(const QString &fileName)
{
    // An empty name or a missing file is not an error: the call returns and m_document keeps its
    // content.
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw DescriptionError(readFailure(fileName, file));
    // Refused before it is read: a description is a few kilobytes.
    if (file.size() > kMaxDescriptionBytes) {
        throw DescriptionError(QStringLiteral("La description d'interface \u00ab %1 \u00bb est trop grande "
                                              "(%2 Mo, au plus %3 Mo) : elle n'est pas appliqu\u00e9e.")
                                   .arg(fileName, sizeInMegabytes(file.size()), sizeInMegabytes(kMaxDescriptionBytes)));
    }
    // Asking for one byte more than the limit reveals a file that grew after the size test,
    // without reading all of it.
    const QByteArray bytes = file.read(kMaxDescriptionBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > kMaxDescriptionBytes)
        throw DescriptionError(readFailure(fileName, file));
    // Parsing completes before anything is applied, so a malformed description changes nothing in
    // the host.
    m_document.parseBytes(bytes);
    ApplyElement(0);
}

void TParserInterface::LoadFromString(const QString &text)
{
    if (text.isEmpty())
        return;
    if (text.size() > kMaxDescriptionBytes) {
        throw DescriptionError(QStringLiteral("La description d'interface est trop grande "
                                              "(%1 Mo, au plus %2 Mo) : elle n'est pas appliqu\u00e9e.")
                                   .arg(sizeInMegabytes(text.size()), sizeInMegabytes(kMaxDescriptionBytes)));
    }
    m_document.parse(text);
    ApplyElement(0);
}

void TParserInterface::ApplyElement(int index)
{
    // element() does no bounds check, so the index is validated here.
    if (index < 0 || index >= m_document.count())
        return;
    // Names are looked up in an index of the host's objects built once per
    // application.
    HostAccess::ComponentFinder finder(m_host);
    m_finder = &finder;
    // m_finder points at a local object and must be cleared on every way out; component() then
    // falls back to a direct search.
    const auto reset = qScopeGuard([this] { m_finder = nullptr; });
    // Pre-order walk with an explicit stack: nesting depth costs no call
    // stack.
    std::vector<int> pending{index};
    while (!pending.empty()) {
        const int current = pending.back();
        pending.pop_back();
        const DescriptionElement &element = m_document.element(current);
        rebuildAttributes(element);
        try {
            applyInstruction(element);
        } catch (...) {
            // A failing instruction is dropped; what it did stays done.
        }
        // Children are pushed in reverse so that the first is popped next. If root 0 has children
        // 1 and 3, and 1 has child 2, the order is 0, 1, 2, 3. They are visited even when their
        // parent failed or was not an instruction.
        pending.insert(pending.end(), element.children.rbegin(), element.children.rend());
    }
}

void TParserInterface::rebuildAttributes(const DescriptionElement &element)
{
    m_attributes = element.attributes;
}

QString TParserInterface::attribute(QStringView name) const
{
    // The first match wins. A missing attribute and an empty one look the same to callers, which
    // test isEmpty().
    for (const auto &a : m_attributes) {
        if (a.first.compare(name, Qt::CaseInsensitive) == 0)
            return a.second;
    }
    return {};
}

QObject *TParserInterface::component(QStringView name) const
{
    // Never returns null: an unknown or empty name ends the instruction, so handlers can use the
    // result directly.
    QObject *found = m_finder ? m_finder->find(name) : HostAccess::findComponent(m_host, name);
    if (!found)
        fail();
    return found;
}

void TParserInterface::applyInstruction(const DescriptionElement &element)
{
    if (element.hasText)
        return;
    // Element names are compared with case, unlike attribute names: "compo" is ignored, whereas
    // "NAME" is accepted for "Name".
    const QStringView kind = localName(element.name);
    const bool isCompo = kind == u"Compo";
    const bool isImage = kind == u"Image";
    const bool isGlyph = kind == u"Glyph";
    const bool isImageList = kind == u"ImgLstToCompo";
    if (!isCompo && !isImage && !isGlyph && !isImageList)
        return;

    const QString file = attribute(u"Fichier");
    const QString name = attribute(u"Name");
    if (!file.isEmpty() && !name.isEmpty() && QFileInfo(file).isFile()) {
        if (isImage)
            applyImage(component(name), file);
        else if (isGlyph)
            applyGlyph(component(name), file);
        else if (isImageList)
            applyImageList(component(name), file);
        // A Compo naming an existing file does nothing.
        return;
    }
    // Reached when the file or the name is missing, or the file does not exist. Picture
    // instructions then do nothing.
    if (isCompo)
        applyCompo();
}

void TParserInterface::applyCompo()
{
    using HostAccess::PropertyKind;
    QObject *target = component(attribute(u"Name"));
    const QString info = attribute(u"Info");
    const QMetaProperty property = propertyOrFail(target, info);
    const QString value = attribute(u"Value");

    switch (HostAccess::kindOf(property)) {
    case PropertyKind::Integer: {
        // Colour identifiers are accepted only for a property called Color, in any case; "clRed"
        // given for another integer property fails.
        const auto number = info.compare(u"COLOR", Qt::CaseInsensitive) == 0 ? Conversions::parseColour(value)
                                                                             : Conversions::parseInteger(value);
        if (!number)
            fail();
        writeOrFail(target, property, QVariant(int(*number)));
        break;
    }
    case PropertyKind::Enumeration: {
        // kindOf reports bool as an enumeration, but a bool has no keys to search, so it is
        // handled first. Only the two words are accepted; "1" fails.
        if (property.metaType().id() == QMetaType::Bool) {
            if (value.compare(u"True", Qt::CaseInsensitive) == 0)
                writeOrFail(target, property, QVariant(true));
            else if (value.compare(u"False", Qt::CaseInsensitive) == 0)
                writeOrFail(target, property, QVariant(false));
            else
                fail();
            break;
        }
        const QMetaEnum enumerator = property.enumerator();
        for (int i = 0; i < enumerator.keyCount(); ++i) {
            if (value.compare(QLatin1StringView(enumerator.key(i)), Qt::CaseInsensitive) == 0) {
                writeOrFail(target, property, QVariant(enumerator.value(i)));
                // Returning here, not breaking, keeps a successful match from reaching the fail()
                // after the loop.
                return;
            }
        }
        fail();
    }
    case PropertyKind::Set: {
        const QMetaEnum enumerator = property.enumerator();
        int mask = 0;
        // Values are combined before the single write, so one unknown identifier leaves the
        // property untouched. Keys worth 1 and 4 give 5, and "[]" yields no identifier and writes
        // 0.
        for (const QString &identifier : Conversions::splitSet(value)) {
            bool known = false;
            for (int i = 0; i < enumerator.keyCount() && !known; ++i) {
                if (identifier.compare(QLatin1StringView(enumerator.key(i)), Qt::CaseInsensitive) == 0) {
                    mask |= enumerator.value(i);
                    known = true;
                }
            }
            if (!known)
                fail();
        }
        writeOrFail(target, property, QVariant(mask));
        break;
    }
    case PropertyKind::Text: writeOrFail(target, property, QVariant(value)); break;
    // Properties of other types are skipped without counting as a failure.
    case PropertyKind::Other: break;
    }
}

void TParserInterface::applyImage(QObject *target, const QString &file)
{
    // The picture is loaded before the property is touched, so an unreadable file leaves the
    // current one displayed.
    const QImage image = PictureLoader::load(file);
    if (image.isNull())
        fail();
    writePixmap(target, u"Picture", image);
}

void TParserInterface::applyGlyph(QObject *target, const QString &file)
{
    // The count is optional and is written before the bitmap is read; if the bitmap then fails to
    // load, the new count stays.
    const QString count = attribute(u"NumGlyphs");
    if (!count.isEmpty()) {
        const QMetaProperty property = propertyOrFail(target, u"NumGlyphs");
        if (HostAccess::kindOf(property) != HostAccess::PropertyKind::Integer)
            fail();
        writeOrFail(target, property, QVariant(int(toInteger(count))));
    }
    const QImage image = PictureLoader::loadBitmap(file);
    if (image.isNull())
        fail();
    writePixmap(target, u"Glyph", image);
}

void TParserInterface::applyImageList(QObject *imageList, const QString &file)
{
    const QImage image = PictureLoader::loadBitmap(file);
    if (image.isNull())
        fail();
    // The transparent colour is the bottom-left pixel's, white for a
    // monochrome bitmap.
    const QColor mask = image.depth() == 1 ? QColor(Qt::white) : QColor::fromRgb(image.pixel(0, image.height() - 1));
    // indexOfMethod compares normalised signatures, hence no space after the comma. Testing first
    // lets an object without this method fail before the call is attempted.
    if (imageList->metaObject()->indexOfMethod("AddMasked(QImage,QColor)") < 0)
        fail();
    int index = -1;
    // A direct connection runs the method before returning, which is needed for index to hold its
    // result.
    if (!QMetaObject::invokeMethod(imageList, "AddMasked", Qt::DirectConnection, Q_RETURN_ARG(int, index),
                                   Q_ARG(QImage, image), Q_ARG(QColor, mask)))
        fail();
    // The target is looked up after the image has been added, because its ImageIndex receives the
    // number AddMasked returned. If the lookup fails, the image remains in the list.
    QObject *target = component(attribute(u"ToCompo"));
    const QMetaProperty property = propertyOrFail(target, u"ImageIndex");
    writeOrFail(target, property, QVariant(index));
}
