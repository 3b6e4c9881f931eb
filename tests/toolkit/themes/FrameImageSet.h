// A frame image set made at run time for the image painter's tests: a copy of the resource-only
// test set whose resources are replaced (UpdateResource) by a style text with the frame's
// colours and 24-bit frame images in which every state is one flat colour of its own, so a
// test reads back which image and state was drawn where. Installed as the process's set for
// the object's life.
#pragma once

#include "toolkit/common/CUTKOffice2007Images.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace orvane::test {

// Builds a library file whose frame images and style text are known and makes it the process-wide
// image source, so that a drawn pixel leads back to one image and state. The constructor copies a
// base library from beside the executable to a temporary file, replaces its resources, loads the
// copy as data and hands the module to GetOffice2007Images(). Positions in Images() number the
// colours, both for the bitmaps and for the colours a test expects. The destructor points the
// source back at the executable's module, so two objects must not be alive together.
class FrameImageSet {
public:
    struct Image {
        const wchar_t* name;
        int width;
        int stateHeight;
        int states;
    };

    // The colour of a state: unique per image and state, never magenta.
    static COLORREF StateColour(int image, int state)
    {
        // Image 2 in state 1 gives RGB(38, 70, 226). Red passes 255 from image 27 on and green
        // from state 6 on, so a longer list needs smaller steps.
        return RGB(20 + image * 9, 30 + state * 40, 240 - image * 7);
    }

    static const std::vector<Image>& Images()
    {
        static const std::vector<Image> images = {
            {L"FRAMETOPLEFT", 10, 30, 2},
            {L"FRAMETOPRIGHT", 12, 30, 2},
            {L"FRAMETOPCENTER", 8, 30, 2},
            {L"FRAMECAPTIONBUTTON", 12, 12, 2},
            {L"FRAMECAPTIONCLOSEBUTTON", 12, 12, 2},
            {L"FRAMECAPTIONCLOSE13", 13, 13, 5},
            {L"FRAMECAPTIONCLOSE17", 17, 17, 5},
            {L"FRAMECAPTIONCLOSE23", 23, 23, 5},
            {L"FRAMECAPTIONMINIMIZE17", 17, 17, 5},
            {L"STATUSBARLIGHT", 6, 20, 1},
            {L"STATUSBARDARK", 6, 20, 1},
            {L"FRAMEBOTTOMLEFT", 5, 5, 2},
            {L"FRAMEBOTTOMRIGHT", 5, 5, 2},
        };
        return images;
    }
    static int IndexOf(const wchar_t* name)
    {
        for (size_t i = 0; i < Images().size(); ++i) {
            if (std::wstring(Images()[i].name) == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    static COLORREF Colour(const wchar_t* name, int state)
    {
        return StateColour(IndexOf(name), state);
    }

    explicit FrameImageSet(const char* styleText)
    {
        wchar_t dir[MAX_PATH];
        ::GetTempPathW(MAX_PATH, dir);
        // With 0 as its number GetTempFileNameW also creates the file, empty, so the copy below
        // must be allowed to overwrite it.
        wchar_t file[MAX_PATH];
        ::GetTempFileNameW(dir, L"frm", 0, file);
        m_path = file;
        wchar_t exe[MAX_PATH];
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring source = exe;
        source = source.substr(0, source.find_last_of(L"\\/") + 1) + L"office2007_testset.dll";
        EXPECT_TRUE(::CopyFileW(source.c_str(), m_path.c_str(), FALSE)) << "office2007_testset.dll";
        // TRUE drops the resources the copy came with, leaving those written below.
        HANDLE update = ::BeginUpdateResourceW(m_path.c_str(), TRUE);
        EXPECT_NE(update, nullptr);
        const WORD language = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);
        EXPECT_TRUE(::UpdateResourceW(update, L"TEXTFILE", L"OFFICE2007BLUE_INI", language,
                                      const_cast<char*>(styleText),
                                      static_cast<DWORD>(strlen(styleText))));
        for (size_t i = 0; i < Images().size(); ++i) {
            std::vector<BYTE> dib = MakeDib(Images()[i], static_cast<int>(i));
            EXPECT_TRUE(::UpdateResourceW(update, RT_BITMAP, Images()[i].name, language, dib.data(),
                                          static_cast<DWORD>(dib.size())));
        }
        // FALSE writes the queued resources to the file; this must happen before the file is
        // loaded.
        EXPECT_TRUE(::EndUpdateResourceW(update, FALSE));
        HMODULE module = ::LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        EXPECT_NE(module, nullptr);
        m_found = GetOffice2007Images()->SetResourceModule(module, nullptr, TRUE);
    }
    ~FrameImageSet()
    {
        GetOffice2007Images()->SetDrawObserver(nullptr);
        GetOffice2007Images()->SetResourceModule(::GetModuleHandleW(nullptr), nullptr, FALSE);
        ::DeleteFileW(m_path.c_str());
    }
    FrameImageSet(const FrameImageSet&) = delete;
    FrameImageSet& operator=(const FrameImageSet&) = delete;

    BOOL Found() const { return m_found; }

private:
    static std::vector<BYTE> MakeDib(const Image& image, int index)
    {
        const int height = image.stateHeight * image.states;
        // Rows of a DIB are padded to 4 bytes: a width of 13 needs 39 bytes and takes 40.
        const int stride = (image.width * 3 + 3) & ~3;
        std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride * height));
        auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
        header->biSize = sizeof(BITMAPINFOHEADER);
        header->biWidth = image.width;
        header->biHeight = height;  // bottom-up
        header->biPlanes = 1;
        header->biBitCount = 24;
        header->biCompression = BI_RGB;
        BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
        for (int row = 0; row < height; ++row) {
            // Memory row 0 is the bottom of the picture. For two states of 30 rows, row 0 becomes
            // 59 from the top and gets state 1, while row 59 becomes 0 and gets state 0.
            const int top = height - 1 - row;
            const COLORREF colour = StateColour(index, top / image.stateHeight);
            for (int x = 0; x < image.width; ++x) {
                BYTE* p = bits + row * stride + x * 3;
                // A 24-bit DIB stores blue first.
                p[0] = GetBValue(colour);
                p[1] = GetGValue(colour);
                p[2] = GetRValue(colour);
            }
        }
        return dib;
    }

    std::wstring m_path;
    BOOL m_found = FALSE;
};

}  // namespace orvane::test
