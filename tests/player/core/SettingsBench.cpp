// Benchmark: save and load of a settings file with every key set and a 2000-entry list.
// Prints the median of several runs; the target is under 50 ms for the pair.
#include "player/core/Sett.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Fills one settings object, then nine times saves it to a file in the temp folder and loads that
// file into another object, timing both halves with the performance counter. The two lists of
// times are sorted apart and their middle values printed. A run that reports an error text, or
// whose reloaded list does not count 2000 entries, ends the program with exit code 1 before any
// figure is printed.
double NowMs()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

void FillEverything(Sett& s)
{
    for (int k = SETT_QVRSettVers; k < SETT_End; ++k) {
        TypedValue& item = s.Item(SettKey(k));
        // The type an item already has picks its setter, so the loop relies on a new Sett having
        // its types assigned; other types are left alone.
        switch (item.type) {
        case TVT_INT32: item.SetInt(k); break;
        case TVT_DOUBLE: item.SetDouble(k / 3.0); break;
        case TVT_STRING: item.SetStringValue(L"C:\\Some Folder\\value, with (escapes)"); break;
        case TVT_TEXT: item.SetStringValue(L"(a=1,b=(2,3),c=text)"); break;
        case TVT_LIST: {
            // The count must match the 2000 that main checks after each load.
            const uint32_t n = k == SETT_RecentURLList ? 2000 : 8;
            item.SetListSize(n);
            for (uint32_t i = 0; i < n; ++i) {
                const std::wstring v = L"(Name=entry" + std::to_wstring(i) +
                                       L",Descr=(url=http://server/path/file" +
                                       std::to_wstring(i) + L".wmv))";
                item.ListEntry(i)->SetStringValue(v.c_str());
            }
            break;
        }
        default: break;
        }
    }
}

}  // namespace

int main()
{
    CoInitialize(nullptr);
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    const std::wstring path = std::wstring(tmp) + L"orvane-bench-settings.xml";
    Sett s;
    FillEverything(s);
    std::vector<double> save;
    std::vector<double> load;
    for (int run = 0; run < 9; ++run) {
        const double t0 = NowMs();
        const std::wstring err = s.Save(path.c_str(), true);
        const double t1 = NowMs();
        // A new object for each run, so no value from an earlier load can hide one that failed to
        // come back.
        Sett back;
        const std::wstring err2 = back.Load(path.c_str());
        const double t2 = NowMs();
        if (!err.empty() || !err2.empty() || back.Item(SETT_RecentURLList).ListCount() != 2000) {
            std::printf("settings bench: FAILED\n");
            return 1;
        }
        save.push_back(t1 - t0);
        load.push_back(t2 - t1);
    }
    std::sort(save.begin(), save.end());
    std::sort(load.begin(), load.end());
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    LARGE_INTEGER size = {};
    GetFileSizeEx(h, &size);
    // The handle does not share delete access, so it must be closed before DeleteFileW can
    // succeed.
    CloseHandle(h);
    DeleteFileW(path.c_str());
    // Index 4 is the middle of nine sorted runs; another run count needs another index.
    std::printf("settings save (all keys, 2000-entry list, %lld bytes): median %.1f ms\n",
                static_cast<long long>(size.QuadPart), save[4]);
    std::printf("settings load: median %.1f ms\n", load[4]);
    std::printf("settings save + load: %.1f ms (target < 50 ms)\n", save[4] + load[4]);
    return 0;
}
