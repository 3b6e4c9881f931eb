// A sample buffer of the application's own, as a reader's caller may hand one over: a heap
// block the test can recognise (QueryInterface answers kTag).
#pragma once

#include <windows.h>
#include <wmsbuffer.h>

#include <atomic>
#include <vector>

namespace orvane::test {

class HeapBuffer final : public INSSBuffer {
public:
    // `size` bytes of `fill`, all of them in use.
    explicit HeapBuffer(DWORD size, BYTE fill = 0) : bytes_(size, fill), length_(size) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_INSSBuffer || iid == kTag) {
            *out = static_cast<INSSBuffer*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG n = --refs_;
        if (n == 0) {
            delete this;
        }
        return n;
    }
    STDMETHODIMP GetLength(DWORD* length) override
    {
        *length = length_;
        return S_OK;
    }
    STDMETHODIMP SetLength(DWORD length) override
    {
        if (length > bytes_.size()) {
            return E_INVALIDARG;
        }
        length_ = length;
        return S_OK;
    }
    STDMETHODIMP GetMaxLength(DWORD* length) override
    {
        *length = static_cast<DWORD>(bytes_.size());
        return S_OK;
    }
    STDMETHODIMP GetBuffer(BYTE** buffer) override
    {
        *buffer = bytes_.data();
        return S_OK;
    }
    STDMETHODIMP GetBufferAndLength(BYTE** buffer, DWORD* length) override
    {
        *buffer = bytes_.data();
        *length = length_;
        return S_OK;
    }

    // Answered by QueryInterface: tells these buffers from any other.
    static constexpr GUID kTag = {0x6F776E62, 0x7566, 0x6600, {1, 2, 3, 4, 5, 6, 7, 8}};

private:
    ~HeapBuffer() = default;

    std::atomic<ULONG> refs_{1};
    std::vector<BYTE> bytes_;
    DWORD length_;
};

}  // namespace orvane::test
