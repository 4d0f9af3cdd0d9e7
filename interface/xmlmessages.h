#pragma once

#include <QString>

// The XML reader's messages in French. The reader speaks English unless the
// host installed the toolkit's French texts (which miss some); each English
// message it can give is put into French here, and a message already
// translated is kept as it is.
namespace XmlMessages {

QString french(const QString &readerMessage);

} // namespace XmlMessages
