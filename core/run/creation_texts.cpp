/*
 * Builds the texts the creation commands show the user, from the figures, paths and errors their
 * runs hand over. The callers decide when a text is shown and wrap it in a notice. Lines within
 * one message are joined with kMessageLineBreak, and row clauses take their "Row N (path)" lead
 * from rowSubject. Most functions only join strings. unusableFillText also asks the system code
 * page which characters have a one-byte form, and words its hint by the answer.
 */
#include "core/run/creation_texts.h"

#include <cstdio>

#include "core/common/attribute_letters.h"
#include "core/common/message_line_break.h"
#include "platform/code_page.h"

namespace core {

// The quota suffix follows "Bytes". With freeBytes 5000 and byQuota true, the second line reads
// "There is max space of 5000 Bytes under your disk quota".
std::string noSpaceText(std::int64_t freeBytes, bool byQuota) {
    return "No space on disk for this file size" + kMessageLineBreak + "There is max space of " +
           std::to_string(freeBytes) + " Bytes" + (byQuota ? " under your disk quota" : "");
}

// There are three cases, by what the room lacks. No drive name means the drive was not found. A
// name with no error means the drive could not be entered. A name with an error means the query of
// its space failed, and that error's text is appended.
std::string unmeasuredRoomText(const std::string& path, const DriveRoom& room) {
    const std::string subject = "Cannot create \"" + path + "\": ";
    if (room.drive.empty()) return subject + "its drive cannot be found";
    const std::string drive = "its drive \"" + room.drive + "\"";
    if (!room.error) return subject + drive + " cannot be entered";
    return subject + "the free space of " + drive + " cannot be read: " + room.error->text;
}

std::string driveNotFullText(const std::string& path, std::int64_t bytesInFile,
                             std::int64_t freeBytes) {
    return "\"" + path + "\" holds " + std::to_string(bytesInFile) +
           " bytes, but its drive still has " + std::to_string(freeBytes) +
           " bytes free: the drive keeps the file in less room than its size (a compressed "
           "folder)";
}

// The amount and the unit's multiplier are shown side by side, and their product is never formed
// here. So an amount whose byte size would not fit 64 bits is still shown as it was given.
std::string sizeOutOfRangeText(std::int64_t amount, SizeUnit unit) {
    return "File size out of range: " + std::to_string(amount) + " x " +
           std::to_string(multiplierOf(unit)) + " Bytes";
}

std::string unknownUnitText(const std::string& unitText) {
    return "the unit \"" + unitText + "\" is none this program knows: write " + kUnitNamesText;
}

std::string uncheckedRowText(const std::string& rowSubject) {
    return rowSubject + " is unchecked: it is not made either way";
}

// One row gets singular wording, and several get a count, as in "3 rows' attribute letters ...".
// Each row's line then follows on a line of its own.
std::string attributeLettersIgnoredText(const std::vector<std::string>& rowLines) {
    std::string text = (rowLines.size() == 1 ? std::string("A row's")
                                             : std::to_string(rowLines.size()) + " rows'") +
                       " attribute letters hold characters other than " +
                       attributeLettersInWords() + ", which were ignored:";
    for (const std::string& line : rowLines) text += kMessageLineBreak + line;
    return text;
}

// Only a FAT drive gets its own wording. Every other reason is worded as this process's own file
// size limit.
std::string fileSizeLimitText(const platform::FileSizeLimit& limit) {
    const std::string most = std::to_string(limit.bytes) + " bytes";
    if (limit.reason == platform::FileSizeLimit::Reason::FatDrive)
        return "its drive is FAT, whose files hold at most " + most + " (4 GiB less one byte)";
    return "this program may make files of at most " + most + " (its file size limit, ulimit -f)";
}

// A single failure makes one line with error.describe(). Several failures get a count line, then
// one line each with the row subject and that error's text.
std::string attributesNotSetText(const std::vector<RowAttributeFailure>& failures) {
    if (failures.size() == 1)
        return rowSubject(failures.front().row, failures.front().error.path) + ": " +
               failures.front().error.describe();
    std::string text =
        "The attributes of " + std::to_string(failures.size()) + " files could not be set:";
    for (const RowAttributeFailure& failure : failures)
        text += kMessageLineBreak + rowSubject(failure.row, failure.error.path) + ": " +
                failure.error.text;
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

// The first sentence is singular or plural by rows. The stop and error sentences are added only
// for row numbers above 0. For example, rows 2 and stoppedAtRow 5 give "2 rows of the list were
// not made. The batch was stopped at row 5."
std::string rowsNotMadeText(std::size_t rows, int stoppedAtRow, int errorAtRow) {
    std::string text = rows == 1 ? "1 row of the list was not made."
                                 : std::to_string(rows) + " rows of the list were not made.";
    if (stoppedAtRow > 0)
        text += " The batch was stopped at row " + std::to_string(stoppedAtRow) + ".";
    if (errorAtRow > 0)
        text += " The batch ended at row " + std::to_string(errorAtRow) + " on a write error.";
    return text;
}

std::string notReachedText() { return "not made: the batch was stopped before it"; }

std::string notReachedAfterErrorText(int errorAtRow) {
    return "not made: the batch ended before it, on the write error at row " +
           std::to_string(errorAtRow);
}

std::string stoppedText(const std::string& path, int row, std::optional<std::int64_t> bytesInFile,
                        std::int64_t total) {
    // A negative row (Create File) names the bare path, and a batch row gets its row subject. No
    // bytesInFile means the file was never begun. bytesInFile at or past total means the file is
    // complete. Otherwise, for example 2048 of 5000, the file is called incomplete.
    const std::string subject = row < 0 ? path : rowSubject(row, path);
    if (!bytesInFile) return "Stopped before " + subject + ": its file was not begun";
    if (*bytesInFile >= total)
        return "Stopped: " + subject + " holds all its " + std::to_string(*bytesInFile) + " bytes";
    return "Stopped: " + subject + " holds " + std::to_string(*bytesInFile) + " of " +
           std::to_string(total) + " bytes and is incomplete";
}

std::string closeWaitsForRunText() {
    return "The program ends when this run does; STOP ends it now";
}

std::string unusableFillText(char32_t character) {
    // U+0000 stands for an empty field, so it gets its own text instead of a code.
    if (character == 0) return "Fill Char is empty: type the character to fill the file with";
    char code[16];
    // The code point is written with at least four hex digits, so 0x41 prints as U+0041. Sixteen
    // bytes hold any 32-bit value in this form with its terminator.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
    const std::string codePage = platform::systemCodePage();
    // What would do: ASCII has one byte everywhere, and in UTF-8 (or ASCII itself) nothing else.
    // A single-byte character set holds letters of some script past ASCII: one of these.
    bool onlyAscii = true;
    // If none of the probe letters has a one-byte form in this code page, the code page is taken
    // to hold nothing past ASCII. The hint then names ASCII alone; otherwise it adds the code
    // page's other characters.
    for (const char32_t letter : {U'\u00E9', U'\u0416', U'\u03B1', U'\u05D0', U'\u0E01'})
        onlyAscii = onlyAscii && !platform::singleByteForm(letter, codePage).has_value();
    return std::string("Fill Char ") + code +
           " has no single-byte form in the system character set (" + codePage + "): " +
           (onlyAscii ? "only the ASCII characters U+0001 to U+007F have one, such as A"
                      : "the ASCII characters U+0001 to U+007F have one, such as A, and so do "
                        "the other characters of " +
                            codePage);
}

}  // namespace core
