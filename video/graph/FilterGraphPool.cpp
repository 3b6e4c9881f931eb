// The kept graph managers, behind one lock: readers are opened and closed on any thread.
#include "video/graph/FilterGraphPool.h"

#include "platform/base/CComPtr.h"
#include "platform/dshow/CAutoLock.h"
#include "platform/dshow/CCritSec.h"

#include <control.h>
#include <uuids.h>

#include <vector>

namespace {

struct Kept {
    CCritSec lock;
    std::vector<IGraphBuilder*> graphs;
};

// Never destroyed: at the process's end COM may be gone before static destructors run.
Kept& TheKept()
{
    static Kept* kept = new Kept;
    return *kept;
}

// Stops the graph and takes every filter out; false when one stays in.
bool Empty(IGraphBuilder* graph)
{
    CComPtr<IMediaControl> control;
    if (SUCCEEDED(graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control)))) {
        control->Stop();
    }
    // The next reader starts at the normal rate, as on a new manager.
    CComPtr<IMediaSeeking> seeking;
    if (SUCCEEDED(graph->QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)))) {
        seeking->SetRate(1.0);
    }
    std::vector<CComPtr<IBaseFilter>> filters;
    CComPtr<IEnumFilters> list;
    if (FAILED(graph->EnumFilters(&list)) || list == nullptr) {
        return false;
    }
    CComPtr<IBaseFilter> filter;
    while (list->Next(1, &filter, nullptr) == S_OK && filter != nullptr) {
        filters.push_back(filter);
        filter.Release();
    }
    list.Release();
    bool emptied = true;
    for (const CComPtr<IBaseFilter>& each : filters) {
        emptied = SUCCEEDED(graph->RemoveFilter(each)) && emptied;
    }
    return emptied;
}

// True when the graph picks its clock itself again: taking out the filter whose clock it used
// does that, a clock set by hand that no filter gave stays.
bool ChoosesItsClock(IGraphBuilder* graph)
{
    CComPtr<IMediaFilter> filter;
    if (FAILED(graph->QueryInterface(IID_IMediaFilter, reinterpret_cast<void**>(&filter)))) {
        return false;
    }
    CComPtr<IReferenceClock> clock;
    return SUCCEEDED(filter->GetSyncSource(&clock)) && clock == nullptr;
}

// Events the last reader did not collect would reach the next one.
void DropEvents(IGraphBuilder* graph)
{
    CComPtr<IMediaEventEx> events;
    if (FAILED(graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events)))) {
        return;
    }
    long code = 0;
    LONG_PTR first = 0;
    LONG_PTR second = 0;
    for (int i = 0; i < 1000 && events->GetEvent(&code, &first, &second, 0) == S_OK; ++i) {
        events->FreeEventParams(code, first, second);
    }
}

// The count of references: one means the caller's is the last.
ULONG References(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

}  // namespace

HRESULT FilterGraphPool::Take(IGraphBuilder** graph)
{
    if (graph == nullptr) {
        return E_POINTER;
    }
    *graph = nullptr;
    {
        Kept& kept = TheKept();
        CAutoLock hold(&kept.lock);
        if (!kept.graphs.empty()) {
            *graph = kept.graphs.back();
            kept.graphs.pop_back();
            return S_OK;
        }
    }
    // Without the manager's own message thread: no filter of ours makes a window through the
    // graph (the presenter draws on the player's windows), so the thread would only cost its
    // stack for as long as the graph is open.
    return CoCreateInstance(CLSID_FilterGraphNoThread, nullptr, CLSCTX_INPROC_SERVER,
                            IID_IGraphBuilder, reinterpret_cast<void**>(graph));
}

void FilterGraphPool::GiveBack(IGraphBuilder* graph, bool clockSetByHand)
{
    if (graph == nullptr) {
        return;
    }
    // A graph another holder still uses keeps its filters.
    const bool reusable = !clockSetByHand && References(graph) == 1 && Empty(graph) &&
                          ChoosesItsClock(graph);
    if (reusable) {
        DropEvents(graph);
        Kept& kept = TheKept();
        CAutoLock hold(&kept.lock);
        if (kept.graphs.size() < kMostKept) {
            kept.graphs.push_back(graph);
            return;
        }
    }
    graph->Release();
}

void FilterGraphPool::ReleaseKept()
{
    std::vector<IGraphBuilder*> graphs;
    {
        Kept& kept = TheKept();
        CAutoLock hold(&kept.lock);
        graphs.swap(kept.graphs);
    }
    for (IGraphBuilder* graph : graphs) {
        graph->Release();
    }
}

size_t FilterGraphPool::KeptCount()
{
    Kept& kept = TheKept();
    CAutoLock hold(&kept.lock);
    return kept.graphs.size();
}
