// The probe set of the Office 2007 images (office2007_probe.dll in the test folder, drawn by
// toolkit/common/MakeOffice2007Images.py --probe): the shipped names, state counts, sizes and
// sizing margins, but every state one flat colour and every nine-grid region of a state its own
// shade, so a test reads back which image, state and region was drawn. The formulas here and in
// the script are the same; Office2007ImagesTest checks the DLL against them.
#pragma once

#include <windows.h>

#include <cstdint>

namespace office2007probe {

inline constexpr wchar_t kDllName[] = L"office2007_probe.dll";

// Regions of one state as its sizing margins cut it: row * 3 + column. An image read without
// margins is all centre.
enum Region {
    kTopLeft, kTop, kTopRight, kLeft, kCentre, kRight, kBottomLeft, kBottom, kBottomRight
};

// FNV-1a over the upper-cased ASCII name.
constexpr uint32_t Hash(const char* text)
{
    uint32_t h = 2166136261u;
    for (; *text != 0; ++text) {
        char c = *text;
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    }
    return h;
}

// Red and blue name the image (blue stays within 0x40..0xBF, so never the magenta key); green
// is state * 16 + region (states below 16).
constexpr COLORREF ProbeColor(const char* image, int state, int region)
{
    const uint32_t h = Hash(image);
    return RGB(h & 0xFF, state * 16 + region, 0x40 + ((h >> 8) & 0x7F));
}

// Reads a probe pixel back: true when it belongs to the image, with its state and region.
constexpr bool DecodeProbe(const char* image, COLORREF colour, int* state, int* region)
{
    const COLORREF any = ProbeColor(image, 0, 0);
    if (GetRValue(colour) != GetRValue(any) || GetBValue(colour) != GetBValue(any)) {
        return false;
    }
    *state = GetGValue(colour) / 16;
    *region = GetGValue(colour) % 16;
    return true;
}

// The probe style text ("OFFICE2007BLUE_INI") gives every colour key of the vocabulary the
// colour of its hash, all distinct: RGB of the low three bytes of Hash("SECTION/KEY").
constexpr COLORREF ProbeKeyColor(const char* section, const char* key)
{
    char joined[96] = {};
    int n = 0;
    for (; *section != 0 && n < 94; ++section) {
        joined[n++] = *section;
    }
    joined[n++] = '/';
    for (; *key != 0 && n < 95; ++key) {
        joined[n++] = *key;
    }
    const uint32_t h = Hash(joined);
    return RGB(h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF);
}

// The probe text's integer and rectangle keys.
inline constexpr int kFlatFrame = 0;        // ("Window", "FlatFrame"); 1 in kFlatStyle
inline constexpr int kGroupSpacing = 5;     // ("Ribbon", "GroupSpacing")
inline constexpr RECT kFileButtonMargin = {1, 2, 3, 4};  // ("Ribbon", "FileButtonMargin")
// The "Images" section maps kMappedName to the resource of a 4 x 4 image in
// ProbeColor(kMappedResource, 0, kCentre): "probe\mapped.png" with '\' and '.' made '_'.
inline constexpr wchar_t kMappedName[] = L"PROBEMAPPED";
inline constexpr char kMappedResource[] = "PROBE_MAPPED_PNG";

// Further style texts of the DLL, by the names a caller gives SetResourceModule.
inline constexpr wchar_t kFlatStyle[] = L"PROBEFLAT.INI";    // the probe text with FlatFrame 1
inline constexpr wchar_t kEdgeStyle[] = L"PROBEEDGES.INI";   // the reader's edge cases below
// The probe text with "CONTEXTTABORANGE" mapped to a 24 x 70 image of 5 states (14 high each,
// margins 5) in ProbeColor(kTallTabResource, state, region).
inline constexpr wchar_t kTallTabStyle[] = L"PROBETALLTAB.INI";
inline constexpr char kTallTabResource[] = "PROBE_CONTEXTTAB70_PNG";

// What GetStyleValue answers from kEdgeStyle (values come back upper-cased and trimmed).
struct EdgeCase {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
};
inline constexpr EdgeCase kEdgeCases[] = {
    {L"toolbar", L"menubartext", L"21 66 139"},   // asked in lower case; comment after ';' cut
    {L"Toolbar", L"DockBarFace", L""},            // only on a line that starts with ';'
    {L"Toolbar", L"ToolbarGripper", L"256 0 0"},  // colour: low 8 bits, RGB(0, 0, 0)
    {L"Toolbar", L"FloatingBarBorder", L"200"},   // colour: RGB(200, 0, 0)
    {L"Toolbar", L"ToolbarFace", L"0X10 8 010"},  // colour: hex and octal, RGB(16, 8, 8)
    {L"Window", L"FlatFrame", L"-3X"},            // integer -3
    {L"Toolbar", L"ToolbarSeparator", L""},       // only in a second [Toolbar], never searched
    {L"Ribbon", L"FileButtonMargin", L"1 2 3"},   // rectangle (1, 2, 3, 0)
    {L"Last", L"Unterminated", L"9 9 9"},         // the last line counts without its CR
};

// Images of the probe DLL beyond the shipped names.
inline constexpr wchar_t kWideImage[] = L"PROBEWIDE";    // 600 x 4 PNG: too wide to draw
inline constexpr wchar_t kAlphaImage[] = L"PROBEALPHA";  // 8 x 8 PNG, RGB(200, 100, 50):
                                                         // columns 0-3 alpha 255, 4-7 alpha 128
inline constexpr wchar_t kKeyImage[] = L"PROBEKEY";      // 8 x 8 24-bit BMP: columns 0-3
inline constexpr COLORREF kKeyImageColor = RGB(10, 120, 200);  // magenta, 4-7 this colour
inline constexpr wchar_t kDeepImage[] = L"PROBE32";      // 8 x 8 32-bit BMP, RGB(30, 60, 90),
inline constexpr COLORREF kDeepImageColor = RGB(30, 60, 90);   // alpha 255 (counts as alpha)
// 20 x 5 PNG, one state, in ProbeColor("PROBENINEGRID", 0, region) by these margins.
inline constexpr wchar_t kNineGridImage[] = L"PROBENINEGRID";
inline constexpr RECT kNineGridMargins = {3, 2, 5, 3};

}  // namespace office2007probe
