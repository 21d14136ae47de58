#pragma once

#include <cstddef>

namespace platform {

// Writes all size bytes of data to fd, continuing after short writes and EINTR; 0, or the errno
// of the write that failed.
int writeAll(int fd, const char* data, std::size_t size);

}  // namespace platform
