#pragma once

#include <QString>

// What the user does to get a sound dictionary back when a table of it is
// found damaged: a program folder's dictionary is built again by
// scripts/run.sh once the damaged one is removed; an installed one comes
// back with the package.
// dictionaryFolder is the folder of the dictionary's tables.
QString dictionaryRebuildHint(const QString &dictionaryFolder);
