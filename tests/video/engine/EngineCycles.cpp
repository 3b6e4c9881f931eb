// Open, play, close, again and again, through the engine's graph, and what the heaps hold after.
#include "tests/video/engine/EngineCycles.h"

#include "platform/dshow/CBaseObject.h"
#include "tests/support/FilterDevice.h"
#include "tests/player/EngineHost.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/engine/BenchFileCallbacks.h"
#include "tests/video/engine/HeapWalk.h"
#include "tests/video/engine/QuietCallback.h"
#include "video/report/EngineGlobals.h"
#include "video/audio/CSoundDeviceRenderer.h"
#include "video/engine/IVideo.h"
#include "video/reader/IVideoReader.h"

#include <windows.h>

#include <cstdio>
#include <map>

namespace enginebench {

namespace {

// Open, play in real time with the engine's own sound renderer for ten seconds, close: as the
// player does for File, Open and File, Close.
bool PlayOnce(IQVRVideo* engine, const std::wstring& path)
{
    // Each context gets its own handle on the same file, so a read or seek through one leaves the
    // file pointer and position of the other where they were.
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    main.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    scan.file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
    if (main.file == INVALID_HANDLE_VALUE || scan.file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open %ls\n", path.c_str());
        return false;
    }
    IQVRVideoReader* reader = engine->CreateReader();
    // A null error means success. Each later step runs only while it is still null, so the first
    // failure skips the rest and is the one printed.
    const wchar_t* error =
        reader->Open(FALSE, path.c_str(), BenchRead, BenchSeek, &main, &scan, nullptr);
    if (error == nullptr) {
        error = reader->ShowVideo(TRUE);
    }
    if (error == nullptr) {
        error = reader->SetReadRange(0, 0);
    }
    IBaseFilter* sound = nullptr;
    // Failing to create the sound renderer is not an error here: sound stays null and the play
    // goes ahead.
    if (error == nullptr && FAILED(CSoundDeviceRenderer::CreateForMoniker(nullptr, &sound))) {
        sound = nullptr;
    }
    if (error == nullptr) {
        error = reader->Play(1.0, FALSE, QVRSoundOutput{.device = orvane::test::FilterDevice(sound)});
    }
    if (error != nullptr) {
        std::printf("engine play failed: %ls\n", error);
    } else {
        playertest::Pump(10000);
    }
    double at = 0;
    // Stop and release run after a failed step too. The reader goes before the handles are closed,
    // because its callbacks read through them and through the two contexts on this stack frame.
    reader->Stop(FALSE, &at);
    engine->ReleaseReader(reader);
    if (sound != nullptr) {
        sound->Release();
    }
    CloseHandle(main.file);
    CloseHandle(scan.file);
    return error == nullptr;
}

}  // namespace

// Returns 0 once every cycle has played and 1 at the first that fails. The engine and both windows
// are made once and shared by all cycles.
int RunCycles(const std::wstring& path, int cycles)
{
    // Lives on this stack frame, so both ways out set the engine's callback back to null before
    // returning.
    QuietCallback callback;
    SetEngineCallback(&callback);
    IQVRVideo* engine = IVideo::Create();
    HWND camera = MakeVideoWindow(0);
    HWND screen = MakeVideoWindow(340);
    engine->SetVideoWindows(camera, screen);
    playertest::Pump(500);
    // The baseline is taken with the engine and windows already made, so their own memory stays
    // out of the differences below.
    const double start = PrivateMB();
    const HeapFigures startHeaps = WalkHeaps();
    const std::map<const void*, double> startRegions = PrivateRegions();
    std::printf("before the first open: private %.1f MB, heaps %.1f MB committed, %.1f MB in "
                "%zu blocks\n",
                start, startHeaps.committedMB, startHeaps.busyMB, startHeaps.busyBlocks);
    // With no cycles to run, the closing reports compare the start with itself.
    HeapFigures heaps = startHeaps;
    HeapFigures firstClosed;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        if (!PlayOnce(engine, path)) {
            engine->Destroy();
            SetEngineCallback(nullptr);
            return 1;
        }
        playertest::Pump(5000);
        const double closed = PrivateMB();
        heaps = WalkHeaps();
        if (cycle == 1) {
            firstClosed = heaps;
        }
        // Differences are from the start, not from the previous close, so a steady leak shows as a
        // rising figure. The block counts are made signed before subtracting: 100 blocks falling
        // to 90 prints -10 instead of wrapping.
        std::printf("closed %d: private %+.1f MB, heaps %+.1f MB committed, %+.1f MB in %+ld "
                    "blocks\n",
                    cycle, closed - start, heaps.committedMB - startHeaps.committedMB,
                    heaps.busyMB - startHeaps.busyMB,
                    static_cast<long>(heaps.busyBlocks) - static_cast<long>(startHeaps.busyBlocks));
    }
    PrintHeaps(startHeaps, heaps);
    // What each close after the first left behind: what grows with every open.
    PrintHeldBlocks(cycles > 1 ? firstClosed : startHeaps, heaps);
    std::printf("private allocations that came or grew since the start:\n");
    PrintGrownRegions(startRegions, PrivateRegions());
    // Counted while the engine still exists, so objects it holds itself can be among them.
    std::printf("engine objects alive: %ld\n", CBaseObject::ObjectsActive());
    engine->Destroy();
    SetEngineCallback(nullptr);
    DestroyWindow(camera);
    DestroyWindow(screen);
    return 0;
}

}  // namespace enginebench
