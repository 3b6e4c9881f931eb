// The IUnknown of a test double made on the heap: it answers IUnknown and the interfaces it is
// made with, all through its one COM face `Interface`, and deletes itself on its last release.
#pragma once

#include <windows.h>
#include <unknwn.h>

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace orvane::test {

template <typename Interface>
class ComDouble : public Interface {
public:
    ComDouble(const ComDouble&) = delete;
    ComDouble& operator=(const ComDouble&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (out == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || std::find(m_iids.begin(), m_iids.end(), iid) != m_iids.end()) {
            *out = static_cast<Interface*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_refs));
    }
    STDMETHODIMP_(ULONG) Release() override
    {
        const LONG left = InterlockedDecrement(&m_refs);
        if (left == 0) {
            delete this;
        }
        return static_cast<ULONG>(left);
    }

protected:
    // One reference, the maker's.
    explicit ComDouble(std::initializer_list<IID> iids) : m_iids(iids) {}
    virtual ~ComDouble() = default;

private:
    LONG m_refs = 1;
    const std::vector<IID> m_iids;
};

}  // namespace orvane::test
