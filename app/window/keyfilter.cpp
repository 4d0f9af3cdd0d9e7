#include "keyfilter.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>

namespace {

// Tab, Return, Escape, Delete and the control characters of Ctrl
// shortcuts move or edit; they type nothing.
bool typesNothing(QChar c)
{
    return c.unicode() < 32 || c.unicode() == 127;
}

} // namespace

KeyFilter::KeyFilter(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

QString KeyFilter::kept(QObject *watched, const QString &text) const
{
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is offered by its first
        // unit and kept or dropped whole.
        const qsizetype length
            = text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
        QChar c = text.at(i);
        if (!typesNothing(c))
            m_handler(watched, c);
        if (!c.isNull())
            result += text.mid(i, length);
        i += length - 1;
    }
    return result;
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::InputMethod) {
        auto *input = static_cast<QInputMethodEvent *>(event);
        const QString commit = input->commitString();
        const QString keep = kept(watched, commit);
        if (keep != commit)
            input->setCommitString(keep, input->replacementStart(), input->replacementLength());
        return false;
    }
    if (event->type() != QEvent::KeyPress || m_resending)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QString text = key->text();
    if (text.isEmpty() || (text.size() == 1 && typesNothing(text.at(0))))
        return false;
    const QString keep = kept(watched, text);
    if (keep == text)
        return false;
    if (!keep.isEmpty()) {
        // The stroke types only what the handler kept.
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                       key->nativeModifiers(), keep, key->isAutoRepeat(), quint16(keep.size()));
        m_resending = true;
        QCoreApplication::sendEvent(watched, &copy);
        m_resending = false;
    }
    return true;
}
