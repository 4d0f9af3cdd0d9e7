#pragma once

// The exported functions of the interface plug-in "Skinlet", declared once
// for the plug-in, the program's binding and the tests: a changed signature
// fails to compile on both sides.
//
// One parser lives between SkinletInit and SkinletExit; calls without one do
// nothing. Texts are UTF-16, null-terminated. No exception leaves these
// functions: the error of the last load is read with SkinletLastError.

#include <QtGlobal>

class QObject;

extern "C" {

// Creates the parser.
Q_DECL_EXPORT void SkinletInit();
// The window whose controls the next loads address.
Q_DECL_EXPORT void SkinletSetObj(QObject *host);
// Reads an interface description from a file or a string and applies it.
Q_DECL_EXPORT void SkinletLoadFromFile(const char16_t *fileName);
Q_DECL_EXPORT void SkinletLoadFromString(const char16_t *description);
// Destroys the parser.
Q_DECL_EXPORT void SkinletExit();
// The error of the last load, empty when it succeeded. The text stays valid
// until the next load.
Q_DECL_EXPORT const char16_t *SkinletLastError();

} // extern "C"
