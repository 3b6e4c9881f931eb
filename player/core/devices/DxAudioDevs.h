// The audio output devices: the DirectShow audio renderers (without the wave-out renderer),
// named by their Core Audio endpoint where there is one. One process-wide list serves playback;
// names match without regard to case both in the combo box and in the lookups.
#pragma once

#include "player/core/devices/DxAudioDev.h"

#include <memory>
#include <string>
#include <vector>

class DxAudioDevs {
public:
    DxAudioDevs() = default;
    virtual ~DxAudioDevs();
    DxAudioDevs(const DxAudioDevs&) = delete;
    DxAudioDevs& operator=(const DxAudioDevs&) = delete;

    // Offers the devices that make their renderer filter (each made and released at once). The
    // renderers hold the system's sound device objects, which are not safe to make on one thread
    // while another (the engine's playback) makes or releases its own: only the user-interface
    // thread binds them.
    void Enumerate();
    // The records alone (names, kind, ids), without trace lines and without binding a renderer,
    // so that any thread may list them; whether nothing failed.
    [[nodiscard]] bool EnumerateRecordsQuietly();
    void Clear();
    // Takes copies of the other list's records without their COM objects (CopyRecord).
    void CopyRecordsFrom(const DxAudioDevs& source);
    // What the combo box shows, in order.
    std::vector<std::wstring> DisplayNames() const;
    void FillComboBox(HWND combo, const wchar_t* name) const;
    // The first device for an empty name; null (traced) when there is none of that name.
    const DxAudioDev* Find(const wchar_t* name) const;
    std::wstring Dump() const;

    // The list takes the record (tests inject devices this way).
    void Add(DxAudioDev* device);
    int Count() const { return static_cast<int>(m_devices.size()); }
    const DxAudioDev& Device(int index) const { return *m_devices[index]; }
    int Category() const { return m_category; }
    void SetCategory(int category) { m_category = category; }

private:
    // Failures are traced, or with `quietFailures` only counted there.
    void Enumerate(int* quietFailures, bool bindFilters);
    void ReadEndpointNames();

    int m_category = -1;
    std::vector<std::unique_ptr<DxAudioDev>> m_devices;
};

// The program's list. After DeferPlayDevices it is enumerated when it is next asked for: the
// enumeration loads the sound drivers and the DirectShow device enumerator, which nothing
// before the first playback (or dump) needs.
DxAudioDevs& PlayDevices();
void DeferPlayDevices();
// Releases the list's monikers now (on the user-interface thread at exit, while
// COM is still up), without enumerating a deferred list first.
void ReleasePlayDevices();
IMoniker* GetPlayDeviceMoniker(const wchar_t* name);
std::wstring DumpPlayDevices();
BOOL IsShellViewModeCommand(UINT command);
