/*
 * Builds the texts the creation commands show, from the figures they are handed: free space, file
 * size limits, attribute failures, batch summaries and unusable fill characters. Each function
 * returns a finished string and shows nothing itself.
 */
#include "core/creation_texts.h"

#include <cstdio>

#include "platform/code_page.h"

namespace core {

std::string noSpaceText(std::int64_t freeBytes, bool byQuota) {
    // The "\n\r" here is the program's kMessageLineBreak, so withPlainLineBreaks can turn it into
    // one line feed for a terminal.
    return "No space on disk for this file size\n\rThere is max space of " +
           std::to_string(freeBytes) + " Bytes" + (byQuota ? " under your disk quota" : "");
}

std::string driveNotFullText(const std::string& path, std::int64_t bytesInFile,
                             std::int64_t freeBytes) {
    return "\"" + path + "\" holds " + std::to_string(bytesInFile) +
           " bytes, but its drive still has " + std::to_string(freeBytes) +
           " bytes free: the drive keeps the file in less room than its size (a compressed "
           "folder)";
}

// Shows both factors rather than their product, which did not fit: amount 5 in GiB reads "5 x
// 1073741824 Bytes".
std::string sizeOutOfRangeText(std::int64_t amount, SizeUnit unit) {
    return "File size out of range: " + std::to_string(amount) + " x " +
           std::to_string(multiplierOf(unit)) + " Bytes";
}

std::string fileSizeLimitText(const platform::FileSizeLimit& limit) {
    const std::string most = std::to_string(limit.bytes) + " bytes";
    // Any reason other than FatDrive is told as the process's own file size limit.
    if (limit.reason == platform::FileSizeLimit::Reason::FatDrive)
        return "its drive is FAT, whose files hold at most " + most + " (4 GiB less one byte)";
    return "this program may make files of at most " + most + " (its file size limit, ulimit -f)";
}

std::string attributesNotSetText(const std::vector<platform::OsError>& failures) {
    // A single failure is told by its own describe(). Two or more get a heading with their count
    // and one line per file with its path and error text.
    if (failures.size() == 1) return failures.front().describe();
    std::string text =
        "The attributes of " + std::to_string(failures.size()) + " files could not be set:";
    for (const platform::OsError& failure : failures)
        text += "\n\r\"" + failure.path + "\": " + failure.text;
    return text;
}

std::string otherSystemPathText() {
    return "the path is written for another system (C:\\folder\\file is Windows's form, "
           "/folder/file Linux's), so it names no file here";
}

std::string repeatQuestionText() {
    return "An earlier row of this batch was refused the same way. Stop the batch, or go on "
           "without asking again about this? The rows not made are listed at the end.";
}

// A stoppedAtRow of 0 or less adds no stop sentence. (3, 5) gives "3 rows of the list were not
// made. The batch was stopped at row 5. Show Details lists them."
std::string rowsNotMadeText(std::size_t rows, int stoppedAtRow) {
    std::string text = rows == 1 ? "1 row of the list was not made."
                                 : std::to_string(rows) + " rows of the list were not made.";
    if (stoppedAtRow > 0)
        text += " The batch was stopped at row " + std::to_string(stoppedAtRow) + ".";
    return text + " Show Details lists them.";
}

std::string notReachedText() { return "not made: the batch was stopped before it"; }

std::string unusableFillText(char32_t character) {
    // U+0000 is what CreationWindow::fillCharacter answers for an empty fill field.
    if (character == 0) return "Fill Char is empty: type the character to fill the file with";
    char code[16];
    // The code is printed with at least four hex digits: 0x20AC gives "U+20AC", and 0x1F600 gives
    // "U+1F600".
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    return std::string("Fill Char ") + code +
           " has no single-byte form in the system character set (" + platform::systemCodePage() +
           ")";
}

}  // namespace core
