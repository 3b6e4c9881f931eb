// Empty codec inventory and refused profile operations.
#include "platform/wmvcore/WmvProfileManager.h"

#include "platform/wmvcore/WmvCommon.h"

#include <new>

namespace orvane::wmv {

// Answers profile manager and codec information calls with fixed results: the plain counts succeed
// with zero, creating, loading or saving a profile is refused, and codec calls that take an index
// fail with E_INVALIDARG. Create hands out an object with a count of 1, QueryInterface adds to
// that count, and the Release that reaches zero deletes the object. The count is the sole state,
// so the calls need no particular order.
WmvProfileManager* WmvProfileManager::Create() { return new (std::nothrow) WmvProfileManager(); }

STDMETHODIMP WmvProfileManager::QueryInterface(REFIID iid, void** out)
{
    if (out == nullptr) {
        return E_POINTER;
    }
    // COM callers compare IUnknown pointers to tell objects apart, so this id must keep giving the
    // same base. Both bases derive from IUnknown, and the cast picks one of them. The codec ids
    // need a different pointer because that base has its own vtable; IWMCodecInfo3 extends the two
    // older interfaces, so one pointer serves all three.
    if (iid == IID_IUnknown || iid == IID_IWMProfileManager) {
        *out = static_cast<IWMProfileManager*>(this);
    } else if (iid == IID_IWMCodecInfo || iid == IID_IWMCodecInfo2 || iid == IID_IWMCodecInfo3) {
        *out = static_cast<IWMCodecInfo3*>(this);
    } else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The count rises only after a match, so a failed query leaves the caller nothing to release.
    AddRef();
    return S_OK;
}

STDMETHODIMP_(ULONG) WmvProfileManager::AddRef() { return ++refs_; }

STDMETHODIMP_(ULONG) WmvProfileManager::Release()
{
    // The new count is kept in a local because refs_ no longer exists once delete has run.
    const ULONG n = --refs_;
    if (n == 0) {
        delete this;
    }
    return n;
}

namespace {

// Shared refusal of the methods that would return a profile. A null pointer is accepted, and the
// result is the same either way.
HRESULT NoProfile(IWMProfile** profile)
{
    if (profile != nullptr) {
        *profile = nullptr;
    }
    return NS_E_INVALID_REQUEST;
}

}  // namespace

STDMETHODIMP WmvProfileManager::CreateEmptyProfile(WMT_VERSION, IWMProfile** profile)
{
    return NoProfile(profile);
}

STDMETHODIMP WmvProfileManager::LoadProfileByID(REFGUID, IWMProfile** profile)
{
    return NoProfile(profile);
}

STDMETHODIMP WmvProfileManager::LoadProfileByData(const WCHAR*, IWMProfile** profile)
{
    return NoProfile(profile);
}

STDMETHODIMP WmvProfileManager::SaveProfile(IWMProfile*, WCHAR*, DWORD*)
{
    // Neither the text buffer nor the length is written.
    return NS_E_INVALID_REQUEST;
}

STDMETHODIMP WmvProfileManager::GetSystemProfileCount(DWORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    // Success with zero lets a loop over the system profiles end at once without handling an
    // error.
    return S_OK;
}

STDMETHODIMP WmvProfileManager::LoadSystemProfile(DWORD, IWMProfile** profile)
{
    return NoProfile(profile);
}

STDMETHODIMP WmvProfileManager::GetCodecInfoCount(REFGUID, DWORD* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = 0;
    return S_OK;
}

// With no codecs, every codec index is out of range.
STDMETHODIMP WmvProfileManager::GetCodecFormatCount(REFGUID, DWORD, DWORD* count)
{
    // A null count is not answered with E_POINTER, since the call fails for its codec index in any
    // case.
    if (count != nullptr) {
        *count = 0;
    }
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecFormat(REFGUID, DWORD, DWORD, IWMStreamConfig** config)
{
    if (config != nullptr) {
        *config = nullptr;
    }
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecName(REFGUID, DWORD, WCHAR*, DWORD*)
{
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecFormatDesc(REFGUID, DWORD, DWORD,
                                                   IWMStreamConfig** config, WCHAR*, DWORD*)
{
    if (config != nullptr) {
        *config = nullptr;
    }
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecFormatProp(REFGUID, DWORD, DWORD, const WCHAR*,
                                                   WMT_ATTR_DATATYPE*, BYTE*, DWORD*)
{
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecProp(REFGUID, DWORD, const WCHAR*, WMT_ATTR_DATATYPE*,
                                             BYTE*, DWORD*)
{
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::SetCodecEnumerationSetting(REFGUID, DWORD, const WCHAR*,
                                                           WMT_ATTR_DATATYPE, const BYTE*, DWORD)
{
    return E_INVALIDARG;
}

STDMETHODIMP WmvProfileManager::GetCodecEnumerationSetting(REFGUID, DWORD, const WCHAR*,
                                                           WMT_ATTR_DATATYPE*, BYTE*, DWORD*)
{
    return E_INVALIDARG;
}

}  // namespace orvane::wmv
