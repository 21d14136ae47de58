// The input panel's "mount" gradient, which both windows paint pixel by pixel: yellow at the
// edges, silver along the middle, one ring a device pixel deep along the shorter side.
#include "core/forms/mount_gradient.h"

#include <gtest/gtest.h>

#include <ostream>

namespace core {
// gtest finds this through Rgb's namespace, so a failed colour comparison prints the three
// channels; int{} makes each channel print as a number even if its type is a character type.
void PrintTo(const Rgb& colour, std::ostream* out) {
    *out << "rgb(" << int{colour.red} << ", " << int{colour.green} << ", " << int{colour.blue}
         << ")";
}
}  // namespace core

namespace {

using core::MountGradient;
using core::Rgb;

TEST(MountGradient, ThePanelIsYellowAtItsEdgesAndSilverAlongItsMiddle) {
    // Panel2 at 96 DPI: 747 x 178, so 89 rings, each one pixel down and 747 / 178 across.
    const MountGradient panel(747, 178);
    // The shorter side, 178, holds 89 rings from each edge inward, one device pixel apiece, so
    // rows 88 and 89 are both the innermost ring 88.
    ASSERT_EQ(panel.rings(), 89);
    // Rings 43 and 44 differ by 2 in blue and not at all in red, as each ring's blend is rounded
    // to whole channels.
    const Rgb halfway{224, 224, 96};  // ring 44 of 0..88
    const struct {
        const char* what;
        int x, y;
        int ring;
        Rgb colour;
    } cases[] = {
        {"the top left corner", 0, 0, 0, MountGradient::kYellow},
        {"the top edge's middle", 373, 0, 0, MountGradient::kYellow},
        {"the bottom edge", 373, 177, 0, MountGradient::kYellow},
        {"the left edge at mid height", 0, 88, 0, MountGradient::kYellow},
        {"the right edge at mid height", 746, 88, 0, MountGradient::kYellow},
        {"four pixels in from the left, the second ring", 4, 88, 1, {254, 254, 2}},
        {"the middle row", 373, 88, 88, MountGradient::kSilver},
        {"the row under it, its mirror", 373, 89, 88, MountGradient::kSilver},
        {"halfway down to the middle", 373, 44, 44, halfway},
        {"halfway up from the bottom, its mirror", 373, 133, 44, halfway},
        {"the ring above halfway", 373, 43, 43, {224, 224, 94}},
        {"a point outside counts as the edge", -5, 400, 0, MountGradient::kYellow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rings count from the nearer edge: row 133 is 177 - 133 = 44 rows from the bottom, so it
        // is ring 44 like row 44, and x = 4 is already past ring 0 because a ring is about 4.2
        // pixels wide across.
        EXPECT_EQ(panel.ringAt(c.x, c.y), c.ring);
        EXPECT_EQ(panel.colorAt(c.x, c.y), c.colour);
    }
}

TEST(MountGradient, SmallAndTallAreasKeepTheirRingsInside) {
    const Rgb red{255, 0, 0}, blue{0, 0, 255};
    const struct {
        const char* what;
        int width, height;
        int x, y;
        int rings;
        Rgb colour;
    } cases[] = {
        {"an empty area", 0, 10, 0, 0, 1, red},
        {"one pixel", 1, 1, 0, 0, 1, red},
        {"two by two, one ring", 2, 2, 1, 1, 1, red},
        {"three by three, its middle", 3, 3, 1, 1, 2, blue},
        {"three by three, a corner", 3, 3, 2, 0, 2, red},
        {"a tall area's middle", 10, 100, 5, 50, 5, blue},
        {"a tall area near its top", 10, 100, 5, 5, 5, red},
        {"a tall area, second ring down", 10, 100, 5, 12, 5, {191, 0, 64}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const MountGradient gradient(c.width, c.height, red, blue);
        // The cases set the ring count: never below one, even for a zero-wide area, and an odd
        // side rounds up, so 3 gives 2 rings and 10 gives 5.
        EXPECT_EQ(gradient.rings(), c.rings);
        // In the 10 x 100 area each ring is ten rows deep, so row 12 is ring 1 of 0..4, a quarter
        // of the way from red to blue: 255 x 3/4 rounds to 191 and 255 / 4 to 64.
        EXPECT_EQ(gradient.colorAt(c.x, c.y), c.colour);
    }
}

}  // namespace
