/*
 * Loops write until every byte is taken, repeating calls interrupted by a signal and returning the
 * first other failure's errno, else 0.
 */
#include "platform/posix/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace platform {

int writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A short write moves past only the bytes taken: 10 written of 25 leaves 15 for the next
        // call.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

}  // namespace platform
