/*
 * Loss of the default sound output is read from the error an idle shared-mode client returns when
 * asked for its padding. Open needs COM initialised on its thread; it drops the previous client
 * and flags, then keeps a new client once each step has succeeded. Lost asks that client, and
 * Close lets it go.
 */
#include "video/audio/SoundDeviceWatch.h"

#include <audioclient.h>
#include <mmdeviceapi.h>

bool SoundDeviceWatch::Open()
{
    Close();
    CComPtr<IMMDeviceEnumerator> devices;
    CComPtr<IMMDevice> device;
    CComPtr<IAudioClient> client;
    if (FAILED(CoCreateInstance(__uuidof(MMDeviceEnumerator), nullptr, CLSCTX_INPROC_SERVER,
                                __uuidof(IMMDeviceEnumerator),
                                reinterpret_cast<void**>(&devices))) ||
        FAILED(devices->GetDefaultAudioEndpoint(eRender, eConsole, &device)) ||
        FAILED(device->Activate(__uuidof(IAudioClient), CLSCTX_INPROC_SERVER, nullptr,
                                reinterpret_cast<void**>(&client)))) {
        return false;
    }
    WAVEFORMATEX* format = nullptr;
    if (FAILED(client->GetMixFormat(&format))) {
        return false;
    }
    // Half a second of buffer that is never filled: the client only answers for the device.
    constexpr REFERENCE_TIME kBuffer = 5000000;
    const HRESULT hr = client->Initialize(AUDCLNT_SHAREMODE_SHARED, 0, kBuffer, 0, format, nullptr);
    // GetMixFormat's block belongs to the caller and is freed before hr is tested, so both
    // outcomes release it.
    CoTaskMemFree(format);
    if (FAILED(hr)) {
        return false;
    }
    m_client = static_cast<IUnknown*>(client);
    return true;
}

void SoundDeviceWatch::Close()
{
    m_client.Release();
    m_rendererFailed = false;
    m_rendererOffRealTime = false;
}

bool SoundDeviceWatch::Lost()
{
    if (m_client == nullptr) {
        return false;
    }
    UINT32 padding = 0;
    const HRESULT hr = static_cast<IAudioClient*>(m_client.p)->GetCurrentPadding(&padding);
    // Other errors do not count as a loss.
    return hr == AUDCLNT_E_DEVICE_INVALIDATED || hr == AUDCLNT_E_SERVICE_NOT_RUNNING;
}
