#pragma once

#include <cstdint>

namespace core {

// A colour of the windows' own drawing, eight bits a channel.
struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The "mount" gradient of the input panel's background (Panel2): the start colour at the edges
// rising in nested rectangles, one a device pixel apart along the shorter side, to the end colour
// along the middle. Both windows paint it from here, pixel by pixel, so that they look alike at
// every size and pixel ratio.
class MountGradient {
public:
    // Yellow to silver, as the panel is painted.
    static constexpr Rgb kYellow{0xFF, 0xFF, 0x00};
    static constexpr Rgb kSilver{0xC0, 0xC0, 0xC0};

    // A gradient over width x height device pixels; an empty size has no pixels.
    MountGradient(int width, int height, Rgb start = kYellow, Rgb end = kSilver);

    // The count of nested rectangles: one per device pixel of the shorter half, at least one.
    int rings() const { return m_rings; }
    // The nested rectangle the pixel at x, y lies in: 0 at the edges, rings() - 1 in the middle.
    int ringAt(int x, int y) const;
    // The colour of the pixel at x, y (of a pixel outside, that of the nearest edge's ring).
    Rgb colorAt(int x, int y) const { return ringColor(ringAt(x, y)); }
    // The colour of ring (0 = outermost): start to end in even steps.
    Rgb ringColor(int ring) const;

private:
    int m_width;
    int m_height;
    Rgb m_start;
    Rgb m_end;
    int m_rings;
    double m_ringWidth;  // each ring's inset from the one around it, across and down
    double m_ringHeight;
};

}  // namespace core
