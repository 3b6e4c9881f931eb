// Benchmark: save and load of a settings file with every key set and a 2000-entry list.
// Prints the median of several runs; the target is under 50 ms for the pair. The pair is then
// taken apart into the steps the store makes, each timed alone, so that the figures add up to
// where the time goes. Last, the start-up load of files the program does not take, each holding
// a proxy password in clear, to the message that tells it with its copy kept: damaged ones of
// 1 MB and 100 MB, and a well-formed one of 120 MB (over the size a settings file can be).
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/PlainXmlReader.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "player/core/settings/Sett.h"

#include <windows.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 9;

double NowMs()
{
    LARGE_INTEGER f;
    LARGE_INTEGER c;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&c);
    return double(c.QuadPart) * 1000.0 / double(f.QuadPart);
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The median time of step over kRuns runs.
double Time(const std::function<void()>& step)
{
    std::vector<double> t;
    for (int run = 0; run < kRuns; ++run) {
        const double t0 = NowMs();
        step();
        t.push_back(NowMs() - t0);
    }
    return Median(t);
}

void FillEverything(Sett& s)
{
    for (int k = SETT_QVRSettVers; k < SETT_End; ++k) {
        TypedValue& item = s.Item(SettKey(k));
        switch (item.type) {
        case TVT_INT32: item.SetInt(k); break;
        case TVT_DOUBLE: item.SetDouble(k / 3.0); break;
        case TVT_STRING: item.SetStringValue(L"C:\\Some Folder\\value, with (escapes)"); break;
        case TVT_TEXT: item.SetStringValue(L"(a=1,b=(2,3),c=text)"); break;
        case TVT_LIST: {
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

// Message boxes answered at once, counted.
struct CountingPresenter final : IMessageBoxPresenter {
    int shown = 0;
    int Show(const wchar_t*, const wchar_t*, UINT, UINT, const wchar_t*,
             const MSGBOX_OPTIONS&) override
    {
        ++shown;
        return IDOK;
    }
};

// The start-up load of a settings file of `bytes` that does not parse (cut before its end) or,
// whole, is well-formed, a proxy password in clear at its start: the time to the message that
// tells it, with the copy kept and the defaults written.
double UntakenStartMs(size_t bytes, bool whole)
{
    wchar_t tmp[MAX_PATH];
    GetTempPathW(MAX_PATH, tmp);
    const std::wstring folder = std::wstring(tmp) + L"orvane-bench-damaged";
    CreateDirectoryW(folder.c_str(), nullptr);
    OverrideSettingsFolder(folder);
    const std::wstring path = GetSettingsFilePath(true, nullptr);
    const std::string head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot Vers=\"1.0\"><Settings>"
        "<Networking><Proxy><el><Protocol>HTTP</Protocol><UserName>m.weber</UserName>"
        "<Password>Herbst-2019</Password></el></Proxy></Networking><LastUsedDir>";
    const std::string end = whole ? "</LastUsedDir></Settings></QVRSettRoot>\r\n" : "";
    const std::string file = head + std::string(bytes - head.size() - end.size(), 'x') + end;
    CountingPresenter boxes;
    SetMessageBoxPresenter(&boxes);
    std::vector<double> t;
    for (int run = 0; run < 3; ++run) {
        for (const wchar_t* old : {L"", L".bad", L".2.bad", L".3.bad", L".bak"}) {
            DeleteFileW((path + old).c_str());
        }
        HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(h, file.data(), DWORD(file.size()), &written, nullptr);
        CloseHandle(h);
        const double t0 = NowMs();
        Sett s;
        s.LoadWithRecovery();
        t.push_back(NowMs() - t0);
    }
    for (const wchar_t* old : {L"", L".bad", L".2.bad", L".3.bad", L".bak"}) {
        DeleteFileW((path + old).c_str());
    }
    SetMessageBoxPresenter(nullptr);
    OverrideSettingsFolder(L"");
    RemoveDirectoryW(folder.c_str());
    return boxes.shown == 3 ? Median(t) : -1.0;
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
    for (int run = 0; run < kRuns; ++run) {
        const double t0 = NowMs();
        const std::wstring err = s.Save(path.c_str(), true);
        const double t1 = NowMs();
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
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    LARGE_INTEGER size = {};
    GetFileSizeEx(h, &size);
    CloseHandle(h);
    std::printf("settings save (all keys, 2000-entry list, %lld bytes): median %.1f ms\n",
                static_cast<long long>(size.QuadPart), Median(save));
    std::printf("settings load: median %.1f ms\n", Median(load));
    std::printf("settings save + load: %.1f ms (target < 50 ms)\n", Median(save) + Median(load));

    // The steps one by one, on the same data.
    std::wstring text;
    std::wstring element;
    // A change drops the record's cached text, as the version stamp of every save does.
    const double toText = Time([&] {
        s.Item(SETT_QVRSettVers).SetStringValue(L"1.0");
        text = s.Root().ToText(0);
    });
    const double toXml = Time([&] { TextToXmlText(L"Settings", text, 1, &element); });
    const std::wstring xml = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<QVRSettRoot>" +
                             element + L"\n</QVRSettRoot>";
    const double write = Time([&] { XMLDoc::SaveTextToFile(path.c_str(), xml, false); });
    std::wstring xml8;
    const double read = Time([&] { XMLDoc::ReadText(path.c_str(), &xml8); });
    std::wstring back;
    const double plain = Time([&] {
        ReadPlainXmlElement(xml8.data(), xml8.size(), L"QVRSettRoot", L"Settings", &back);
    });
    const double parse = Time([&] {
        Sett fresh;
        fresh.Root().Parse(back.c_str());
    });
    // What the plain reader spares: the DOM's parse of the same text and the walk of its tree.
    const double domParse = Time([&] {
        XMLDoc doc;
        doc.LoadText(xml8, path.c_str());
    });
    XMLDoc doc;
    doc.LoadText(xml8, path.c_str());
    doc.SelectPath(L"Settings");
    const double domWalk = Time([&] { back = XmlNodeToText(doc.Current(), false); });
    DeleteFileW(path.c_str());
    std::printf("  save: text form %.1f ms, XML text %.1f ms, UTF-8 and file (temporary, flush, "
                "replace) %.1f ms\n",
                toText, toXml, write);
    std::printf("  load: file and UTF-8 %.1f ms, XML text to text form %.1f ms, text form into "
                "the record %.1f ms\n",
                read, plain, parse);
    std::printf("  steps: %.1f ms\n", toText + toXml + write + read + plain + parse);
    std::printf("  (the DOM instead of the plain reader: parse %.1f ms, walk to text form %.1f "
                "ms)\n",
                domParse, domWalk);
    for (const size_t megabytes : {1u, 100u}) {
        std::printf("damaged settings file of %u MB at start, told with its copy kept: median "
                    "%.0f ms\n",
                    unsigned(megabytes), UntakenStartMs(megabytes << 20, false));
    }
    std::printf("well-formed settings file of 120 MB at start, told with its copy kept: median "
                "%.0f ms\n",
                UntakenStartMs(size_t(120) << 20, true));
    return 0;
}
