// What the device and image tests share: a markup factory whose parsed objects (brushes, whole
// documents) live until the test ends, pixels printed as #RRGGBB, pictures written to
// ORVANE_SHOT_DIR when it is set, and whether this run has GDI+ (the run with
// ORVANE_NO_GDIPLUS set has the library switched off).
#pragma once

#include "tests/toolkit/markup/WindowFreeContext.h"
#include "toolkit/markup/builder/CUTKMarkupTreeBuilder.h"
#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupContextBase.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace markuptest {

inline bool RunHasGdiPlus()
{
    return std::getenv("ORVANE_NO_GDIPLUS") == nullptr;
}

// A pixel read back from a canvas (0x00BBGGRR) as "#RRGGBB".
inline std::string Hex(COLORREF colour)
{
    char text[16];
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return text;
}

// Pixels (rows top-down) written as ORVANE_SHOT_DIR\markup-<name>.bmp; nothing without the
// variable.
inline void WritePicture(const std::string& name, int width, int height,
                         const std::vector<COLORREF>& pixels)
{
    char folder[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("ORVANE_SHOT_DIR", folder, MAX_PATH) == 0 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return;
    }
    const int stride = (width * 3 + 3) & ~3;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biSizeImage = static_cast<DWORD>(stride) * static_cast<DWORD>(height);
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + info.biSizeImage;
    const std::string path = std::string(folder) + "\\markup-" + name + ".bmp";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(&file, sizeof(file), 1, out);
    std::fwrite(&info, sizeof(info), 1, out);
    // Rows bottom-up, blue first.
    std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const COLORREF c = pixels[static_cast<size_t>(y) * width + x];
            row[static_cast<size_t>(x) * 3] = GetBValue(c);
            row[static_cast<size_t>(x) * 3 + 1] = GetGValue(c);
            row[static_cast<size_t>(x) * 3 + 2] = GetRValue(c);
        }
        std::fwrite(row.data(), 1, row.size(), out);
    }
    std::fclose(out);
}

class ParsedObjects {
public:
    ParsedObjects() = default;
    ParsedObjects(const ParsedObjects&) = delete;
    ParsedObjects& operator=(const ParsedObjects&) = delete;
    ~ParsedObjects()
    {
        for (CUTKMarkupObject* object : m_objects) {
            object->Release();
        }
        m_factory->Release();
    }
    // The root of the text, kept until the end; the parse error fails the test.
    CUTKMarkupObject* Parse(const char16_t* text)
    {
        CUTKMarkupObject* root = CUTKMarkupTreeBuilder::ParseText(m_factory, text);
        std::string error;
        for (char16_t c : m_factory->GetLastError()) {
            error += static_cast<char>(c);
        }
        EXPECT_NE(root, nullptr) << error;
        if (root != nullptr) {
            m_objects.push_back(root);
        }
        return root;
    }
    // A brush written in markup, as the background of a panel that holds it until the end.
    CUTKMarkupBrush* Brush(const char16_t* text)
    {
        std::u16string document = u"<StackPanel><StackPanel.Background>";
        document += text;
        document += u"</StackPanel.Background></StackPanel>";
        auto* panel = static_cast<CUTKMarkupPanel*>(Parse(document.c_str()));
        return panel != nullptr ? panel->GetBackground() : nullptr;
    }

private:
    CUTKMarkupContextBase* m_factory = markuptest::NewWindowFreeContext();
    std::vector<CUTKMarkupObject*> m_objects;
};

}  // namespace markuptest
