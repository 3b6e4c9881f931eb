// What the image-set tests share: installing office2007_testset.dll as the process's image
// set, a draw log for the set's observer, rows of canvases read back, and images made from
// pixels in memory.
#pragma once

#include "imaging/UTKImageFunctions.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/CUTKRef.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace office2007test {

// The test set is the process's image set for the object's life; then the program's own
// module (which holds no style) again.
class ScopedTestSet {
public:
    ScopedTestSet()
    {
        HMODULE module = ::LoadLibraryW(L"office2007_testset.dll");
        EXPECT_NE(module, nullptr) << "office2007_testset.dll beside the test";
        found = GetOffice2007Images()->SetResourceModule(module, nullptr, TRUE);
    }
    ~ScopedTestSet()
    {
        GetOffice2007Images()->SetDrawObserver(nullptr);
        GetOffice2007Images()->SetResourceModule(AfxGetInstanceHandle(), nullptr, FALSE);
    }
    ScopedTestSet(const ScopedTestSet&) = delete;
    ScopedTestSet& operator=(const ScopedTestSet&) = delete;

    BOOL found = FALSE;
};

// Everything the set reports, in order.
class DrawLog : public IUTKOffice2007DrawObserver {
public:
    struct Request {
        std::wstring name;
        BOOL found;
    };
    struct State {
        std::wstring name;
        int state;
        int count;
    };
    struct Draw {
        std::wstring name;
        CRect source;
        CRect margins;
    };

    void OnImageRequested(LPCWSTR name, BOOL found) override
    {
        requests.push_back({name, found});
    }
    void OnStateRequested(LPCWSTR name, int state, int count) override
    {
        states.push_back({name, state, count});
    }
    void OnImageDrawn(LPCWSTR name, const RECT& source, const RECT& margins) override
    {
        draws.push_back({name, CRect(source), CRect(margins)});
    }

    std::vector<Request> requests;
    std::vector<State> states;
    std::vector<Draw> draws;
};

using Canvas = orvane::test::DrawCanvas;

// The pixels seen along row y, width of them.
inline std::vector<COLORREF> RowOf(const Canvas& canvas, int width, int y)
{
    std::vector<COLORREF> row;
    for (int x = 0; x < width; ++x) {
        row.push_back(canvas.At(x, y));
    }
    return row;
}

// An image of the process's set made from top-down rows of 0xAARRGGBB values (alpha used
// only when alpha is set; straight, not premultiplied).
inline CUTKRef<CUTKOffice2007Image> MakeImage(int width, int height,
                                              const std::vector<uint32_t>& topDown, BOOL alpha)
{
    void* bits = nullptr;
    HBITMAP bitmap = Create32BitDIBSection(nullptr, width, height, &bits);
    auto* pixels = static_cast<uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels[(height - 1 - y) * width + x] = topDown[y * width + x];
        }
    }
    auto image = UTKAdoptRef(new CUTKOffice2007Image(GetOffice2007Images()));
    image->SetBitmap(bitmap, alpha);
    return image;
}

// An opaque pixel of the colour.
inline uint32_t Opaque(COLORREF color)
{
    return 0xFF000000u | (static_cast<uint32_t>(GetRValue(color)) << 16) |
           (static_cast<uint32_t>(GetGValue(color)) << 8) | GetBValue(color);
}

}  // namespace office2007test
