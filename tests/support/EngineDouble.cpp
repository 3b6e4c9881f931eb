// Engine test double (see EngineDouble.h).
#include "tests/support/EngineDouble.h"

#include <cstring>

namespace orvane::test {

// Plays the engine with canned results and records what the player asks of it. The engine double
// copies its settings into a reader as it creates one, so a test sets them before CreateReader;
// later changes do not reach that reader. In Open the reader keeps the player's callbacks and
// reads the file through them. A released reader is only counted off and lives until the engine
// double is destroyed, so its records can still be checked.
void FormatDouble::Load(const wchar_t* t)
{
    ++loads;
    text = t;
    description[0] = L"Long " + text;
    description[1] = L"Short " + text;
    description[2] = L"Params " + text;
    description[3] = L"Alt " + text;
}

void FormatDouble::GetDescription(wchar_t* block)
{
    // The zeroes also end the texts: wstring::copy writes no terminator, and it stops at 255
    // characters here.
    std::memset(block, 0, QVR_FORMAT_DESCRIPTION_BYTES);
    for (int i = 0; i < 4; ++i) {
        description[i].copy(block + i * QVR_FORMAT_DESCRIPTION_CHARS, 255);
    }
}

const wchar_t* ReaderDouble::Open(BOOL, const wchar_t* name, QVR_READ_CALLBACK r,
                                  QVR_SEEK_CALLBACK s, void* m, void* sc, void* t)
{
    // Kept ahead of the hook and of the early returns, so that duringOpen can use the callbacks
    // and a refused open still leaves them recorded.
    read = r;
    seek = s;
    main = static_cast<READER_CB_PARAMS*>(m);
    scan = static_cast<READER_CB_PARAMS*>(sc);
    tags = t;
    if (duringOpen) {
        duringOpen();
    }
    if (openError) {
        return openError;
    }
    // This branch returns on both outcomes: firstBytes, scanEnd and the title are left as they
    // were.
    if (checkAsf) {
        BYTE header[16] = {};
        HRESULT hr = S_OK;
        seek(0, FILE_BEGIN, main, &hr);
        const DWORD got = read(header, sizeof header, main, &hr);
        // The first bytes of an ASF file: the header object's GUID.
        static const BYTE kAsf[4] = {0x30, 0x26, 0xB2, 0x75};
        const bool asf = got == sizeof header && std::memcmp(header, kAsf, 4) == 0;
        if (trace) {
            trace->Log(0, L"FakeEngine: Open %s (%s)", name, asf ? L"ASF" : L"not ASF");
        }
        return asf ? nullptr : L"Not a Windows Media file.";
    }
    HRESULT hr = E_FAIL;
    firstBytes.resize(8);
    const DWORD got = read(firstBytes.data(), 8, main, &hr);
    // 0xFFFFFFFF is taken as a failed read and leaves firstBytes empty; a short read keeps what
    // came, say 5 bytes of the 8.
    firstBytes.resize(got == 0xFFFFFFFF ? 0 : got);
    // Origin 2 is FILE_END, so the position returned is the end as the scan access sees it.
    scanEnd = seek(0, 2, scan, &hr);
    if (t && title) {
        // The title goes to character 768 of the block, past three runs of 256 characters.
        std::wcscpy(static_cast<wchar_t*>(t) + 3 * 256, title);
    }
    return nullptr;
}

const wchar_t* ReaderDouble::GetInfo(void* out)
{
    std::memset(out, 0, QVR_READER_INFO_BYTES);
    std::memcpy(static_cast<char*>(out) + QVR_READER_INFO_AUDIO_DURATION, durations,
                sizeof durations);
    return nullptr;
}

const wchar_t* ReaderDouble::Play(double speed, BOOL, const QVRSoundOutput& output)
{
    ++plays;
    playSpeed = speed;
    playVolume = output.volume;
    // Held without a reference: once the caller has released its device, this is good for
    // comparing only.
    playDevice = output.device;
    playMute = output.mute;
    if (trace) {
        trace->Log(0, L"FakeEngine: Play x%g", speed);
        trace->OnPosition(1.5);
    }
    return nullptr;
}

const wchar_t* ReaderDouble::Stop(BOOL unused, double* position)
{
    ++stops;
    stopArgument = unused;
    if (trace) {
        trace->Log(0, L"FakeEngine: Stop");
    }
    if (position) {
        *position = stopPosition;
    }
    return nullptr;
}

IQVRVideoFormat* ReaderDouble::GetVideoFormat(int i)
{
    if (i == 0) {
        return withCamera ? &camera : nullptr;
    }
    // Any index but 0 means the screen.
    return withScreen ? &screen : nullptr;
}

EngineDouble::~EngineDouble()
{
    for (ReaderDouble* r : readers) {
        delete r;
    }
}

IQVRVideoReader* EngineDouble::CreateReader()
{
    if (failReaders) {
        return nullptr;
    }
    auto* r = new ReaderDouble;
    r->trace = trace;
    r->checkAsf = checkAsf;
    r->stopPosition = stopPosition;
    r->pauseError = pauseError;
    r->openError = nextOpenError;
    r->showError = showError;
    r->duringOpen = duringOpen;
    r->title = title;
    r->withAudio = withAudio;
    r->withCamera = withCamera;
    r->withScreen = withScreen;
    r->findResult = findResult;
    r->findRelative = findRelative;
    std::memcpy(r->durations, durations, sizeof durations);
    // SetText goes through Load, so the three records start with loads at 1, whether or not the
    // reader offers them.
    r->audio.SetText(L"WMA 2");
    r->camera.SetText(L"WMV 2 cam");
    r->screen.SetText(L"WMV 2 scr");
    readers.push_back(r);
    ++readersAlive;
    return r;
}

void EngineDouble::ReleaseReader(IQVRVideoReader* reader)
{
    if (reader) {
        --readersAlive;
    }
}

IQVRAudioFormat* EngineDouble::CreateAudioFormat()
{
    if (!formatRecords) {
        return nullptr;
    }
    ++formatsCreated;
    return new FormatDouble;
}

void EngineDouble::ReleaseAudioFormat(IQVRAudioFormat* record)
{
    // A null record is counted as well, though nothing is deleted.
    ++formatsReleased;
    delete static_cast<FormatDouble*>(record);
}

IQVRVideoFormat* EngineDouble::CreateVideoFormat()
{
    if (!formatRecords) {
        return nullptr;
    }
    ++formatsCreated;
    return new FormatDouble;
}

void EngineDouble::ReleaseVideoFormat(IQVRVideoFormat* record)
{
    ++formatsReleased;
    // The video interface is the second base of FormatDouble, so its address is not that of the
    // object; the cast leads back to the whole object before the delete.
    delete static_cast<FormatDouble*>(record);
}

int EngineDouble::SetSettingsText(int kind, const wchar_t* text)
{
    if (trace) {
        trace->Log(0, L"FakeEngine: SetSettingsText %i [%s]", kind, text ? text : L"(null)");
    }
    return 0;
}

void EngineDouble::SetVideoWindows(HWND camera, HWND screen)
{
    if (trace) {
        // Logs whether a window was given, not its handle, which differs from run to run.
        trace->Log(0, L"FakeEngine: SetVideoWindows %i %i", camera ? 1 : 0, screen ? 1 : 0);
    }
}

}  // namespace orvane::test
