/*
 * Builds the French advice for a damaged dictionary: reinstall the package, or delete the folder
 * and run the script.
 */
#include "rebuildhint.h"

#include "programpaths.h"

#include <QDir>

QString dictionaryRebuildHint(const QString &dictionaryFolder)
{
    if (ProgramPaths::isInstalled())
        return QStringLiteral("Pour retrouver un dictionnaire sain, réinstallez le paquet lexiscan.");
    // Made absolute, so that the folder named does not depend on the working directory.
    const QString folder = QDir::toNativeSeparators(QDir(dictionaryFolder).absolutePath());
    return QStringLiteral("Pour le reconstruire, supprimez le dossier « %1 », puis lancez scripts/run.sh "
                          "depuis le dossier des sources du programme : il reconstruit le dictionnaire.")
        .arg(folder);
}
