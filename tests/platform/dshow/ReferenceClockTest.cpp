// CBaseReferenceClock over a private time the test sets: its time never goes back (it stays,
// answering S_FALSE, until the private time passes it), advises fire on the clock's time and not
// the wall's, once, or once a period, by its own thread or by its owner's; Unadvise takes a
// waiting advise back; bad arguments are refused; aggregated, its references are its owner's.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/TestWait.h"

#include <gtest/gtest.h>

#include <atomic>
#include <vector>

namespace {

constexpr REFERENCE_TIME kMs = 10000;
constexpr REFERENCE_TIME kStart = 1000000 * kMs;

// A clock whose private time stands until the test moves it.
class SetClock : public CBaseReferenceClock {
public:
    explicit SetClock(LPUNKNOWN owner = nullptr, HANDLE served = nullptr)
        : CBaseReferenceClock(L"SetClock", owner, nullptr, served)
    {
    }
    ~SetClock() override { StopAdviseThread(); }

    REFERENCE_TIME GetPrivateTime() override { return time.load(); }
    void Set(REFERENCE_TIME to)
    {
        time = to;
        TriggerThread();
    }

    std::atomic<REFERENCE_TIME> time{kStart};
};

struct Handle {
    explicit Handle(HANDLE h) : handle(h) {}
    ~Handle() { CloseHandle(handle); }
    HANDLE handle;
};

bool IsSet(HANDLE event, DWORD ms = 0)
{
    return WaitForSingleObject(event, ms) == WAIT_OBJECT_0;
}

// The private time steps back twice; the clock's time stays where it was until the private time
// passes it again.
TEST(BaseReferenceClock, NeverGoesBack)
{
    const struct {
        REFERENCE_TIME privateTime;
        REFERENCE_TIME expected;
        HRESULT hr;
    } steps[] = {{105, 105, S_OK}, {106, 106, S_OK},  {103, 106, S_FALSE}, {104, 106, S_FALSE},
                 {106, 106, S_FALSE}, {107, 107, S_OK}, {90, 107, S_FALSE},  {108, 108, S_OK}};
    SetClock clock;
    for (const auto& step : steps) {
        SCOPED_TRACE(step.privateTime);
        clock.time = kStart + step.privateTime * kMs;
        REFERENCE_TIME now = 0;
        EXPECT_EQ(clock.GetTime(&now), step.hr);
        EXPECT_EQ(now, kStart + step.expected * kMs);
    }
    EXPECT_EQ(clock.GetTime(nullptr), E_POINTER);
}

TEST(BaseReferenceClock, RefusesBadAdvises)
{
    SetClock clock;
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    Handle semaphore(CreateSemaphoreW(nullptr, 0, 100, nullptr));
    const HEVENT e = reinterpret_cast<HEVENT>(event.handle);
    const HSEMAPHORE s = reinterpret_cast<HSEMAPHORE>(semaphore.handle);
    const REFERENCE_TIME most = 0x7FFFFFFFFFFFFFFF;
    DWORD_PTR cookie = 1;
    const struct {
        const char* name;
        HRESULT expected;
        HRESULT got;
    } cases[] = {
        {"no cookie", E_POINTER, clock.AdviseTime(kStart, 0, e, nullptr)},
        {"no event", E_INVALIDARG, clock.AdviseTime(kStart, 0, 0, &cookie)},
        {"at 0", E_INVALIDARG, clock.AdviseTime(0, 0, e, &cookie)},
        {"before 0", E_INVALIDARG, clock.AdviseTime(-5, 2, e, &cookie)},
        {"past the latest time", E_INVALIDARG, clock.AdviseTime(most, 1, e, &cookie)},
        {"periodic without a cookie", E_POINTER, clock.AdvisePeriodic(kStart, kMs, s, nullptr)},
        {"periodic without a semaphore", E_INVALIDARG, clock.AdvisePeriodic(kStart, kMs, 0, &cookie)},
        {"periodic from 0", E_INVALIDARG, clock.AdvisePeriodic(0, kMs, s, &cookie)},
        {"periodic without a period", E_INVALIDARG, clock.AdvisePeriodic(kStart, 0, s, &cookie)},
        {"a cookie never given", S_FALSE, clock.Unadvise(12345)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.name;
    }
    EXPECT_EQ(cookie, 0u) << "a refused advise gives no cookie";
    EXPECT_EQ(clock.PendingAdvises(), 0u);
}

// An advise is due on the clock's time: a private time that stands keeps it waiting however long
// the wall's runs on; once the clock reaches it, it fires, once, and is gone. (Its own thread
// fires it.)
TEST(BaseReferenceClock, AdvisesFireOnTheClocksTimeOnce)
{
    SetClock clock;
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    DWORD_PTR cookie = 0;
    ASSERT_EQ(clock.AdviseTime(kStart, 50 * kMs, reinterpret_cast<HEVENT>(event.handle), &cookie),
              S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_FALSE(IsSet(event.handle, 150)) << "the clock stood: not due";
    clock.Set(kStart + 49 * kMs);
    EXPECT_FALSE(IsSet(event.handle, 60));
    clock.Set(kStart + 50 * kMs);
    EXPECT_TRUE(IsSet(event.handle, 1000)) << "due on the clock";
    clock.Set(kStart + 500 * kMs);
    EXPECT_FALSE(IsSet(event.handle, 60)) << "fired once";
    EXPECT_EQ(clock.PendingAdvises(), 0u);
    EXPECT_EQ(clock.Unadvise(cookie), S_FALSE) << "a fired advise is gone";

    // Taken back before it was due: it never fires.
    ASSERT_EQ(clock.AdviseTime(kStart + 600 * kMs, 0, reinterpret_cast<HEVENT>(event.handle),
                               &cookie),
              S_OK);
    EXPECT_EQ(clock.Unadvise(cookie), S_OK);
    clock.Set(kStart + 700 * kMs);
    EXPECT_FALSE(IsSet(event.handle, 60));
}

// Advises due already fire at once; several wait side by side and fire in the clock's order.
TEST(BaseReferenceClock, FiresEveryAdviseThatIsDue)
{
    SetClock clock;
    std::vector<HANDLE> events;
    for (int i = 0; i < 5; ++i) {
        events.push_back(CreateEventW(nullptr, FALSE, FALSE, nullptr));
        DWORD_PTR cookie = 0;
        // 0 is due already; the others 10, 20, 30 and 40 ms on.
        ASSERT_EQ(clock.AdviseTime(kStart, i * 10 * kMs, reinterpret_cast<HEVENT>(events[i]),
                                   &cookie),
                  S_OK);
    }
    EXPECT_TRUE(IsSet(events[0], 1000));
    clock.Set(kStart + 25 * kMs);
    EXPECT_TRUE(IsSet(events[1], 1000));
    EXPECT_TRUE(IsSet(events[2], 1000));
    EXPECT_FALSE(IsSet(events[3], 60));
    clock.Set(kStart + 45 * kMs);
    EXPECT_TRUE(IsSet(events[3], 1000));
    EXPECT_TRUE(IsSet(events[4], 1000));
    for (HANDLE event : events) {
        CloseHandle(event);
    }
}

// A periodic advise: the semaphore once a period of the clock's time; a clock that jumped over
// several periods gives one, not a burst; Unadvise ends it.
TEST(BaseReferenceClock, PeriodicAdvisesFollowTheClock)
{
    SetClock clock;
    Handle semaphore(CreateSemaphoreW(nullptr, 0, 100, nullptr));
    DWORD_PTR cookie = 0;
    ASSERT_EQ(clock.AdvisePeriodic(kStart + 10 * kMs, 10 * kMs,
                                   reinterpret_cast<HSEMAPHORE>(semaphore.handle), &cookie),
              S_OK);
    EXPECT_FALSE(IsSet(semaphore.handle, 60)) << "not yet its start";
    for (int period = 1; period <= 4; ++period) {
        SCOPED_TRACE(period);
        clock.Set(kStart + period * 10 * kMs);
        EXPECT_TRUE(IsSet(semaphore.handle, 1000));
        EXPECT_FALSE(IsSet(semaphore.handle, 30)) << "once a period";
    }
    clock.Set(kStart + 200 * kMs);
    EXPECT_TRUE(IsSet(semaphore.handle, 1000));
    EXPECT_FALSE(IsSet(semaphore.handle, 30)) << "one for the jump";
    EXPECT_EQ(clock.Unadvise(cookie), S_OK);
    clock.Set(kStart + 400 * kMs);
    EXPECT_FALSE(IsSet(semaphore.handle, 60));
}

// A clock whose owner serves its advises on a thread of its own: the clock makes none (an advise
// due is not fired until the owner serves it), it wakes the owner when an advise comes, and
// serving fires what is due and says how long the owner may wait.
TEST(BaseReferenceClock, AnOwnerMayServeTheAdvises)
{
    Handle wake(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    SetClock clock(nullptr, wake.handle);
    EXPECT_EQ(clock.ServeAdvises(), INFINITE) << "nothing to wait for";
    Handle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    DWORD_PTR cookie = 0;
    ASSERT_EQ(clock.AdviseTime(kStart, 30 * kMs, reinterpret_cast<HEVENT>(event.handle), &cookie),
              S_OK);
    EXPECT_TRUE(IsSet(wake.handle)) << "the owner is woken to look";
    const DWORD wait = clock.ServeAdvises();
    EXPECT_GE(wait, 1u);
    EXPECT_LE(wait, CBaseReferenceClock::kMostWaitMs);
    clock.Set(kStart + 30 * kMs);
    EXPECT_TRUE(IsSet(wake.handle)) << "a moved clock wakes the owner";
    EXPECT_FALSE(IsSet(event.handle, 100)) << "due, but nobody served it";
    EXPECT_EQ(clock.ServeAdvises(), INFINITE);
    EXPECT_TRUE(IsSet(event.handle));
    EXPECT_EQ(clock.PendingAdvises(), 0u);
}

// An object that is a clock through an inner CBaseReferenceClock, as a renderer is.
class ClockOwner : public CUnknown, public IUnknown {
public:
    ClockOwner() : CUnknown(L"ClockOwner", nullptr), clock(GetOwner()) {}
    DECLARE_IUNKNOWN
    STDMETHODIMP NonDelegatingQueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IReferenceClock) {
            return clock.NonDelegatingQueryInterface(riid, ppv);
        }
        return CUnknown::NonDelegatingQueryInterface(riid, ppv);
    }
    SetClock clock;
};

TEST(BaseReferenceClock, AggregatedItsReferencesAreItsOwners)
{
    auto* owner = new ClockOwner();
    owner->NonDelegatingAddRef();
    IReferenceClock* clock = nullptr;
    ASSERT_EQ(owner->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&clock)), S_OK);
    EXPECT_EQ(clock, static_cast<IReferenceClock*>(&owner->clock));
    IUnknown* identity = nullptr;
    ASSERT_EQ(clock->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, owner->GetOwner()) << "the clock answers for its owner";
    identity->Release();
    EXPECT_EQ(owner->NonDelegatingRelease(), 1u) << "the clock's reference holds the owner";
    REFERENCE_TIME now = 0;
    EXPECT_EQ(clock->GetTime(&now), S_OK);
    EXPECT_EQ(clock->Release(), 0u);
}

}  // namespace
