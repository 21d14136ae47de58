#pragma once

#include <windows.h>

#include <span>

namespace winui {

// A picture kept in the program's resources as PNGs (RCDATA) drawn at several sizes: its
// resource names, smallest first, and its size in logical pixels (that of the first).
struct ResourcePicture {
    std::span<const wchar_t* const> sizes;
    SIZE logical;
};

// The picture at size pixels (width and height): the PNG drawn at that size where there is one,
// otherwise the nearest larger one (else the largest) scaled to it, so that it stays sharp at
// 96 DPI and above. A 32-bit top-down DIB section of premultiplied BGRA, for AlphaBlend; the
// caller deletes it. Null when the resource is missing or cannot be decoded.
HBITMAP loadResourcePicture(HINSTANCE instance, const ResourcePicture& picture, SIZE size);

// An icon of the program's resources at size pixels square: the icon's own size nearest to it,
// scaled by the system where none is exactly that size. The caller destroys it; null when missing.
HICON loadResourceIcon(HINSTANCE instance, const wchar_t* name, int size);

}  // namespace winui
