#pragma once

#include <string>

namespace winui_test {

// The drive letter scripts/test_windows.sh maps to a small tmpfs of the round's own user, as
// FILLFORGE_WINE_SCRATCH_DRIVE ("S:") names it: its root, "S:\"; empty when none was given (or
// the name is no drive letter), and then givenScratchDriveMissing() says why.
std::string givenScratchDrive();
const char* givenScratchDriveMissing();

// A drive letter of this Wine prefix on a tmpfs of its own, size-limited, mounted for the test
// and gone with this object: the mount and the prefix's dosdevices link are made by a Linux
// shell, which a Wine process can start. Mounting needs root; where the drive cannot be made,
// letter() is empty and skipReason() says why.
class WineScratchDrive {
public:
    explicit WineScratchDrive(unsigned sizeKiB);
    ~WineScratchDrive();
    WineScratchDrive(const WineScratchDrive&) = delete;
    WineScratchDrive& operator=(const WineScratchDrive&) = delete;

    // The drive's root, "S:\"; empty when there is none.
    const std::string& root() const { return m_root; }
    const std::string& skipReason() const { return m_skipReason; }

private:
    std::string m_root;
    std::string m_mountPoint;  // the Linux folder the tmpfs is mounted on
    std::string m_link;        // the prefix's dosdevices link of the letter
    std::string m_skipReason;
};

}  // namespace winui_test
