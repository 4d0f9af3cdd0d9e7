/*
 * Builds the French text that explains a failed save of the settings, from the file's path and a
 * reason. A precise reason is used as given; only Unknown makes the code look at the file and its
 * folder, and if that finds nothing either, the message just says that writing failed.
 */
#include "unsavedsettings.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Reason = ProfileError::Reason;

// What the file and its folder look like when the save gave no reason.
Reason observedReason(const QFileInfo &file, const QFileInfo &folder)
{
    // The order decides when several tests hold: a missing folder is not writable either, and
    // would otherwise be reported as a matter of access rights.
    if (!folder.isDir())
        return Reason::NoFolder;
    if (file.isDir())
        return Reason::IsFolder;
    // A file that does not exist is not writable, so without exists() a first save would be
    // reported as read-only.
    if (file.exists() && !file.isWritable())
        return Reason::ReadOnly;
    if (!folder.isWritable())
        return Reason::FolderNotWritable;
    return Reason::Unknown;
}

} // namespace

QString unsavedSettingsMessage(const QString &settingsFile, ProfileError::Reason reason)
{
    const QFileInfo file(settingsFile);
    const QFileInfo folder(file.absolutePath());
    const QString folderName = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (reason == Reason::Unknown)
        reason = observedReason(file, folder);
    QString why;
    switch (reason) {
    case Reason::NoFolder: why = QStringLiteral("le dossier « %1 » n'existe pas").arg(folderName); break;
    case Reason::IsFolder: why = QStringLiteral("un dossier porte ce nom"); break;
    case Reason::ReadOnly: why = QStringLiteral("le fichier est en lecture seule"); break;
    case Reason::FolderNotWritable:
        why = QStringLiteral("le dossier « %1 » n'est pas accessible en écriture").arg(folderName);
        break;
    case Reason::Unreadable: why = QStringLiteral("le fichier ne peut pas être lu, il n'a pas été remplacé"); break;
    case Reason::TooLarge:
        why = QStringLiteral("le fichier dépasse %1 Mo, ce n'est pas un fichier de réglages ; il n'a pas été remplacé")
                  .arg(ProfileFile::kMaxSize / (1024 * 1024));
        break;
    case Reason::ReadOnlyFileSystem: why = QStringLiteral("le disque est en lecture seule"); break;
    case Reason::DiskFull: why = QStringLiteral("le disque est plein ; le fichier précédent est gardé tel quel"); break;
    case Reason::Unknown: why = QStringLiteral("l'écriture a échoué"); break;
    }
    // Both values go in through one arg() call, so a "%2" inside the path stays as text instead of
    // being replaced by the reason.
    return QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier « %1 » : %2.\n"
                          "Les changements de réglages seront perdus à la fermeture du programme.")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()), why);
}
