// The reader wrapper. Its registrations are forgotten as they are given back, so a closed
// wrapper can never close an id that the registry has since handed to another reader; a
// callback failure reaches the engine as an HRESULT, never as an exception.
#include "player/core/playback/VideoReader.h"

#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/SingleOpenFile.h"

#include <algorithm>
#include <cstring>

namespace {

// Turns a null engine text into an empty string, which callers of this class read as success.
std::wstring Text(const wchar_t* engineText) { return engineText ? engineText : L""; }

// Maps a caught exception to the code the engine gets. A positive OS error is packed into a
// Win32-facility HRESULT: error 38 (0x26) becomes 0x80070026. A negative value already has the
// form of a failed HRESULT and passes unchanged.
HRESULT ExceptionResult(CException* e)
{
    if (auto* file = dynamic_cast<CFileException*>(e)) {
        return file->m_lOsError > 0
                   ? static_cast<HRESULT>(0x80070000u | (file->m_lOsError & 0xFFFF))
                   : static_cast<HRESULT>(file->m_lOsError);
    }
    if (dynamic_cast<CMemoryException*>(e)) {
        return E_OUTOFMEMORY;
    }
    return E_UNEXPECTED;
}

}  // namespace

VideoReader::VideoReader(IQVRVideo& engine, SingleOpenFile& files)
    : m_engine(engine), m_files(files)
{
}

VideoReader::~VideoReader() { Close(); }

void VideoReader::Close()
{
    // The engine reader goes first: it was given the addresses of m_main and m_scan, so their file
    // ids must stay usable until it is released.
    if (m_reader) {
        m_engine.ReleaseReader(m_reader);
        m_reader = nullptr;
    }
    std::memset(m_info, 0, sizeof m_info);
    m_duration = 0;
    m_offset = 0;
    m_length = 0;
    m_audioText.clear();
    m_cameraText.clear();
    m_screenText.clear();
    // Id 0 means no registration. Resetting each context after its id is given back makes a second
    // Close harmless, which matters because Open and the destructor both call it.
    for (READER_CB_PARAMS* access : {&m_main, &m_scan}) {
        if (access->sofId) {
            m_files.CloseSFile(access->sofId);
        }
        *access = READER_CB_PARAMS();
    }
}

// Returns an empty text on success. If the engine's Open or GetInfo reports an error, the engine
// reader and both registrations stay until the next Close, so IsOpen() is still true then.
std::wstring VideoReader::Open(int mode, const wchar_t* path, int64_t offset, int64_t length,
                               int flags)
{
    Close();
    int mainId = 0;
    int scanId = 0;
    int64_t fileSize = 0;
    std::wstring error = m_files.OpenSFile(&mainId, path, offset, length, &fileSize);
    if (!error.empty()) {
        return error;
    }
    error = m_files.OpenSFile(&scanId, path, offset, length, &fileSize);
    // The first id is not in m_main yet, so Close could not find it; it has to be given back here.
    if (!error.empty()) {
        m_files.CloseSFile(mainId);
        return error;
    }
    m_main.sofId = mainId;
    m_scan.sofId = scanId;
    // A length of -1 is replaced by the size the registry reported. m_length therefore holds the
    // resolved value, and that is what IsOtherSource compares against.
    if (length == -1) {
        length = fileSize;
    }
    m_reader = m_engine.CreateReader();
    if (!m_reader) {
        Close();
        return L"The video engine could not create a presentation reader.";
    }
    m_offset = offset;
    m_length = length;
    m_mode = mode;
    // Both back pointers must be set before the engine's Open, because the callbacks it receives
    // there refuse a context without a reader.
    m_main.reader = this;
    m_scan.reader = this;
    const wchar_t* text =
        m_reader->Open(mode, path, &ReadCallback, &SeekCallback, &m_main, &m_scan,
                       (flags & 2) ? static_cast<void*>(&m_tags) : nullptr);
    // The engine signals success by a null or an empty text, so both are tested.
    if (text && *text) {
        return text;
    }
    text = m_reader->GetInfo(m_info);
    if (text && *text) {
        return text;
    }
    if (flags & 1) {
        if (IQVRAudioFormat* a = m_reader->GetAudioFormat()) {
            m_audioText = Text(a->GetText());
        }
        if (IQVRVideoFormat* v = m_reader->GetVideoFormat(0)) {
            m_cameraText = Text(v->GetText());
        }
        if (IQVRVideoFormat* v = m_reader->GetVideoFormat(1)) {
            m_screenText = Text(v->GetText());
        }
    }
    // The presentation lasts as long as its longest stream: with 60.0 s of audio, 59.8 s of camera
    // and no screen, the result is 60.0 s.
    m_duration = RoundToTimeGrid(std::max({StreamDuration(0), StreamDuration(1),
                                           StreamDuration(2)}));
    return std::wstring();
}

double VideoReader::StreamDuration(int stream) const
{
    // The durations are consecutive 8-byte doubles in a byte array, so stream 2 lies 16 bytes
    // after the audio value. Copying avoids an unaligned or wrongly typed read. While nothing is
    // open the block is zero, and so is the result.
    double value = 0;
    std::memcpy(&value, m_info + QVR_READER_INFO_AUDIO_DURATION + 8 * stream, sizeof value);
    return value;
}

std::wstring VideoReader::SetReadRange(int64_t start, int64_t end)
{
    return m_reader ? Text(m_reader->SetReadRange(start, end)) : std::wstring();
}

std::wstring VideoReader::ShowVideo()
{
    return m_reader ? Text(m_reader->ShowVideo(TRUE)) : std::wstring();
}

BOOL VideoReader::IsOtherSource(int mode, int sourceKey, int64_t offset, int64_t length)
{
    // FALSE only if a reader exists and mode, window and file all match. The reader test comes
    // first because Close leaves m_mode as it was.
    if (m_reader && mode == m_mode && offset == m_offset && length == m_length &&
        m_files.IsSameSFile(sourceKey, m_main.sofId)) {
        return FALSE;
    }
    return TRUE;
}

// Needs an open reader: unlike SetReadRange and ShowVideo, this and the methods below use m_reader
// without testing it.
std::wstring VideoReader::FindFrame(int64_t rangeStart, int64_t rangeEnd, int64_t from,
                                    BOOL backward, int64_t* found)
{
    // The caller gets -1 in *found if the engine writes no time.
    LONGLONG time = -1;
    const std::wstring text =
        Text(m_reader->FindFrame(rangeStart, rangeEnd, from, 0, backward, &time));
    *found = time;
    return text;
}

std::wstring VideoReader::GetFrameTime(int64_t time, BOOL* found, int64_t* frameTime)
{
    LONGLONG t = -1;
    const std::wstring text = Text(m_reader->GetFrameTime(time, found, &t));
    *frameTime = t;
    return text;
}

std::wstring VideoReader::Play(IMoniker* device, BOOL keepPitch, BOOL mute, double speed,
                               double volume)
{
    // The volume is converted to the DirectShow scale before the engine sees it.
    const QVRSoundOutput output{
        .device = device, .volume = VolumeToDirectShow(0, volume), .mute = mute};
    return Text(m_reader->Play(speed, keepPitch, output));
}

std::wstring VideoReader::Stop(double* position) { return Text(m_reader->Stop(TRUE, position)); }
std::wstring VideoReader::Pause() { return Text(m_reader->Pause()); }
std::wstring VideoReader::Resume() { return Text(m_reader->Resume()); }

DWORD VideoReader::ReadCallback(void* buffer, DWORD count, READER_CB_PARAMS* context,
                                HRESULT* result)
{
    *result = S_OK;
    if (context == nullptr || context->reader == nullptr) {
        *result = E_POINTER;
        // The largest DWORD marks failure, so it cannot be confused with 0 bytes read; the cause
        // is in *result.
        return 0xFFFFFFFF;
    }
    try {
        return context->reader->m_files.ReadSFile(context->sofId, buffer, count);
    } catch (CException* e) {
        *result = ExceptionResult(e);
        // The exception is freed only after its code has been taken; the trace below uses *result,
        // not the exception.
        e->Delete();
        TraceLine(0, L"VID File Err: reading %lu bytes of file instance %i failed (%#x)",
                  static_cast<unsigned long>(count), context->sofId,
                  static_cast<unsigned>(*result));
        return 0xFFFFFFFF;
    }
}

// Works like ReadCallback, with -1 as the failure value. `result` must not be null, since it is
// written before anything is checked.
LONGLONG VideoReader::SeekCallback(LONGLONG distance, DWORD method, READER_CB_PARAMS* context,
                                   HRESULT* result)
{
    *result = S_OK;
    if (context == nullptr || context->reader == nullptr) {
        *result = E_POINTER;
        return -1;
    }
    try {
        return context->reader->m_files.SeekSFile(context->sofId, distance,
                                                  static_cast<int>(method));
    } catch (CException* e) {
        *result = ExceptionResult(e);
        e->Delete();
        TraceLine(0, L"VID File Err: moving file instance %i by %lld from origin %lu failed (%#x)",
                  context->sofId, static_cast<long long>(distance),
                  static_cast<unsigned long>(method), static_cast<unsigned>(*result));
        return -1;
    }
}
