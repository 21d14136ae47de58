// The mount watch wakes on a mount and an unmount, and waits otherwise: a watch that left an
// event undrained would call back without end and flood the window it wakes.
#include "platform/mount_watch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "tests/support/scratch_volume.h"

namespace {

using namespace std::chrono_literals;

class Calls {
public:
    void add() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_added.notify_all();
    }
    int count() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    // True once there are more than after, within a few seconds.
    bool moreThan(int after) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_added.wait_for(lock, 5s, [&] { return m_count > after; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_added;
    int m_count = 0;
};

TEST(MountWatch, CallsBackAfterAMountAndAnUnmountAndWaitsInBetween) {
    Calls calls;
    auto watch = platform::watchMounts([&] { calls.add(); });
    ASSERT_TRUE(watch.ok()) << watch.error().describe();
    int before = calls.count();
    {
        test_support::ScratchVolume volume = test_support::ScratchVolume::tmpfs(1 << 20);
        if (!volume.ready()) GTEST_SKIP() << volume.skipReason();
        ASSERT_TRUE(calls.moreThan(before)) << "no call after a mount";
        before = calls.count();
    }
    EXPECT_TRUE(calls.moreThan(before)) << "no call after an unmount";

    // Nothing mounted meanwhile but what other programs on the machine may mount: a handful of
    // calls at most, where an undrained event makes thousands.
    before = calls.count();
    std::this_thread::sleep_for(200ms);
    EXPECT_LT(calls.count() - before, 100) << "calls without mounts";
}

}  // namespace
