// The device prefetch over scripted enumerations: a copy waits for the round under way and takes
// records without COM objects, a failed or overtaken round gives no copy, the window is told
// only of changed names, a stop returns only once the worker thread has ended; and the real
// enumeration gives the names a direct one gives.
#include "player/core/devices/PlayDevicePrefetch.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::wstring>;

// An enumeration whose rounds the test scripts: each round waits until the test lets it go, then
// lists the names of the script's current entry.
struct Script {
    std::atomic<int> rounds{0};
    std::vector<Names> lists;
    std::vector<bool> complete;
    HANDLE go = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HANDLE entered = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

    ~Script()
    {
        ::CloseHandle(go);
        ::CloseHandle(entered);
    }

    PlayDevicePrefetch::Enumerator Enumerator()
    {
        return [this](DxAudioDevs& list) {
            const int round = rounds++;
            ::SetEvent(entered);
            ::WaitForSingleObject(go, 5000);
            const size_t at = std::min(static_cast<size_t>(round), lists.size() - 1);
            list.SetCategory(1);
            for (const std::wstring& name : lists[at]) {
                auto* device = new DxAudioDev;
                device->friendlyName = name;
                device->kind = 2;
                device->waveId = 3;
                list.Add(device);
            }
            return complete.empty() || complete[std::min(at, complete.size() - 1)];
        };
    }
};

// A message-only window's queue receives what the prefetch posts.
class Receiver {
public:
    Receiver()
        : m_window(::CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     nullptr, nullptr))
    {
    }
    ~Receiver() { ::DestroyWindow(m_window); }
    HWND Window() const { return m_window; }
    bool Received(UINT message) const
    {
        MSG msg;
        return ::PeekMessageW(&msg, m_window, message, message, PM_REMOVE) != FALSE;
    }

private:
    HWND m_window;
};

constexpr UINT kChanged = WM_APP + 7;

TEST(PlayDevicePrefetch, ACopyWaitsForTheRoundUnderWayAndHoldsNoComObjects)
{
    Script script;
    script.lists = {{L"Speakers", L"Headphones"}};
    PlayDevicePrefetch prefetch(script.Enumerator());
    DxAudioDevs into;
    into.Add(new DxAudioDev);
    EXPECT_FALSE(prefetch.CopyTo(into, 0)) << "nothing started";
    EXPECT_EQ(into.Count(), 1) << "left untouched";

    prefetch.Start();
    ASSERT_EQ(::WaitForSingleObject(script.entered, 5000), WAIT_OBJECT_0);
    EXPECT_FALSE(prefetch.CopyTo(into, 50)) << "the wait ran out";
    ::SetEvent(script.go);
    ASSERT_TRUE(prefetch.CopyTo(into));
    EXPECT_EQ(into.DisplayNames(), (Names{L"Speakers", L"Headphones"}));
    EXPECT_EQ(into.Category(), 1);
    EXPECT_EQ(into.Device(1).waveId, 3);
    EXPECT_EQ(into.Device(1).moniker, nullptr);
}

struct RoundCase {
    const char* name;
    std::vector<Names> lists;
    std::vector<bool> complete;
    bool invalidateDuringFirst;
    bool copied;
    Names names;
    int rounds;
};

TEST(PlayDevicePrefetch, FailedOrOvertakenRoundsGiveNoCopy)
{
    const RoundCase cases[] = {
        {"complete", {{L"A"}}, {true}, false, true, {L"A"}, 1},
        {"a failure", {{L"A"}}, {false}, false, false, {}, 1},
        {"changed during the round", {{L"A"}, {L"B"}}, {true}, true, true, {L"B"}, 2},
        {"changed, then a failure", {{L"A"}, {L"B"}}, {true, false}, true, false, {}, 2},
    };
    for (const RoundCase& c : cases) {
        Script script;
        script.lists = c.lists;
        script.complete = c.complete;
        PlayDevicePrefetch prefetch(script.Enumerator());
        prefetch.Start();
        ASSERT_EQ(::WaitForSingleObject(script.entered, 5000), WAIT_OBJECT_0) << c.name;
        if (c.invalidateDuringFirst) {
            prefetch.Invalidate();
        }
        ::SetEvent(script.go);
        if (c.rounds > 1) {
            ASSERT_EQ(::WaitForSingleObject(script.entered, 5000), WAIT_OBJECT_0) << c.name;
            ::SetEvent(script.go);
        }
        DxAudioDevs into;
        EXPECT_EQ(prefetch.CopyTo(into), c.copied) << c.name;
        EXPECT_EQ(into.DisplayNames(), c.names) << c.name;
        prefetch.Stop();
        EXPECT_EQ(script.rounds.load(), c.rounds) << c.name;
    }
}

TEST(PlayDevicePrefetch, TheWindowIsToldOnlyOfChangedNames)
{
    const struct {
        const char* name;
        Names second;
        bool forget;
        bool told;
    } cases[] = {
        {"the same names", {L"Speakers"}, false, false},
        {"a device more", {L"Speakers", L"USB"}, false, true},
        {"another name", {L"Headset"}, false, true},
        {"the window went away", {L"Headset"}, true, false},
    };
    for (const auto& c : cases) {
        Script script;
        script.lists = {{L"Speakers"}, c.second};
        Receiver receiver;
        PlayDevicePrefetch prefetch(script.Enumerator());
        ::SetEvent(script.go);
        prefetch.Start();
        DxAudioDevs shown;
        ASSERT_TRUE(prefetch.CopyTo(shown)) << c.name;
        prefetch.Start(receiver.Window(), kChanged);
        if (c.forget) {
            prefetch.Forget(receiver.Window());
        }
        ::SetEvent(script.go);
        // Stopping waits for the round.
        prefetch.Stop();
        EXPECT_EQ(script.rounds.load(), 2) << c.name;
        EXPECT_EQ(receiver.Received(kChanged), c.told) << c.name;
    }
}

TEST(PlayDevicePrefetch, StopReturnsOnlyOnceTheWorkerThreadHasEnded)
{
    // A round longer than any wait a stop could give up after: what the program releases after
    // the stop (the engine, the device list, the apartment, the process) must not be released
    // while the worker still holds or releases objects of its own.
    std::atomic<bool> finished{false};
    std::atomic<DWORD> worker{0};
    HANDLE entered = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    PlayDevicePrefetch prefetch([&](DxAudioDevs&) {
        worker = ::GetCurrentThreadId();
        ::SetEvent(entered);
        ::Sleep(5500);
        finished = true;
        return true;
    });
    prefetch.Start();
    ASSERT_EQ(::WaitForSingleObject(entered, 5000), WAIT_OBJECT_0);
    prefetch.Stop();
    EXPECT_TRUE(finished.load()) << "the stop returned while the round was under way";
    HANDLE thread = ::OpenThread(SYNCHRONIZE, FALSE, worker.load());
    if (thread != nullptr) {
        EXPECT_EQ(::WaitForSingleObject(thread, 0), WAIT_OBJECT_0) << "the worker still runs";
        ::CloseHandle(thread);
    }
    ::CloseHandle(entered);
}

TEST(PlayDevicePrefetch, TheRealEnumerationListsWhatADirectOneLists)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        DxAudioDevs direct;
        direct.Enumerate();
        PlayDevicePrefetch prefetch;
        prefetch.Start();
        DxAudioDevs copy;
        ASSERT_TRUE(prefetch.CopyTo(copy));
        EXPECT_EQ(copy.DisplayNames(), direct.DisplayNames());
        EXPECT_EQ(copy.Category(), 1);
    }
    CoUninitialize();
}

}  // namespace
