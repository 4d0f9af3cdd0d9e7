#pragma once

#include "controlbase.h"

#include <QComboBox>
#include <QStringList>

namespace controls {

// A pick-only drop-down list. changed() is raised when the user picks an
// entry, not when code selects one.
class ComboBox : public QComboBox
{
    Q_OBJECT
    LEXISCAN_CONTROL(QPalette::Base)
    Q_PROPERTY(QString Text READ currentText WRITE selectText)
    Q_PROPERTY(int ItemIndex READ currentIndex WRITE setCurrentIndex)
    // The entries' texts, one a line, so that an interface description can
    // reword them.
    Q_PROPERTY(QString Items READ itemsText WRITE setItemsText)

public:
    explicit ComboBox(QWidget *parent = nullptr)
        : QComboBox(parent)
    {
        m_color = clWindow;
        connect(this, &QComboBox::activated, this, [this] { emit changed(); });
    }

    // Selects the entry with that text, when there is one.
    void selectText(const QString &text)
    {
        const int index = findText(text);
        if (index >= 0)
            setCurrentIndex(index);
    }

    // The entries as lines ("\r\n" between them).
    QString itemsText() const
    {
        QStringList lines;
        for (int i = 0; i < count(); ++i)
            lines.append(itemText(i));
        return lines.join(QStringLiteral("\r\n"));
    }
    // Rewords the entries from lines (line feeds, carriage returns or both
    // between them). With as many lines as entries, each entry keeps its
    // place and the selection stays; otherwise the lines replace the
    // entries and the selection stays when its index is still there.
    void setItemsText(const QString &text)
    {
        QString normalized = text;
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        const QStringList lines = normalized.split(u'\n');
        if (lines.size() == count()) {
            for (int i = 0; i < count(); ++i)
                setItemText(i, lines.at(i));
            return;
        }
        const int selected = currentIndex();
        clear();
        addItems(lines);
        setCurrentIndex(selected < count() ? selected : -1);
    }

signals:
    void changed();
};

} // namespace controls
