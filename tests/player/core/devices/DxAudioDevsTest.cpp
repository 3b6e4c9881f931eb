// Audio devices: lookups and the combo box over an injected list (one case rule for both), the
// dump's form, an enumeration of what the system reports, the program's list deferred and
// released, the device prefetch's records listed without making a renderer, and a list that
// keeps none of the renderers it checks.
#include "player/core/devices/DxAudioDevs.h"

#include "player/core/devices/PlayDevicePrefetch.h"

#include <windows.h>
#include <uuids.h>

#include <gtest/gtest.h>

#include <commctrl.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

DxAudioDev* Device(const wchar_t* friendly, const wchar_t* endpoint = L"",
                   const wchar_t* path = L"")
{
    auto* d = new DxAudioDev;
    d->friendlyName = friendly;
    d->endpointName = endpoint;
    d->interfacePath = path;
    d->kind = 2;
    return d;
}

TEST(DxAudioDevs, LookupsAndComboUseOneCaseRule)
{
    DxAudioDevs list;
    list.SetCategory(1);
    list.Add(Device(L"DirectSound: Default"));
    list.Add(Device(L"DirectSound: Speakers", L"Speakers (HD Audio)"));
    EXPECT_EQ(list.Find(L""), &list.Device(0));
    EXPECT_EQ(list.Find(nullptr), &list.Device(0));
    EXPECT_EQ(list.Find(L"Speakers (HD Audio)"), &list.Device(1));
    EXPECT_EQ(list.Find(L"speakers (hd audio)"), &list.Device(1));
    EXPECT_EQ(list.Find(L"DirectSound: Speakers"), nullptr);  // shown by its endpoint name
    EXPECT_EQ(list.Find(L"Headphones"), nullptr);

    HWND combo = CreateWindowW(L"COMBOBOX", L"", CBS_DROPDOWNLIST, 0, 0, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
    list.FillComboBox(combo, L"speakers (hd audio)");
    EXPECT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
    const LRESULT sel = SendMessageW(combo, CB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageW(combo, CB_GETITEMDATA, sel, 0), 1);
    list.FillComboBox(combo, L"Headphones");
    EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 0);
    DestroyWindow(combo);
}

TEST(DxAudioDevs, DumpForm)
{
    DxAudioDevs list;
    list.SetCategory(1);
    EXPECT_EQ(list.Dump(), L"--- 0 OUT DEVS, Def=[] ---\r\n\r\n");
    list.Add(Device(L"Out A", L"", L"\\\\?\\intf"));
    list.Add(Device(L"Out B"));
    EXPECT_EQ(list.Dump(),
              L"--- 2 OUT DEVS, Def=[Out A] ---\r\n"
              L"Dev 00: [Out A]; \r\n  Intrf=[\\\\?\\intf]\r\n"
              L"Dev 01: [Out B]; \r\n"
              L"\r\n");
    list.Clear();
    EXPECT_EQ(list.Category(), -1);
    EXPECT_EQ(list.Count(), 0);
}

TEST(DxAudioDevs, EnumerateWhatTheSystemReports)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    {
        DxAudioDevs list;
        list.Enumerate();
        EXPECT_EQ(list.Category(), 1);
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_NE(list.Device(i).moniker, nullptr);
            EXPECT_FALSE(list.Device(i).GetDisplayName().empty());
        }
        EXPECT_EQ(list.Dump().rfind(L"--- ", 0), 0u);
    }
    CoUninitialize();
}

TEST(DxAudioDevs, DeferredProgramListEnumeratesOnItsNextUse)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    PlayDevices().Clear();
    // Asked for without a deferral: left as it is.
    EXPECT_EQ(PlayDevices().Category(), -1);
    DeferPlayDevices();
    // The next use enumerates, once.
    EXPECT_EQ(PlayDevices().Category(), 1);
    PlayDevices().SetCategory(0);
    EXPECT_EQ(PlayDevices().Category(), 0);
    PlayDevices().Clear();
    CoUninitialize();
}

TEST(DxAudioDevs, TheProgramListIsReleasedWithoutAnEnumeration)
{
    ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    DeferPlayDevices();
    ReleasePlayDevices();
    // The deferral went with it: nothing is enumerated at the exit's release or after it.
    EXPECT_EQ(PlayDevices().Category(), -1);
    PlayDevices().Enumerate();
    ASSERT_EQ(PlayDevices().Category(), 1);
    ReleasePlayDevices();
    EXPECT_EQ(PlayDevices().Category(), -1);
    EXPECT_EQ(PlayDevices().Count(), 0);
    CoUninitialize();
}

// A class factory registered in the process's multithreaded apartment for a renderer's class:
// the device enumerator's monikers make their filters through it, so it sees each renderer a
// list on a thread of that apartment makes (and makes none itself unless given `make`).
class RendererFactory : public IClassFactory {
public:
    RendererFactory(const CLSID& clsid, std::function<void()> made,
                    std::function<HRESULT(REFIID, void**)> make = nullptr)
        : m_clsid(clsid), m_made(std::move(made)), m_make(std::move(make))
    {
        HANDLE ready = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_done = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = std::thread([this, ready] {
            const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            DWORD cookie = 0;
            m_registered = SUCCEEDED(::CoRegisterClassObject(
                m_clsid, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
            ::SetEvent(ready);
            ::WaitForSingleObject(m_done, INFINITE);
            if (m_registered) {
                ::CoRevokeClassObject(cookie);
            }
            if (SUCCEEDED(com)) {
                ::CoUninitialize();
            }
        });
        ::WaitForSingleObject(ready, INFINITE);
        ::CloseHandle(ready);
    }
    ~RendererFactory()
    {
        ::SetEvent(m_done);
        m_thread.join();
        ::CloseHandle(m_done);
    }
    RendererFactory(const RendererFactory&) = delete;
    RendererFactory& operator=(const RendererFactory&) = delete;

    bool Registered() const { return m_registered; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IClassFactory) {
            *out = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override
    {
        m_made();
        if (m_make) {
            return m_make(iid, out);
        }
        *out = nullptr;
        return CLASS_E_CLASSNOTAVAILABLE;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    CLSID m_clsid;
    std::function<void()> m_made;
    std::function<HRESULT(REFIID, void**)> m_make;
    HANDLE m_done = nullptr;
    std::thread m_thread;
    bool m_registered = false;
};

// Runs `body` on a thread of the multithreaded apartment (where the factories are found).
void OnWorkerThread(const std::function<void()>& body)
{
    std::thread worker([&] {
        const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        body();
        if (SUCCEEDED(com)) {
            ::CoUninitialize();
        }
    });
    worker.join();
}

TEST(DxAudioDevs, TheDevicePrefetchListsTheRecordsWithoutMakingARenderer)
{
    // The prefetch's worker lists the devices while the user-interface thread may be building
    // or tearing down playback with a renderer of its own; the system's sound device objects
    // behind the renderers are not safe to make on one thread while another releases them
    // (a crash on close). The worker makes none: the classes come from the devices' records.
    std::vector<std::wstring> names;
    OnWorkerThread([&] {
        DxAudioDevs direct;
        direct.Enumerate();
        names = direct.DisplayNames();
    });
    std::atomic<int> made{0};
    RendererFactory dsound(CLSID_DSoundRender, [&] { ++made; });
    RendererFactory waveOut(CLSID_AudioRender, [&] { ++made; });
    ASSERT_TRUE(dsound.Registered());
    ASSERT_TRUE(waveOut.Registered());

    PlayDevicePrefetch prefetch;
    prefetch.Start();
    DxAudioDevs copy;
    ASSERT_TRUE(prefetch.CopyTo(copy, 30000));
    prefetch.Stop();
    EXPECT_EQ(made.load(), 0) << "the prefetch made renderers";
    EXPECT_EQ(copy.DisplayNames(), names);
    EXPECT_EQ(copy.Category(), 1);

    // The factories do see a list that binds its renderers.
    OnWorkerThread([] {
        DxAudioDevs bound;
        bound.Enumerate();
    });
    if (!names.empty()) {
        EXPECT_GT(made.load(), 0) << "the factories saw no renderer made";
    }
}

// A renderer that does nothing but count how many of its kind are alive.
class CountedRenderer : public IBaseFilter {
public:
    explicit CountedRenderer(std::atomic<int>& alive) : m_alive(alive) { ++m_alive; }
    virtual ~CountedRenderer() { --m_alive; }
    CountedRenderer(const CountedRenderer&) = delete;
    CountedRenderer& operator=(const CountedRenderer&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IPersist || iid == IID_IMediaFilter ||
            iid == IID_IBaseFilter) {
            *out = static_cast<IBaseFilter*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++m_references; }
    STDMETHODIMP_(ULONG) Release() override
    {
        const ULONG left = --m_references;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    STDMETHODIMP GetClassID(CLSID* id) override
    {
        *id = CLSID_DSoundRender;
        return S_OK;
    }
    STDMETHODIMP Stop() override { return S_OK; }
    STDMETHODIMP Pause() override { return S_OK; }
    STDMETHODIMP Run(REFERENCE_TIME) override { return S_OK; }
    STDMETHODIMP GetState(DWORD, FILTER_STATE* state) override
    {
        *state = State_Stopped;
        return S_OK;
    }
    STDMETHODIMP SetSyncSource(IReferenceClock*) override { return S_OK; }
    STDMETHODIMP GetSyncSource(IReferenceClock** clock) override
    {
        *clock = nullptr;
        return S_OK;
    }
    STDMETHODIMP EnumPins(IEnumPins**) override { return E_NOTIMPL; }
    STDMETHODIMP FindPin(LPCWSTR, IPin**) override { return E_NOTIMPL; }
    STDMETHODIMP QueryFilterInfo(FILTER_INFO*) override { return E_NOTIMPL; }
    STDMETHODIMP JoinFilterGraph(IFilterGraph*, LPCWSTR) override { return S_OK; }
    STDMETHODIMP QueryVendorInfo(LPWSTR*) override { return E_NOTIMPL; }

private:
    std::atomic<int>& m_alive;
    std::atomic<ULONG> m_references{0};
};

TEST(DxAudioDevs, AnEnumeratedListKeepsNoRenderer)
{
    // A renderer holds a sound device with its threads for as long as it lives: the program's
    // list, which lives as long as the program, checks that each device makes one and keeps
    // none of them.
    std::atomic<int> made{0};
    std::atomic<int> alive{0};
    RendererFactory dsound(CLSID_DSoundRender, [&] { ++made; },
                           [&](REFIID iid, void** out) {
                               auto* renderer = new CountedRenderer(alive);
                               renderer->AddRef();
                               const HRESULT hr = renderer->QueryInterface(iid, out);
                               renderer->Release();
                               return hr;
                           });
    ASSERT_TRUE(dsound.Registered());
    int offered = 0;
    int aliveWithTheList = -1;
    OnWorkerThread([&] {
        DxAudioDevs list;
        list.Enumerate();
        offered = list.Count();
        aliveWithTheList = alive.load();
    });
    if (made.load() == 0) {
        GTEST_SKIP() << "the system reports no DirectSound device";
    }
    EXPECT_GT(offered, 0) << "the devices whose renderer was made are offered";
    EXPECT_EQ(aliveWithTheList, 0) << "the list keeps renderers alive";
    EXPECT_EQ(alive.load(), 0);
}

TEST(DxAudioDevs, ShellViewModeCommands)
{
    EXPECT_TRUE(IsShellViewModeCommand(28713));
    EXPECT_FALSE(IsShellViewModeCommand(28714));
    EXPECT_TRUE(IsShellViewModeCommand(28718));
    EXPECT_FALSE(IsShellViewModeCommand(28717));
}

}  // namespace
