// The texts kept as the program has always spelt them: a well-meant "fix" of one of them would
// still pass every test that compares against the constant, so here they are written out.
#include "core/common/kept_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

TEST(KeptTexts, StaySpeltAsTheProgramHasAlwaysSpeltThem) {
    const std::pair<std::string, std::string> texts[] = {
        {core::kFileExistsText, "File Allready Exist !!"},
        {core::kDefaultFileName, "Defualt.txt"},
    };
    for (const auto& [text, kept] : texts) EXPECT_EQ(text, kept);
}

}  // namespace
