// The position timer both graph owners drive: each tick reads the sound output's loss, its
// off-real-time word, the device's sentences and the notice under the owner's lock, then the
// owner's position, and tells the player the position, then says the sentences (in no box),
// then shows the notice, outside the lock; each owner's timer ticks for that owner alone,
// and a timer stopped from another thread gives no tick after.
#include "video/graph/PositionTimer.h"

#include "tests/video/TestInstance.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"
#include "video/graph/GraphSoundOutput.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// An owner that records what the timer asked of it and whether its lock was held then.
class RecordingOwner final : public IPositionTimerOwner {
public:
    void LockForTick() override
    {
        ++locks;
        ++held;
    }
    void UnlockForTick() override { --held; }
    void OnSoundDeviceLost() override
    {
        calls.push_back(held > 0 ? L"lost (locked)" : L"lost");
        if (onLoss) {
            onLoss();
        }
    }
    bool PositionForTick(double* seconds) override
    {
        calls.push_back(held > 0 ? L"position (locked)" : L"position");
        *seconds = position;
        return report;
    }

    int held = 0;
    int locks = 0;
    double position = 2.5;
    bool report = true;
    std::function<void()> onLoss;
    std::vector<std::wstring> calls;
};

// The player's callback, noting in the owner's record what it was told and whether the owner's
// lock was held then.
class NotingCallback final : public TestInstance {
public:
    explicit NotingCallback(RecordingOwner& owner) : m_owner(owner) {}
    void OnPosition(double seconds) override
    {
        TestInstance::OnPosition(seconds);
        m_owner.calls.push_back(m_owner.held > 0 ? L"told position (locked)" : L"told position");
    }
    int MessageBox(HWND window, const wchar_t* text, UINT a, UINT b, UINT c) override
    {
        const std::wstring word = (a & MBX_SAY) != 0 ? L"said" : L"box";
        m_owner.calls.push_back(m_owner.held > 0 ? word + L" (locked)" : word);
        return TestInstance::MessageBox(window, text, a, b, c);
    }

private:
    RecordingOwner& m_owner;
};

class ScopedNotingCallback {
public:
    explicit ScopedNotingCallback(RecordingOwner& owner)
        : instance(owner), m_previous(GetEngineCallback())
    {
        SetEngineCallback(&instance);
    }
    ~ScopedNotingCallback() { SetEngineCallback(m_previous); }
    NotingCallback instance;

private:
    QVRInstance* m_previous;
};

void PumpFor(DWORD ms)
{
    const ULONGLONG end = GetTickCount64() + ms;
    while (GetTickCount64() < end) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// Pumps until the condition holds, ten seconds at most (a loaded machine delays timers).
bool PumpUntil(const std::function<bool()>& done)
{
    for (int i = 0; i < 1000 && !done(); ++i) {
        PumpFor(10);
    }
    return done();
}

}  // namespace

// Over the sound output's words and the owner's answers: the order of one tick and where it holds
// the owner's lock.
TEST(PositionTimer, OneTickReadsTheSoundUnderTheOwnersLockAndTellsOutsideIt)
{
    const std::wstring kOffRealTime = EngineString(229);
    const struct {
        const char* name;
        bool lost;
        bool offRealTime;
        bool report;
        bool lossStops;  // the owner's play could not go on without the device
        std::vector<std::wstring> calls;
        std::vector<std::wstring> said;  // in no box
    } cases[] = {
        {"a position", false, false, true, false,
         {L"position", L"told position"}, {}},
        {"nothing to report", false, false, false, false, {L"position"}, {}},
        {"the device went", true, false, true, false,
         {L"lost (locked)", L"position", L"told position"}, {}},
        {"the device went and the play with it", true, false, true, true,
         {L"lost (locked)"}, {}},
        {"off real time", false, true, true, false,
         {L"position", L"told position", L"said"}, {kOffRealTime}},
        {"off real time, nothing to report", false, true, false, false,
         {L"position", L"said"}, {kOffRealTime}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingOwner owner;
        ScopedNotingCallback callback(owner);
        GraphSoundOutput sound;
        PositionTimer timer(sound);
        owner.report = c.report;
        if (c.lossStops) {
            owner.onLoss = [&timer] { timer.Stop(); };
        }
        if (c.lost) {
            sound.RendererFailed();
        }
        if (c.offRealTime) {
            sound.RendererOffRealTime();
        }
        timer.Start(owner, 60000);  // ticks only when the test says
        timer.Tick();
        timer.Stop();
        EXPECT_EQ(owner.calls, c.calls);
        EXPECT_EQ(owner.locks, 1);
        EXPECT_EQ(owner.held, 0);
        EXPECT_EQ(callback.instance.said, c.said);
        EXPECT_EQ(callback.instance.boxes, c.said) << "a box was shown";
        const std::vector<double> told =
            c.report && !c.lossStops ? std::vector<double>{2.5} : std::vector<double>{};
        EXPECT_EQ(callback.instance.positions, told);
        // The words were taken: the next tick tells nothing of them again.
        owner.calls.clear();
        timer.Start(owner, 60000);
        timer.Tick();
        timer.Stop();
        EXPECT_EQ(callback.instance.said, c.said);
        EXPECT_EQ(owner.calls.front(), L"position");
    }
}

// Two owners' timers run at once on one thread: each tick goes to its own owner, at its own
// period, and a stopped timer's owner hears nothing more.
TEST(PositionTimer, EachOwnersTimerTicksForItAlone)
{
    ScopedCallback callback;
    GraphSoundOutput soundA;
    GraphSoundOutput soundB;
    RecordingOwner a;
    RecordingOwner b;
    a.report = false;
    b.report = false;
    {
        PositionTimer timerA(soundA);
        PositionTimer timerB(soundB);
        timerA.Start(a, 20);
        timerB.Start(b, 20);
        EXPECT_TRUE(PumpUntil([&] { return a.locks > 2 && b.locks > 2; }));
        timerA.Stop();
        const int aBefore = a.locks;
        const int bBefore = b.locks;
        EXPECT_TRUE(PumpUntil([&] { return b.locks > bBefore + 2; }))
            << "stopping one timer stopped the other";
        EXPECT_EQ(a.locks, aBefore) << "a stopped timer ticked";
    }
    // Gone with their owners: nothing ticks for them any more.
    const int aLast = a.locks;
    const int bLast = b.locks;
    PumpFor(200);
    EXPECT_EQ(a.locks, aLast);
    EXPECT_EQ(b.locks, bLast);
}

// A network stream is stopped from the runtime's thread: no tick reaches the owner after the
// stop returned, and a start from there ticks on the timer's own thread.
TEST(PositionTimer, AStopFromAnotherThreadEndsTheTicks)
{
    ScopedCallback callback;
    GraphSoundOutput sound;
    RecordingOwner owner;
    owner.report = false;
    PositionTimer timer(sound);
    timer.Start(owner, 10);
    ASSERT_TRUE(PumpUntil([&] { return owner.locks > 0; }));
    std::thread([&timer] { timer.Stop(); }).join();
    EXPECT_FALSE(timer.Running());
    const int afterStop = owner.locks;
    PumpFor(300);
    EXPECT_EQ(owner.locks, afterStop);
    std::thread([&timer, &owner] { timer.Start(owner, 10); }).join();
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(PumpUntil([&] { return owner.locks > afterStop; }))
        << "a start from another thread does not tick";
    timer.Stop();
}
