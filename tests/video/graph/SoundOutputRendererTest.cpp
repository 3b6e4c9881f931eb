// Which renderer a play's sound output asks the engine for: the test's own filter over anything,
// none without a device, and for a device the engine's renderer of its DirectSound device or,
// when it names none, the device's own filter; a DirectSound device that cannot be opened leaves
// the default device without asking the device for a filter.
#include "video/graph/GraphSoundOutput.h"

#include "tests/support/ComDouble.h"

#include <gtest/gtest.h>

#include <strmif.h>
#include <uuids.h>

#include <string>
#include <utility>

namespace {

// A device's "DSGuid", when it has one.
class BagDouble final : public orvane::test::ComDouble<IPropertyBag> {
public:
    explicit BagDouble(std::wstring guid) : ComDouble({IID_IPropertyBag}), m_guid(std::move(guid))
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

// A device of the audio renderer category: its property bag only when it names a DirectSound
// device, and a filter of its own, counted as asked.
class DeviceDouble final : public IMoniker {
public:
    DeviceDouble(const wchar_t* guid, IBaseFilter* filter) : m_guid(guid), m_filter(filter) {}
    int filtersAsked = 0;

    STDMETHODIMP QueryInterface(REFIID riid, void** out) override
    {
        if (riid == IID_IUnknown || riid == IID_IMoniker) {
            *out = static_cast<IMoniker*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }  // on the test's stack
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetClassID(CLSID*) override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() override { return S_FALSE; }
    STDMETHODIMP Load(IStream*) override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStream*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) override { return E_NOTIMPL; }
    STDMETHODIMP BindToObject(IBindCtx*, IMoniker*, REFIID riid, void** out) override
    {
        ++filtersAsked;
        if (riid != IID_IBaseFilter || m_filter == nullptr) {
            return E_NOINTERFACE;
        }
        m_filter->AddRef();
        *out = m_filter;
        return S_OK;
    }
    STDMETHODIMP BindToStorage(IBindCtx*, IMoniker*, REFIID riid, void** out) override
    {
        if (riid != IID_IPropertyBag || m_guid == nullptr) {
            return E_NOINTERFACE;
        }
        *out = static_cast<IPropertyBag*>(new BagDouble(m_guid));
        return S_OK;
    }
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
    const wchar_t* m_guid;
    IBaseFilter* m_filter;
};

enum class Expect { kNone, kTests, kDevices };

CComPtr<IBaseFilter> SystemRenderer()
{
    CComPtr<IBaseFilter> filter;
    EXPECT_EQ(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                               reinterpret_cast<void**>(&filter)),
              S_OK);
    return filter;
}

}  // namespace

TEST(SoundOutputRenderer, FollowsTheDeviceAsThePlayerDid)
{
    CComPtr<IBaseFilter> own = SystemRenderer();
    CComPtr<IBaseFilter> devices = SystemRenderer();
    ASSERT_NE(own.p, nullptr);
    ASSERT_NE(devices.p, nullptr);
    // No DirectSound device has this GUID: it cannot be opened.
    const wchar_t* kUnknown = L"{6b1f0c2e-93a4-4d57-8e21-5a0c7d3f9b10}";
    const struct {
        const char* name;
        bool device;
        const wchar_t* guid;  // the device's "DSGuid"; null: it names no DirectSound device
        bool testFilter;
        Expect expected;
        int filtersAsked;
    } cases[] = {
        {"nothing: the default device", false, nullptr, false, Expect::kNone, 0},
        {"the test's filter", false, nullptr, true, Expect::kTests, 0},
        {"the test's filter over a device", true, nullptr, true, Expect::kTests, 0},
        {"a device that names no DirectSound device", true, nullptr, false, Expect::kDevices, 1},
        {"a DirectSound device that cannot be opened", true, kUnknown, false, Expect::kNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DeviceDouble device(c.guid, devices);
        QVRSoundOutput output;
        output.device = c.device ? &device : nullptr;
        output.testRenderer = c.testFilter ? own.p : nullptr;
        const CComPtr<IBaseFilter> renderer = GraphSoundOutput::RendererFor(output);
        switch (c.expected) {
        case Expect::kNone:
            EXPECT_EQ(renderer.p, nullptr);
            break;
        case Expect::kTests:
            EXPECT_EQ(renderer.p, own.p);
            break;
        case Expect::kDevices:
            EXPECT_EQ(renderer.p, devices.p);
            break;
        }
        EXPECT_EQ(device.filtersAsked, c.filtersAsked);
    }
}
