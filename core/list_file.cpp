#include "core/list_file.h"

#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <strings.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "core/amount_text.h"
#include "core/list_text_encoding.h"
#include "platform/whole_file.h"

namespace core {
namespace {

constexpr const char* kGeneral = "General";
constexpr const char* kFiles = "Files";
// Values arrive through a 2,048-character buffer that holds the terminating null.
constexpr std::size_t kValueLimit = 2047;

// The first kValueLimit characters (code points) of a UTF-8 text.
std::string cutValue(const char* value) {
    std::string text = value ? value : "";
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;  // continuation byte
        if (characters++ == kValueLimit) return text.substr(0, at);
    }
    return text;
}

// A duplicated key reads as its first value, as the Windows profile functions read it.
std::string readString(const CSimpleIniA& ini, const char* section, const std::string& key) {
    return cutValue(ini.GetValue(section, key.c_str(), ""));
}

// A 32-bit integer, decimal or "0x" hexadecimal; anything else gives fallback.
int readInteger(const CSimpleIniA& ini, const char* section, const std::string& key,
                int fallback) {
    const char* value = ini.GetValue(section, key.c_str(), nullptr);
    if (!value) return fallback;
    const std::optional<std::int64_t> number = parseAmount(cutValue(value));
    if (!number || *number < INT32_MIN || *number > INT32_MAX) return fallback;
    return static_cast<int>(*number);
}

// The highest row number any key of the Files section names (ItemName7 names row 7); -1.
int lastRowWithKeys(const CSimpleIniA& ini) {
    static const std::string kPrefixes[] = {"ItemName", "ItemAmount", "ItemSize", "Attribute",
                                            "ItemCheck"};
    CSimpleIniA::TNamesDepend keys;
    ini.GetAllKeys(kFiles, keys);
    int last = -1;
    for (const CSimpleIniA::Entry& key : keys) {
        const std::string name = key.pItem;
        for (const std::string& prefix : kPrefixes) {
            if (name.size() <= prefix.size() || strncasecmp(name.c_str(), prefix.c_str(), prefix.size()) != 0)
                continue;
            const std::optional<std::int64_t> row = parseAmount(name.substr(prefix.size()));
            if (row && *row >= 0 && *row < kListRowLimit) last = std::max(last, static_cast<int>(*row));
        }
    }
    return last;
}

void loadInto(CSimpleIniA& ini, const std::string& bytes) {
    ini.SetUnicode(false);
    ini.SetMultiKey(true);
    ini.SetSpaces(false);
    ini.LoadData(decodeListText(bytes));
}

}  // namespace

LoadedList parseList(const std::string& bytes) {
    CSimpleIniA ini;
    loadInto(ini, bytes);

    LoadedList list;
    const int named = readInteger(ini, kGeneral, "ItemsAmount", 0);
    const int bound =
        std::min(kListRowLimit, std::max(lastRowWithKeys(ini) + 1, 0) + kMissingRowLimit);
    const int count = std::min(named, bound);
    if (named > bound) {
        list.notice = "The list names " + std::to_string(named) + " files; only the first " +
                      std::to_string(count) + " were loaded";
    }
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        FileEntry entry;
        entry.path = readString(ini, kFiles, "ItemName" + n);
        entry.amountText = readString(ini, kFiles, "ItemAmount" + n);
        entry.unitLetter = readString(ini, kFiles, "ItemSize" + n);
        entry.attributeLetters = readString(ini, kFiles, "Attribute" + n);
        entry.checked = readInteger(ini, kFiles, "ItemCheck" + n, 1) != 0;
        list.rows.push_back(std::move(entry));
    }
    return list;
}

std::string formatList(const std::string& existing, const std::vector<FileEntry>& rows) {
    CSimpleIniA ini;
    loadInto(ini, existing);
    ini.Delete(kFiles, nullptr);
    ini.Delete(kGeneral, "ItemsAmount");
    ini.SetValue(kGeneral, "ItemsAmount", std::to_string(rows.size()).c_str());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string n = std::to_string(i);
        const FileEntry& row = rows[i];
        ini.SetValue(kFiles, ("ItemName" + n).c_str(), row.path.c_str());
        ini.SetValue(kFiles, ("ItemAmount" + n).c_str(), row.amountText.c_str());
        ini.SetValue(kFiles, ("ItemSize" + n).c_str(), row.unitLetter.c_str());
        ini.SetValue(kFiles, ("Attribute" + n).c_str(), row.attributeLetters.c_str());
        ini.SetValue(kFiles, ("ItemCheck" + n).c_str(), row.checked ? "1" : "0");
    }
    std::string text;
    ini.Save(text);
    return text;
}

LoadedList loadListFile(const std::string& path) {
    const platform::Result<std::string> content = platform::readWholeFile(path);
    if (content.ok()) return parseList(content.value());
    LoadedList empty;
    if (content.error().code != ENOENT)
        empty.notice = "The file list could not be read: " + content.error().describe();
    return empty;
}

platform::MaybeError saveListFile(const std::string& path, const std::vector<FileEntry>& rows) {
    const platform::Result<std::string> old = platform::readWholeFile(path);
    return platform::replaceFileAtomically(path, formatList(old.ok() ? old.value() : "", rows));
}

}  // namespace core
