// The underline of every access key the program's menus and dialogs carry stands under its key,
// drawn as Wine draws those texts: DrawText with the menu font or the dialog's own font,
// unsmoothed as at those sizes, in the prefix's fonts. The underline is what the text drawn with
// its "&" has that the same text drawn without it lacks; the key's ink is what the text up to
// the key gains when the key is added. Wine places the underline by the measured widths, so
// where a font is measured wider than it is drawn it lands a letter or two late.
#include "tests/player/PlayerTestEnv.h"
#include "tests/player/app/AccessKeyTexts.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cwctype>
#include <iostream>
#include <string>
#include <vector>

namespace {

using playertest::Control;
using playertest::Dialog;

// The columns a drawing covers, left and right inclusive; empty when right < left.
struct Columns {
    int left = 0;
    int right = -1;
    bool Empty() const { return right < left; }
};

// A white 32-bit bitmap to draw black text on, top-down.
class Canvas {
public:
    Canvas(int width, int height) : m_width(width), m_height(height)
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_dc = CreateCompatibleDC(nullptr);
        void* bits = nullptr;
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<DWORD*>(bits);
        m_old = SelectObject(m_dc, m_bitmap);
        SetBkMode(m_dc, TRANSPARENT);
        SetTextColor(m_dc, RGB(0, 0, 0));
    }
    ~Canvas()
    {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool Ready() const { return m_bits != nullptr; }
    HDC Dc() const { return m_dc; }
    void Clear() { std::fill(m_bits, m_bits + m_width * m_height, 0x00FFFFFFu); }
    bool Ink(int x, int y) const { return (m_bits[y * m_width + x] & 0xFFFFFF) != 0xFFFFFF; }
    std::vector<bool> Pixels() const
    {
        std::vector<bool> ink(static_cast<size_t>(m_width * m_height));
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                ink[static_cast<size_t>(y * m_width + x)] = Ink(x, y);
            }
        }
        return ink;
    }
    // The pixels of text drawn at the top left with the given DrawText flags.
    std::vector<bool> Draw(const std::wstring& text, UINT flags)
    {
        Clear();
        RECT box{2, 2, m_width, m_height};
        DrawTextW(m_dc, text.c_str(), static_cast<int>(text.size()), &box,
                  flags | DT_SINGLELINE | DT_LEFT | DT_TOP);
        return Pixels();
    }
    int Width() const { return m_width; }

private:
    int m_width;
    int m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    DWORD* m_bits = nullptr;
};

// The columns of the pixels after has and before lacks.
Columns Added(const std::vector<bool>& before, const std::vector<bool>& after, int width)
{
    Columns added{width, -1};
    for (size_t i = 0; i < after.size(); ++i) {
        if (after[i] && !before[i]) {
            const int x = static_cast<int>(i % static_cast<size_t>(width));
            added.left = std::min(added.left, x);
            added.right = std::max(added.right, x);
        }
    }
    return added;
}

// The underline stands under its key: it touches the key's ink and reaches no more than a
// pixel past it on either side (the letter's own side bearing), so never under a neighbour.
bool UnderKey(const Columns& underline, const Columns& key)
{
    return !underline.Empty() && !key.Empty() && underline.left >= key.left - 1 &&
           underline.right <= key.right + 1 && underline.left <= key.right &&
           underline.right >= key.left;
}

// A text with one access key: as drawn ("&" before the key, "&&" an ampersand), without its
// marks, and the key's place in the latter.
struct KeyedText {
    std::wstring marked;
    std::wstring plain;
    size_t key = 0;
};

bool SplitKey(const std::wstring& text, KeyedText* out)
{
    out->marked = text;
    out->plain.clear();
    bool found = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'&' && i + 1 < text.size()) {
            ++i;
            if (text[i] != L'&' && !found) {
                found = true;
                out->key = out->plain.size();
            }
        }
        out->plain += text[i];
    }
    return found && std::iswalnum(out->plain[out->key]);
}

struct Placement {
    Columns underline;
    Columns key;
};

// Where DrawText puts the key's underline and the key's ink, in the font selected on canvas.
Placement Place(Canvas* canvas, const KeyedText& text)
{
    const int width = canvas->Width();
    const std::vector<bool> marked = canvas->Draw(text.marked, 0);
    const std::vector<bool> plain = canvas->Draw(text.plain, DT_NOPREFIX);
    const std::vector<bool> before = canvas->Draw(text.plain.substr(0, text.key), DT_NOPREFIX);
    const std::vector<bool> with = canvas->Draw(text.plain.substr(0, text.key + 1), DT_NOPREFIX);
    return {Added(plain, marked, width), Added(before, with, width)};
}

std::string Utf8(const std::wstring& text)
{
    std::string out;
    for (wchar_t c : text) {
        out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

BOOL CALLBACK CollectId(HMODULE, LPCWSTR, LPWSTR id, LONG_PTR param)
{
    if (IS_INTRESOURCE(id)) {
        reinterpret_cast<std::vector<int>*>(param)->push_back(
            static_cast<int>(reinterpret_cast<ULONG_PTR>(id)));
    }
    return TRUE;
}

struct Sample {
    std::wstring text;
    std::string where;
    HFONT font = nullptr;
};

class AccessKeyUnderlines : public testing::Test {
protected:
    void SetUp() override
    {
        m_program = LoadLibraryExW((playertest::BinDir() + L"\\QVP.exe").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_program, nullptr);
        m_engine = LoadLibraryExW((playertest::BinDir() + L"\\QVPVideo.dll").c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_engine, nullptr);
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
        metrics.lfMenuFont.lfQuality = NONANTIALIASED_QUALITY;
        m_menuFont = CreateFontIndirectW(&metrics.lfMenuFont);
        ASSERT_NE(m_menuFont, nullptr);
    }
    void TearDown() override
    {
        for (HMODULE module : {m_program, m_engine}) {
            if (module != nullptr) {
                FreeLibrary(module);
            }
        }
        for (HFONT font : m_fonts) {
            DeleteObject(font);
        }
        if (m_menuFont != nullptr) {
            DeleteObject(m_menuFont);
        }
    }

    void AddMenu(HMENU menu, const std::string& where)
    {
        const int count = GetMenuItemCount(menu);
        for (int i = 0; i < count; ++i) {
            wchar_t buffer[256] = {};
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_STRING | MIIM_SUBMENU;
            info.dwTypeData = buffer;
            info.cch = 256;
            if (!GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) {
                continue;
            }
            const std::wstring text =
                std::wstring(buffer).substr(0, std::wstring(buffer).find(L'\t'));
            m_samples.push_back({text, where, m_menuFont});
            if (info.hSubMenu != nullptr) {
                AddMenu(info.hSubMenu, where + " > " + Utf8(text));
            }
        }
    }

    void AddDialogs(HMODULE module, const std::string& name)
    {
        std::vector<int> ids;
        EnumResourceNamesW(module, RT_DIALOG, CollectId, reinterpret_cast<LONG_PTR>(&ids));
        HDC screen = GetDC(nullptr);
        const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        for (int id : ids) {
            HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_DIALOG);
            HGLOBAL loaded = found != nullptr ? LoadResource(module, found) : nullptr;
            const auto* bytes =
                static_cast<const BYTE*>(loaded != nullptr ? LockResource(loaded) : nullptr);
            Dialog dialog;
            if (bytes == nullptr ||
                !playertest::ReadDialog(bytes, SizeofResource(module, found), &dialog) ||
                dialog.fontFace.empty()) {
                ADD_FAILURE() << name << " dialog " << id << " names no font";
                continue;
            }
            LOGFONTW font{};
            font.lfHeight = -MulDiv(dialog.fontPoints, dpi, 72);
            font.lfWeight = dialog.fontWeight;
            font.lfCharSet = DEFAULT_CHARSET;
            font.lfQuality = NONANTIALIASED_QUALITY;
            lstrcpynW(font.lfFaceName, dialog.fontFace.c_str(), LF_FACESIZE);
            m_fonts.push_back(CreateFontIndirectW(&font));
            for (const Control& c : dialog.controls) {
                const bool labels = c.kind == L"static" && (c.style & SS_TYPEMASK) <= SS_RIGHT &&
                                    (c.style & SS_NOPREFIX) == 0;
                if (c.kind == L"button" || labels) {
                    m_samples.push_back(
                        {c.text, name + " dialog " + std::to_string(id), m_fonts.back()});
                }
            }
        }
    }

    HMODULE m_program = nullptr;
    HMODULE m_engine = nullptr;
    HFONT m_menuFont = nullptr;
    std::vector<HFONT> m_fonts;
    std::vector<Sample> m_samples;
};

TEST_F(AccessKeyUnderlines, StandUnderTheirKeysInEveryMenuAndDialog)
{
    std::vector<int> menus;
    EnumResourceNamesW(m_program, RT_MENU, CollectId, reinterpret_cast<LONG_PTR>(&menus));
    ASSERT_GE(menus.size(), 4u) << "the main, video, bookmark and tray menus";
    for (int id : menus) {
        HMENU menu = LoadMenuW(m_program, MAKEINTRESOURCEW(id));
        ASSERT_NE(menu, nullptr) << id;
        AddMenu(menu, "menu " + std::to_string(id));
        DestroyMenu(menu);
    }
    for (UINT id : playertest::kBookmarkMenuTexts) {
        wchar_t text[512] = {};
        LoadStringW(m_program, id, text, 512);
        m_samples.push_back({text, "the bookmark pane's menu", m_menuFont});
    }
    AddDialogs(m_program, "QVP.exe");
    AddDialogs(m_engine, "QVPVideo.dll");

    Canvas canvas(640, 48);
    ASSERT_TRUE(canvas.Ready());
    int keyed = 0;
    int off = 0;
    for (const Sample& sample : m_samples) {
        KeyedText text;
        if (!SplitKey(sample.text, &text)) {
            continue;
        }
        ++keyed;
        SelectObject(canvas.Dc(), sample.font);
        const Placement at = Place(&canvas, text);
        if (!UnderKey(at.underline, at.key)) {
            ++off;
            ADD_FAILURE() << sample.where << ": \"" << Utf8(sample.text) << "\" underlines columns "
                          << at.underline.left << ".." << at.underline.right << ", its key '"
                          << Utf8(std::wstring(1, text.plain[text.key])) << "' stands at "
                          << at.key.left << ".." << at.key.right;
        }
    }
    std::cout << off << " of " << keyed << " access-key underlines stand off their keys\n";
    EXPECT_GE(keyed, 150) << "the menus' and dialogs' keyed texts";
}

// The judgement itself, on underlines drawn by hand beside the text drawn without its mark: one
// under the key passes, one under its neighbour, one under the key and its neighbour, and none
// at all are caught.
TEST(AccessKeyUnderlineRule, CatchesAnUnderlineBesideItsKeyAndLetsOneUnderItThrough)
{
    LOGFONTW font{};
    font.lfHeight = -24;
    font.lfWeight = FW_NORMAL;
    font.lfQuality = NONANTIALIASED_QUALITY;
    lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
    HFONT made = CreateFontIndirectW(&font);
    ASSERT_NE(made, nullptr);
    {
        Canvas canvas(400, 48);
        ASSERT_TRUE(canvas.Ready());
        HGDIOBJ old = SelectObject(canvas.Dc(), made);
        KeyedText text;
        ASSERT_TRUE(SplitKey(L"Pa&nel", &text));
        ASSERT_EQ(text.plain, L"Panel");
        const int width = canvas.Width();
        const std::vector<bool> plain = canvas.Draw(text.plain, DT_NOPREFIX);
        const std::vector<bool> pa = canvas.Draw(L"Pa", DT_NOPREFIX);
        const std::vector<bool> pan = canvas.Draw(L"Pan", DT_NOPREFIX);
        const std::vector<bool> pane = canvas.Draw(L"Pane", DT_NOPREFIX);
        const Columns key = Added(pa, pan, width);
        const Columns next = Added(pan, pane, width);
        ASSERT_FALSE(key.Empty());
        ASSERT_GT(next.left, key.right + 1);
        const struct {
            const char* name;
            int left;
            int right;
            bool passes;
        } cases[] = {
            {"under the key", key.left, key.right, true},
            {"a pixel of bearing either side", key.left - 1, key.right + 1, true},
            {"under the next letter", next.left, next.right, false},
            {"under the key and the next letter", key.left, next.right, false},
            {"two pixels late", key.left + 2, key.right + 2, false},
            {"none", 0, -1, false},
        };
        for (const auto& c : cases) {
            canvas.Draw(text.plain, DT_NOPREFIX);
            if (c.right >= c.left) {
                RECT line{c.left, 40, c.right + 1, 41};
                FillRect(canvas.Dc(), &line, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            }
            EXPECT_EQ(UnderKey(Added(plain, canvas.Pixels(), width), key), c.passes) << c.name;
        }
        SelectObject(canvas.Dc(), old);
    }
    DeleteObject(made);
}

}  // namespace
