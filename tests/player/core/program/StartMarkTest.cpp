// The start mark between copies, each copy a thread of its own here (a mutex is its owner
// thread's): one copy holds it while it starts, another one waits for it up to a bound, gets it
// once the first lets it go or ends without letting it go, and a copy that finds it free holds it.
#include "player/core/program/StartMark.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <future>
#include <string>
#include <thread>
#include <tuple>

namespace {

std::wstring TestMarkName(const char* test)
{
    return L"Local\\OrvaneStartMarkTest." + std::to_wstring(GetCurrentProcessId()) + L"." +
           std::wstring(test, test + std::strlen(test));
}

// Runs what in a thread of its own (another copy) and hands back its answer.
template <typename Fn>
auto InOtherCopy(Fn what)
{
    return std::async(std::launch::async, what).get();
}

TEST(StartMark, AStartingCopyHoldsItAndALaterOneWaitsBoundedly)
{
    const std::wstring name = TestMarkName("bounded");
    StartMark first(name.c_str());
    ASSERT_TRUE(first.TryTake()) << "no copy is starting: the first holds the mark";
    // tried: told once the later copy has looked for the mark and is about to wait.
    const auto later = [&name](DWORD ms, std::promise<void>* tried) {
        StartMark mark(name.c_str());
        const bool free = mark.TryTake();
        if (tried != nullptr) {
            tried->set_value();
        }
        const auto start = std::chrono::steady_clock::now();
        const bool got = mark.Take(ms);
        const auto waited = std::chrono::steady_clock::now() - start;
        return std::make_tuple(free, got, waited);
    };
    const auto [free, got, waited] = InOtherCopy([&] { return later(300, nullptr); });
    EXPECT_FALSE(free) << "a copy is starting";
    EXPECT_FALSE(got) << "the wait is bounded";
    EXPECT_GE(waited, std::chrono::milliseconds(250));

    // Let go once the later copy has found the mark held and waits: it gets the mark long
    // before its bound. (Let go after a fixed sleep instead, a loaded machine may start the
    // later copy after the release.)
    std::promise<void> found;
    auto waiting = std::async(std::launch::async, [&] { return later(60000, &found); });
    found.get_future().wait();
    first.Release();
    const auto [free2, got2, waited2] = waiting.get();
    EXPECT_FALSE(free2);
    EXPECT_TRUE(got2);
    EXPECT_LT(waited2, std::chrono::milliseconds(30000));
}

TEST(StartMark, ACopyThatEndsWithoutLettingGoLeavesItToTheNext)
{
    const std::wstring name = TestMarkName("abandoned");
    // The copy's thread ends holding the mark, never letting it go.
    StartMark* gone = InOtherCopy([&name] {
        auto* mark = new StartMark(name.c_str());
        EXPECT_TRUE(mark->TryTake());
        return mark;
    });
    {
        StartMark next(name.c_str());
        EXPECT_TRUE(next.Take(5000)) << "the mark of a copy that ended is taken";
    }
    // Only its handle is left to close.
    delete gone;
}

}  // namespace
