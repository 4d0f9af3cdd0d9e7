#pragma once

#include "description.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

class QObject;
namespace HostAccess {
class ComponentFinder;
}

// Reads an interface description and applies its instructions to the
// components of a host object:
//   <Compo Name="btChercher" Info="Caption" Value="Trouver"/>
//   <Image Name="imgLogo" Fichier="res/logo.png"/>
//   <Glyph Name="btSave" Fichier="res/glyph-save.bmp" NumGlyphs="2"/>
//   <ImgLstToCompo Name="ImageGR" Fichier="res/tab-liste.bmp" ToCompo="tsListe"/>
// A whole description is parsed before anything is applied; an instruction
// that fails is dropped silently and the next element is applied.
class TParserInterface
{
public:
    // A description larger than this (in bytes, or characters for a text)
    // is refused before it is read whole.
    static constexpr qint64 kMaxDescriptionBytes = 8 * 1024 * 1024;

    TParserInterface() = default;
    TParserInterface(const TParserInterface &) = delete;
    TParserInterface &operator=(const TParserInterface &) = delete;

    // The object whose components the descriptions address (not owned).
    void SetObj(QObject *host);
    QObject *host() const { return m_host; }

    // Applies the description file when it exists; a missing file does
    // nothing. Throws DescriptionError when the file cannot be read or is
    // not well-formed; then nothing is applied.
    void LoadFromFile(const QString &fileName);
    // Applies a whole description given as text; an empty text does nothing.
    // Throws DescriptionError when the text is not well-formed.
    void LoadFromString(const QString &text);

    // Applies an element of the current document and then its children,
    // depth first in document order. -1 does nothing.
    void ApplyElement(int index);

    const DescriptionDocument &document() const { return m_document; }

private:
    void rebuildAttributes(const DescriptionElement &element);
    QString attribute(QStringView name) const;
    void applyInstruction(const DescriptionElement &element);
    void applyCompo();
    void applyImage(QObject *component, const QString &file);
    void applyGlyph(QObject *component, const QString &file);
    void applyImageList(QObject *component, const QString &file);
    QObject *component(QStringView name) const;

    DescriptionDocument m_document;
    QList<QPair<QString, QString>> m_attributes;
    QPointer<QObject> m_host;
    HostAccess::ComponentFinder *m_finder = nullptr; // during ApplyElement
};
