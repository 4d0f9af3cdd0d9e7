#include "unsavedsettings.h"

#include <QDir>
#include <QFileInfo>

QString unsavedSettingsMessage(const QString &settingsFile)
{
    const QFileInfo file(settingsFile);
    const QFileInfo folder(file.absolutePath());
    QString reason;
    if (!folder.isDir())
        reason = QStringLiteral("le dossier « %1 » n'existe pas").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else if (file.isDir())
        reason = QStringLiteral("un dossier porte ce nom");
    else if (file.exists() && !file.isWritable())
        reason = QStringLiteral("le fichier est en lecture seule");
    else if (!folder.isWritable())
        reason = QStringLiteral("le dossier « %1 » n'est pas accessible en écriture")
                     .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    else
        reason = QStringLiteral("l'écriture a échoué");
    return QStringLiteral("Les réglages n'ont pas pu être enregistrés dans le fichier « %1 » : %2.\n"
                          "Les changements de réglages seront perdus à la fermeture du programme.")
        .arg(QDir::toNativeSeparators(file.absoluteFilePath()), reason);
}
