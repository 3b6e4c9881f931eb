// The splitter test rig.
#include "tests/video/splitter/SplitterRig.h"

#include "video/splitter/CWMFOutputPin.h"
#include "tests/support/TestEnv.h"

#include <uuids.h>

#include <cstdio>
#include <cstdlib>

// Loads the packet list expected of a test file and drives one splitter through a test: opened
// over the read and seek callbacks, put into a filter graph, seeked, waited for and torn down.
// Open has to succeed before BuildGraph or SeekAll, since both walk the splitter's pins. The
// splitter is handed a pointer to the rig's own context, which therefore has to stay until
// TearDown has released the splitter. When BuildGraph fails halfway, what it made so far stays in
// the members for TearDown.
std::vector<ExpectedPacket> ExpectedPackets(const wchar_t* name)
{
    std::vector<ExpectedPacket> packets;
    const char* dir = std::getenv("ORVANE_MEDIA");
    std::string path = std::string(dir ? dir : ".") + "/";
    // The cast narrows each character by itself, which keeps ASCII names intact.
    for (const wchar_t* p = name; *p; ++p) {
        path += static_cast<char>(*p);
    }
    path += ".packets.csv";
    // Wine maps the Unix root to Z:.
    std::string winPath = "Z:" + path;
    FILE* f = std::fopen(winPath.c_str(), "r");
    if (f == nullptr) {
        return packets;
    }
    int index = 0;
    long long ms = 0;
    long size = 0;
    int key = 0;
    // A line "0,40,1200,1" becomes stream 0, time 400000, size 1200, key true. The loop ends at
    // the end of the file or at the first line without four numbers, and the packets before it are
    // kept.
    while (std::fscanf(f, "%d,%lld,%ld,%d", &index, &ms, &size, &key) == 4) {
        packets.push_back({index, ms * 10000, size, key != 0});
    }
    std::fclose(f);
    return packets;
}

SplitterRig::~SplitterRig()
{
    TearDown();
}

std::wstring SplitterRig::Open(const wchar_t* name)
{
    if (!context.OpenFile(orvane::test::MediaPath(name))) {
        return L"cannot open the test file";
    }
    std::wstring error;
    // The splitter is kept even when it reports an error, so TearDown still has to release it.
    splitter = new CWMFSplitterFlt(name, &context, TRUE, &error, TestRead, TestSeek);
    return error;
}

HRESULT SplitterRig::BuildGraph()
{
    HRESULT hr = CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IGraphBuilder, reinterpret_cast<void**>(&graph));
    if (FAILED(hr)) {
        return hr;
    }
    graph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&control));
    graph->QueryInterface(IID_IMediaEventEx, reinterpret_cast<void**>(&events));
    hr = graph->AddFilter(splitter, L"WMFSplitter");
    if (FAILED(hr)) {
        return hr;
    }
    for (int i = 0; i < splitter->GetPinCount(); ++i) {
        TestSinkFilter* sink = new TestSinkFilter();
        sink->AddRef();
        // Stored before the calls that can fail, so that TearDown gives back the reference just
        // taken.
        sinks.push_back(sink);
        wchar_t name[16];
        swprintf(name, 16, L"sink%d", i);
        hr = graph->AddFilter(sink, name);
        if (FAILED(hr)) {
            return hr;
        }
        hr = graph->ConnectDirect(splitter->GetPinByIndex(i), sink->GetPin(0), nullptr);
        if (FAILED(hr)) {
            return hr;
        }
    }
    return S_OK;
}

// Pointers are set to null and the sink list is emptied as they are released, so the destructor's
// call finds nothing left after a test's own call.
void SplitterRig::TearDown()
{
    if (control != nullptr) {
        control->Stop();
        control->Release();
        // Wine's graph stays "stopped" after a failed Run while the filters it had already
        // paused stay paused; their pins then never disconnect and the graph's release spins.
        for (TestSinkFilter* sink : sinks) {
            sink->Stop();
        }
        splitter->Stop();
        control = nullptr;
    }
    if (events != nullptr) {
        events->Release();
        events = nullptr;
    }
    if (graph != nullptr) {
        graph->Release();  // removes the filters: the splitter closes its reader
        graph = nullptr;
    }
    for (TestSinkFilter* sink : sinks) {
        sink->Release();
    }
    sinks.clear();
    if (splitter != nullptr) {
        // Out of a graph the reader is still open: leaving closes it.
        splitter->JoinFilterGraph(nullptr, nullptr);
        splitter->Release();
        splitter = nullptr;
    }
}

bool SplitterRig::WaitAllEnded(DWORD milliseconds)
{
    // One deadline covers all sinks: of 5000 ms, a first sink that takes 2000 leaves 3000 for the
    // next.
    const DWORD until = GetTickCount() + milliseconds;
    for (TestSinkFilter* sink : sinks) {
        const DWORD now = GetTickCount();
        // The signed difference stays right when the tick count wraps: until 5 and now 0xFFFFFFFB
        // leave 10 ms. Past the deadline it is negative and the wait becomes 0, which still
        // succeeds for a sink that has already ended.
        const DWORD left = static_cast<LONG>(until - now) > 0 ? until - now : 0;
        if (!sink->WaitEndOfStream(left)) {
            return false;
        }
    }
    return true;
}

HRESULT SplitterRig::SeekAll(LONGLONG start, LONGLONG stop)
{
    HRESULT last = S_OK;
    for (int i = 0; i < splitter->GetPinCount(); ++i) {
        IMediaSeeking* seeking = nullptr;
        splitter->GetPinByIndex(i)->QueryInterface(IID_IMediaSeeking,
                                                   reinterpret_cast<void**>(&seeking));
        // SetPositions may write back through both pointers, so each pin gets fresh copies of the
        // requested times.
        LONGLONG current = start;
        LONGLONG end = stop;
        last = seeking->SetPositions(&current, AM_SEEKING_AbsolutePositioning, &end,
                                     AM_SEEKING_AbsolutePositioning);
        seeking->Release();
    }
    return last;
}
