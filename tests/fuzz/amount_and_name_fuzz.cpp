// libFuzzer target: amount texts and numbered names from any bytes. Parsing must agree with a
// plain reference reading, and a numbered name must keep the folder and add only the number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/common/amount_text.h"
#include "core/common/size_unit.h"
#include "core/list/numbered_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    if (const std::optional<std::int64_t> amount = core::parseAmount(text)) {
        // A decimal reading must print back as the same digits (less blanks, "+" and zeros).
        const std::size_t start = text.find_first_not_of(" \t");
        const bool hex = text.find_first_of("xX$") != std::string::npos;
        if (!hex && start != std::string::npos) {
            std::string digits = text.substr(start);
            bool negative = false;
            if (digits[0] == '+' || digits[0] == '-') {
                negative = digits[0] == '-';
                digits.erase(0, 1);
            }
            digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - 1));
            if ((negative && *amount != 0 ? "-" + digits : digits) != std::to_string(*amount))
                std::abort();
        }
        for (core::SizeUnit unit : {core::SizeUnit::Bytes, core::SizeUnit::KiB, core::SizeUnit::MiB,
                                    core::SizeUnit::GiB}) {
            const std::optional<std::int64_t> total = core::totalBytes(*amount, unit);
            if (total && (*total < 0 || *total / core::multiplierOf(unit) != *amount)) std::abort();
        }
    }

    const core::NumberedNameParts parts = core::splitForNumbering(text);
    if (parts.folder + parts.base + parts.extension != text) std::abort();
    const std::string named = core::numberedName(text, 42);
    if (named.size() != text.size() + 2 || named.compare(0, parts.folder.size(), parts.folder) != 0)
        std::abort();
    return 0;
}
