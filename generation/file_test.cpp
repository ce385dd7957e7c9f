#include "generation/file_test.h"

#include <cstdio>
#include <sys/stat.h>

int existe_archivo(const char *nombre)
{
    try {
        std::FILE *f = std::fopen(nombre, "rb");
        if (!f)
            return 0;
        // A folder opens for reading here but holds no page.
        struct stat info {};
        const bool regular = fstat(fileno(f), &info) == 0 && !S_ISDIR(info.st_mode);
        std::fclose(f);
        return regular ? 1 : 0;
    } catch (...) {
        return 0;
    }
}
