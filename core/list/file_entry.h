#pragma once

#include <string>

namespace core {

// One row of the file list, as the list shows and stores it.
struct FileEntry {
    std::string path;              // the row's caption
    std::string amountText;        // a signed decimal integer, as typed or stored
    std::string unitLetter;        // "B", "K", "M" or "G"
    std::string attributeLetters;  // a subset of "ARHS", possibly empty
    bool checked = true;           // whether "Create File(s)" makes this row's file

    bool operator==(const FileEntry&) const = default;
};

}  // namespace core
