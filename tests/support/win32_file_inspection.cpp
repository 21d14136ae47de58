// The file inspection of the Windows test programs: attributes as Windows shows them
// (GetFileAttributesW), read past the program's own file layer.
#include <windows.h>

#include <cstdio>
#include <filesystem>

#include "tests/support/file_inspection.h"

namespace test_support {
namespace {

constexpr unsigned kFourBits = 0x27;  // Archive, Read Only, Hidden, System

bool runsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

DWORD attributesAt(const std::string& path) {
    return GetFileAttributesW(
        std::filesystem::path(std::u8string(path.begin(), path.end())).c_str());
}

}  // namespace

std::string dosAttributeText(const std::string& path) {
    const DWORD attributes = attributesAt(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return {};
    return dosAttributeTextOf(attributes & kFourBits);
}

int modeBits(const std::string& path) {
    const DWORD attributes = attributesAt(path);
    if (attributes == INVALID_FILE_ATTRIBUTES) return -1;
    return (attributes & FILE_ATTRIBUTE_READONLY) ? 0444 : 0666;
}

unsigned shownAttributeBits(unsigned bits) {
    return runsUnderWine() ? (bits & ~FILE_ATTRIBUTE_NORMAL) | FILE_ATTRIBUTE_ARCHIVE : bits;
}

}  // namespace test_support
