#pragma once

#include <string>

namespace core {

// A path split for numbering: folder (up to and including the last separator), base name, and
// extension (the file name's final "." and what follows, or empty).
struct NumberedNameParts {
    std::string folder;
    std::string base;
    std::string extension;
};

NumberedNameParts splitForNumbering(const std::string& path);

// folder + base + number + extension: "/t/arch.tar.gz" with 0 gives "/t/arch.tar0.gz".
std::string numberedName(const std::string& path, int number);

}  // namespace core
