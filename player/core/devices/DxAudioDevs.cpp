// Enumeration of the audio renderers and the name lookups. Failures are traced (or, enumerated
// quietly, only counted) and leave the list with what was gathered.
#include "player/core/devices/DxAudioDevs.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include <mmdeviceapi.h>
#include <propsys.h>
#include <uuids.h>

#include <commctrl.h>

#include <atomic>

namespace {

// {A45C254E-DF1C-4EFD-8020-67D146A850E0}, 14: the endpoint's friendly name.
const PROPERTYKEY kDeviceFriendlyName = {
    {0xA45C254E, 0xDF1C, 0x4EFD, {0x80, 0x20, 0x67, 0xD1, 0x46, 0xA8, 0x50, 0xE0}}, 14};
// The class and interface ids with which ReadEndpointNames creates the Core Audio device
// enumerator.
const CLSID kMMDeviceEnumerator = {
    0xBCDE0395, 0xE52F, 0x467C, {0x8E, 0x3D, 0xC4, 0x57, 0x92, 0x91, 0x69, 0x2E}};
const IID kIMMDeviceEnumerator = {
    0xA95664D2, 0x9614, 0x4F35, {0xA7, 0x46, 0xDE, 0x8D, 0xB6, 0x36, 0x17, 0xE6}};

}  // namespace

DxAudioDevs::~DxAudioDevs() { Clear(); }

// Destroying the records releases their COM objects, and -1 marks a list that has not been
// enumerated.
void DxAudioDevs::Clear()
{
    m_devices.clear();
    m_category = -1;
}

// The pointer must come from new and have no other owner, since the list deletes it. The category
// is left as it was.
void DxAudioDevs::Add(DxAudioDev* device) { m_devices.emplace_back(device); }

void DxAudioDevs::Enumerate() { Enumerate(nullptr, true); }

// A skipped wave-out renderer is no failure, and neither is a problem in ReadEndpointNames, which
// reports nothing. True therefore does not promise that endpoint names were found.
bool DxAudioDevs::EnumerateRecordsQuietly()
{
    int failures = 0;
    Enumerate(&failures, false);
    return failures == 0;
}

// The source must be a different list, because this one is emptied before the source is read.
void DxAudioDevs::CopyRecordsFrom(const DxAudioDevs& source)
{
    Clear();
    m_category = source.m_category;
    for (const auto& device : source.m_devices) {
        m_devices.push_back(device->CopyRecord());
    }
}

std::vector<std::wstring> DxAudioDevs::DisplayNames() const
{
    std::vector<std::wstring> names;
    for (const auto& device : m_devices) {
        names.push_back(device->GetDisplayName());
    }
    return names;
}

void DxAudioDevs::Enumerate(int* quietFailures, bool bindFilters)
{
    Clear();
    // Set before anything can fail, and needed by ReadEndpointNames to choose the output
    // endpoints.
    m_category = 1;
    CComPtr<ICreateDevEnum> devEnum;
    HRESULT hr = CoCreateInstance(CLSID_SystemDeviceEnum, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_ICreateDevEnum, reinterpret_cast<void**>(&devEnum));
    if (hr != S_OK) {
        TraceAudioDeviceError(hr, L"CoCreateInstance(CLSID_SystemDeviceEnum)", quietFailures);
        return;
    }
    CComPtr<IEnumMoniker> monikers;
    hr = devEnum->CreateClassEnumerator(CLSID_AudioRendererCategory, &monikers, 0);
    // Compared with S_OK and not through FAILED, because an empty category returns S_FALSE with no
    // enumerator; going on would use a null pointer. That case is also reported as a failure.
    if (hr != S_OK) {
        TraceAudioDeviceError(hr, L"ICreateDevEnum::CreateClassEnumerator", quietFailures);
        return;
    }
    monikers->Reset();
    for (;;) {
        // Declared inside the loop so that each pass starts with an empty pointer and drops its
        // own reference at the end; an accepted record has taken its own by then.
        CComPtr<IMoniker> moniker;
        if (monikers->Next(1, &moniker, nullptr) != S_OK || !moniker) {
            break;
        }
        auto device = std::make_unique<DxAudioDev>();
        if (device->InitFromMoniker(moniker, quietFailures, bindFilters)) {
            m_devices.push_back(std::move(device));
        }
    }
    // Runs after the loop because endpoint names are matched against records already in the list.
    if (IsWindowsVistaOrLater()) {
        ReadEndpointNames();
    }
}

// Replaces DirectShow names with Core Audio ones where the endpoint ids agree. Any failure just
// ends the work or skips one endpoint, and the records concerned keep showing their friendly
// names.
void DxAudioDevs::ReadEndpointNames()
{
    CComPtr<IMMDeviceEnumerator> enumerator;
    if (FAILED(CoCreateInstance(kMMDeviceEnumerator, nullptr, CLSCTX_INPROC_SERVER,
                                kIMMDeviceEnumerator,
                                reinterpret_cast<void**>(&enumerator)))) {
        return;
    }
    CComPtr<IMMDeviceCollection> endpoints;
    if (FAILED(enumerator->EnumAudioEndpoints(m_category == 1 ? eRender : eCapture, 0x10000009,
                                              &endpoints))) {
        return;
    }
    UINT count = 0;
    if (FAILED(endpoints->GetCount(&count))) {
        return;
    }
    for (UINT i = 0; i < count; ++i) {
        CComPtr<IMMDevice> endpoint;
        if (FAILED(endpoints->Item(i, &endpoint))) {
            continue;
        }
        LPWSTR id = nullptr;
        if (FAILED(endpoint->GetId(&id)) || !id) {
            continue;
        }
        // Copied and freed at once, so that the early exits below cannot leak the text from GetId.
        const std::wstring endpointId = id;
        CoTaskMemFree(id);
        CComPtr<IPropertyStore> store;
        if (FAILED(endpoint->OpenPropertyStore(STGM_READ, &store))) {
            continue;
        }
        PROPVARIANT value;
        PropVariantInit(&value);
        if (SUCCEEDED(store->GetValue(kDeviceFriendlyName, &value)) && value.vt == VT_LPWSTR &&
            value.pwszVal && *value.pwszVal) {
            // Ids are matched without regard to case, and the first matching record takes the
            // name.
            for (auto& device : m_devices) {
                if (_wcsicmp(device->endpointId.c_str(), endpointId.c_str()) == 0) {
                    device->endpointName = value.pwszVal;
                    break;
                }
            }
        }
        // Needed for every type of value, not just for strings, and only after the name has been
        // copied.
        PropVariantClear(&value);
    }
}

// Each entry carries its index in m_devices as item data, since its position in a sorted combo box
// may differ. The first name that matches is selected; with no match, or a null name, the entry at
// position 0 is.
void DxAudioDevs::FillComboBox(HWND combo, const wchar_t* name) const
{
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    int selected = 0;
    bool found = false;
    for (int i = 0; i < Count(); ++i) {
        const std::wstring display = m_devices[i]->GetDisplayName();
        const LRESULT item =
            SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display.c_str()));
        if (item >= 0) {
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(item), i);
            if (!found && name && _wcsicmp(display.c_str(), name) == 0) {
                selected = static_cast<int>(item);
                found = true;
            }
        }
    }
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
}

// The returned pointer belongs to the list and dies with the next Clear or Enumerate. An empty
// list gives null even for an empty name, and that is traced too.
const DxAudioDev* DxAudioDevs::Find(const wchar_t* name) const
{
    if (!m_devices.empty()) {
        if (!name || !*name) {
            return m_devices.front().get();
        }
        for (const auto& device : m_devices) {
            if (_wcsicmp(device->GetDisplayName().c_str(), name) == 0) {
                return device.get();
            }
        }
    }
    TraceLine(0, L"Device [%s] not found!", name ? name : L"");
    return nullptr;
}

// The name shown as default is the first device, the same one Find returns for an empty name. Any
// category other than 0 is labelled OUT.
std::wstring DxAudioDevs::Dump() const
{
    std::wstring text = FormatNewString(
        L"--- %i %s DEVS, Def=[%s] ---\r\n", Count(), m_category != 0 ? L"OUT" : L"IN",
        m_devices.empty() ? L"" : m_devices.front()->GetDisplayName().c_str());
    for (int i = 0; i < Count(); ++i) {
        text += FormatNewString(L"Dev %02i: %s\r\n", i, m_devices[i]->GetDescription().c_str());
    }
    return text + L"\r\n";
}

namespace {

std::atomic<bool> g_playDevicesDeferred{false};

DxAudioDevs& PlayDeviceList()
{
    static DxAudioDevs devices;
    return devices;
}

}  // namespace

// The exchange reads and clears the flag in one step, so one deferral leads to one enumeration.
// That enumeration replaces the records, so pointers from an earlier Find must not be kept across
// a call that follows DeferPlayDevices.
DxAudioDevs& PlayDevices()
{
    if (g_playDevicesDeferred.exchange(false)) {
        PlayDeviceList().Enumerate();
    }
    return PlayDeviceList();
}

// Only sets the flag; the present records stay until PlayDevices is next called.
void DeferPlayDevices() { g_playDevicesDeferred.store(true); }

// Uses PlayDeviceList directly, because PlayDevices would enumerate a deferred list just to empty
// it. With the flag cleared, a later PlayDevices returns the empty list.
void ReleasePlayDevices()
{
    g_playDevicesDeferred.store(false);
    PlayDeviceList().Clear();
}

// The moniker is borrowed: no reference is added for the caller, and the list may release it when
// cleared. Null means that no device matched or that the record has no moniker, as with copied
// records.
IMoniker* GetPlayDeviceMoniker(const wchar_t* name)
{
    const DxAudioDev* device = PlayDevices().Find(name);
    return device ? device->moniker : nullptr;
}

std::wstring DumpPlayDevices() { return PlayDevices().Dump(); }

// The ids are compared singly because they are not contiguous: 28714 and 28717 lie between them
// and give FALSE.
BOOL IsShellViewModeCommand(UINT command)
{
    return (command == 28713 || command == 28715 || command == 28716 || command == 28718) ? TRUE
                                                                                          : FALSE;
}
