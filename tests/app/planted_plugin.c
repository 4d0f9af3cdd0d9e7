/* A shared object planted in a folder that is not the program's: loading it
 * runs its constructor, which leaves a file where PLANTED_MARKER says. The
 * tests check that no file appears. */
#include <stdio.h>
#include <stdlib.h>

__attribute__((constructor)) static void planted(void)
{
    const char *marker = getenv("PLANTED_MARKER");
    FILE *file = marker ? fopen(marker, "w") : NULL;
    if (file) {
        fputs("loaded\n", file);
        fclose(file);
    }
}
