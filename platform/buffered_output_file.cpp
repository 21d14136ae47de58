#include "platform/buffered_output_file.h"

#include <algorithm>
#include <cstring>

namespace platform {

BufferedOutputFile::BufferedOutputFile(FileSystem& files, std::size_t bufferSize)
    : m_files(files),
      m_buffer(std::make_unique_for_overwrite<char[]>(std::max<std::size_t>(bufferSize, 1))),
      m_size(std::max<std::size_t>(bufferSize, 1)) {}

// A file still open here was left by a run that already ended with its own error.
BufferedOutputFile::~BufferedOutputFile() {
    if (isOpen()) (void)close();
}

MaybeError BufferedOutputFile::open(const std::string& path) {
    if (isOpen()) (void)close();
    return start(path, m_files.openForRewrite(path));
}

MaybeError BufferedOutputFile::create(const std::string& path) {
    if (isOpen()) (void)close();
    return start(path, m_files.createNew(path));
}

void BufferedOutputFile::adopt(const std::string& path, FileHandle handle) {
    if (isOpen()) (void)close();
    (void)start(path, handle);  // a handle cannot fail
}

MaybeError BufferedOutputFile::start(const std::string& path, Result<FileHandle> opened) {
    m_path = path;
    m_used = 0;
    m_written = 0;
    m_reserveGoal = 0;
    m_reservedUpTo = 0;
    if (!opened.ok()) return opened.error();
    m_handle = opened.value();
    return std::nullopt;
}

MaybeError BufferedOutputFile::write(const char* data, std::size_t size) {
    while (size > 0) {
        const std::size_t room = m_size - m_used;
        const std::size_t taken = std::min(room, size);
        std::memcpy(m_buffer.get() + m_used, data, taken);
        m_repeatedBytes = std::min(m_repeatedBytes, m_used);
        m_used += taken;
        data += taken;
        size -= taken;
        if (m_used == m_size) {
            if (MaybeError error = flush()) return error;
        }
    }
    return std::nullopt;
}

MaybeError BufferedOutputFile::writeRepeated(char byte, std::size_t count) {
    while (count > 0) {
        const std::size_t taken = std::min(m_size - m_used, count);
        const std::size_t end = m_used + taken;
        if (byte == m_repeatedByte && m_repeatedBytes >= m_used) {
            // The run before goes on: only what it does not cover yet is filled.
            if (m_repeatedBytes < end) {
                std::memset(m_buffer.get() + m_repeatedBytes, byte, end - m_repeatedBytes);
                m_repeatedBytes = end;
            }
        } else {
            std::memset(m_buffer.get() + m_used, byte, taken);
            if (m_used == 0) {
                m_repeatedByte = byte;
                m_repeatedBytes = end;
            } else if (byte != m_repeatedByte) {
                m_repeatedBytes = std::min(m_repeatedBytes, m_used);
            }
        }
        m_used = end;
        count -= taken;
        if (m_used == m_size) {
            if (MaybeError error = flush()) return error;
        }
    }
    return std::nullopt;
}

Result<SpaceReservation> BufferedOutputFile::reserve(std::int64_t size) {
    Result<SpaceReservation> found = m_files.reserveSpace(m_handle, size, m_path);
    if (!found.ok() || !found.value().known || found.value().room < size) return found;
    // A small file keeps its reservation: a window would be no smaller (and the volume is not
    // asked, which costs every file of a batch a call).
    const auto keepWhole = [&] {
        if (size <= kReservationWindow) return true;
        const Result<std::int64_t> freeAfter = m_files.volumeFreeBytes(m_handle, m_path);
        return !freeAfter.ok() || freeAfter.value() < kKeepWholeReservationBelow;
    };
    if (keepWhole()) {
        m_reservedUpTo = size;
        return found;
    }
    // Everything fits. Keep only a window reserved, so that a run killed now does not leave the
    // whole size allocated to a file that holds nothing yet.
    if (MaybeError error = m_files.releaseReservation(m_handle, m_path)) return *error;
    m_reserveGoal = size;
    m_reservedUpTo = 0;
    reserveAhead();
    return found;
}

void BufferedOutputFile::reserveAhead() {
    if (m_reservedUpTo >= m_reserveGoal || m_reservedUpTo - m_written > kReservationRefill) return;
    const std::int64_t from = m_reservedUpTo;
    m_reservedUpTo = std::min(m_reserveGoal, m_written + kReservationWindow);
    // Only the new part is asked for: asking again for what is already reserved would cost a
    // pass over it at every step. Space taken by others meanwhile only means the run may end with
    // the drive full, as any run that was not reserved: nothing to report here.
    if (m_files.extendReservation(m_handle, from, m_reservedUpTo, m_path)) m_reserveGoal = 0;
}

MaybeError BufferedOutputFile::releaseReservation() {
    m_reserveGoal = 0;
    if (MaybeError error = flush()) return error;
    return m_files.releaseReservation(m_handle, m_path);
}

MaybeError BufferedOutputFile::settleAllocation() {
    if (MaybeError error = flush()) return error;
    return m_files.settleAllocation(m_handle, m_path);
}

MaybeError BufferedOutputFile::setAttributes(std::uint32_t bits) {
    return m_files.setOpenFileAttributes(m_handle, bits, m_path);
}

MaybeError BufferedOutputFile::flush() {
    if (m_used == 0) return std::nullopt;
    MaybeError error = m_files.writeBytes(m_handle, m_buffer.get(), m_used, m_path);
    if (!error) {
        m_written += static_cast<std::int64_t>(m_used);
        reserveAhead();
    }
    m_used = 0;
    return error;
}

MaybeError BufferedOutputFile::close() {
    if (!isOpen()) return std::nullopt;
    MaybeError flushError = flush();
    MaybeError closeError = m_files.closeFile(m_handle, m_path);
    m_handle = FileHandle{};
    return flushError ? flushError : closeError;
}

}  // namespace platform
