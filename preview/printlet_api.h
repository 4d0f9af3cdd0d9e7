#pragma once

// The exported functions of the print-preview plug-in "Printlet", declared
// once for the plug-in, the program's binding and the tests: a changed
// signature fails to compile on both sides.
//
// A preview handle is an id (0 is none) that maps back to a live preview
// window; a call with any other handle does nothing. Texts are UTF-16,
// null-terminated, copied before use. No failure crosses back to the
// caller.

#include <QtGlobal>

class QWidget;

extern "C" {

// A stand-alone preview window; its handle, 0 on failure.
Q_DECL_EXPORT quintptr CreateApercus();
// A preview window embedded in `host`; its handle, 0 on failure.
Q_DECL_EXPORT quintptr CreateIncApercus(QWidget *host);
Q_DECL_EXPORT void DestroyApercus(quintptr handle);
// Shows the window modally; its result.
Q_DECL_EXPORT int ShowApercus(quintptr handle);
// Shows the window without waiting; 0.
Q_DECL_EXPORT int ShowIncApercus(quintptr handle);
// Rich text from a string or a file, paginated into the document.
Q_DECL_EXPORT void RenderRTFStream(quintptr handle, const char16_t *text);
Q_DECL_EXPORT void RenderRTFFile(quintptr handle, const char16_t *fileName);
// A picture of the host's controls, from topOffset down.
Q_DECL_EXPORT void RenderForm(quintptr handle, QWidget *host, int topOffset);
// Drawing-script commands: one line, a whole script, or a line kept for
// the next script run.
Q_DECL_EXPORT void DrawInPreview(quintptr handle, const char16_t *line);
Q_DECL_EXPORT void DrawInPreviewAll(quintptr handle, const char16_t *script);
Q_DECL_EXPORT void DrawAdd(quintptr handle, const char16_t *line);
Q_DECL_EXPORT void DrawClear(quintptr handle);
// Number of copies printed.
Q_DECL_EXPORT void SetNbPrint(quintptr handle, int copies);
// Whether a script begins a document by itself.
Q_DECL_EXPORT void AutoBegin(quintptr handle, int flag);

} // extern "C"
