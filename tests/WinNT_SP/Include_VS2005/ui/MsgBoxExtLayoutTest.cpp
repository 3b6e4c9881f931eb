// The extended message box's layout, headless: a table of boxes (one line and many, details or
// none, a long unbroken word, one to four buttons, the check box, the icon or none, a small
// screen) over the template as the box makes it at 96 dpi, with a text model that wraps like
// the edit; every box is checked for controls inside the client area and apart, the button row
// centred between its reserves, the details below, and the growth within its cap.
#include "WinNT_SP/Include_VS2005/ui/MsgBoxExtLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using L = MsgBoxExtLayout;

// Dialog units of the template's font to pixels, position and size each rounded.
int Round(int value, int num, int den)
{
    // Integer rounding with halves going up, for values that aren't negative: 7 units at 6/4 are
    // 10.5 pixels and give (84 + 4) / 8 = 11.
    return (2 * value * num + den) / (2 * den);
}

// Because position and size are rounded apart, the right edge can differ from a rounded x + cx.
// For the text, x = 35 gives 53 and cx = 331 gives 497, so right is 550, while 366 units would
// give 549.
RECT Dlu(int x, int y, int cx, int cy)
{
    const int left = Round(x, 6, 4);
    const int top = Round(y, 13, 8);
    return {left, top, left + Round(cx, 6, 4), top + Round(cy, 13, 8)};
}

// The window is 6 wider and 25 higher than its client area, which starts at (3, 22) inside it.
// Arrange has to keep this frame whatever size it chooses.
L::Template BoxTemplate()
{
    L::Template shape = {};
    shape.client = {560, 231};
    shape.window = {566, 256};
    shape.clientOrigin = {3, 22};
    shape.controls[L::kIcon] = Dlu(7, 5, 20, 20);
    shape.controls[L::kText] = Dlu(35, 5, 331, 28);
    shape.controls[L::kCheck] = Dlu(39, 35, 327, 10);
    shape.controls[L::kExtra] = Dlu(52, 45, 311, 24);
    shape.controls[L::kCopy] = Dlu(7, 78, 14, 14);
    for (int i = 0; i < 4; ++i) {
        shape.controls[L::kButton1 + i] = Dlu(100 + 45 * i, 78, 38, 14);
    }
    shape.controls[L::kToggle] = Dlu(309, 78, 57, 14);
    shape.controls[L::kDetails] = Dlu(7, 98, 359, 37);
    return shape;
}

// Every character has the same width in this model, so wrapped lines and widths can be worked out
// by hand and no font is needed.
constexpr int kCharWidth = 6;
constexpr int kLineHeight = 13;
constexpr int kEditInset = 16;    // the message edit's frame and margins
constexpr int kFormatHeight = 39;  // three whole lines of the template's edit

// Lines of a text wrapped as the edit wraps it: at blanks, a word longer than a line broken.
std::vector<std::wstring> Wrap(const std::wstring& text, int width)
{
    // At least one character per line, so that a width smaller than a character still makes
    // progress and the loop ends.
    const size_t perLine = std::max(1, width / kCharWidth);
    std::vector<std::wstring> lines;
    size_t start = 0;
    while (true) {
        // find gives npos after the last line break, and min turns that into the end of the text.
        const size_t end = std::min(text.find(L'\n', start), text.size());
        std::wstring paragraph = text.substr(start, end - start);
        // Runs at least once, so an empty paragraph still counts as a line. A text ending in a
        // line break therefore has one more, empty line.
        do {
            size_t cut = paragraph.size();
            if (cut > perLine) {
                // The search may find a blank at index perLine itself, since that blank is dropped
                // and takes no room. With 10 per line, "aaaa bbbbb cc" breaks at index 10 into
                // "aaaa bbbbb" and "cc". A blank at index 0 is no break, and the word is cut at
                // the full width instead.
                const size_t blank = paragraph.rfind(L' ', perLine);
                cut = blank != std::wstring::npos && blank > 0 ? blank : perLine;
            }
            lines.push_back(paragraph.substr(0, cut));
            paragraph.erase(0, cut);
            // Removes only the one blank at the break; further blanks stay at the start of the
            // next line.
            if (!paragraph.empty() && paragraph[0] == L' ') {
                paragraph.erase(0, 1);
            }
        } while (!paragraph.empty());
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    return lines;
}

int Widest(const std::vector<std::wstring>& lines)
{
    size_t widest = 0;
    for (const std::wstring& line : lines) {
        widest = std::max(widest, line.size());
    }
    return static_cast<int>(widest) * kCharWidth;
}

// One row of the box table. The widths and heights are pixels; maximizedHeight is the limit for
// the bottom of an unfolded box, and windowTop is where the window stands before the layout.
struct BoxCase {
    const char* name;
    std::wstring message;
    int buttons;
    bool icon;
    bool copy;
    bool details;
    bool check;
    int checkTextWidth;
    std::wstring extra;
    int maximizedHeight;
    int windowTop;
};

// Records which measurements Arrange asks for, in what order, and the widths it passes for the
// message.
struct Asked {
    std::vector<std::string> calls;
    std::vector<int> messageWidths;
};

// The callbacks hold asked by reference, so it must outlive the returned Input. The texts are
// captured as copies, so the BoxCase needn't.
L::Input MakeInput(const BoxCase& c, Asked& asked)
{
    L::Input in;
    in.dialog = BoxTemplate();
    in.buttonCount = c.buttons;
    in.icon = c.icon;
    in.copyButton = c.copy;
    in.details = c.details;
    in.checkBox = c.check;
    in.captionWidth = 100;
    in.checkTextWidth = c.checkTextWidth;
    in.captionButtons = 18;
    in.checkMarkWidth = 13;
    in.maximizedHeight = c.maximizedHeight;
    in.windowTop = c.windowTop;
    const std::wstring message = c.message;
    const std::wstring extra = c.extra;
    // Answers with the width left for text inside the edit and the widest line after wrapping to
    // it, both in pixels.
    in.measureMessageWidth = [&asked, message](int width) {
        asked.calls.push_back("message width");
        asked.messageWidths.push_back(width);
        const int format = width - kEditInset;
        return L::MessageWidth{format, Widest(Wrap(message, format))};
    };
    in.measureMessageHeight = [&asked, message](int width) {
        asked.calls.push_back("message height");
        asked.messageWidths.push_back(width);
        const int lines = static_cast<int>(Wrap(message, width - kEditInset).size());
        // The first figure is the fixed three-line height of the template's edit and doesn't
        // follow the width; the second is what the wrapped text needs.
        return L::MessageHeight{kFormatHeight, lines * kLineHeight, lines};
    };
    in.measureExtraHeight = [&asked, extra](int width) {
        asked.calls.push_back("extra height");
        // The extra text loses only 2 pixels of its width, not the message edit's 16. The check of
        // the extra's height further down uses the same 2.
        return static_cast<int>(Wrap(extra, width - 2).size()) * kLineHeight;
    };
    return in;
}

// An empty or reversed rectangle fails as well, so a control squeezed to nothing is noticed.
bool Inside(const RECT& inner, SIZE client)
{
    return inner.left >= 0 && inner.top >= 0 && inner.right <= client.cx &&
           inner.bottom <= client.cy && inner.right > inner.left && inner.bottom > inner.top;
}

// Right and bottom lie outside a RECT, so controls that merely touch, one ending at 41 and the
// next starting there, don't overlap.
bool Overlap(const RECT& a, const RECT& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Each line ends in a line break, so Wrap finds an empty line after the last: Lines(60) has at
// least 61 lines.
std::wstring Lines(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += L"A line of a long message that needs the scroll bar\n";
    }
    return text;
}

std::string Show(const RECT& rc)
{
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," +
           std::to_string(rc.right) + "," + std::to_string(rc.bottom);
}

}  // namespace

TEST(MsgBoxExtLayout, EveryBoxKeepsItsControlsApartAndInside)
{
    // 300 characters of 6 pixels are 1800, far wider than the template, so the word has to be
    // broken inside.
    const std::wstring word(300, L'W');
    const std::wstring longExtra =
        L"You can turn the message on again in the options, on the page of the messages, where "
        L"every message of the program is listed with its own check box.";
    const BoxCase cases[] = {
        {"one line, copy", L"Short.", 1, false, true, false, false, 0, L"", 1000, 400},
        {"two lines, icon, details", L"Short.\nAnd a second line.", 1, true, true, true, false,
         0, L"", 1000, 400},
        {"sixty lines", Lines(60), 1, false, false, false, false, 0, L"", 1000, 200},
        {"sixty lines, four buttons, details, copy", Lines(60), 4, true, true, true, false, 0,
         L"", 1000, 200},
        {"long unbroken word", word, 1, false, false, false, false, 0, L"", 1000, 400},
        {"check box, short extra", L"Delete the bookmarks?", 2, true, false, false, true, 180,
         L"On again in the options.", 1000, 400},
        {"check box, short extra, long message", Lines(10), 2, true, false, false, true, 180,
         L"On again in the options.", 1000, 400},
        {"long check box caption, long extra, details", L"With a long check box.", 3, false,
         true, true, true, 700, longExtra, 1000, 400},
        {"four buttons, nothing else", L"Answer me", 4, false, false, false, false, 0, L"",
         1000, 400},
        {"details on a small screen", Lines(12), 2, true, true, true, false, 0, L"", 480, 300},
    };
    const L::Template shape = BoxTemplate();
    // The room the details add below the button row: the details end at 219 and the toggle at 150,
    // so 69 pixels.
    const int detailsHeight =
        shape.controls[L::kDetails].bottom - shape.controls[L::kToggle].bottom;
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        Asked asked;
        const L::Result r = L::Arrange(MakeInput(c, asked));
        // Arrange returns the size of the folded box; the details are placed below it, in the part
        // that appears on unfolding.
        const SIZE unfolded = {r.client.cx, r.client.cy + r.detailsHeight};

        EXPECT_EQ(r.detailsHeight, detailsHeight);
        EXPECT_GE(r.window.cx, L::kMinWidth);
        EXPECT_LE(r.window.cx, shape.window.cx);
        EXPECT_EQ(r.window.cx - r.client.cx, shape.window.cx - shape.client.cx);
        EXPECT_EQ(r.window.cy - r.client.cy, shape.window.cy - shape.client.cy);
        // What the text needs: a one-line message stands a line lower in the same room.
        const int lines =
            static_cast<int>(Wrap(c.message, r.controls[L::kText].right -
                                                 r.controls[L::kText].left - kEditInset)
                                 .size());
        EXPECT_EQ(r.messageTextDrop, lines == 1 ? kLineHeight : 0);
        // The lowered single line needs the room of two, 26 pixels, which still fits the
        // template's 39.
        const int needed = (lines == 1 ? 2 : lines) * kLineHeight;
        const int growth = (r.controls[L::kText].bottom - r.controls[L::kText].top) -
                           (shape.controls[L::kText].bottom - shape.controls[L::kText].top);
        // The edit grows only by what exceeds its three lines: four lines need 52 and add 13. With
        // details, their height comes off the cap, so growth and details together stay within
        // kMaxGrowth.
        EXPECT_EQ(growth, std::clamp(needed - kFormatHeight, 0,
                                     c.details ? L::kMaxGrowth - detailsHeight : L::kMaxGrowth));

        // Inside the client area and apart; the details only when unfolded.
        for (int i = 0; i < L::kControlCount; ++i) {
            // The details are reported as hidden but still have a place, so they are checked
            // against the unfolded size.
            if (!r.visible[i] && i != L::kDetails) {
                continue;
            }
            const SIZE room = i == L::kDetails ? unfolded : r.client;
            EXPECT_TRUE(Inside(r.controls[i], room)) << i << ": " << Show(r.controls[i]);
            for (int j = i + 1; j < L::kControlCount; ++j) {
                // A hidden partner can't collide. The details count as one only in a box that has
                // them.
                if (r.visible[j] || (j == L::kDetails && c.details)) {
                    EXPECT_FALSE(Overlap(r.controls[i], r.controls[j]))
                        << i << " " << Show(r.controls[i]) << " / " << j << " "
                        << Show(r.controls[j]);
                }
            }
        }
        EXPECT_FALSE(r.visible[L::kDetails]);
        EXPECT_EQ(r.visible[L::kToggle], c.details);
        EXPECT_EQ(r.visible[L::kIcon], c.icon);
        EXPECT_EQ(r.visible[L::kCheck], c.check);
        EXPECT_EQ(r.visible[L::kExtra], c.check);
        EXPECT_EQ(r.visible[L::kCopy], c.copy);
        // Without an icon the text moves left into the icon's place.
        if (!c.icon) {
            EXPECT_EQ(r.controls[L::kText].left, shape.controls[L::kIcon].left);
        }

        // The buttons: one row of equal buttons 10 apart, centred in the window, clear of the
        // copy and details buttons by the reserve's gap; the details below it.
        const RECT& first = r.controls[L::kButton1];
        const RECT& last = r.controls[L::kButton1 + c.buttons - 1];
        for (int i = 0; i < 4; ++i) {
            const RECT& b = r.controls[L::kButton1 + i];
            EXPECT_EQ(r.visible[L::kButton1 + i], i < c.buttons);
            if (i < c.buttons) {
                EXPECT_EQ(b.top, first.top);
                EXPECT_EQ(b.bottom, first.bottom);
                EXPECT_EQ(b.left, first.left + i * (first.right - first.left + L::kButtonGap));
                EXPECT_EQ(b.right - b.left, first.right - first.left);
            }
        }
        // Measured from the window's edges, not the client area's. An odd remainder can't be split
        // evenly: in the one-line box below, 3 + 93 = 96 is left of the button and 250 - 153 = 97
        // right of it, hence the tolerance of 1.
        const int leftSpace = shape.clientOrigin.x + first.left;
        const int rightSpace = r.window.cx - (shape.clientOrigin.x + last.right);
        EXPECT_LE(std::abs(leftSpace - rightSpace), 1) << leftSpace << " " << rightSpace;
        if (c.copy) {
            EXPECT_GE(first.left - r.controls[L::kCopy].right, L::kReserveGap);
            EXPECT_EQ(r.controls[L::kCopy].top, first.top);
        }
        if (c.details) {
            EXPECT_GE(r.controls[L::kToggle].left - last.right, L::kReserveGap);
            EXPECT_EQ(r.controls[L::kToggle].top, first.top);
            EXPECT_GE(r.controls[L::kDetails].top, first.bottom);
            // Holds without a copy button too, since its rectangle is set even when it is hidden.
            EXPECT_EQ(r.controls[L::kDetails].left, r.controls[L::kCopy].left);
            // Unfolded, the box ends on the screen.
            EXPECT_LE(r.windowTop + r.window.cy + r.detailsHeight, c.maximizedHeight);
        } else {
            // Only a box with details may be moved. On the small screen, 480 - 300 = 180 pixels
            // lie below the window's top, less than the 117 of the lowest box plus 69 for the
            // details, so that one has to go up.
            EXPECT_EQ(r.windowTop, c.windowTop);
        }
        if (c.check) {
            // From top to bottom: message, check box, extra text, buttons. Touching is allowed.
            EXPECT_GE(r.controls[L::kCheck].top, r.controls[L::kText].bottom);
            EXPECT_GE(r.controls[L::kExtra].top, r.controls[L::kCheck].bottom);
            EXPECT_GE(first.top, r.controls[L::kExtra].bottom);
            EXPECT_EQ(r.controls[L::kExtra].bottom - r.controls[L::kExtra].top,
                      static_cast<int>(Wrap(c.extra, r.controls[L::kExtra].right -
                                                         r.controls[L::kExtra].left - 2)
                                           .size()) *
                          kLineHeight);
        } else {
            EXPECT_GE(first.top, r.controls[L::kText].bottom);
        }

        // The message is measured at its edit's first width, then at its final one.
        ASSERT_EQ(asked.messageWidths.size(), 2u);
        // The first width comes from the template, before the box is narrowed: 550 - 53 = 497 with
        // an icon and 550 - 11 = 539 without.
        EXPECT_EQ(asked.messageWidths[0],
                  shape.controls[L::kText].right -
                      (c.icon ? shape.controls[L::kText].left : shape.controls[L::kIcon].left));
        EXPECT_EQ(asked.messageWidths[1],
                  r.controls[L::kText].right - r.controls[L::kText].left);
        // The message's height has to come last, because its final width must be known by then.
        // Comparing the whole list also shows that the extra text isn't measured without a check
        // box.
        const std::vector<std::string> order =
            c.check ? std::vector<std::string>{"message width", "extra height", "message height"}
                    : std::vector<std::string>{"message width", "message height"};
        EXPECT_EQ(asked.calls, order);
    }
}

// Figures the box shows under Wine at 96 dpi: "Short." with the copy button, no icon.
TEST(MsgBoxExtLayout, OneLineBoxIsTheNarrowestWithItsTextALineLower)
{
    Asked asked;
    const BoxCase c = {"", L"Short.", 1, false, true, false, false, 0, L"", 1000, 400};
    const L::Result r = L::Arrange(MakeInput(c, asked));
    EXPECT_EQ(r.window.cx, 250);
    // The button row moves up from 127 to 57, where the template has the check box, and the
    // details' 69 are left out: 256 - 70 - 69 = 117.
    EXPECT_EQ(r.window.cy, 117);
    // The height stays the template's 46, as one lowered line needs no growth. The right margin of
    // 10 is kept too: the client area is 250 - 6 = 244 wide.
    EXPECT_EQ(Show(r.controls[L::kText]), "11,8,234,54");
    EXPECT_EQ(Show(r.controls[L::kButton1]), "93,57,150,80");
    EXPECT_EQ(Show(r.controls[L::kCopy]), "11,57,32,80");
    EXPECT_EQ(r.messageTextDrop, kLineHeight);
}

// The widest of the title, the check box's caption and the button row wins; the template's
// width is the most.
TEST(MsgBoxExtLayout, WidthFollowsTitleCheckBoxAndButtons)
{
    // captionWidth in this table includes the caption buttons, so it is the window width the title
    // asks for; width is the result expected from Arrange.
    struct Case {
        const char* name;
        int buttons;
        int captionWidth;
        bool check;
        int checkTextWidth;
        int width;
    } cases[] = {
        {"least", 1, 100, false, 0, 250},
        {"long title", 1, 400, false, 0, 400},
        {"title wider than the template", 1, 900, false, 0, 566},
        // 3 + 59 (the check box's left) + 13 + 10 + caption.
        {"check box caption", 1, 100, true, 335, 420},
        // Four buttons of 57 with 10 between, reserve 85 a side (the copy button's 3 + 11 +
        // 21 + 50).
        {"four buttons", 4, 100, false, 0, 4 * 67 - 10 + 2 * 85},
    };
    for (const Case& c : cases) {
        Asked asked;
        // The copy button is on in each row, so the button row needs its reserve of 85 on both
        // sides. A single button takes 57 + 170 = 227, below the least width of 250, and can't
        // decide the result.
        BoxCase box = {c.name, L"x", c.buttons, true, true, false, c.check, c.checkTextWidth,
                       L"e", 1000, 400};
        L::Input in = MakeInput(box, asked);
        // Arrange adds the caption buttons' 18 to the title again: 400 is passed as 382 and comes
        // back as 400. A title of 900 stops at the template's 566.
        in.captionWidth = c.captionWidth - in.captionButtons;
        // 100 marks the rows where the title shouldn't matter; they get a title of 10 pixels, far
        // below the other widths.
        if (c.captionWidth == 100) {
            in.captionWidth = 10;
        }
        EXPECT_EQ(L::Arrange(in).window.cx, c.width) << c.name;
    }
}
