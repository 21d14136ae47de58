/*
 * Paints a rectangle as nested rings, from the start colour at the edges to the end colour in the
 * middle. The constructor fixes the ring count and each ring's inset from the size. ringAt maps a
 * pixel to its innermost ring by its distance to the nearest edge, and ringColor blends the two
 * colours by ring. colorAt composes the two.
 */
#include "core/forms/mount_gradient.h"

#include <algorithm>
#include <cmath>

namespace core {

MountGradient::MountGradient(int width, int height, Rgb start, Rgb end)
    : m_width(std::max(0, width)),
      m_height(std::max(0, height)),
      m_start(start),
      m_end(end),
      m_rings(std::max(1, (std::min(m_width, m_height) + 1) / 2)),
      m_ringWidth(m_width / 2.0 / m_rings),
      m_ringHeight(m_height / 2.0 / m_rings) {}

int MountGradient::ringAt(int x, int y) const {
    // An empty size has zero insets, so this return also keeps the divisions below from dividing
    // by zero.
    if (m_width == 0 || m_height == 0) return 0;
    // A pixel lies in every ring that holds its centre; it shows the innermost of them.
    const double centreX = std::clamp(x, 0, m_width - 1) + 0.5;
    const double centreY = std::clamp(y, 0, m_height - 1) + 0.5;
    const double across = std::min(centreX, m_width - centreX) / m_ringWidth;
    const double down = std::min(centreY, m_height - centreY) / m_ringHeight;
    // For pixel 5, 3 of 10 x 7: across is min(5.5, 4.5) / 1.25 = 3.6, down is 3.5 / 0.875 = 4, so
    // the ring is 3.
    const int ring = static_cast<int>(std::floor(std::min(across, down)));
    return std::clamp(ring, 0, m_rings - 1);
}

Rgb MountGradient::ringColor(int ring) const {
    if (m_rings <= 1) return m_start;
    // For 4 rings from yellow to silver, ring 1 has t = 1/3, which gives red 255 - 21 + 0.5, cut
    // to 234, and blue 64.
    const double t = std::clamp(static_cast<double>(ring) / (m_rings - 1), 0.0, 1.0);
    const auto mix = [t](std::uint8_t from, std::uint8_t to) {
        return static_cast<std::uint8_t>(from + (to - from) * t + 0.5);
    };
    return {mix(m_start.red, m_end.red), mix(m_start.green, m_end.green),
            mix(m_start.blue, m_end.blue)};
}

}  // namespace core
