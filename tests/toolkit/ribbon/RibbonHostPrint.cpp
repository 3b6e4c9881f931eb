// What the ribbon host prints of where things are (RibbonHostPrint.h).
#include "tests/toolkit/ribbon/RibbonHostPrint.h"

#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

namespace ribbontest {

namespace {

void PrintPlace(const char* name, const CRect& rc)
{
    // CRect's members are LONG, so they take %ld.
    std::printf("place %s %ld %ld %ld %ld\n", name, rc.left, rc.top, rc.right, rc.bottom);
}

// A wide text as UTF-8.
std::string Utf8(const CString& text)
{
    // The length is passed explicitly, so the byte count includes no terminating zero and the
    // string ends up exactly as long as the text. An empty caption makes the call return 0 and
    // gives an empty string.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(),
                                            nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(std::max(bytes, 0)), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.GetString(), text.GetLength(), utf8.data(), bytes,
                          nullptr, nullptr);
    return utf8;
}

// The pixels of a rectangle of the drawn ribbon that stand out from their row: a caption's
// glyphs, where each row's background is its most common colour (the ribbon's faces are
// gradients from top to bottom, and borders are a few pixels of a row).
int InkIn(orvane::test::DrawCanvas& canvas, CRect rc)
{
    // Clipping keeps the pixel reads inside the bitmap. A rectangle wholly outside it becomes
    // empty, both loops are skipped and the ink is 0.
    rc.IntersectRect(rc, CRect(0, 0, canvas.Width(), canvas.Height()));
    int ink = 0;
    for (int y = rc.top; y < rc.bottom; ++y) {
        // Counted afresh for every row, so a gradient running from top to bottom does not itself
        // count as ink. The mask leaves out the top byte, which is no part of the colour.
        std::map<uint32_t, int> counts;
        for (int x = rc.left; x < rc.right; ++x) {
            ++counts[canvas.RawAt(x, y) & 0xFFFFFF];
        }
        uint32_t background = 0;
        int most = 0;
        for (const auto& [colour, count] : counts) {
            // The map is ordered by colour and the comparison is strict, so on a tie the
            // numerically smallest colour is the background.
            if (count > most) {
                most = count;
                background = colour;
            }
        }
        const auto channel = [](uint32_t colour, int shift) {
            return static_cast<int>((colour >> shift) & 0xFF);
        };
        for (int x = rc.left; x < rc.right; ++x) {
            const uint32_t colour = canvas.RawAt(x, y) & 0xFFFFFF;
            int difference = 0;
            for (const int shift : {0, 8, 16}) {
                difference += std::abs(channel(colour, shift) - channel(background, shift));
            }
            // The three channel differences are added up and must exceed 96. On a background of
            // 0xF0F0F0 a pixel of 0xD0D0D0 differs by 3 * 32 = 96 and is not ink, while 0xCFCFCF
            // differs by 99 and is. Faint shading thus stays out of the count.
            ink += difference > 96 ? 1 : 0;
        }
    }
    return ink;
}

// The ribbon as drawn, into a bitmap of its client area.
std::unique_ptr<orvane::test::DrawCanvas> DrawnRibbon(CUTKRibbonBar* ribbon)
{
    CRect client;
    ribbon->GetClientRect(&client);
    // With no area there is nothing to draw into. PrintGroups takes the null and prints an ink of
    // 0.
    if (client.IsRectEmpty()) {
        return nullptr;
    }
    auto canvas = std::make_unique<orvane::test::DrawCanvas>(client.Width(), client.Height(),
                                                             RGB(255, 0, 255));
    // Sent, not posted, so the ribbon has painted into the canvas when the call returns. The flush
    // after it completes batched GDI drawing before the pixels are read.
    ribbon->SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->hdc()), PRF_CLIENT);
    ::GdiFlush();
    return canvas;
}

// The pixels a control draws outside its own rectangle when it alone is drawn: an icon or
// caption larger than its place, drawn over its neighbours. What spills lies next to the
// rectangle, so a margin around it is looked at, not the whole ribbon.
int DrawnOutside(CUTKRibbonBar* ribbon, CUTKControl* control)
{
    constexpr COLORREF kUntouched = RGB(255, 0, 255);
    // Only spill within this many pixels of the rectangle lands on the bitmap and is counted.
    constexpr int kMargin = 24;
    const CRect own = control->GetRect();
    if (own.IsRectEmpty()) {
        return 0;
    }
    orvane::test::DrawCanvas canvas(own.Width() + 2 * kMargin, own.Height() + 2 * kMargin,
                                    kUntouched);
    CDC* dc = canvas.dc();
    // The control draws at its ribbon coordinates, so the origin is moved to bring its corner to
    // (24, 24). For a control at (200, 50) the origin is (-176, -26), and 200 - 176 = 24, 50 - 26
    // = 24.
    dc->SetViewportOrg(kMargin - own.left, kMargin - own.top);
    dc->SetBkMode(TRANSPARENT);
    CUTKPaintManager* paint = ribbon->GetPaintManager();
    // The control is drawn without the ribbon's own painting around it, so the font is selected
    // here. Another font would change the size of the caption and with it the count.
    CFont* font = paint != nullptr ? paint->GetCommandBarFont(ribbon) : nullptr;
    const HGDIOBJ oldFont = font != nullptr && font->GetSafeHandle() != nullptr
                                ? ::SelectObject(dc->GetSafeHdc(), font->GetSafeHandle())
                                : nullptr;
    control->Draw(dc);
    // Put back before the canvas goes, so that the paint manager's font is not left selected in
    // its DC. Null means that no font was selected above.
    if (oldFont != nullptr) {
        ::SelectObject(dc->GetSafeHdc(), oldFont);
    }
    dc->SetViewportOrg(0, 0);
    // PtInRect leaves out the right and bottom edges, so a control 50 pixels wide covers columns
    // 24 to 73, and column 74 is already outside.
    const CRect inside(kMargin, kMargin, kMargin + own.Width(), kMargin + own.Height());
    int outside = 0;
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x) {
            if (!inside.PtInRect(CPoint(x, y)) && canvas.At(x, y) != kUntouched) {
                ++outside;
            }
        }
    }
    return outside;
}

}  // namespace

// Nothing here pumps messages or changes the layout: the places are those of the moment of the
// call, so the frame must be shown and laid out before it.
void PrintPlaces(RibbonTestFrame* frame)
{
    CRect rc;
    frame->GetWindowRect(&rc);
    PrintPlace("frame", rc);
    CUTKRibbonBar* ribbon = frame->GetRibbon();
    if (CUTKControl* system = ribbon->GetSystemButton(); system != nullptr && system->IsVisible()) {
        PrintPlace("system", frame->ControlScreenRect(system));
    }
    for (int i = 0; i < ribbon->GetTabCount(); ++i) {
        char name[16];
        // The number is the tab's index, hidden tabs counted, whereas the "tab" lines of
        // PrintGroups carry the tab's id.
        std::snprintf(name, sizeof(name), "tab %d", i);
        PrintPlace(name, frame->TabScreenRect(i));
    }
    // The quick-access buttons, then the shown controls of the groups.
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    // The line is printed even without a toolbar or a visible button, then as "quick" alone.
    std::printf("quick");
    for (int i = 0; quick != nullptr && i < quick->GetCount(); ++i) {
        if (CUTKControl* control = quick->GetAt(i); control != nullptr && control->IsVisible()) {
            std::printf(" %d", control->GetID());
        }
    }
    std::printf("\n");
    for (int i = 0; quick != nullptr && i < quick->GetCount(); ++i) {
        if (CUTKControl* control = quick->GetAt(i); control != nullptr && control->IsVisible()) {
            char name[24];
            std::snprintf(name, sizeof(name), "command %d", control->GetID());
            PrintPlace(name, frame->ControlScreenRect(control));
        }
    }
    for (int i = 0; i < ribbon->GetControlCount(); ++i) {
        CUTKControl* control = ribbon->GetControl(i);
        // Only controls that belong to a group and have an id from 1 to 0xEFFF get a line. A
        // command that is also on the quick access toolbar gets two lines of the same name, the
        // toolbar's first.
        if (control != nullptr && control->IsVisible() && control->GetID() > 0 &&
            control->GetID() < 0xF000 && CUTKRibbonGroup::FromControl(control) != nullptr) {
            char name[24];
            std::snprintf(name, sizeof(name), "command %d", control->GetID());
            PrintPlace(name, frame->ControlScreenRect(control));
        }
    }
    // The popup buttons of the shown tab's collapsed groups.
    if (CUTKRibbonTab* tab = ribbon->GetSelectedTab()) {
        CUTKRibbonGroups* groups = tab->GetGroups();
        for (int i = 0; groups != nullptr && i < groups->GetCount(); ++i) {
            CUTKRibbonGroup* group = groups->GetAt(i);
            // A collapsed group is reached through its popup button, so that button's rectangle is
            // printed under the group's id.
            if (group != nullptr && group->IsCollapsed() && group->GetPopupButton() != nullptr) {
                char name[24];
                std::snprintf(name, sizeof(name), "group %d", group->GetID());
                PrintPlace(name, frame->ControlScreenRect(group->GetPopupButton()));
            }
        }
    }
    // Printed last and flushed, so a reader that waits for "shown" has every place line before it.
    std::printf("shown\n");
    std::fflush(stdout);
}

void PrintGroups(RibbonTestFrame* frame)
{
    CUTKRibbonBar* ribbon = frame->GetRibbon();
    CUTKRibbonTab* selected = ribbon->GetSelectedTab();
    int selectedIndex = -1;
    for (int i = 0; i < ribbon->GetTabCount(); ++i) {
        CUTKRibbonTab* tab = ribbon->GetTab(i);
        // Noted before hidden tabs are skipped, so the selection is found even if its tab is
        // hidden. The index is kept because SelectTab takes one.
        if (tab == selected) {
            selectedIndex = i;
        }
        if (tab == nullptr || !tab->IsVisible()) {
            continue;
        }
        ribbon->SelectTab(i);
        // Messages and idle work run before any rectangle is read, so that what the new selection
        // left pending is done.
        frame->PumpFor(50);
        frame->Idle();
        std::printf("tab %d %s\n", tab->GetID(), Utf8(tab->GetCaption()).c_str());
        // What is drawn: the ribbon's area, each shown tab's place and the pixels its caption
        // draws, and below each group's caption.
        const std::unique_ptr<orvane::test::DrawCanvas> drawn = DrawnRibbon(ribbon);
        CRect client;
        ribbon->GetClientRect(&client);
        std::printf("ribbon %ld %ld %ld %ld\n", client.left, client.top, client.right,
                    client.bottom);
        // The whole strip is printed again for each tab selected: three shown tabs give nine
        // "tabdrawn" lines, each set belonging to the "tab" line above it.
        for (int t = 0; t < ribbon->GetTabCount(); ++t) {
            CUTKRibbonTab* each = ribbon->GetTab(t);
            if (each == nullptr || !each->IsVisible()) {
                continue;
            }
            const CRect rc = each->GetRect();
            std::printf("tabdrawn %d %ld %ld %ld %ld %d\n", each->GetID(), rc.left, rc.top,
                        rc.right, rc.bottom, drawn != nullptr ? InkIn(*drawn, rc) : 0);
        }
        CUTKRibbonGroups* groups = tab->GetGroups();
        for (int g = 0; groups != nullptr && g < groups->GetCount(); ++g) {
            CUTKRibbonGroup* group = groups->GetAt(g);
            if (group == nullptr || !group->IsVisible()) {
                continue;
            }
            const CRect rc = group->GetRect();
            std::printf("group %d %d %d %ld %ld %ld %ld %ld\n", tab->GetID(), group->GetID(),
                        group->IsCollapsed() ? 1 : 0, rc.left, rc.top, rc.right, rc.bottom,
                        group->GetCaptionRect().top);
            const CRect caption = group->GetCaptionRect();
            // A collapsed group's ink is printed as 0 without looking at the drawing.
            std::printf("caption %d %ld %ld %ld %ld %d\n", group->GetID(), caption.left,
                        caption.top, caption.right, caption.bottom,
                        drawn != nullptr && !group->IsCollapsed() ? InkIn(*drawn, caption) : 0);
            // A collapsed group gets no "in" lines.
            for (int c = 0; !group->IsCollapsed() && c < group->GetCount(); ++c) {
                CUTKControl* control = group->GetAt(c);
                if (control != nullptr && control->IsVisible()) {
                    const CRect place = control->GetRect();
                    std::printf("in %d %d %ld %ld %ld %ld %d\n", group->GetID(), control->GetID(),
                                place.left, place.top, place.right, place.bottom,
                                DrawnOutside(ribbon, control));
                }
            }
        }
    }
    // The loop leaves the last shown tab selected. With tab 0 selected at first and tabs 0 to 2
    // shown, it ends on tab 2 and tab 0 is selected again here. The index stays -1 if the
    // selection was not among the tabs, and nothing is restored.
    if (selectedIndex >= 0 && ribbon->GetSelectedTab() != selected) {
        ribbon->SelectTab(selectedIndex);
        frame->PumpFor(50);
        frame->Idle();
    }
    std::fflush(stdout);
}

}  // namespace ribbontest
