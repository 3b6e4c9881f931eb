// Open benchmark under Wine (figures only): what opening a presentation from disk costs until
// its first picture shows, as the player opens one: the engine library beside this program
// (QVPVideo.dll, bound by name as the player binds it, with the Windows Media stand-in beside it
// too when there is one), a clocked reader over the player's two read contexts with the header
// attributes, the markers through the runtime's metadata editor, then the range from the start
// and the video shown. Prints for each file the bytes read through the read callback at the
// first picture and a second later (what the reader reads ahead once the picture stands) and
// the milliseconds from the open to the first picture. The editor reads the file by its name,
// past the callbacks: its header and first pictures are not counted.
//   video_open_bench [--rounds N] [--cold] FILE...   figures, the median of N rounds (3)
//   video_open_bench --ranges FILE                   every range read through the callbacks
// With --cold the program asks for the file to leave the system's cache before each open it
// measures, as a file not read lately is opened: it writes "cold PATH" and waits for a line.
// scripts/bench.d/video-open.sh makes the presentations and runs this build's and another's.
#include "Common/QVRInterfaces.h"
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/wmvcore/WmvMetadataEditor2.h"
#include "tests/support/CallbackDouble.h"
#include "tests/player/EngineHost.h"
#include "tests/video/engine/BenchClock.h"
#include "tests/video/engine/BenchFileCallbacks.h"

#include <wmsdk.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <mutex>
#include <string>
#include <vector>

namespace {

using enginebench::NowMs;
using playertest::MakeVideoWindow;
using playertest::Pump;

class QuietCallback : public orvane::test::CallbackDouble {
public:
    void Log(int, const wchar_t*, ...) override {}
    void OnPosition(double) override {}
};

// Whether the window shows anything but its black background, read from the screen.
bool ShowsPicture(HWND window)
{
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    HDC screen = GetDC(nullptr);
    bool lit = false;
    for (int y = 20; y < 240 && !lit; y += 40) {
        for (int x = 20; x < 320 && !lit; x += 40) {
            const COLORREF c = GetPixel(screen, origin.x + x, origin.y + y);
            lit = c != CLR_INVALID && (GetRValue(c) > 48 || GetGValue(c) > 48 || GetBValue(c) > 48);
        }
    }
    ReleaseDC(nullptr, screen);
    return lit;
}

struct Engine {
    HMODULE library = nullptr;
    QVR_RELEASE_VIDEO_INTERFACE release = nullptr;
    IQVRVideo* video = nullptr;
    HMODULE runtime = nullptr;
    HRESULT(WINAPI* createEditor)(IWMMetadataEditor**) = nullptr;
};

std::wstring BesideThisProgram(const wchar_t* name)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.erase(folder.find_last_of(L'\\') + 1);
    return folder + name;
}

bool Bind(Engine* engine, QVRInstance* callback)
{
    engine->library = LoadLibraryW(BesideThisProgram(L"QVPVideo.dll").c_str());
    if (engine->library == nullptr) {
        std::printf("no QVPVideo.dll beside the program\n");
        return false;
    }
    auto create = reinterpret_cast<QVR_CREATE_VIDEO_INTERFACE>(
        reinterpret_cast<void*>(GetProcAddress(engine->library, "CreateVideoInterface")));
    engine->release = reinterpret_cast<QVR_RELEASE_VIDEO_INTERFACE>(
        reinterpret_cast<void*>(GetProcAddress(engine->library, "ReleaseVideoInterface")));
    engine->video = create != nullptr ? create(callback) : nullptr;
    engine->runtime = LoadLibraryW(L"wmvcore.dll");
    if (engine->runtime != nullptr) {
        engine->createEditor = reinterpret_cast<HRESULT(WINAPI*)(IWMMetadataEditor**)>(
            reinterpret_cast<void*>(GetProcAddress(engine->runtime, "WMCreateEditor")));
    }
    if (engine->video == nullptr || engine->release == nullptr || engine->createEditor == nullptr) {
        std::printf("the engine or the runtime's editor cannot be bound\n");
        return false;
    }
    wchar_t runtimePath[MAX_PATH] = {};
    GetModuleFileNameW(engine->runtime, runtimePath, MAX_PATH);
    std::printf("engine %ls, runtime %ls\n", BesideThisProgram(L"QVPVideo.dll").c_str(),
                runtimePath);
    return true;
}

// The markers as the player reads them: through the metadata editor, by the file's name.
int ReadMarkers(Engine& engine, const std::wstring& path)
{
    IWMMetadataEditor* editor = nullptr;
    if (FAILED(engine.createEditor(&editor))) {
        return -1;
    }
    int count = -1;
    IWMMetadataEditor2* editor2 = nullptr;
    if (SUCCEEDED(editor->QueryInterface(kIidIWMMetadataEditor2,
                                         reinterpret_cast<void**>(&editor2)))) {
        if (SUCCEEDED(editor2->OpenEx(path.c_str(), GENERIC_READ, FILE_SHARE_READ))) {
            IWMHeaderInfo3* header = nullptr;
            WORD markers = 0;
            if (SUCCEEDED(editor2->QueryInterface(IID_IWMHeaderInfo3,
                                                  reinterpret_cast<void**>(&header))) &&
                SUCCEEDED(header->GetMarkerCount(&markers))) {
                count = markers;
                for (WORD i = 0; i < markers; ++i) {
                    wchar_t name[512];
                    WORD length = 512;
                    QWORD time = 0;
                    header->GetMarker(i, name, &length, &time);
                }
            }
            if (header != nullptr) {
                header->Release();
            }
            editor2->Close();
        }
        editor2->Release();
    }
    editor->Release();
    return count;
}

struct Figures {
    bool ok = false;
    LONGLONG fileBytes = 0;
    LONGLONG atPicture = 0;     // through the callbacks when the first picture showed
    LONGLONG secondLater = 0;   // the same a second later
    double openMs = 0;          // the reader's open
    double markersMs = 0;
    double pictureMs = 0;       // from the open to the first picture
};

Figures OpenOnce(Engine& engine, HWND camera, const std::wstring& path, bool keepRanges)
{
    Figures f;
    READER_CB_PARAMS main;
    READER_CB_PARAMS scan;
    main.keepRanges = scan.keepRanges = keepRanges;
    for (READER_CB_PARAMS* c : {&main, &scan}) {
        c->file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    }
    if (main.file == INVALID_HANDLE_VALUE || scan.file == INVALID_HANDLE_VALUE) {
        std::printf("cannot open %ls\n", path.c_str());
        return f;
    }
    LARGE_INTEGER size{};
    GetFileSizeEx(main.file, &size);
    f.fileBytes = size.QuadPart;
    Pump(300);  // the windows repainted black after the last file
    const double t0 = NowMs();
    IQVRVideoReader* reader = engine.video->CreateReader();
    WM_METADATA* attributes = new WM_METADATA();
    const wchar_t* error =
        reader->Open(FALSE, path.c_str(), BenchRead, BenchSeek, &main, &scan, attributes);
    f.openMs = NowMs() - t0;
    if (error == nullptr) {
        static unsigned char info[4632];
        reader->GetInfo(info);
        const double t1 = NowMs();
        ReadMarkers(engine, path);
        f.markersMs = NowMs() - t1;
        error = reader->SetReadRange(0, 0);
    }
    if (error == nullptr) {
        error = reader->ShowVideo(TRUE);
    }
    if (error != nullptr) {
        std::printf("open of %ls failed: %ls\n", path.c_str(), error);
    } else {
        const double limit = NowMs() + 60000;
        bool shown = false;
        while (!(shown = ShowsPicture(camera)) && NowMs() < limit) {
            Pump(5);
        }
        f.pictureMs = NowMs() - t0;
        {
            std::scoped_lock hold(main.lock, scan.lock);
            f.atPicture = main.bytes + scan.bytes;
        }
        Pump(1000);
        {
            std::scoped_lock hold(main.lock, scan.lock);
            f.secondLater = main.bytes + scan.bytes;
            // Closing reads on: what was read until now is the open's.
            main.keepRanges = scan.keepRanges = false;
        }
        f.ok = shown;
        if (!shown) {
            std::printf("no picture of %ls within a minute\n", path.c_str());
        }
    }
    reader->ShowVideo(FALSE);
    engine.video->ReleaseReader(reader);
    delete attributes;
    for (READER_CB_PARAMS* c : {&main, &scan}) {
        CloseHandle(c->file);
    }
    if (keepRanges) {
        for (READER_CB_PARAMS* c : {&main, &scan}) {
            LONGLONG kept = 0;
            for (const auto& r : c->ranges) {
                kept += r.second;
            }
            std::printf("%s context: %lld bytes in %zu ranges\n", c == &main ? "main" : "scan",
                        kept, c->ranges.size());
            for (const auto& r : c->ranges) {
                std::printf("  %12lld +%lld\n", r.first, r.second);
            }
        }
    }
    return f;
}

// Has the script drop the file from the system's cache (which a Windows program cannot ask
// for under Wine) and waits for its answer.
void AskForColdFile(const std::wstring& path)
{
    std::printf("cold %ls\n", path.c_str());
    std::fflush(stdout);
    char line[64];
    DWORD got = 0;
    ReadFile(GetStdHandle(STD_INPUT_HANDLE), line, sizeof line, &got, nullptr);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double Mb(LONGLONG bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }
double Share(LONGLONG bytes, LONGLONG of)
{
    return of > 0 ? 100.0 * static_cast<double>(bytes) / static_cast<double>(of) : 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    int rounds = 3;
    bool ranges = false;
    bool cold = false;
    std::vector<std::wstring> files;
    for (int i = 1; i < argc; ++i) {
        if (std::wcscmp(argv[i], L"--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, _wtoi(argv[++i]));
        } else if (std::wcscmp(argv[i], L"--cold") == 0) {
            cold = true;
        } else if (std::wcscmp(argv[i], L"--ranges") == 0) {
            ranges = true;
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::printf("usage: video_open_bench [--rounds N] [--cold] | --ranges FILE...\n");
        return 2;
    }
    QuietCallback callback;
    Engine engine;
    if (!Bind(&engine, &callback)) {
        return 1;
    }
    HWND camera = MakeVideoWindow(0);
    HWND screen = MakeVideoWindow(340);
    engine.video->SetVideoWindows(camera, screen);
    // The first open of a process loads the graph's libraries and makes the display device:
    // a cost of the program's first open, not of the file's length.
    OpenOnce(engine, camera, files.front(), false);
    int failed = 0;
    for (const std::wstring& path : files) {
        if (ranges) {
            failed += OpenOnce(engine, camera, path, true).ok ? 0 : 1;
            continue;
        }
        std::vector<double> picture, open, markers, atPicture, later;
        LONGLONG size = 0;
        for (int round = 0; round < rounds; ++round) {
            if (cold) {
                AskForColdFile(path);
            }
            const Figures f = OpenOnce(engine, camera, path, false);
            if (!f.ok) {
                ++failed;
                break;
            }
            size = f.fileBytes;
            picture.push_back(f.pictureMs);
            open.push_back(f.openMs);
            markers.push_back(f.markersMs);
            atPicture.push_back(static_cast<double>(f.atPicture));
            later.push_back(static_cast<double>(f.secondLater));
        }
        if (picture.empty()) {
            continue;
        }
        const std::wstring name = path.substr(path.find_last_of(L"\\/") + 1);
        const auto at = static_cast<LONGLONG>(Median(atPicture));
        const auto after = static_cast<LONGLONG>(Median(later));
        std::printf("%ls (%.1f MB): first picture after %.0f ms (reader open %.0f ms, markers "
                    "%.0f ms); read through the callbacks %.2f MB (%.2f %%) by then, %.2f MB "
                    "(%.2f %%) a second later\n",
                    name.c_str(), Mb(size), Median(picture), Median(open), Median(markers),
                    Mb(at), Share(at, size), Mb(after), Share(after, size));
    }
    engine.video->SetVideoWindows(nullptr, nullptr);
    engine.release();
    DestroyWindow(camera);
    DestroyWindow(screen);
    return failed == 0 ? 0 : 1;
}
