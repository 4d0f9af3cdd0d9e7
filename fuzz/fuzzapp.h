#pragma once

// What every fuzz target shares: one application object made before the
// first input (offscreen unless a platform is chosen), and the input as
// bytes or text.

#include <QApplication>
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace FuzzApp {

// Makes the application once; the widgets and fonts of the targets need it.
// It is never destroyed: at exit the toolkit's own globals may already be
// gone.
inline void start(int *argc, char ***argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The messages Qt writes about bad input (pictures, fonts) are expected
    // here and would only slow the run down.
    qputenv("QT_LOGGING_RULES", "*=false");
    static QApplication *app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline QString text(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

} // namespace FuzzApp
