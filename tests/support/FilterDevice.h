// A sound device of the system's audio renderer category whose own renderer is a filter the test
// hands, and which names a DirectSound device ("DSGuid") only when the test gives one: the engine
// asks it for its renderer as it asks any device, so a test plays into its own renderer through
// the record the player fills. For one call:
// `reader->Play(1.0, FALSE, QVRSoundOutput{.device = FilterDevice(sink)})`.
#pragma once

#include "tests/support/ComDouble.h"

#include <windows.h>

#include <oleauto.h>
#include <strmif.h>

#include <string>
#include <utility>

namespace orvane::test {

// A device's property bag with its "DSGuid".
class DeviceBag final : public ComDouble<IPropertyBag> {
public:
    explicit DeviceBag(std::wstring guid) : ComDouble({IID_IPropertyBag}), m_guid(std::move(guid))
    {
    }
    STDMETHODIMP Read(LPCOLESTR name, VARIANT* value, IErrorLog*) override
    {
        if (std::wstring(name) != L"DSGuid") {
            return E_INVALIDARG;
        }
        value->vt = VT_BSTR;
        value->bstrVal = SysAllocString(m_guid.c_str());
        return S_OK;
    }
    STDMETHODIMP Write(LPCOLESTR, VARIANT*) override { return E_NOTIMPL; }

private:
    std::wstring m_guid;
};

class FilterDeviceMoniker final : public ComDouble<IMoniker> {
public:
    // guid: the DirectSound device it names; null: none (it is no DirectSound device).
    explicit FilterDeviceMoniker(IBaseFilter* filter, const wchar_t* guid = nullptr)
        : ComDouble({IID_IMoniker}), m_filter(filter), m_guid(guid)
    {
    }
    int filtersAsked = 0;

    STDMETHODIMP BindToObject(IBindCtx*, IMoniker*, REFIID iid, void** out) override
    {
        ++filtersAsked;
        *out = nullptr;
        if (iid != IID_IBaseFilter || m_filter == nullptr) {
            return E_NOINTERFACE;
        }
        m_filter->AddRef();
        *out = m_filter;
        return S_OK;
    }
    STDMETHODIMP BindToStorage(IBindCtx*, IMoniker*, REFIID iid, void** out) override
    {
        *out = nullptr;
        if (iid != IID_IPropertyBag || m_guid == nullptr) {
            return E_NOINTERFACE;
        }
        *out = static_cast<IPropertyBag*>(new DeviceBag(m_guid));
        return S_OK;
    }
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStream*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP Reduce(IBindCtx*, DWORD, IMoniker**, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP ComposeWith(IMoniker*, BOOL, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP Enum(BOOL, IEnumMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP IsEqual(IMoniker*) override { return S_FALSE; }
    STDMETHODIMP Hash(DWORD*) override { return E_NOTIMPL; }
    STDMETHODIMP IsRunning(IBindCtx*, IMoniker*, IMoniker*) override { return S_FALSE; }
    STDMETHODIMP GetTimeOfLastChange(IBindCtx*, IMoniker*, FILETIME*) override { return E_NOTIMPL; }
    STDMETHODIMP Inverse(IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP CommonPrefixWith(IMoniker*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP RelativePathTo(IMoniker*, IMoniker**) override { return E_NOTIMPL; }
    STDMETHODIMP GetDisplayName(IBindCtx*, IMoniker*, LPOLESTR*) override { return E_NOTIMPL; }
    STDMETHODIMP ParseDisplayName(IBindCtx*, IMoniker*, LPOLESTR, ULONG*, IMoniker**) override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP IsSystemMoniker(DWORD*) override { return S_FALSE; }

private:
    IBaseFilter* m_filter;  // the test keeps it alive while the device is asked
    const wchar_t* m_guid;
};

// Holds such a device for as long as the expression it stands in.
class FilterDevice {
public:
    explicit FilterDevice(IBaseFilter* filter, const wchar_t* guid = nullptr)
        : m_device(new FilterDeviceMoniker(filter, guid))
    {
    }
    ~FilterDevice() { m_device->Release(); }
    FilterDevice(const FilterDevice&) = delete;
    FilterDevice& operator=(const FilterDevice&) = delete;
    operator IMoniker*() const { return m_device; }
    int FiltersAsked() const { return m_device->filtersAsked; }

private:
    FilterDeviceMoniker* m_device;
};

}  // namespace orvane::test
