// The plug-in's exported functions. One parser lives between SkinletInit
// and SkinletExit. No exception leaves these functions: the error of the
// last load is kept as a text the host reads with SkinletLastError.

#include "skinlet_api.h"

#include "parserinterface.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <memory>

namespace {

std::unique_ptr<TParserInterface> g_parser;
QString g_lastError;

QString fromUtf16(const char16_t *text)
{
    return text ? QString::fromUtf16(text) : QString();
}

template <typename Load> void guardedLoad(Load load)
{
    g_lastError.clear();
    if (!g_parser)
        return;
    try {
        load();
        return;
    } catch (const DescriptionError &e) {
        g_lastError = e.text();
    } catch (const std::exception &e) {
        g_lastError = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    if (g_lastError.isEmpty())
        g_lastError = QStringLiteral("Erreur pendant la lecture de la description");
}

} // namespace

extern "C" {

void SkinletInit()
{
    try {
        if (!g_parser)
            g_parser = std::make_unique<TParserInterface>();
    } catch (...) {
        // Without a parser every later call does nothing.
    }
}

void SkinletSetObj(QObject *host)
{
    if (g_parser)
        g_parser->SetObj(host);
}

void SkinletLoadFromFile(const char16_t *fileName)
{
    guardedLoad([&] { g_parser->LoadFromFile(fromUtf16(fileName)); });
}

void SkinletLoadFromString(const char16_t *description)
{
    guardedLoad([&] { g_parser->LoadFromString(fromUtf16(description)); });
}

void SkinletExit()
{
    g_parser.reset();
}

const char16_t *SkinletLastError()
{
    return reinterpret_cast<const char16_t *>(g_lastError.utf16());
}

} // extern "C"
