// Benchmark of the Office 2007 image set (run by `make bench`, not a test): up to 50 images of
// a set drawn once on their first request (found, decoded and cached) and then again from the
// cache. The set is the DLL named on the command line, else the first of the shipped-set
// probe and the test set found beside the program. Prints microseconds per image and ratio.
#include "toolkit/common/CUTKOffice2007Images.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kMaxImages = 50;
constexpr int kRounds = 21;

BOOL CALLBACK AddName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR param)
{
    auto* names = reinterpret_cast<std::vector<CString>*>(param);
    if (!IS_INTRESOURCE(name) && names->size() < static_cast<size_t>(kMaxImages)) {
        names->push_back(name);
    }
    return TRUE;
}

double Now()
{
    LARGE_INTEGER f, t;
    ::QueryPerformanceFrequency(&f);
    ::QueryPerformanceCounter(&t);
    return 1e6 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    const wchar_t* candidates[] = {argc > 1 ? argv[1] : L"office2007_probe.dll",
                                   L"office2007_testset.dll"};
    HMODULE module = nullptr;
    const wchar_t* used = nullptr;
    for (const wchar_t* name : candidates) {
        module = ::LoadLibraryW(name);
        if (module != nullptr) {
            used = name;
            break;
        }
    }
    if (module == nullptr) {
        std::printf("office2007 images: FAILED (no image set DLL beside the program)\n");
        return 1;
    }
    CUTKOffice2007Images* images = GetOffice2007Images();
    images->SetResourceModule(module, nullptr, TRUE);
    std::vector<CString> names;
    ::EnumResourceNamesW(module, L"PNG", AddName, reinterpret_cast<LONG_PTR>(&names));
    ::EnumResourceNamesW(module, RT_BITMAP, AddName, reinterpret_cast<LONG_PTR>(&names));

    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP target = ::CreateCompatibleBitmap(screen, 600, 600);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ old = ::SelectObject(dc, target);
    CDC* cdc = CDC::FromHandle(dc);

    // Each draw: the image's first state over a rectangle of its own width and twice its
    // state height, with 3-pixel margins where the state is large enough.
    auto drawAll = [&]() {
        int drawn = 0;
        for (const CString& name : names) {
            CUTKOffice2007Image* image = images->LoadFile(name);
            if (image == nullptr) {
                continue;
            }
            const CRect source = image->GetSource(0, 1);
            const int margin = std::min(source.Width(), source.Height()) >= 8 ? 3 : 0;
            image->DrawImagePart(cdc, CRect(0, 0, source.Width(), source.Height() * 2), source,
                                 CRect(margin, margin, margin, margin));
            ++drawn;
        }
        return drawn;
    };
    std::vector<double> first;
    std::vector<double> cached;
    int drawn = 0;
    for (int round = 0; round < kRounds; ++round) {
        images->RemoveAll();
        const double a = Now();
        drawn = drawAll();
        const double b = Now();
        drawAll();
        const double c = Now();
        if (drawn > 0) {
            first.push_back((b - a) / drawn);
            cached.push_back((c - b) / drawn);
        }
    }
    ::SelectObject(dc, old);
    ::DeleteObject(target);
    ::DeleteDC(dc);
    if (first.empty()) {
        std::printf("office2007 images: FAILED (no image of %ls could be drawn)\n", used);
        return 1;
    }
    // The style lookups a first request makes: the "Images" entry of each name.
    std::vector<double> lookups;
    for (int round = 0; round < kRounds; ++round) {
        const double a = Now();
        for (const CString& name : names) {
            (void)images->GetImageFileName(name);
        }
        lookups.push_back((Now() - a) / static_cast<double>(names.size()));
    }
    const double firstUs = Median(first);
    const double cachedUs = Median(cached);
    std::printf("office2007 images: %d images of %ls, first draw (load, decode) %.1f us per "
                "image, cached draw %.1f us, ratio %.1f; style lookup of the name %.1f us "
                "(median of %d rounds)\n",
                drawn, used, firstUs, cachedUs, firstUs / cachedUs, Median(lookups), kRounds);
    return 0;
}
