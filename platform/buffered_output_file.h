#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace platform {

// An output file with a fixed-size buffer (1,024 bytes unless told otherwise): a full buffer
// reaches the file layer as one write, the rest at close. It closes itself when destroyed, so no
// handle outlives it.
class BufferedOutputFile {
public:
    static constexpr std::size_t kBufferSize = 1024;

    explicit BufferedOutputFile(FileSystem& files, std::size_t bufferSize = kBufferSize);
    ~BufferedOutputFile();
    BufferedOutputFile(const BufferedOutputFile&) = delete;
    BufferedOutputFile& operator=(const BufferedOutputFile&) = delete;

    // Opens path for rewriting (truncated to zero length).
    MaybeError open(const std::string& path);
    MaybeError write(const char* data, std::size_t size);
    // Reserves space for size bytes (see FileSystem::reserveSpace): the bytes there is room for.
    Result<std::int64_t> reserve(std::int64_t size);
    // Writes what is buffered and gives back what was reserved past the end of the file.
    MaybeError releaseReservation();
    // Hands what is buffered to the file layer now, as one write; the file stays open.
    MaybeError flush();
    // Sets the open file's DOS attribute bits. Flush first: a write after them can undo them
    // (NTFS marks every written file Archive).
    MaybeError setAttributes(std::uint32_t bits);
    // Writes what is buffered and closes; the file is closed afterwards even on error.
    MaybeError close();
    bool isOpen() const { return m_handle >= 0; }

private:
    FileSystem& m_files;
    std::string m_path;
    FileHandle m_handle = -1;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
};

}  // namespace platform
