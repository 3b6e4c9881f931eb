// An allocator of the base classes held through its IMemAllocator for a test, and a GetBuffer
// call on a thread of its own (to see it wait and be woken).
#pragma once

#include "platform/dshow/streams.h"

#include <functional>

namespace dshowtest {

// One reference, released at the end of the scope; `object` is the class behind it.
template <class Allocator>
struct HeldAllocator {
    HeldAllocator()
    {
        HRESULT hr = S_OK;
        object = new Allocator(L"test allocator", nullptr, &hr);
        object->NonDelegatingQueryInterface(IID_IMemAllocator, reinterpret_cast<void**>(&p));
    }
    ~HeldAllocator()
    {
        if (p) {
            p->Release();
        }
    }
    HeldAllocator(const HeldAllocator&) = delete;
    HeldAllocator& operator=(const HeldAllocator&) = delete;
    HRESULT Set(LONG count, LONG size, LONG align = 1, LONG prefix = 0)
    {
        ALLOCATOR_PROPERTIES request{count, size, align, prefix};
        ALLOCATOR_PROPERTIES actual{};
        return p->SetProperties(&request, &actual);
    }
    Allocator* object = nullptr;
    IMemAllocator* p = nullptr;
};

// Runs get(&sample) on a thread of its own; the sample it got is released at the end.
struct BufferCall {
    std::function<HRESULT(IMediaSample**)> get;
    IMediaSample* sample = nullptr;
    HRESULT hr = E_PENDING;
    HANDLE thread = nullptr;

    static DWORD WINAPI Run(LPVOID pv)
    {
        auto* call = static_cast<BufferCall*>(pv);
        call->hr = call->get(&call->sample);
        return 0;
    }
    void Start() { thread = CreateThread(nullptr, 0, Run, this, 0, nullptr); }
    bool FinishesWithin(DWORD ms) { return WaitForSingleObject(thread, ms) == WAIT_OBJECT_0; }
    ~BufferCall()
    {
        if (thread) {
            WaitForSingleObject(thread, 5000);
            CloseHandle(thread);
        }
        if (sample) {
            sample->Release();
        }
    }
};

}  // namespace dshowtest
