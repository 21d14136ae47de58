// libFuzzer target: any bytes as a list file must load without crashing, hanging or running out
// of memory, and what loads must save and load back to the same rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/list_file.h"

namespace {

// A value a line-based file can hold: no line break or NUL. Blanks at its edges and surrounding
// quotes must come back too.
bool keepsInAFile(const std::string& value) {
    return value.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
}

void expectSame(const std::string& before, const std::string& after) {
    if (keepsInAFile(before) && before != after) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const core::LoadedList loaded = core::parseList(bytes);
    if (loaded.rows.size() > static_cast<std::size_t>(core::kListRowLimit)) std::abort();

    const core::LoadedList again = core::parseList(core::formatList(bytes, loaded.rows));
    if (again.rows.size() != loaded.rows.size()) std::abort();
    for (std::size_t i = 0; i < loaded.rows.size(); ++i) {
        const core::FileEntry& a = loaded.rows[i];
        const core::FileEntry& b = again.rows[i];
        expectSame(a.path, b.path);
        expectSame(a.amountText, b.amountText);
        expectSame(a.unitLetter, b.unitLetter);
        expectSame(a.attributeLetters, b.attributeLetters);
        if (a.checked != b.checked) std::abort();
    }
    return 0;
}
