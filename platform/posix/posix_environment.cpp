/*
 * Reads an environment variable; an unset variable reads as empty text.
 */
#include <cstdlib>

#include "platform/environment.h"

namespace platform {

std::string environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

}  // namespace platform
