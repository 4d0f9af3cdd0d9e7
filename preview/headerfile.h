#pragma once

#include <QByteArray>
#include <QString>

// A header file dropped on the preview: a drawing script applied to the
// current page or to every page.
namespace HeaderFile {

// The file's text: UTF-8, UTF-16 LE or BE after their byte-order mark,
// otherwise Windows-1252.
QString decode(const QByteArray &data);

// The script of the file: its lines (ended by CR LF, LF or CR; a last empty
// line dropped) joined with CR LF.
QString script(const QByteArray &data);

} // namespace HeaderFile
