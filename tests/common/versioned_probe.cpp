/*
 * Expands the version record macro in a program that does nothing else.
 */
#include "fileversionrecord.h"

LEXISCAN_FILE_VERSION_RECORD(3, 1, 0, 9);

int main()
{
    return 0;
}
