#pragma once

#include <QObject>

#include <functional>

// Passes each character that reaches the watched edits to a key handler
// that may turn it into the null character, which drops that character:
// the text of a key stroke (one character or several, a character outside
// the basic plane counting as one) and the text an input method commits
// (dead keys, compose). Keys that type no character (arrows, delete, the
// control characters of Ctrl shortcuts) are not filtered.
class KeyFilter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(QObject *sender, QChar &key)>;

    explicit KeyFilter(Handler handler, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The characters of text that the handler keeps.
    QString kept(QObject *watched, const QString &text) const;

    Handler m_handler;
    // Set while the kept part of a key stroke is delivered again.
    bool m_resending = false;
};
