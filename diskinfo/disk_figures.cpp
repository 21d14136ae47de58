#include "diskinfo/disk_figures.h"

#include <cstdio>

namespace diskinfo {

std::string serialTextOf(std::uint32_t serial) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(serial));
    return text;
}

}  // namespace diskinfo
