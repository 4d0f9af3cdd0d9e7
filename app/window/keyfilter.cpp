#include "keyfilter.h"

#include <QKeyEvent>

KeyFilter::KeyFilter(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
}

bool KeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->text().size() != 1
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    QChar typed = key->text().at(0);
    // Tab, Return, Escape and Delete move or edit; they type nothing.
    if (typed.unicode() < 32 || typed.unicode() == 127)
        return false;
    m_handler(watched, typed);
    return typed.isNull();
}
