// Playing a presentation through the engine object into two player windows: the camera and
// the screen video both reach their window in their own colours, the network receiver shows
// the pictures of a position stopped and playing as a file does, opening a long presentation
// reads its start and end and not the rest, a damaged video plays on, a
// damaged sound format leaves both videos playing without sound and is told once, without a
// video decoder the user is told which codec is missing, a sound device that fails leaves
// both videos playing without sound (seeks and speeds too) and is told once per open, one lost
// while playing is told so, one whose play runs off real time leaves the pictures on real time
// and is told once, and opening, playing and closing again and again neither hangs nor leaves
// renderers, threads, objects or a Direct3D device behind.
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/base/CComPtr.h"
#include "platform/dshow/CBaseObject.h"
#include "tests/player/shell/ShellSubclassTestShot.h"
#include "tests/support/FilterDevice.h"
#include "tests/support/TestEnv.h"
#include "tests/video/CameraFrames.h"
#include "tests/video/LectureCases.h"
#include "tests/video/LecturePictures.h"
#include "tests/video/PositionWaits.h"
#include "tests/video/ReaderOpenWaiter.h"
#include "tests/video/ThreadStarts.h"
#include "tests/video/engine/FailingSoundRenderer.h"
#include "tests/video/engine/ManualClock.h"
#include "tests/video/audio/SoundDeviceDouble.h"
#include "tests/video/display/ScreenPixel.h"
#include "tests/video/reader/ReaderTestInstance.h"
#include "tests/video/splitter/TestFileCallbacks.h"
#include "video/engine/CQVRNetReceiver.h"
#include "video/engine/IVideo.h"
#include "video/graph/EngineWaitThread.h"
#include "video/reader/IVideoReader.h"
#include "video/splitter/WmReaderFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

// What the player is told when the presentation plays without its sound device, when the
// device went while it played, and when the device's play ran off real time.
constexpr wchar_t kNoSoundDeviceTold[] =
    L"No sound device could be opened: the presentation plays without sound.";
constexpr wchar_t kSoundDeviceLostTold[] =
    L"The sound device was lost while playing: the presentation plays on without sound.";
constexpr wchar_t kOffRealTimeTold[] =
    L"The sound device does not play in real time: the presentation keeps its own pace, and "
    L"its sound may break up.";

HWND MakeVideoWindow(int x, int y)
{
    static const ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
        wc.lpszClassName = L"EngineTestVideoWindow";
        return RegisterClassW(&wc);
    }();
    (void)atom;
    HWND window = CreateWindowExW(WS_EX_TOPMOST, L"EngineTestVideoWindow", L"video",
                                  WS_POPUP | WS_VISIBLE, x, y, 320, 240, nullptr, nullptr,
                                  GetModuleHandleW(nullptr), nullptr);
    UpdateWindow(window);
    return window;
}

void Pump(DWORD milliseconds)
{
    const DWORD end = GetTickCount() + milliseconds;
    while (static_cast<LONG>(end - GetTickCount()) > 0) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(10);
    }
}

// The colours on the screen at a grid of points inside a window.
std::vector<COLORREF> Sample(HWND window)
{
    std::vector<COLORREF> colours;
    HDC screen = GetDC(nullptr);
    for (int y = 30; y < 240; y += 60) {
        for (int x = 20; x < 320; x += 40) {
            POINT point{x, y};
            ClientToScreen(window, &point);
            colours.push_back(GetPixel(screen, point.x, point.y));
        }
    }
    ReleaseDC(nullptr, screen);
    return colours;
}

int NonBlack(const std::vector<COLORREF>& colours)
{
    int count = 0;
    for (COLORREF colour : colours) {
        count += colour != RGB(0, 0, 0) && colour != CLR_INVALID ? 1 : 0;
    }
    return count;
}

struct PlaybackRig {
    ReaderTestInstance callback;
    IQVRVideo* engine = IVideo::Create();
    HWND window[2] = {MakeVideoWindow(0, 0), MakeVideoWindow(340, 0)};
    ~PlaybackRig()
    {
        engine->Destroy();
        DestroyWindow(window[0]);
        DestroyWindow(window[1]);
    }
};

void ExpectNoCodecText(const wchar_t* error)
{
    ASSERT_NE(error, nullptr);
    EXPECT_NE(std::wstring(error).find(L"no codec for the QZ99 video format"),
              std::wstring::npos)
        << error;
}

// The sample's videos are Windows Media Video 8 (WMV2).
const wchar_t kShownSample[] = L"sample.wmv";

IQVRVideoReader* OpenFile(IQVRVideo* engine, READER_CB_PARAMS* main, READER_CB_PARAMS* scan,
                          const wchar_t* name)
{
    const std::wstring path = orvane::test::MediaPath(name);
    if (!main->OpenFile(path) || !scan->OpenFile(path)) {
        return nullptr;
    }
    IQVRVideoReader* reader = engine->CreateReader();
    if (reader->Open(FALSE, name, TestRead, TestSeek, main, scan, nullptr) != nullptr) {
        engine->ReleaseReader(reader);
        return nullptr;
    }
    return reader;
}

// The camera pattern (ffmpeg's testsrc, 320x240) has a red bar from x 240 to 255 at mid-height;
// a decoder output read in the wrong pixel layout turns it green or magenta.
bool IsRed(COLORREF colour)
{
    return GetRValue(colour) > 160 && GetGValue(colour) < 90 && GetBValue(colour) < 90;
}

TEST(EnginePlayback, BothVideosReachThePlayersWindows)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    EXPECT_EQ(engine->View().GetBoardWindow(0), rig.window[0]);
    EXPECT_EQ(engine->View().GetBoardWindow(1), rig.window[1]);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
        EXPECT_TRUE(rig.engine->CanFullScreen());
        EXPECT_NE(engine->View().RendererFilter(0), nullptr);
        EXPECT_NE(engine->View().RendererFilter(1), nullptr);
        ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}),
                  nullptr);
        Pump(1500);
        const std::vector<COLORREF> camera = Sample(rig.window[0]);
        const std::vector<COLORREF> screen = Sample(rig.window[1]);
        EXPECT_GT(NonBlack(camera), 8) << "the camera video shows";
        EXPECT_GT(NonBlack(screen), 8) << "the screen video shows";
        EXPECT_NE(camera, screen) << "each window shows its own stream";
        const COLORREF bar = ScreenPixel(rig.window[0], 248, 120);
        EXPECT_TRUE(IsRed(bar)) << std::hex << bar << ": the camera's red bar is red";
        if (round == 0) {
            if (const char* hold = std::getenv("ORVANE_DISPLAY_HOLD_MS")) {
                Pump(static_cast<DWORD>(std::atoi(hold)));
            }
        }
        double at = 0;
        EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
        EXPECT_GT(at, 0.5);
        EXPECT_EQ(reader->ShowVideo(FALSE), nullptr);
        EXPECT_FALSE(rig.engine->CanFullScreen()) << "hiding the video removes the renderers";
        rig.engine->ReleaseReader(reader);
    }
}

// Opening an hour-long presentation as the player does (the clock on, the header's attributes,
// the range from the start, the video shown) reads the header, the index, the start's pictures
// and the last pictures' key-frame groups through the player's callbacks: a few megabytes,
// whatever the length, not a pass over the whole file before the first picture.
TEST(EnginePlayback, OpeningALongPresentationReadsItsStartAndEndOnly)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    const std::wstring path = orvane::test::MediaPath(L"hour-300-markers.wmv");
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    ASSERT_TRUE(main.OpenFile(path));
    ASSERT_TRUE(scan.OpenFile(path));
    LARGE_INTEGER size{};
    ASSERT_TRUE(GetFileSizeEx(main.file, &size));
    IQVRVideoReader* reader = rig.engine->CreateReader();
    WM_METADATA attributes{};
    ASSERT_EQ(reader->Open(FALSE, L"hour-300-markers.wmv", TestRead, TestSeek, &main, &scan,
                           &attributes),
              nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    for (int i = 0; i < 300 && NonBlack(Sample(rig.window[0])) <= 8; ++i) {
        Pump(100);
    }
    EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the first picture shows";
    // The reader reads on while the picture stands, until its buffers are full.
    Pump(1000);
    LONGLONG read = 0;
    for (READER_CB_PARAMS* context : {&main, &scan}) {
        std::lock_guard<std::mutex> hold(context->lock);
        read += context->bytesRead;
    }
    // Each of the two readers' first megabyte, the index and the end's key-frame groups.
    EXPECT_LT(read, 4LL << 20) << "of " << size.QuadPart << " bytes";
    {
        std::lock_guard<std::mutex> hold(rig.callback.lock);
        EXPECT_TRUE(rig.callback.errors.empty());
    }
    rig.engine->ReleaseReader(reader);
}

TEST(EnginePlayback, ReleasingAShownReaderTakesItsRenderersAlong)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(300);
    EXPECT_EQ(engine->View().AttachedReader(), static_cast<IVideoReader*>(reader));
    rig.engine->ReleaseReader(reader);
    EXPECT_EQ(engine->View().AttachedReader(), nullptr);
    EXPECT_EQ(engine->View().RendererFilter(0), nullptr);
    EXPECT_EQ(engine->View().RendererFilter(1), nullptr);
}

// Pumps messages until done() holds, for ten seconds unless told otherwise; false when it
// never did.
template <typename Done>
bool PumpUntil(Done done, DWORD milliseconds = 10000)
{
    for (DWORD waited = 0; waited < milliseconds; waited += 50) {
        if (done()) {
            return true;
        }
        Pump(50);
    }
    return done();
}

// A closed presentation gives back what its play made, open after open: no Direct3D device
// (none is made at all: the presenter draws with GDI from surfaces of plain memory, and a device
// kept the system's OpenGL and its compiler, tens of megabytes, for the process's life), no
// thread of the engine's (its service thread ends with the last graph) or of Media Foundation
// (started for the sound decoder and shut down with it), and none of the engine's filter objects.
TEST(EnginePlayback, AClosedPresentationLeavesNoDeviceThreadOrObjectOfTheEngine)
{
    // The workers of the system's thread pools, Media Foundation's among them.
    constexpr wchar_t kPoolWorker[] = L"wine_threadpool_worker";
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    const HMODULE engineCode = GetModuleHandleW(nullptr);
    ASSERT_EQ(EngineWaitThread::The().ThreadId(), 0u) << "the tests before left a graph open";
    const LONG objects = CBaseObject::ObjectsActive();
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);  // made before the count: the test framework's thread that watches
        const int engineThreads = ThreadsStartedIn(engineCode);
        const int poolWorkers = ThreadsNamed(kPoolWorker);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
        rig.callback.Clear();
        ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}),
                  nullptr);
        EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 1.0; }))
            << "the presentation plays";
        EXPECT_GT(NonBlack(Sample(rig.window[0])), 0) << "the camera's pictures are drawn";
        EXPECT_EQ(Direct3DThreads(), 0) << "Direct3D devices while playing";
        CHandle service(OpenThread(SYNCHRONIZE, FALSE, EngineWaitThread::The().ThreadId()));
        ASSERT_TRUE(service);
        double at = 0;
        reader->Stop(FALSE, &at);
        rig.engine->ReleaseReader(reader);
        EXPECT_EQ(WaitForSingleObject(service, 10000), WAIT_OBJECT_0)
            << "the engine's service thread ended with the graph";
        EXPECT_EQ(ThreadsStartedIn(engineCode), engineThreads) << "threads of the engine";
        EXPECT_TRUE(PumpUntil([&] { return ThreadsNamed(kPoolWorker) == poolWorkers; }))
            << "Media Foundation's workers, started for the sound decoder, went with it";
        EXPECT_EQ(Direct3DThreads(), 0) << "Direct3D devices after the close";
        EXPECT_EQ(CBaseObject::ObjectsActive(), objects) << "the engine's filter objects";
    }
}

// Full screen and back while playing: the renderer moves to the full-screen window (under Wine
// by a fresh connection), the picture is there, and playing goes on from where it was.
TEST(EnginePlayback, FullScreenWhilePlayingKeepsPlaying)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(1500);
    const double before = LastPosition(rig.callback);
    EXPECT_GT(before, 0.5);

    ASSERT_EQ(rig.engine->SetFullScreen(TRUE), nullptr);
    EXPECT_TRUE(rig.engine->IsFullScreen());
    // The new connection takes longer on a loaded machine: look until the picture is there.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    const DWORD fullScreenAt = GetTickCount();
    int shown = 0;
    for (int look = 0; look < 10 && shown <= 4; ++look) {
        Pump(500);
        HDC screen = GetDC(nullptr);
        shown = 0;
        for (int i = 1; i < 8; ++i) {
            const COLORREF colour = GetPixel(screen, width * i / 8, height / 3);
            shown += colour != RGB(0, 0, 0) && colour != CLR_INVALID ? 1 : 0;
        }
        ReleaseDC(nullptr, screen);
    }
    EXPECT_GT(shown, 4) << "the full-screen window shows the video";
    // At least a second and a half of playing in full screen before the position is read.
    const DWORD inFullScreen = GetTickCount() - fullScreenAt;
    if (inFullScreen < 1500) {
        Pump(1500 - inFullScreen);
    }
    const double during = LastPosition(rig.callback);
    EXPECT_GT(during, before + 0.5) << "playing went on, not from the start";

    ASSERT_EQ(rig.engine->SetFullScreen(FALSE), nullptr);
    EXPECT_FALSE(rig.engine->IsFullScreen());
    Pump(1000);
    EXPECT_GT(LastPosition(rig.callback), during + 0.3);
    EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video is back in its window";
    double at = 0;
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

TEST(EnginePlayback, VideoWithoutDecoderNamesTheCodecAndLeavesNothingBehind)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    // The sample with a FourCC that no decoder takes.
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, L"unknown-codec.wmv");
    ASSERT_NE(reader, nullptr);
    ExpectNoCodecText(reader->ShowVideo(TRUE));
    EXPECT_EQ(engine->View().RendererFilter(0), nullptr);
    EXPECT_EQ(engine->View().RendererFilter(1), nullptr);
    EXPECT_FALSE(rig.engine->CanFullScreen());
    ExpectNoCodecText(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}));
    rig.engine->ReleaseReader(reader);
    EXPECT_EQ(engine->View().AttachedReader(), nullptr);

    // The next presentation, in another codec, plays as if nothing had happened.
    reader = OpenFile(rig.engine, &main, &scan, L"sample-video1.wmv");
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->ShowVideo(TRUE), nullptr);
    EXPECT_NE(engine->View().RendererFilter(0), nullptr);
    rig.engine->ReleaseReader(reader);
}

// A video alone (the engine's screen) whose picture size is damaged in its header is refused by
// the decoder as a codec it lacks would be: the text says the format is damaged, not that a
// codec is missing; a codec that is missing is still named.
TEST(EnginePlayback, ADamagedPictureSizeIsToldApartFromAMissingCodec)
{
    const struct {
        const wchar_t* file;
        const wchar_t* told;
    } cases[] = {
        {L"damaged-picture-size-alone.wmv", L"the format of its screen video is damaged"},
        {L"unknown-codec.wmv", L"no codec for the QZ99 video format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, c.file);
        ASSERT_NE(reader, nullptr);
        const wchar_t* error = reader->ShowVideo(TRUE);
        ASSERT_NE(error, nullptr);
        const std::wstring text = error;
        EXPECT_NE(text.find(c.told), std::wstring::npos) << text;
        EXPECT_EQ(text.find(L"0x"), std::wstring::npos) << text;
        rig.engine->ReleaseReader(reader);
    }
}

// A video that cannot show, left out at the open: the screen renumbered in the header so that
// no packet carries its number, the camera with a picture size no picture has (2^31 - 1
// square, or none), the screen's WMV2 pictures labelled WMV3, or one field of a video's
// properties that the Windows Media reader cannot read (a length past its object, a format
// size of 0, a bitmap header of 2^31 bytes, the number 0 or the camera's). It has no format and
// no texts, instead of a black pane or a refused presentation; the other video and the sound
// play, twice, and the player is told once, in words, why.
TEST(EnginePlayback, AVideoThatCannotShowIsLeftOutAndToldOnce)
{
    constexpr LONGLONG kSecond = 10000000;
    const struct {
        const wchar_t* file;
        int left;  // the slot left out
        const wchar_t* why;
    } cases[] = {
        {L"damaged-screen-renumbered.wmv", 1, L"the file holds none of its pictures"},
        {L"damaged-picture-size-max.wmv", 0, L"its format is damaged"},
        {L"damaged-picture-size-zero.wmv", 0, L"its format is damaged"},
        {L"damaged-screen-labelled-wmv3.wmv", 1, L"no decoder takes them"},
        {L"damaged-camera-type-length.wmv", 0, L"its format is damaged"},
        {L"damaged-screen-format-size-0.wmv", 1, L"its format is damaged"},
        {L"damaged-screen-bitmap-size.wmv", 1, L"its format is damaged"},
        {L"damaged-screen-number-0.wmv", 1, L"its format is damaged"},
        {L"damaged-screen-number-twice.wmv", 1, L"its format is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        const int kept = 1 - c.left;
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, c.file);
        ASSERT_NE(reader, nullptr);
        EXPECT_STREQ(reader->GetVideoFormat(c.left)->GetText(), L"");
        EXPECT_STRNE(reader->GetVideoFormat(kept)->GetText(), L"");
        BYTE info[QVR_READER_INFO_BYTES] = {};
        reader->GetInfo(info);
        const wchar_t* texts = reinterpret_cast<const wchar_t*>(info);
        EXPECT_EQ(texts[(3 + c.left * 3) * 256], L'\0') << "no code for the video left out";
        EXPECT_NE(texts[(3 + kept * 3) * 256], L'\0') << "the other video's code";
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(reader->SetReadRange(36 * kSecond, 0), nullptr);
            const wchar_t* error =
                reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
            ASSERT_EQ(error, nullptr) << error;
            PumpUntil([&] { return NonBlack(Sample(rig.window[kept])) > 8; });
            EXPECT_GT(NonBlack(Sample(rig.window[kept])), 8) << "the other video shows";
            ASSERT_TRUE(rig.callback.WaitPlayEnd(15000)) << rig.callback.All();
            rig.callback.Clear();
        }
        Pump(300);
        {
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            ASSERT_EQ(rig.callback.boxes.size(), 1u);
            const std::wstring& told = rig.callback.boxes[0];
            const std::wstring video =
                c.left == 0 ? L"The camera video of \"" : L"The screen video of \"";
            EXPECT_EQ(told.rfind(video + c.file + L"\"", 0), 0u) << told;
            EXPECT_NE(told.find(c.why), std::wstring::npos) << told;
            EXPECT_NE(told.find(L"plays without it"), std::wstring::npos) << told;
        }
        rig.engine->ReleaseReader(reader);
    }
}

// A sound track that cannot be played: no packet carries its number, or its error-correction
// length runs past its object. It has no format and no texts (no rate for a sound that is not
// there); both videos play to the end, twice, and the player is told once, in words, why.
TEST(EnginePlayback, ASoundTrackThatCannotPlayIsLeftOutAndToldOnce)
{
    constexpr LONGLONG kSecond = 10000000;
    const struct {
        const wchar_t* file;
        const wchar_t* why;
    } cases[] = {
        {L"damaged-sound-renumbered.wmv", L"the file holds none of its sound"},
        {L"damaged-sound-error-length.wmv", L"its format is damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, c.file);
        ASSERT_NE(reader, nullptr);
        EXPECT_STREQ(reader->GetAudioFormat()->GetText(), L"");
        BYTE info[QVR_READER_INFO_BYTES] = {};
        reader->GetInfo(info);
        const wchar_t* texts = reinterpret_cast<const wchar_t*>(info);
        EXPECT_EQ(texts[0], L'\0') << "no codec for the sound";
        EXPECT_EQ(texts[256], L'\0') << "no rate for the sound";
        double soundLength = -1;
        memcpy(&soundLength, info + QVR_READER_INFO_AUDIO_DURATION, sizeof soundLength);
        EXPECT_EQ(soundLength, 0.0);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(reader->SetReadRange(36 * kSecond, 0), nullptr);
            const wchar_t* error =
                reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
            ASSERT_EQ(error, nullptr) << error;
            PumpUntil([&] {
                return NonBlack(Sample(rig.window[0])) > 8 && NonBlack(Sample(rig.window[1])) > 8;
            });
            EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
            EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
            ASSERT_TRUE(rig.callback.WaitPlayEnd(15000)) << rig.callback.All();
            rig.callback.Clear();
        }
        Pump(300);
        {
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            ASSERT_EQ(rig.callback.boxes.size(), 1u);
            const std::wstring& told = rig.callback.boxes[0];
            EXPECT_EQ(told.rfind(std::wstring(L"The sound track of \"") + c.file + L"\"", 0), 0u)
                << told;
            EXPECT_NE(told.find(c.why), std::wstring::npos) << told;
            EXPECT_NE(told.find(L"plays without sound"), std::wstring::npos) << told;
        }
        rig.engine->ReleaseReader(reader);
    }
}

// No packet of the lecture can be read (each zeroed or all ones, each payload's stream number
// 9, the packet size halved in the header): the open is refused in one sentence, not a box per
// stream and another when the play ends at once. (A data object's size of 60 no longer hides
// the whole packets after it.)
TEST(EnginePlayback, NothingReadableIsRefusedInOneSentence)
{
    for (const wchar_t* file :
         {L"damaged-data-zero.wmv", L"damaged-data-ff.wmv", L"damaged-data-streams.wmv",
          L"damaged-data-packet-size.wmv"}) {
        SCOPED_TRACE(std::string(file, file + wcslen(file)));
        PlaybackRig rig;
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        const std::wstring path = orvane::test::MediaPath(file);
        ASSERT_TRUE(main.OpenFile(path) && scan.OpenFile(path));
        IQVRVideoReader* reader = rig.engine->CreateReader();
        const wchar_t* error = reader->Open(FALSE, file, TestRead, TestSeek, &main, &scan, nullptr);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(std::wstring(error),
                  std::wstring(L"The presentation \"") + file +
                      L"\" cannot be played because its data is damaged.");
        rig.engine->ReleaseReader(reader);
        Pump(300);
        std::lock_guard<std::mutex> hold(rig.callback.lock);
        EXPECT_TRUE(rig.callback.boxes.empty());
        EXPECT_TRUE(rig.callback.errors.empty());
    }
}

// Frames with damaged bytes here and there: the decoder drops or conceals them and both
// videos play on to the end of the range.
TEST(EnginePlayback, DamagedVideoFramesDoNotStopPlayback)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, L"damaged-video.wmv");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(3000);
    EXPECT_GT(LastPosition(rig.callback), 2.0);
    EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
    EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
    double at = 0;
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    EXPECT_GT(at, 2.0);
    rig.engine->ReleaseReader(reader);
}

size_t PlayEnds(ReaderTestInstance& callback)
{
    std::lock_guard<std::mutex> hold(callback.lock);
    return callback.playEnds.size();
}

// While a presentation of two videos and sound plays, the threads of the engine's own code
// are its one service thread, a delivery thread per stream (each renderer waits for its own
// samples' times) and the sound renderer's pump; the graph's events are waited for on the service thread, and the graph
// manager makes no message thread of its own. The end of the play is still told, and the
// service thread ends with the graph.
TEST(EnginePlayback, PlayingAddsADeliveryThreadPerStreamAndNoneForTheGraph)
{
    constexpr LONGLONG kSecond = 10000000;
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    const HMODULE engineCode = GetModuleHandleW(nullptr);
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        const int engineBefore = ThreadsStartedIn(engineCode);
        const HMODULE quartz = GetModuleHandleW(L"quartz.dll");
        const int managerBefore = quartz != nullptr ? ThreadsStartedIn(quartz) : 0;
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(18 * kSecond, 0), nullptr);
        rig.callback.Clear();
        ASSERT_EQ(reader->Play(1.0, TRUE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 18.5; }))
            << "the position runs";
        const int enginePlaying = ThreadsStartedIn(engineCode);
        const int managerPlaying = ThreadsStartedIn(GetModuleHandleW(L"quartz.dll"));
        CHandle service(OpenThread(SYNCHRONIZE, FALSE, EngineWaitThread::The().ThreadId()));
        if (open == 1) {  // the first made what the process keeps
            EXPECT_EQ(enginePlaying - engineBefore, 5)
                << "a delivery thread for each of the three streams, the sound renderer's "
                   "pump and the service thread that waits for every graph's events, nothing "
                   "per graph";
        }
        // The system clock's thread the renderers' waits need, and no message thread.
        EXPECT_LE(managerPlaying - managerBefore, 1) << "the graph manager's threads";
        EXPECT_TRUE(PumpUntil([&] { return PlayEnds(rig.callback) > 0; }))
            << "the end of the play is told";
        rig.engine->ReleaseReader(reader);
        ASSERT_TRUE(service);
        EXPECT_EQ(WaitForSingleObject(service, 10000), WAIT_OBJECT_0)
            << "the service thread ends with the graph";
    }
}

// One byte of the sound's format in the header: a channel count no decoder takes, or the size
// of its extra data far past the stream's object. Both videos play to the end without sound,
// and the player is told once, in words, however often it plays.
TEST(EnginePlayback, ADamagedSoundFormatPlaysBothVideosAndSaysSoOnce)
{
    constexpr LONGLONG kSecond = 10000000;
    for (const wchar_t* file :
         {L"damaged-sound-channels-0.wmv", L"damaged-sound-channels-255.wmv",
          L"damaged-sound-channels-129.wmv", L"damaged-sound-extra-size.wmv"}) {
        SCOPED_TRACE(std::string(file, file + wcslen(file)));
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, file);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(16 * kSecond, 0), nullptr);
        const wchar_t* error =
            reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
        ASSERT_EQ(error, nullptr) << error;
        PumpUntil([&] {
            return NonBlack(Sample(rig.window[0])) > 8 && NonBlack(Sample(rig.window[1])) > 8;
        });
        EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
        EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
        ASSERT_TRUE(rig.callback.WaitPlayEnd(15000)) << rig.callback.All();
        // Again in the same open, the pitch kept at double speed.
        ASSERT_EQ(reader->SetReadRange(18 * kSecond, 0), nullptr);
        error = reader->Play(2.0, TRUE, QVRSoundOutput{.volume = -10000, .mute = TRUE});
        ASSERT_EQ(error, nullptr) << error;
        PumpUntil([&] { return PlayEnds(rig.callback) >= 2; }, 15000);
        Pump(300);
        {
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            ASSERT_EQ(rig.callback.playEnds.size(), 2u);
            EXPECT_NEAR(rig.callback.playEnds[0], 20.0, 0.2);
            EXPECT_NEAR(rig.callback.playEnds[1], 20.0, 0.2);
            EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
            ASSERT_EQ(rig.callback.boxes.size(), 1u);
            const std::wstring& told = rig.callback.boxes[0];
            EXPECT_EQ(told.rfind(std::wstring(L"The sound track of \"") + file + L"\"", 0), 0u)
                << told;
            EXPECT_NE(told.find(L"plays without sound"), std::wstring::npos) << told;
            EXPECT_EQ(told.find(L"0x"), std::wstring::npos) << told;
        }
        rig.engine->ReleaseReader(reader);
    }
}

// The player's sound device fails: the graph will not take its renderer, the renderer refuses
// the sound, or it fails once it is to play. Both videos play without sound, the position
// runs with them at normal speed and at a kept pitch's 1.5 after a seek, and the player is
// told once, in one plain sentence; the next open tries the device again and says so again.
TEST(EnginePlayback, ASoundDeviceThatFailsLeavesThePicturesPlaying)
{
    constexpr LONGLONG kSecond = 10000000;
    const struct {
        const char* name;
        SoundDeviceFailure failure;
    } cases[] = {{"join", SoundDeviceFailure::kJoin},
                 {"connect", SoundDeviceFailure::kConnect},
                 {"play", SoundDeviceFailure::kPlay}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        for (int open = 0; open < 2; ++open) {
            SCOPED_TRACE(open);
            READER_CB_PARAMS main;
            READER_CB_PARAMS scan;
            IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
            ASSERT_NE(reader, nullptr);
            ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
            ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
            rig.callback.Clear();
            CComPtr<IBaseFilter> device(new FailingSoundRenderer(c.failure));
            const wchar_t* error = reader->Play(1.0, TRUE, QVRSoundOutput{.device = orvane::test::FilterDevice(device)});
            ASSERT_EQ(error, nullptr) << error;
            EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 1.5; }))
                << "the position runs";
            EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
            EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
            const std::vector<COLORREF> before = Sample(rig.window[0]);
            double at = 0;
            error = reader->Stop(FALSE, &at);
            ASSERT_EQ(error, nullptr) << error;
            EXPECT_GE(at, 1.5);
            // A seek, played on at 1.5 with the pitch kept: to the end, without sound (the
            // next open only shows the device tried again).
            rig.callback.Clear();
            if (open == 1) {
                Pump(300);
                std::lock_guard<std::mutex> hold(rig.callback.lock);
                ASSERT_EQ(rig.callback.boxes.size(), 2u) << "told again at the next open";
                rig.engine->ReleaseReader(reader);
                continue;
            }
            ASSERT_EQ(reader->SetReadRange(14 * kSecond, 0), nullptr);
            error = reader->Play(1.5, TRUE, QVRSoundOutput{.device = orvane::test::FilterDevice(device)});
            ASSERT_EQ(error, nullptr) << error;
            // The position runs at the speed: it follows the graph's clock, which a busy
            // machine does not slow.
            EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 15.0; }));
            const double from = LastPosition(rig.callback);
            const DWORD fromTick = GetTickCount();
            EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 18.0; }));
            const double rate = (LastPosition(rig.callback) - from) * 1000.0 /
                                static_cast<double>(GetTickCount() - fromTick);
            EXPECT_GT(rate, 1.25) << "the speed applies without the sound";
            EXPECT_NE(Sample(rig.window[0]), before) << "the camera's picture moved on";
            ASSERT_TRUE(rig.callback.WaitPlayEnd(15000)) << rig.callback.All();
            Pump(300);
            {
                std::lock_guard<std::mutex> hold(rig.callback.lock);
                EXPECT_NEAR(rig.callback.playEnds.back(), 20.0, 0.2);
                EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
                ASSERT_EQ(rig.callback.boxes.size(), 1u);
                EXPECT_EQ(rig.callback.boxes.back(), kNoSoundDeviceTold);
            }
            EXPECT_EQ(static_cast<IVideoReader*>(reader)->AudioRenderer(), nullptr);
            rig.engine->ReleaseReader(reader);
        }
    }
}

// The position's pace while playing: seconds of the presentation a second of the wall, read
// from `from` to `to` seconds of the presentation.
double PositionPace(ReaderTestInstance& callback, double from, double to)
{
    if (!PumpUntil([&] { return LastPosition(callback) >= from; })) {
        return -1;
    }
    const double start = LastPosition(callback);
    const DWORD startTick = GetTickCount();
    if (!PumpUntil([&] { return LastPosition(callback) >= to; })) {
        return -1;
    }
    return (LastPosition(callback) - start) * 1000.0 /
           static_cast<double>(GetTickCount() - startTick);
}

// A sound device whose play runs away from real time: 3.5 times as fast (ALSA's null device,
// where no sound server runs) or 0.6 of it. The graph's clock is the sound renderer's, which
// follows the device only within its band: the pictures and the position keep within 0.9 to 1.1
// of the wall's pace over the play from 2 s to its end (the band's lag included), at the wall's
// once the device is let go, and the player is told once, in one sentence. The next play of the
// open keeps real time from its start and says nothing more; a device that then fails leaves
// the pictures at the wall's pace, with the lost device's sentence.
TEST(EnginePlayback, ASoundDeviceOffRealTimeLeavesThePicturesOnRealTime)
{
    constexpr LONGLONG kSecond = 10000000;
    for (const double devicePace : {3.5, 0.6}) {
        SCOPED_TRACE(devicePace);
        SoundDeviceDouble device;
        ASSERT_TRUE(device.Installed());
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(2 * kSecond, 0), nullptr);
        SoundDeviceDouble::SetPace(devicePace);
        rig.callback.Clear();
        ASSERT_EQ(reader->Play(1.0, TRUE, QVRSoundOutput{}), nullptr);
        {
            CComPtr<IBaseFilter> renderer;
            renderer.Attach(static_cast<IVideoReader*>(reader)->AudioRenderer());
            ASSERT_NE(renderer, nullptr) << "the sound plays";
            CComPtr<IReferenceClock> own;
            ASSERT_HRESULT_SUCCEEDED(
                renderer->QueryInterface(IID_IReferenceClock, reinterpret_cast<void**>(&own)));
            CComPtr<IMediaFilter> graph;
            ASSERT_HRESULT_SUCCEEDED(static_cast<IVideoReader*>(reader)->Graph()->QueryInterface(
                IID_IMediaFilter, reinterpret_cast<void**>(&graph)));
            CComPtr<IReferenceClock> clock;
            ASSERT_HRESULT_SUCCEEDED(graph->GetSyncSource(&clock));
            EXPECT_EQ(clock.p, own.p) << "the graph runs on the sound renderer's clock";
        }
        const DWORD playStart = GetTickCount();
        ASSERT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 2.1; }));
        const double from = LastPosition(rig.callback);
        const DWORD fromTick = GetTickCount();
        const double steady = PositionPace(rig.callback, 8.0, 12.0);
        EXPECT_GT(steady, 0.9) << "the pictures ran behind the wall";
        EXPECT_LT(steady, 1.1) << "the pictures ran ahead of the wall";
        EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
        ASSERT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 19.5; }, 20000));
        const double whole = (LastPosition(rig.callback) - from) * 1000.0 /
                             static_cast<double>(GetTickCount() - fromTick);
        EXPECT_GT(whole, 0.9) << "over the play";
        EXPECT_LT(whole, 1.1) << "over the play";
        EXPECT_TRUE(rig.callback.WaitPlayEnd(20000)) << rig.callback.All();
        EXPECT_LT(GetTickCount() - playStart, 22000u);
        // The next play of the open: on real time from its start.
        double at = 0;
        ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        ASSERT_EQ(reader->SetReadRange(10 * kSecond, 0), nullptr);
        rig.callback.Clear();
        ASSERT_EQ(reader->Play(1.0, TRUE, QVRSoundOutput{}), nullptr);
        const double again = PositionPace(rig.callback, 10.2, 13.0);
        EXPECT_GT(again, 0.9) << "the next play";
        EXPECT_LT(again, 1.1) << "the next play";
        SoundDeviceDouble::SetFailing(true);
        const double failed = PositionPace(rig.callback, 13.5, 15.5);
        SoundDeviceDouble::SetFailing(false);
        EXPECT_GT(failed, 0.85) << "after the failure the clock keeps the wall's pace";
        EXPECT_LT(failed, 1.2);
        EXPECT_TRUE(rig.callback.WaitPlayEnd(20000)) << rig.callback.All();
        Pump(300);
        ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        std::vector<std::wstring> boxes;
        std::vector<std::wstring> said;
        {
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
            boxes = rig.callback.boxes;
            said = rig.callback.said;
        }
        SoundDeviceDouble::SetPace(1.0);
        rig.engine->ReleaseReader(reader);
        // Once each, said in no box: the device off real time, then lost.
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0], kOffRealTimeTold);
        EXPECT_EQ(boxes[1], kSoundDeviceLostTold);
        EXPECT_EQ(said, boxes);
    }
}

// The sound device goes while the presentation plays (its renderer tells the graph so): the
// play goes on from where it stood without sound, both videos moving and the position running
// past later seconds, a seek plays on without it, and the player is told once; the next open
// tries the device again (and, losing it again, is told again).
TEST(EnginePlayback, ASoundDeviceLostWhilePlayingLeavesThePicturesPlaying)
{
    constexpr LONGLONG kSecond = 10000000;
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        READER_CB_PARAMS main;
        READER_CB_PARAMS scan;
        IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
        ASSERT_NE(reader, nullptr);
        auto* played = static_cast<IVideoReader*>(reader);
        ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
        ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
        rig.callback.Clear();
        CComPtr<IBaseFilter> device(new FailingSoundRenderer(SoundDeviceFailure::kLost));
        const wchar_t* error = reader->Play(1.0, FALSE, QVRSoundOutput{.device = orvane::test::FilterDevice(device)});
        ASSERT_EQ(error, nullptr) << error;
        {
            CComPtr<IBaseFilter> playing;
            playing.Attach(played->AudioRenderer());
            EXPECT_TRUE(playing == device) << "the device plays at first";
        }
        EXPECT_TRUE(PumpUntil([&] {
            CComPtr<IBaseFilter> playing;
            playing.Attach(played->AudioRenderer());
            return playing == nullptr;
        })) << "the sound chain is taken out once the device has gone";
        const double lostAt = LastPosition(rig.callback);
        const std::vector<COLORREF> before = Sample(rig.window[0]);
        EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= lostAt + 2.0; }))
            << "lost at " << lostAt << ", the position stands at " << LastPosition(rig.callback);
        EXPECT_NE(Sample(rig.window[0]), before) << "the camera's picture moved on";
        EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
        // A seek plays on without the device.
        double at = 0;
        ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        ASSERT_EQ(reader->SetReadRange(12 * kSecond, 0), nullptr);
        error = reader->Play(1.0, FALSE, QVRSoundOutput{.device = orvane::test::FilterDevice(device)});
        ASSERT_EQ(error, nullptr) << error;
        {
            CComPtr<IBaseFilter> playing;
            playing.Attach(played->AudioRenderer());
            EXPECT_TRUE(playing == nullptr) << "no sound for the rest of this open";
        }
        EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 13.5; }))
            << "the position stands at " << LastPosition(rig.callback);
        Pump(300);
        {
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
            // Checked without leaving early: a reader left playing would spoil the next test.
            EXPECT_EQ(rig.callback.boxes.size(), static_cast<size_t>(open + 1)) << "once an open";
            for (const std::wstring& told : rig.callback.boxes) {
                EXPECT_EQ(told, kSoundDeviceLostTold) << "where it was lost";
            }
        }
        rig.engine->ReleaseReader(reader);
    }
}

// The same for a presentation read over the network: the receiver plays both videos without
// sound, tells the player once per stream (a device lost while playing too), and tries the
// device again for the next stream.
TEST(EnginePlayback, ANetworkStreamPlaysItsPicturesWhenTheSoundDeviceFails)
{
    const std::wstring path = orvane::test::MediaPath(kShownSample);
    for (const SoundDeviceFailure failure :
         {SoundDeviceFailure::kJoin, SoundDeviceFailure::kConnect, SoundDeviceFailure::kPlay,
          SoundDeviceFailure::kLost}) {
        SCOPED_TRACE(static_cast<int>(failure));
        PlaybackRig rig;
        rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
        ReaderOpenWaiter waiter;
        CComPtr<IWMReader> runtime;
        std::wstring error;
        ASSERT_EQ(WmReaderFactory::CreateReader(&runtime, &error), S_OK) << error;
        ASSERT_EQ(runtime->Open(path.c_str(), &waiter, nullptr), S_OK);
        ASSERT_EQ(WaitForSingleObject(waiter.opened, 20000), WAIT_OBJECT_0);
        CComPtr<IWMSyncReader> samples;
        ASSERT_EQ(WmReaderFactory::CreateSyncReader(&samples, &error), S_OK) << error;
        ASSERT_EQ(samples->Open(path.c_str()), S_OK);
        for (WORD n = 1; n <= 3; ++n) {
            ASSERT_EQ(samples->SetReadStreamSamples(n, TRUE), S_OK);
        }
        IQVRNetReceiver* receiver = rig.engine->CreateNetReceiver();
        ASSERT_NE(receiver, nullptr);
        CComPtr<IBaseFilter> device(new FailingSoundRenderer(failure));
        // Two streams, each started twice (a seek starts the reading again).
        for (int stream = 0; stream < 2; ++stream) {
            ASSERT_EQ(receiver->BuildGraph(runtime, 1, 2, 3), nullptr);
            for (const LONGLONG from : {0LL, 100000000LL}) {
                if (stream == 1 && from != 0) {
                    break;  // the next stream: only the device tried again
                }
                {
                    std::lock_guard<std::mutex> hold(rig.callback.lock);
                    rig.callback.positions.clear();
                }
                EXPECT_EQ(samples->SetRange(static_cast<QWORD>(from), 0), S_OK);
                receiver->Start(from, QVRSoundOutput{.device = orvane::test::FilterDevice(device)});
                std::thread reading([&] {
                    for (;;) {
                        INSSBuffer* buffer = nullptr;
                        QWORD time = 0;
                        QWORD span = 0;
                        DWORD flags = 0;
                        DWORD output = 0;
                        WORD number = 0;
                        if (samples->GetNextSample(0, &buffer, &time, &span, &flags, &output,
                                                   &number) != S_OK) {
                            receiver->EndOfStream(nullptr);
                            return;
                        }
                        const HRESULT hr =
                            receiver->PushSample(number, static_cast<LONGLONG>(time),
                                                 static_cast<LONGLONG>(span), flags, buffer);
                        buffer->Release();
                        if (hr == S_FALSE &&
                            !static_cast<CQVRNetReceiver*>(receiver)->IsRunning()) {
                            return;
                        }
                    }
                });
                EXPECT_TRUE(PumpUntil([&] { return LastPosition(rig.callback) >= 1.5; }))
                    << "the position runs";
                if (failure == SoundDeviceFailure::kLost && from == 0) {
                    // Lost while playing: told, and the pictures go on.
                    EXPECT_TRUE(PumpUntil([&] {
                        std::lock_guard<std::mutex> hold(rig.callback.lock);
                        return rig.callback.boxes.size() > static_cast<size_t>(stream);
                    })) << "told of the lost device";
                    const double lostAt = LastPosition(rig.callback);
                    EXPECT_TRUE(
                        PumpUntil([&] { return LastPosition(rig.callback) >= lostAt + 1.5; }))
                        << "the position runs on from " << lostAt;
                }
                EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the camera video shows";
                EXPECT_GT(NonBlack(Sample(rig.window[1])), 8) << "the screen video shows";
                receiver->Stop();
                reading.join();
            }
            Pump(300);
            std::lock_guard<std::mutex> hold(rig.callback.lock);
            EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
            ASSERT_EQ(rig.callback.boxes.size(), static_cast<size_t>(stream + 1));
            EXPECT_EQ(rig.callback.boxes.back(), failure == SoundDeviceFailure::kLost
                                                     ? kSoundDeviceLostTold
                                                     : kNoSoundDeviceTold);
        }
        rig.engine->ReleaseNetReceiver(receiver);
        EXPECT_TRUE(waiter.CloseAndWait(runtime));
    }
}

// The engine shows the camera stream (stream 2, 320x240) in the first window, one to one.

// After a seek the window shows the pictures of the new position: the one it shows matches
// ffmpeg's picture of the position the engine reports.
TEST(EnginePlayback, SeekShowsThePicturesOfTheNewPosition)
{
    const CameraFrames frames;
    ASSERT_EQ(frames.Count(), 45);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(700);
    double at = 0;
    ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
    ASSERT_EQ(reader->SetReadRange(10LL * 10000000, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(600);
    ASSERT_EQ(reader->Pause(), nullptr);
    Pump(400);
    const double position = LastPosition(rig.callback);
    EXPECT_GE(position, 10.0);
    EXPECT_LT(position, 11.5);
    double difference = 0;
    const int shown = frames.BestMatch(rig.window[0], &difference);
    EXPECT_LT(difference, CameraFrames::kSamePicture)
        << "the window shows one of ffmpeg's pictures";
    const int expected = static_cast<int>((position - CameraFrames::kFirst) * 15 + 0.5);
    EXPECT_GE(shown, 15) << "a picture of the new position, not of before the seek";
    EXPECT_NEAR(shown, expected, 4) << "the picture of the reported position";
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

// A file cut at 11.3 s (its header still says 20 s): a seek past the cut shows the last
// picture the file holds, paused and stopped, instead of leaving the one before on screen.
TEST(EnginePlayback, SeekPastTheCutOfACutFileShowsItsLastPicture)
{
    const CameraFrames frames;
    ASSERT_EQ(frames.Count(), 45);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, L"damaged-cut-11s.wmv");
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(700);
    ASSERT_EQ(reader->Pause(), nullptr);
    Pump(200);
    // The last pictures of the cut file: both videos have one at 11.246 s (the screen's last),
    // the camera one more at 11.313 s (so the final position). The camera window shows its own
    // last picture, as playing to the cut does.
    const int last = CameraFrames::IndexAt(11.313);
    auto shownPicture = [&]() {
        double difference = 0;
        const int shown = frames.SettledMatch(rig.window[0], [] { Pump(300); }, &difference);
        EXPECT_LT(difference, CameraFrames::kSamePicture) << "one of ffmpeg's pictures";
        return shown;
    };
    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "paused");
        if (stopped) {
            double at = 0;
            ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        }
        ASSERT_EQ(reader->SetReadRange(9 * second + second / 2, 0), nullptr);
        EXPECT_EQ(shownPicture(), CameraFrames::IndexAt(9.5));
        for (LONGLONG past : {15 * second, 19 * second + second / 2}) {
            ASSERT_EQ(reader->SetReadRange(past, 0), nullptr);
            EXPECT_EQ(shownPicture(), last) << "past the cut at " << past;
        }
    }
    rig.engine->ReleaseReader(reader);
}

// A new position set while paused (a seek or a frame step) is where playing goes on from, not
// the place of the pause.
TEST(EnginePlayback, PlayingAfterAPausedSeekGoesOnFromTheNewPosition)
{
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(700);
    ASSERT_EQ(reader->Pause(), nullptr);
    Pump(200);
    const double paused = LastPosition(rig.callback);
    EXPECT_LT(paused, 3.0);

    const LONGLONG second = 10000000;
    ASSERT_EQ(reader->SetReadRange(10 * second, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(500);
    ASSERT_EQ(reader->Pause(), nullptr);
    const double resumed = LastPosition(rig.callback);
    EXPECT_GE(resumed, 10.0);
    EXPECT_LT(resumed, 11.5);
    double at = 0;
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

// Paused or stopped, a new position (a seek, or a frame step the frame search finds) shows in
// each video ffmpeg's picture whose time span covers the position (the last one at or before
// it), not the key frame the decoding starts from nor the picture after it, in every codec:
// WMV2 (the decoder stand-in, a key frame every 0.8 s) and MS Video 1 (Wine's own decoder;
// key frames 1.7 s apart in the camera, 5.2 s in the screen stream, so the reading starts at
// the screen's).
struct StillCase {
    const char* name;
    const wchar_t* file;
    const wchar_t* pictures;
    const wchar_t* screenPictures;  // the screen's from 7 s to 9 s, 5 a second, at 320x240
};

const StillCase kStillCases[] = {
    {"Wmv2", L"sample.wmv", L"camera-9s-12s.bgr", L"screen-sample-7s-9s.bgr"},
    {"MsVideo1", L"sample-video1.wmv", L"camera-video1-9s-12s.bgr",
     L"screen-sample-video1-7s-9s.bgr"},
};

class StillPicture : public testing::TestWithParam<StillCase> {};

TEST_P(StillPicture, SeeksAndFrameStepsShowThePictureAtThePosition)
{
    const CameraFrames frames(GetParam().pictures);
    ASSERT_EQ(frames.Count(), 45);
    // The screen's pictures lie 0.2 s apart, its first at 7.046 s.
    const CameraFrames screenFrames(GetParam().screenPictures, 7.046, 5);
    ASSERT_EQ(screenFrames.Count(), 10);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, GetParam().file);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;
    const LONGLONG end = 20 * second;

    // From the start, the first step forward goes past the picture the start shows (the
    // first picture lies 46 ms in).
    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    LONGLONG first = -1;
    ASSERT_EQ(reader->FindFrame(0, end, 0, FALSE, FALSE, &first), nullptr);
    EXPECT_GT(first, second / 10) << "the picture after the 46 ms one";

    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    Pump(700);
    ASSERT_EQ(reader->Pause(), nullptr);
    Pump(200);

    auto expectShown = [&](LONGLONG at, const char* what) {
        double difference = 0;
        const int expected = CameraFrames::IndexAt(static_cast<double>(at) / second);
        const int shown = frames.SettledMatch(rig.window[0], [] { Pump(300); }, &difference,
                                              [&](int picture) { return picture == expected; });
        EXPECT_LT(difference, CameraFrames::kSamePicture)
            << what << " at " << at << ": one of ffmpeg's pictures";
        // The position's own picture, not the key frame the decoding starts from.
        EXPECT_EQ(shown, expected) << what << " at " << at;
    };
    // The screen, shown at half its size, is told apart by the closest of its pictures (the
    // engine's scaling and ffmpeg's differ a little), which are 0.2 s apart: a position
    // between two shows the earlier, whose time span covers it.
    auto expectScreen = [&](LONGLONG at, const char* what) {
        double difference = 0;
        const int expected = screenFrames.Index(static_cast<double>(at) / second);
        const int shown =
            screenFrames.SettledMatch(rig.window[1], [] { Pump(300); }, &difference,
                                      [&](int picture) { return picture == expected; });
        EXPECT_EQ(shown, expected)
            << what << " at " << at << " (screen)";
    };
    // Seeks between key frames, just after one and onto one (the bookmarks 11.0 and 7.5 of
    // the sample lie between the screen's key frames).
    for (LONGLONG at : {10 * second, 11 * second, 9 * second + second * 2 / 3,
                        11 * second + second / 5, 11 * second + second / 2}) {
        ASSERT_EQ(reader->SetReadRange(at, 0), nullptr);
        expectShown(at, "seek");
        if (at == 11 * second) {
            // The bookmark "Results": both videos at 11.0 s (with ORVANE_SHOT_DIR set).
            RECT both{};
            RECT a{};
            RECT b{};
            GetWindowRect(rig.window[0], &a);
            GetWindowRect(rig.window[1], &b);
            UnionRect(&both, &a, &b);
            const std::string name = GetParam().name;
            shelltest::Shot(std::wstring(L"engine-paused-seek-11s-" +
                                         std::wstring(name.begin(), name.end()) + L".bmp")
                                .c_str(),
                            both);
        }
    }
    // The bookmark "Method" (7.5 s) and positions between the screen's pictures.
    for (LONGLONG at : {7 * second + second / 2, 8 * second, 8 * second + second * 7 / 10}) {
        ASSERT_EQ(reader->SetReadRange(at, 0), nullptr);
        expectScreen(at, "seek");
    }
    // Frame steps forward across a key frame, then back across it again.
    LONGLONG at = 10 * second + second / 5;
    ASSERT_EQ(reader->SetReadRange(at, 0), nullptr);
    for (int step = 0; step < 4; ++step) {
        LONGLONG next = -1;
        ASSERT_EQ(reader->FindFrame(0, end, at, FALSE, FALSE, &next), nullptr);
        ASSERT_GT(next, at);
        ASSERT_EQ(reader->SetReadRange(next, 0), nullptr);
        expectShown(next, "step forward");
        at = next;
    }
    for (int step = 0; step < 6; ++step) {
        LONGLONG previous = -1;
        ASSERT_EQ(reader->FindFrame(0, end, at, FALSE, TRUE, &previous), nullptr);
        ASSERT_LT(previous, at);
        ASSERT_EQ(reader->SetReadRange(previous, 0), nullptr);
        expectShown(previous, "step back");
        at = previous;
    }
    // Playing goes on from the last step.
    ASSERT_EQ(reader->Resume(), nullptr);
    Pump(300);
    EXPECT_GE(LastPosition(rig.callback), static_cast<double>(at) / second);

    // Stopped, a seek shows the position's picture too.
    double stopped = 0;
    ASSERT_EQ(reader->Stop(FALSE, &stopped), nullptr);
    for (LONGLONG seek : {11 * second, 9 * second + second / 2}) {
        ASSERT_EQ(reader->SetReadRange(seek, 0), nullptr);
        expectShown(seek, "seek while stopped");
    }
    for (LONGLONG seek : {7 * second + second / 2, 8 * second + second * 3 / 10}) {
        ASSERT_EQ(reader->SetReadRange(seek, 0), nullptr);
        expectScreen(seek, "seek while stopped");
    }
    rig.engine->ReleaseReader(reader);
}

INSTANTIATE_TEST_SUITE_P(Codecs, StillPicture, testing::ValuesIn(kStillCases),
                         [](const testing::TestParamInfo<StillCase>& info) {
                             return std::string(info.param.name);
                         });

// True when the picture shown is the one whose span covers the position.
constexpr auto Covers = &LecturePictures::Covers;

// Paused while playing, each video shows the picture of the position the engine reports (the
// one whose time span covers it), not the next one, which the renderer already holds for its
// time. The pauses fall at moments of their own in each picture's span; playing goes on from
// the paused position. Stopped while playing, the same.
class PausedPicture : public testing::TestWithParam<StillCase> {};

TEST_P(PausedPicture, PausingWhilePlayingShowsThePictureAtThePausedPosition)
{
    const CameraFrames frames(GetParam().pictures);
    ASSERT_EQ(frames.Count(), 45);
    const CameraFrames screenFrames(GetParam().screenPictures, 7.046, 5);
    ASSERT_EQ(screenFrames.Count(), 10);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, GetParam().file);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;

    // The position the engine reports once paused: its timer's next tick.
    auto pausedPosition = [&]() {
        Pump(250);
        return LastPosition(rig.callback);
    };
    struct Look {
        const CameraFrames* pictures;
        HWND window;
        const char* what;
    };
    const Look looks[] = {{&screenFrames, rig.window[1], "screen"},
                          {&frames, rig.window[0], "camera"}};
    // The screen's pictures lie from 7 s to 9 s, the camera's from 9 s to 12 s.
    const LONGLONG starts[] = {7 * second + second / 10, 9 * second + second / 10};
    const DWORD playFor[] = {250, 350, 450};
    for (int l = 0; l < 2; ++l) {
        const Look& look = looks[l];
        SCOPED_TRACE(look.what);
        ASSERT_EQ(reader->SetReadRange(starts[l], 0), nullptr);
        ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}),
                  nullptr);
        double previous = 0;
        for (DWORD ms : playFor) {
            Pump(ms);
            ASSERT_EQ(reader->Pause(), nullptr);
            const double position = pausedPosition();
            ASSERT_GT(position, previous) << "playing went on from the pause before";
            previous = position;
            double difference = 0;
            const int shown = look.pictures->SettledMatch(
                look.window, [] { Pump(200); }, &difference,
                [&](int picture) { return Covers(*look.pictures, picture, position); });
            EXPECT_LT(difference, CameraFrames::kSamePicture)
                << "paused at " << position << ": one of ffmpeg's pictures";
            EXPECT_TRUE(Covers(*look.pictures, shown, position)) << "paused at " << position
                                                                  << ", shown " << shown;
            EXPECT_NEAR(LastPosition(rig.callback), position, 0.001)
                << "the position stays where the pause put it";
            ASSERT_EQ(reader->Resume(), nullptr);
        }
        // Stopped while playing: the stopped position's picture, as paused.
        Pump(200);
        double at = 0;
        ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        double difference = 0;
        const int shown = look.pictures->SettledMatch(
            look.window, [] { Pump(200); }, &difference,
            [&](int picture) { return Covers(*look.pictures, picture, at); });
        EXPECT_LT(difference, CameraFrames::kSamePicture) << "stopped at " << at;
        EXPECT_TRUE(Covers(*look.pictures, shown, at)) << "stopped at " << at << ", shown "
                                                       << shown;
    }
    rig.engine->ReleaseReader(reader);
}

// The same at other speeds with the pitch kept (the sound-speed filter then gives the
// position): the paused position's picture, a position that stays put while paused, and
// playing on from it at the speed's pace.
TEST(EnginePlayback, PausingAtOtherSpeedsShowsThePictureAndKeepsThePosition)
{
    const CameraFrames frames;
    ASSERT_EQ(frames.Count(), 45);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;
    for (const double speed : {0.5, 1.5}) {
        SCOPED_TRACE(speed);
        ASSERT_EQ(reader->SetReadRange(9 * second + second / 10, 0), nullptr);
        ASSERT_EQ(reader->Play(speed, TRUE, QVRSoundOutput{.volume = -10000, .mute = TRUE}),
                  nullptr);
        double previous = 9.1;
        for (int pause = 0; pause < 2; ++pause) {
            const DWORD playing = 500;
            Pump(playing);
            ASSERT_EQ(reader->Pause(), nullptr);
            Pump(300);
            const double position = LastPosition(rig.callback);
            EXPECT_GT(position, previous);
            EXPECT_LT(position, previous + speed * 3.0) << "no jump past the pace of play";
            double difference = 0;
            const int shown = frames.SettledMatch(rig.window[0], [] { Pump(200); }, &difference);
            EXPECT_LT(difference, CameraFrames::kSamePicture) << "paused at " << position;
            EXPECT_TRUE(Covers(frames, shown, position)) << "paused at " << position
                                                         << ", shown " << shown;
            EXPECT_NEAR(LastPosition(rig.callback), position, 0.001) << "paused at " << position;
            previous = position;
            ASSERT_EQ(reader->Resume(), nullptr);
        }
        double at = 0;
        ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        EXPECT_GE(at, previous);
    }
    rig.engine->ReleaseReader(reader);
}

// Playing, the position the engine reports is the time of the camera picture on the screen
// (the picture whose span covers it), at every speed: at normal speed, and slower and faster
// with the pitch kept, where the sound-speed filter stretches the sound. The graph runs on a
// clock the test moves on by steps and holds still between them: the renderers then show
// exactly the pictures whose times it has reached, so the picture and the position can be
// compared whatever the machine's load. The sound goes to the system's sound renderer, which
// takes sound ahead of its time as a user's does.
struct SpeedCase {
    const char* name;
    double speed;
    BOOL keepPitch;
};

const SpeedCase kSpeedCases[] = {
    {"Normal", 1.0, FALSE},
    {"HalfKeepingPitch", 0.5, TRUE},
    {"OneAndAHalfKeepingPitch", 1.5, TRUE},
};

class ShownPosition : public testing::TestWithParam<SpeedCase> {};

TEST_P(ShownPosition, PlayingReportsThePositionOfThePictureOnTheScreen)
{
    const CameraFrames frames;
    ASSERT_EQ(frames.Count(), 45);
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, kShownSample);
    ASSERT_NE(reader, nullptr);
    ManualClock clock;
    {
        CComPtr<IMediaFilter> graph;
        ASSERT_HRESULT_SUCCEEDED(static_cast<IVideoReader*>(reader)->Graph()->QueryInterface(
            IID_IMediaFilter, reinterpret_cast<void**>(&graph)));
        ASSERT_HRESULT_SUCCEEDED(graph->SetSyncSource(&clock));
    }
    // The system's sound renderer, as the player plays to: it takes sound ahead of its time.
    CComPtr<IBaseFilter> sound;
    ASSERT_HRESULT_SUCCEEDED(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER,
                                              IID_IBaseFilter,
                                              reinterpret_cast<void**>(&sound)));
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;
    ASSERT_EQ(reader->SetReadRange(9 * second + second / 10, 0), nullptr);
    const SpeedCase& c = GetParam();
    ASSERT_EQ(reader->Play(c.speed, c.keepPitch,
                           QVRSoundOutput{.device = orvane::test::FilterDevice(sound), .volume = -10000, .mute = TRUE}),
              nullptr);
    Pump(300);
    double previous = 9.1;
    // Steps of their own length, each ending at another moment of a picture's span.
    for (const LONGLONG step : {5 * second / 10, 4 * second / 10, 7 * second / 10}) {
        clock.Advance(step);
        double difference = 0;
        const int shown = frames.SettledMatch(rig.window[0], [] { Pump(200); }, &difference);
        EXPECT_LT(difference, CameraFrames::kSamePicture) << "one of ffmpeg's pictures";
        Pump(300);  // a tick of the position timer since the clock stood still
        const double position = LastPosition(rig.callback);
        EXPECT_GT(position, previous) << "the clock moved on";
        EXPECT_TRUE(Covers(frames, shown, position))
            << "the position is " << position << ", the picture shown " << shown << " ("
            << frames.first + shown / frames.rate << " s)";
        previous = position;
    }
    double at = 0;
    ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShownPosition, testing::ValuesIn(kSpeedCases),
                         [](const testing::TestParamInfo<SpeedCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Codecs, PausedPicture, testing::ValuesIn(kStillCases),
                         [](const testing::TestParamInfo<StillCase>& info) {
                             return std::string(info.param.name);
                         });

// A recorded lecture whose screen, captured twice a second, has a key frame only every 6 s
// (13 s in MS Video 1) beside a camera with one every 0.8 s. Every picture carries its time
// and number. After each seek (jumps from far and near, frame steps, the start and the end),
// pause and stop, paused, stopped and playing, each video shows ffmpeg's picture whose span
// covers the position, the whole of it (time and number of one picture), decoded from its
// own key frame.
constexpr CameraFrames::Bands kScreenBands = LecturePictures::kScreenBands;
constexpr double kScreenLimit = LecturePictures::kScreenLimit;

// Both windows show the lecture's pictures covering `at`; a shot of them is saved as
// "<name>-<n>.bmp", n counting the shots of the name.
void ExpectLectureShown(PlaybackRig& rig, const LecturePictures& pictures, double at,
                        const std::string& what, const std::string& name)
{
    static std::map<std::string, int> shots;
    pictures.ExpectShown(rig.window[0], rig.window[1], at, what, Pump);
    RECT both{};
    RECT a{};
    RECT b{};
    GetWindowRect(rig.window[0], &a);
    GetWindowRect(rig.window[1], &b);
    UnionRect(&both, &a, &b);
    const std::string file = name + "-" + std::to_string(++shots[name]) + ".bmp";
    shelltest::Shot(std::wstring(file.begin(), file.end()).c_str(), both);
}

class LecturePicture : public testing::TestWithParam<LectureCase> {};

TEST_P(LecturePicture, EverySeekPauseAndStopShowsThePositionsPicture)
{
    const LecturePictures pictures(GetParam());
    ASSERT_TRUE(pictures.Complete());
    const CameraFrames& screen = pictures.screen;
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    IQVRVideoReader* reader = OpenFile(rig.engine, &main, &scan, GetParam().file);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(reader->ShowVideo(TRUE), nullptr);
    const LONGLONG second = 10000000;
    const LONGLONG end = 40 * second;
    const std::string shots = std::string("engine-lecture-") + GetParam().name;
    auto expectShown = [&](double at, const std::string& what) {
        ExpectLectureShown(rig, pictures, at, what, shots);
    };
    auto seek = [&](double at) {
        return reader->SetReadRange(static_cast<LONGLONG>(at * second + 0.5), 0);
    };

    ASSERT_EQ(reader->SetReadRange(0, 0), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    WaitPosition(rig.callback, 0.5, Pump);
    ASSERT_EQ(reader->Pause(), nullptr);
    WaitPositionStill(rig.callback, Pump);
    for (const bool stopped : {false, true}) {
        const std::string state = stopped ? "stopped, " : "paused, ";
        if (stopped) {
            double at = 0;
            ASSERT_EQ(reader->Stop(FALSE, &at), nullptr);
        }
        // Jumps back to 5.2 s (a bookmark) from after the screen's next key frames and from
        // before one, between key frames of both videos.
        for (const double from : {20.2, 9.8, 30.0}) {
            ASSERT_EQ(seek(from), nullptr);
            expectShown(from, state + "jump");
            ASSERT_EQ(seek(5.2), nullptr);
            expectShown(5.2, state + "jump back from " + std::to_string(from));
        }
        // Frame steps of the camera across a change of the screen's picture and back.
        LONGLONG at = static_cast<LONGLONG>(5.2 * second);
        for (const BOOL backward : {FALSE, TRUE}) {
            for (int step = 0; step < 6; ++step) {
                LONGLONG next = -1;
                ASSERT_EQ(reader->FindFrame(0, end, at, FALSE, backward, &next), nullptr);
                ASSERT_NE(next, at);
                ASSERT_EQ(reader->SetReadRange(next, 0), nullptr);
                expectShown(static_cast<double>(next) / second,
                            state + (backward ? "step back" : "step forward"));
                at = next;
            }
        }
        // The start and the end.
        ASSERT_EQ(seek(0), nullptr);
        expectShown(0.046, state + "start");
        ASSERT_EQ(seek(39.9), nullptr);
        expectShown(39.9, state + "end");
    }

    // Paused and stopped while playing, and a jump while playing: the picture of the
    // position the engine reports, or while playing of one a moment before it.
    ASSERT_EQ(seek(4.6), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    // Paused inside a screen picture's span (5.046 s to 5.546 s), clear of its changes.
    WaitPosition(rig.callback, 5.2, Pump);
    ASSERT_EQ(reader->Pause(), nullptr);
    const double paused = WaitPositionStill(rig.callback, Pump);
    expectShown(paused, "paused while playing");
    ASSERT_EQ(reader->Resume(), nullptr);
    WaitPosition(rig.callback, paused + 0.3, Pump);
    double stoppedAt = 0;
    ASSERT_EQ(reader->Stop(FALSE, &stoppedAt), nullptr);
    expectShown(stoppedAt, "stopped while playing");

    ASSERT_EQ(seek(20.2), nullptr);
    ASSERT_EQ(reader->Play(1.0, FALSE, QVRSoundOutput{.volume = -10000, .mute = TRUE}), nullptr);
    WaitPosition(rig.callback, 20.6, Pump);
    ASSERT_EQ(seek(5.2), nullptr);
    PumpUntil([&] {
        const double now = LastPosition(rig.callback);
        return now >= 5.5 && now < 6.5;
    });
    const std::vector<unsigned char> playing = CameraFrames::Capture(rig.window[1]);
    const double position = LastPosition(rig.callback);
    const int shown = screen.StampedMatch(playing, kScreenBands, kScreenLimit);
    EXPECT_GE(position, 5.2);
    EXPECT_LT(position, 6.5);
    // The position comes every 100 ms and a busy machine shows a picture late: the one
    // before the position's may still be there, but never one from before 5.2 s (the
    // pictures its key frame's group leads in with).
    EXPECT_GE(shown, std::max(screen.Index(5.2), screen.Index(position - 0.55)))
        << "a whole picture of " << position;
    EXPECT_LE(shown, screen.Index(position + 0.05)) << "a whole picture of " << position;
    double at = 0;
    EXPECT_EQ(reader->Stop(FALSE, &at), nullptr);
    rig.engine->ReleaseReader(reader);
}

INSTANTIATE_TEST_SUITE_P(Codecs, LecturePicture, testing::ValuesIn(kLectureCases),
                         [](const testing::TestParamInfo<LectureCase>& info) {
                             return std::string(info.param.name);
                         });

// The network receiver on the recorded lecture, fed as the player's network reader feeds it:
// by the media runtime's range from a position (each video from its own key frame before it)
// up to the end, which the reader then tells. Stopped at a position it shows each video's
// picture covering it, the end too; playing from a position, the time it reports counts from
// there and the screen shows the picture of that time.
class NetLecturePicture : public testing::TestWithParam<LectureCase> {};

TEST_P(NetLecturePicture, EachStillAndPlayShowsThePositionsPicture)
{
    const LecturePictures pictures(GetParam());
    ASSERT_TRUE(pictures.Complete());
    const CameraFrames& screen = pictures.screen;
    PlaybackRig rig;
    rig.engine->SetVideoWindows(rig.window[0], rig.window[1]);
    const std::wstring path = orvane::test::MediaPath(GetParam().file);
    ReaderOpenWaiter waiter;
    CComPtr<IWMReader> runtime;
    std::wstring error;
    ASSERT_EQ(WmReaderFactory::CreateReader(&runtime, &error), S_OK) << error;
    ASSERT_EQ(runtime->Open(path.c_str(), &waiter, nullptr), S_OK);
    ASSERT_EQ(WaitForSingleObject(waiter.opened, 20000), WAIT_OBJECT_0);
    ASSERT_EQ(waiter.result, S_OK);
    CComPtr<IWMSyncReader> samples;
    ASSERT_EQ(WmReaderFactory::CreateSyncReader(&samples, &error), S_OK) << error;
    ASSERT_EQ(samples->Open(path.c_str()), S_OK);
    // Sound 1, camera 2, screen 3; the duration the player seeks to for the end.
    for (WORD n = 1; n <= 3; ++n) {
        ASSERT_EQ(samples->SetReadStreamSamples(n, TRUE), S_OK);
    }
    CComPtr<IWMHeaderInfo> header;
    ASSERT_EQ(samples->QueryInterface(IID_IWMHeaderInfo, reinterpret_cast<void**>(&header)),
              S_OK);
    WORD anyStream = 0;
    WMT_ATTR_DATATYPE type = WMT_TYPE_QWORD;
    QWORD duration = 0;
    WORD length = sizeof duration;
    ASSERT_EQ(header->GetAttributeByName(&anyStream, L"Duration", &type,
                                         reinterpret_cast<BYTE*>(&duration), &length),
              S_OK);
    IQVRNetReceiver* receiver = rig.engine->CreateNetReceiver();
    ASSERT_NE(receiver, nullptr);
    ASSERT_EQ(receiver->BuildGraph(runtime, 1, 2, 3), nullptr);
    const std::string shots = std::string("engine-net-lecture-") + GetParam().name;

    // The reading from `from` to the end on a thread of its own, as the runtime's delivery
    // thread pushes: it waits while the renderers hold their buffers, and a stop ends it.
    auto read = [&](LONGLONG from) {
        EXPECT_EQ(samples->SetRange(static_cast<QWORD>(from), 0), S_OK);
        return std::thread([&] {
            for (;;) {
                INSSBuffer* buffer = nullptr;
                QWORD time = 0;
                QWORD span = 0;
                DWORD flags = 0;
                DWORD output = 0;
                WORD stream = 0;
                if (samples->GetNextSample(0, &buffer, &time, &span, &flags, &output, &stream) !=
                    S_OK) {
                    receiver->EndOfStream(nullptr);
                    return;
                }
                const HRESULT hr = receiver->PushSample(stream, static_cast<LONGLONG>(time),
                                                        static_cast<LONGLONG>(span), flags, buffer);
                buffer->Release();
                if (hr == S_FALSE && !static_cast<CQVRNetReceiver*>(receiver)->IsRunning()) {
                    return;
                }
            }
        });
    };
    auto expectShown = [&](double at, const std::string& what) {
        ExpectLectureShown(rig, pictures, at, what, shots);
    };

    // Stopped: jumps from after the screen's key frame to before it, back to 5.2 s (a
    // bookmark, 0.8 s past the screen's key frame at 0), near the end and the end itself.
    const double end = static_cast<double>(duration) / 1e7;
    for (const double at : {17.2, 5.2, 25.3, 39.9, end}) {
        const LONGLONG start = static_cast<LONGLONG>(at * 1e7 + 0.5);
        receiver->Cue(start);
        std::thread reading = read(start);
        expectShown(at, "still");
        receiver->Stop();
        reading.join();
    }
    // Playing from 20.2 s: the time counts from there, and the screen shows the picture of
    // the time reported (on a busy machine the one before it may still be there).
    {
        std::lock_guard<std::mutex> hold(rig.callback.lock);
        rig.callback.positions.clear();
    }
    const LONGLONG from = 202000000;
    receiver->Start(from, QVRSoundOutput{});
    std::thread reading = read(from);
    PumpUntil([&] { return LastPosition(rig.callback) >= 1.0; });
    const std::vector<unsigned char> playing = CameraFrames::Capture(rig.window[1]);
    const double played = LastPosition(rig.callback);
    EXPECT_GE(played, 1.0);
    EXPECT_LT(played, 2.0) << "counted from the start of this play";
    const double position = 20.2 + played;
    const int shown = screen.StampedMatch(playing, kScreenBands, kScreenLimit);
    EXPECT_GE(shown, screen.Index(position - 0.55)) << "a whole picture of " << position;
    EXPECT_LE(shown, screen.Index(position + 0.05)) << "a whole picture of " << position;
    receiver->Stop();
    reading.join();
    // Stopped, each window keeps a picture of the stream until a reading brings a new one:
    // what a move over the network shows until its own pictures come.
    Pump(300);
    EXPECT_GE(screen.StampedMatch(CameraFrames::Capture(rig.window[1]), kScreenBands,
                                  kScreenLimit),
              screen.Index(position - 0.55))
        << "the stopped screen keeps its picture";
    EXPECT_GT(NonBlack(Sample(rig.window[0])), 8) << "the stopped camera keeps its picture";
    rig.engine->ReleaseNetReceiver(receiver);
    EXPECT_TRUE(waiter.CloseAndWait(runtime));
    std::lock_guard<std::mutex> hold(rig.callback.lock);
    EXPECT_TRUE(rig.callback.errors.empty()) << rig.callback.errors.front();
}

INSTANTIATE_TEST_SUITE_P(Codecs, NetLecturePicture, testing::ValuesIn(kLectureCases),
                         [](const testing::TestParamInfo<LectureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(EnginePlayback, WindowsFollowTheCallsAndAudioOnlyNeedsNone)
{
    PlaybackRig rig;
    IVideo* engine = static_cast<IVideo*>(rig.engine);
    rig.engine->SetVideoWindows(rig.window[0], nullptr);
    EXPECT_EQ(engine->View().GetBoardWindow(0), rig.window[0]);
    EXPECT_EQ(engine->View().GetBoardWindow(1), engine->HiddenWindow());
    rig.engine->SetVideoWindows(rig.window[1], rig.window[0]);
    EXPECT_EQ(engine->View().GetBoardWindow(0), rig.window[1]);
    EXPECT_EQ(engine->View().GetBoardWindow(1), rig.window[0]);

    const std::wstring path = orvane::test::MediaPath(L"audio-only.wma");
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    ASSERT_TRUE(main.OpenFile(path));
    ASSERT_TRUE(scan.OpenFile(path));
    IQVRVideoReader* reader = rig.engine->CreateReader();
    ASSERT_EQ(reader->Open(FALSE, L"audio-only.wma", TestRead, TestSeek, &main, &scan, nullptr),
              nullptr);
    EXPECT_EQ(reader->ShowVideo(TRUE), nullptr) << "no video: no renderer to connect";
    EXPECT_EQ(engine->View().AttachedReader(), static_cast<IVideoReader*>(reader));
    EXPECT_FALSE(rig.engine->CanFullScreen());
    EXPECT_EQ(rig.engine->SetFullScreen(TRUE), nullptr) << "refused silently";
    EXPECT_EQ(reader->SetReadRange(10000000, 0), nullptr);
    rig.engine->ReleaseReader(reader);
    EXPECT_EQ(engine->View().AttachedReader(), nullptr);
}

}  // namespace
