// What the device and image tests share: a markup factory whose parsed objects (brushes, whole
// documents) live until the test ends, pixels printed as #RRGGBB, and whether this run has
// GDI+ (the run with ORVANE_NO_GDIPLUS set has the library switched off).
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/markup/drawing/CUTKMarkupBrush.h"
#include "toolkit/markup/elements/CUTKMarkupPanel.h"
#include "toolkit/markup/object/CUTKMarkupObjectFactory.h"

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
        CUTKMarkupObject* root = m_factory->Parse(text);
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
    CUTKMarkupObjectFactory* m_factory = new CUTKMarkupObjectFactory();
    std::vector<CUTKMarkupObject*> m_objects;
};

}  // namespace markuptest
