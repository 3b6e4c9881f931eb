// The playback graph both sources hold: the bounded wait for its state (through the control a
// test hands), the clock rule that decides whether its manager serves the next open, and the
// two ways its video chains are made.
#include "video/graph/PlaybackGraph.h"

#include "tests/support/ComDouble.h"
#include "tests/video/graph/StubPin.h"
#include "tests/video/TestInstance.h"
#include "video/graph/FilterGraphPool.h"

#include <gtest/gtest.h>

#include <uuids.h>
#include <vfwmsgs.h>

#include <string>
#include <vector>

namespace {

// A graph's control whose state never settles (or does, when told), recording the time-out of
// every wait for it.
class UnsettledControl final : public orvane::test::ComDouble<IMediaControl> {
public:
    UnsettledControl() : ComDouble({IID_IDispatch, IID_IMediaControl}) {}
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                        UINT*) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Run() override { return S_FALSE; }
    STDMETHODIMP Pause() override { return S_FALSE; }  // the change is still going on
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP GetState(LONG ms, OAFilterState* state) override
    {
        waits.push_back(ms);
        *state = State_Paused;
        return settled ? S_OK : VFW_S_STATE_INTERMEDIATE;
    }
    STDMETHODIMP RenderFile(BSTR) override { return E_NOTIMPL; }
    STDMETHODIMP AddSourceFilter(BSTR, IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_FilterCollection(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP get_RegFilterCollection(IDispatch**) override { return E_NOTIMPL; }
    STDMETHODIMP StopWhenReady() override { return E_NOTIMPL; }

    bool settled = false;
    std::vector<LONG> waits;
};

// A view with a window in some slots whose renderer fails in some, recording each insertion.
class StubView final : public GraphVideoView {
public:
    std::wstring InsertVideoRender(IPin*, IGraphBuilder*, int index) override
    {
        inserted.push_back(index);
        return failing[index] ? FailureOf(index) : std::wstring();
    }
    HWND GetBoardWindow(int index) const override
    {
        return windowed[index] ? reinterpret_cast<HWND>(static_cast<INT_PTR>(index + 1)) : nullptr;
    }
    static std::wstring FailureOf(int index) { return L"no renderer in slot " + std::to_wstring(index); }

    bool windowed[2] = {};
    bool failing[2] = {};
    std::vector<int> inserted;
};

}  // namespace

TEST(PlaybackGraph, AGraphThatDoesNotSettleIsWaitedForOnceInARow)
{
    ScopedCallback callback;
    UnsettledControl* control = new UnsettledControl;
    GraphControl graph;
    graph.Use(control);
    // Five changes in a row that do not settle (a stream that delivers nothing): the user's
    // thread waits a short time at the first, then only asks. It waited 10 s at each.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(graph.Pause(Settle::kWait), L"");
    }
    const std::vector<LONG> unsettled = control->waits;
    ASSERT_EQ(unsettled.size(), 5u);
    EXPECT_GT(unsettled[0], 0);
    EXPECT_LE(unsettled[0], 2000);
    for (size_t i = 1; i < unsettled.size(); ++i) {
        EXPECT_EQ(unsettled[i], 0) << i;
    }
    // Once the graph has settled, the next change is waited for again.
    control->settled = true;
    EXPECT_EQ(graph.Pause(Settle::kWait), L"");
    EXPECT_EQ(graph.Pause(Settle::kWait), L"");
    ASSERT_EQ(control->waits.size(), 7u);
    EXPECT_EQ(control->waits[5], 0);
    EXPECT_EQ(control->waits[6], unsettled[0]);
    // A change that is not to wait asks nothing.
    control->settled = false;
    EXPECT_EQ(graph.Pause(Settle::kNoWait), L"");
    EXPECT_EQ(graph.Stop(Settle::kNoWait), L"");
    EXPECT_EQ(control->waits.size(), 7u);
    graph.Use(nullptr);
    control->Release();
}

// Over every slot's window, connection and failure: the file reader's connect gives each video
// whose slot has a window a renderer and ends at the first failure, which its caller gets; a
// network start keeps the chains it has, tries every other pin and tells each failure where a
// window waits for the picture, and only there.
TEST(PlaybackGraph, VideoChainsSweep)
{
    ScopedCallback callback;
    PlaybackGraph graph;
    for (int bits = 0; bits < 128; ++bits) {
        const bool eachTold = (bits & 64) != 0;
        StubView view;
        bool connected[2] = {};
        for (int i = 0; i < 2; ++i) {
            view.windowed[i] = (bits >> i & 1) != 0;
            connected[i] = (bits >> (2 + i) & 1) != 0;
            view.failing[i] = (bits >> (4 + i) & 1) != 0;
        }
        StubPin camera(connected[0]);
        StubPin screen(connected[1]);
        IPin* const pins[2] = {&camera, &screen};
        std::vector<std::wstring> told;
        const std::wstring returned = graph.ConnectVideoChains(
            view, pins,
            eachTold ? PlaybackGraph::VideoChains::kEachTold
                     : PlaybackGraph::VideoChains::kFirstFailureEnds,
            [&told](const std::wstring& text) { told.push_back(text); });
        // The rule, mode by mode.
        std::vector<int> inserted;
        std::vector<std::wstring> tellings;
        std::wstring first;
        if (!eachTold) {
            // Slots with a window, in order, until one fails; connections do not count.
            for (int i : {0, 1}) {
                if (view.windowed[i]) {
                    inserted.push_back(i);
                    if (view.failing[i]) {
                        first = StubView::FailureOf(i);
                        break;
                    }
                }
            }
        } else {
            // Every pin not yet connected, window or not; a failure is told only where a
            // window waits, and none ends the connect.
            for (int i : {0, 1}) {
                if (!connected[i]) {
                    inserted.push_back(i);
                }
                if (!connected[i] && view.failing[i] && view.windowed[i]) {
                    tellings.push_back(StubView::FailureOf(i));
                }
            }
        }
        EXPECT_EQ(view.inserted, inserted) << bits;
        EXPECT_EQ(returned, first) << bits;
        EXPECT_EQ(told, tellings) << bits;
    }
}

// A graph opened without a clock keeps none and so never serves another open; one that chose
// its clock itself is kept for the next.
TEST(PlaybackGraph, OnlyAGraphThatChoosesItsClockIsKept)
{
    ScopedCallback callback;
    FilterGraphPool::ReleaseKept();
    for (const bool noClock : {true, false}) {
        PlaybackGraph graph;
        ASSERT_EQ(graph.Take(), S_OK);
        const wchar_t* failed = L"";
        ASSERT_EQ(graph.QueryControls(&failed), S_OK) << failed;
        if (noClock) {
            ASSERT_EQ(graph.ChooseNoClock(&failed), S_OK) << failed;
        }
        EXPECT_EQ(graph.NoClock(), noClock);
        graph.Shut();
        graph.Release();
        EXPECT_EQ(FilterGraphPool::KeptCount(), noClock ? 0u : 1u) << noClock;
        EXPECT_FALSE(graph.NoClock()) << "the next open chooses again";
        EXPECT_EQ(graph.Builder(), nullptr);
    }
    FilterGraphPool::ReleaseKept();
}
