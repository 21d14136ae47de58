// The attribute text both systems' file inspections compare with.
#include <cstdio>

#include "tests/support/file_inspection.h"

namespace test_support {

std::string dosAttributeTextOf(unsigned bits) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", bits != 0 ? bits : 0x80u);
    return text;
}

}  // namespace test_support
