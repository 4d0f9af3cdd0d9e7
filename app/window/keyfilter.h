#pragma once

#include <QObject>

#include <functional>

// Passes each character typed into the watched edits to a key handler that
// may turn it into the null character, which discards the key stroke.
// Keys that type no character (arrows, delete) and shortcuts with Ctrl or
// Alt are not filtered.
class KeyFilter : public QObject
{
    Q_OBJECT

public:
    using Handler = std::function<void(QObject *sender, QChar &key)>;

    explicit KeyFilter(Handler handler, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Handler m_handler;
};
