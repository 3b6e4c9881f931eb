// The ribbon's parts draw through their own views of the painter, on a fake ribbon whose theme
// hands out a fake painter: the popup bars showing groups away from the ribbon and the groups'
// scroll buttons, the application menu (system button, background, bottom buttons, list
// caption), and the frame hook's part of the caption row on a real frame. Each face is read
// back where the part put it; a theme without a ribbon painter leaves the parts their own.
#include "platform/framework/frame/FrameworkFrame.h"
#include "platform/framework/window/CClientDC.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "tests/toolkit/ribbon/FakeRibbon.h"
#include "tests/toolkit/ribbon/FakeRibbonPartPainter.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/frame/CUTKFrameSkinHook.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonPopupBars.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using orvane::test::DrawCanvas;
using orvane::test::FakeRibbon;
using orvane::test::FakeRibbonPartPainter;
using orvane::test::FakeRibbonTheme;

constexpr COLORREF kPaper = RGB(0xFF, 0xFF, 0xFF);

// The fake ribbon with one tab of two groups with a control each.
struct TabOnFakeRibbon : FakeRibbon {
    CUTKRef<CUTKRibbonTab> tab = UTKAdoptRef(new CUTKRibbonTab());

    TabOnFakeRibbon()
    {
        painter.captionHeight = 24;
        painter.editHeight = 24;
        painter.groupSpacing = 6;
        site.groupsFullHeight = 100;
        tab->SetParent(window.Get());
        tab->SetRibbonBar(&site);
        CUTKRibbonGroups* groups = tab->GetGroups();
        groups->Add(L"Clipboard", 100)->Add(utkControlButton, 101)->SetCaption(L"Paste");
        groups->Add(L"Font", 200)->Add(utkControlButton, 201)->SetCaption(L"Bold");
    }
    ~TabOnFakeRibbon() { tab->OnRemoved(); }

    // The ribbon's window as a real one (hidden), where a part measures against it.
    bool CreateHiddenWindow(const CRect& rc)
    {
        return window->CreateEx(0, AfxRegisterWndClass(0), L"fake ribbon", WS_POPUP, rc.left,
                                rc.top, rc.Width(), rc.Height(), nullptr, nullptr) != FALSE;
    }
};

// A popup bar laid out and drawn whole on a canvas of its size, and the painter's first calls.
struct DrawnPopup {
    CSize size;
    std::unique_ptr<DrawCanvas> canvas;
};

DrawnPopup LayOutAndDraw(CUTKPopupToolBar* popup)
{
    DrawnPopup drawn;
    drawn.size = popup->CalcDynamicLayout(0, 0);
    drawn.canvas = std::make_unique<DrawCanvas>(std::max(1, static_cast<int>(drawn.size.cx)),
                                                std::max(1, static_cast<int>(drawn.size.cy)),
                                                kPaper);
    popup->DrawCommandBar(drawn.canvas->dc(), CRect(CPoint(0, 0), drawn.size));
    return drawn;
}

std::vector<std::string> FirstCalls(const FakeRibbonPartPainter& painter, size_t count)
{
    const size_t n = std::min(count, painter.calls.size());
    return std::vector<std::string>(painter.calls.begin(), painter.calls.begin() + n);
}

// A point of a group's caption band, left of where an option button would sit.
CPoint InCaptionBand(const CUTKRibbonGroup* group)
{
    const CRect rc = group->GetRect();
    return CPoint(rc.left + 2, rc.bottom - 2);
}

// ---- the popup bars and the scroll buttons

TEST(RibbonPopupBarPainter, TheTabPopupShowsTheGroupsBackgroundAndItsGroupsFromThePainter)
{
    TabOnFakeRibbon ribbon;
    ASSERT_TRUE(ribbon.CreateHiddenWindow(CRect(40, 40, 640, 180)));
    CUTKRef<CUTKRibbonTabPopupToolBar> popup =
        UTKAdoptRef(new CUTKRibbonTabPopupToolBar(ribbon.tab.Get()));
    popup->SetPaintManager(ribbon.theme.Get());
    const DrawnPopup drawn = LayOutAndDraw(popup.Get());
    ASSERT_EQ(drawn.size, CSize(600, 100));
    const DrawCanvas& canvas = *drawn.canvas;

    const FakeRibbonPartPainter& painter = ribbon.painter;
    EXPECT_EQ(FirstCalls(painter, 2),
              (std::vector<std::string>{"FillBarClient", "DrawGroupsBackground"}));
    EXPECT_EQ(painter.bar, popup.Get());
    EXPECT_EQ(painter.tab, popup->GetTab());  // the popup's own copy of the tab
    EXPECT_EQ(painter.Count("DrawGroup"), 2);

    CUTKRibbonGroups* groups = popup->GetTab()->GetGroups();
    ASSERT_EQ(groups->GetCount(), 2);
    for (int g = 0; g < groups->GetCount(); ++g) {
        const CPoint at = InCaptionBand(groups->GetAt(g));
        EXPECT_EQ(canvas.At(at.x, at.y), FakeRibbonPartPainter::kGroupColour) << g;
    }
    // Between the groups and past the last one: the groups' background.
    const CRect first = groups->GetAt(0)->GetRect();
    const CRect last = groups->GetAt(1)->GetRect();
    ASSERT_LT(first.right + 2, last.left);
    EXPECT_EQ(canvas.At(first.right + 1, first.top + 5), FakeRibbonPartPainter::kGroupsBackColour);
    EXPECT_EQ(canvas.At(last.right + 20, last.top + 5), FakeRibbonPartPainter::kGroupsBackColour);
}

TEST(RibbonPopupBarPainter, AGroupsPopupTakesThePaintersCaptionHeightAndDrawsTheGroupOverItsBack)
{
    TabOnFakeRibbon ribbon;
    ribbon.painter.captionHeight = 30;
    CUTKRibbonGroup* group = ribbon.tab->GetGroups()->GetAt(1);
    CUTKRef<CUTKRibbonGroupPopupToolBar> popup =
        UTKAdoptRef(new CUTKRibbonGroupPopupToolBar(group));
    popup->SetPaintManager(ribbon.theme.Get());
    // The bottom border holds the group's caption band.
    EXPECT_EQ(popup->GetPopupToolBarBorders(), CRect(2, 2, 3, 31));
    const DrawnPopup drawn = LayOutAndDraw(popup.Get());
    ASSERT_GT(drawn.size.cx, 0);
    const DrawCanvas& canvas = *drawn.canvas;

    const FakeRibbonPartPainter& painter = ribbon.painter;
    EXPECT_EQ(FirstCalls(painter, 2),
              (std::vector<std::string>{"DrawGroupPopupBackground", "DrawGroup"}));
    EXPECT_EQ(painter.bar, popup.Get());
    EXPECT_EQ(painter.group, popup->GetGroup());  // the copy, not the ribbon's group
    const CUTKRibbonGroup* copy = popup->GetGroup();
    // The copy's caption band is the painter's height.
    EXPECT_EQ(copy->GetCaptionRect().Height(), 30);
    const CPoint at = InCaptionBand(copy);
    EXPECT_EQ(canvas.At(at.x, at.y), FakeRibbonPartPainter::kGroupColour);
}

TEST(RibbonPopupBarPainter, TheOverflowPopupTakesItsBackgroundFromThePainterWhenTheThemeHasOne)
{
    for (const bool withPainter : {true, false}) {
        SCOPED_TRACE(withPainter ? "a theme with a ribbon painter" : "a theme without one");
        FakeRibbon ribbon;
        CUTKRef<FakeRibbonTheme> theme =
            UTKAdoptRef(new FakeRibbonTheme(withPainter ? &ribbon.painter : nullptr));
        CUTKRef<CUTKRibbonBarMorePopupToolBar> popup =
            UTKAdoptRef(new CUTKRibbonBarMorePopupToolBar(&ribbon.site));
        popup->SetPaintManager(theme.Get());
        DrawCanvas canvas(60, 40, kPaper);
        popup->FillCommandBarEntry(canvas.dc());
        EXPECT_EQ(ribbon.painter.Count("DrawMorePopupBackground"), withPainter ? 1 : 0);
        EXPECT_EQ(ribbon.painter.bar, withPainter ? popup.Get() : nullptr);
    }
}

TEST(RibbonPopupBarPainter, EachScrollButtonIsDrawnWithItsDirectionOverItsRectangle)
{
    FakeRibbon ribbon;
    struct Case {
        BOOL left;
        COLORREF colour;
    };
    for (const Case c : {Case{TRUE, FakeRibbonPartPainter::kScrollLeftColour},
                         Case{FALSE, FakeRibbonPartPainter::kScrollRightColour}}) {
        auto* button = new CUTKRibbonScrollableBar::CControlGroupsScroll(c.left);
        ribbon.window->GetControls()->Append(button);
        button->SetRect(CRect(10, 5, 22, 45));
        DrawCanvas canvas(40, 50, kPaper);
        button->Draw(canvas.dc());
        EXPECT_EQ(canvas.At(11, 6), c.colour) << c.left;
        EXPECT_EQ(canvas.At(21, 44), c.colour) << c.left;
        EXPECT_EQ(canvas.At(23, 20), kPaper) << c.left;
        EXPECT_EQ(canvas.At(9, 20), kPaper) << c.left;
    }
    EXPECT_EQ(ribbon.painter.Count("DrawGroupsScrollButton"), 2);
}

// ---- the application menu

TEST(RibbonMenuPainter, TheSystemButtonIsThePaintersFaceOverTheButtonsRectangle)
{
    FakeRibbon ribbon;
    auto* button = new CUTKRibbonControlSystemButton();
    ribbon.window->GetControls()->Append(button);
    button->SetRect(CRect(4, 3, 50, 30));
    DrawCanvas canvas(60, 40, kPaper);
    button->Draw(canvas.dc());
    EXPECT_EQ(ribbon.painter.calls, std::vector<std::string>{"DrawSystemButton"});
    EXPECT_EQ(canvas.At(4, 3), FakeRibbonPartPainter::kSystemButtonColour);
    EXPECT_EQ(canvas.At(49, 29), FakeRibbonPartPainter::kSystemButtonColour);
    EXPECT_EQ(canvas.At(50, 15), kPaper);
    EXPECT_EQ(canvas.At(20, 30), kPaper);
}

// The application menu on the fake ribbon's theme.
struct FakeMenu {
    FakeRibbon ribbon;
    CUTKRef<CUTKRibbonSystemPopupBar> menu = UTKAdoptRef(new CUTKRibbonSystemPopupBar());

    FakeMenu() { menu->SetPaintManager(ribbon.theme.Get()); }
};

TEST(RibbonMenuPainter, TheMenuAndItsBottomButtonsAreThePaintersAndTheSameButtonElsewhereIsNot)
{
    FakeMenu m;
    DrawCanvas canvas(80, 40, kPaper);
    m.menu->FillCommandBarEntry(canvas.dc());
    EXPECT_EQ(m.ribbon.painter.calls, std::vector<std::string>{"DrawSystemPopupBackground"});
    EXPECT_EQ(m.ribbon.painter.bar, m.menu.Get());

    auto* inMenu = new CUTKRibbonControlSystemPopupBarButton();
    m.menu->GetControls()->Append(inMenu);
    inMenu->SetRect(CRect(10, 10, 40, 32));
    inMenu->Draw(canvas.dc());
    EXPECT_EQ(m.ribbon.painter.Count("DrawSystemPopupButton"), 1);
    EXPECT_EQ(canvas.At(10, 10), FakeRibbonPartPainter::kMenuButtonColour);
    EXPECT_EQ(canvas.At(39, 31), FakeRibbonPartPainter::kMenuButtonColour);
    EXPECT_EQ(canvas.At(41, 20), kPaper);

    // On a plain bar the button is an ordinary one: the painter is not asked.
    auto* onBar = new CUTKRibbonControlSystemPopupBarButton();
    m.ribbon.window->GetControls()->Append(onBar);
    onBar->SetRect(CRect(10, 10, 40, 32));
    onBar->Draw(canvas.dc());
    EXPECT_EQ(m.ribbon.painter.Count("DrawSystemPopupButton"), 1);
}

TEST(RibbonMenuPainter, TheListCaptionDrawsThePaintersEdgeLinesOnlyInColoursItHas)
{
    using Caption = CUTKRibbonControlSystemPopupBarListCaption;
    struct Case {
        const char* name;
        COLORREF shadow;
        COLORREF highlight;
    };
    const Case cases[] = {
        {"both lines", RGB(0x11, 0x22, 0x33), RGB(0xDD, 0xEE, 0xCC)},
        {"shadow only", RGB(0x11, 0x22, 0x33), CLR_NONE},
        {"neither", CLR_NONE, CLR_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMenu m;
        m.ribbon.painter.listEdgeShadow = c.shadow;
        m.ribbon.painter.listEdgeHighlight = c.highlight;
        auto* caption = new Caption();
        m.menu->GetControls()->Append(caption);
        caption->SetRect(CRect(0, 0, Caption::kWidth, Caption::kHeight));
        caption->SetCaption(L"Recent");
        DrawCanvas canvas(Caption::kWidth, Caption::kHeight, kPaper);
        caption->Draw(canvas.dc());
        // Right of the text, the two rows above the bottom five.
        const int x = Caption::kWidth - 3;
        EXPECT_EQ(canvas.At(x, Caption::kHeight - 6), c.shadow == CLR_NONE ? kPaper : c.shadow);
        EXPECT_EQ(canvas.At(x, Caption::kHeight - 5),
                  c.highlight == CLR_NONE ? kPaper : c.highlight);
        EXPECT_EQ(canvas.At(x, Caption::kHeight - 4), kPaper);
    }
}

// ---- the frame hook's caption

// A frame (not shown) whose hook draws the caption for the fake ribbon, a child toolbar at the
// top of its client area.
struct HookedFrame {
    FakeRibbon ribbon;
    CFrameWnd* frame = new CFrameWnd;  // deletes itself when destroyed
    CUTKFrameSkinHook hook;

    HookedFrame()
    {
        if (!frame->Create(nullptr, L"Caption frame", WS_OVERLAPPEDWINDOW,
                           CRect(120, 100, 520, 380))) {
            ADD_FAILURE() << "no frame";
            return;
        }
        CRect client;
        frame->GetClientRect(&client);
        if (!ribbon.window->CreateEx(0, AfxRegisterWndClass(0), L"fake ribbon",
                                     WS_CHILD | WS_VISIBLE, 0, 0, client.Width(), 60,
                                     frame->GetSafeHwnd(), nullptr)) {
            ADD_FAILURE() << "no ribbon window";
        }
        hook.m_pRibbonBar = &ribbon.site;
        if (!hook.Attach(frame->GetSafeHwnd())) {
            ADD_FAILURE() << "not attached";
        }
    }
    ~HookedFrame()
    {
        hook.Detach();
        ribbon.window->DestroyWindow();
        if (::IsWindow(frame->GetSafeHwnd())) {
            frame->DestroyWindow();
        }
    }
    HookedFrame(const HookedFrame&) = delete;
    HookedFrame& operator=(const HookedFrame&) = delete;

    // Where the ribbon's client origin lies in the frame window.
    CPoint RibbonOrigin() const
    {
        CRect window;
        frame->GetWindowRect(&window);
        POINT origin{0, 0};
        ::ClientToScreen(ribbon.window->GetSafeHwnd(), &origin);
        return CPoint(origin.x - window.left, origin.y - window.top);
    }
};

TEST(RibbonCaptionPainter, TheHookDrawsTheRibbonsCaptionAtTheRibbonAndTheBorderInTheWindow)
{
    for (const BOOL active : {TRUE, FALSE}) {
        SCOPED_TRACE(active ? "active" : "inactive");
        HookedFrame f;
        ASSERT_TRUE(f.hook.IsAttached());
        f.frame->SendMessage(WM_NCACTIVATE, active, 0);
        ASSERT_EQ(f.hook.IsFrameActive(), active);
        FakeRibbonPartPainter& painter = f.ribbon.painter;
        painter.calls.clear();
        painter.captionFace = CRect(0, 0, 40, 10);
        painter.borderFace = CRect(0, 0, 3, 3);
        CRect window;
        f.frame->GetWindowRect(&window);
        const CPoint at = f.RibbonOrigin();
        ASSERT_GT(at.x, 3);
        ASSERT_GT(at.y, 3);

        DrawCanvas canvas(window.Width(), window.Height(), kPaper);
        f.hook.DrawRibbonFrameCaption(canvas.dc());

        EXPECT_EQ(painter.calls,
                  (std::vector<std::string>{"DrawFrameCaption", "DrawFrameBorderBesideTabs"}));
        EXPECT_EQ(painter.site, &f.ribbon.site);
        EXPECT_EQ(painter.active, active);
        // The caption in the ribbon's coordinates, moved to where the ribbon lies...
        EXPECT_EQ(canvas.At(at.x, at.y), FakeRibbonPartPainter::kCaptionColour);
        EXPECT_EQ(canvas.At(at.x + 39, at.y + 9), FakeRibbonPartPainter::kCaptionColour);
        EXPECT_EQ(canvas.At(at.x + 40, at.y + 5), kPaper);
        EXPECT_EQ(canvas.At(at.x - 1, at.y + 5), kPaper);
        // ...and the border beside the tabs in the window's own.
        EXPECT_EQ(canvas.At(0, 0), FakeRibbonPartPainter::kBorderColour);
        EXPECT_EQ(canvas.At(2, 2), FakeRibbonPartPainter::kBorderColour);
        EXPECT_EQ(canvas.At(3, 3), kPaper);
    }
}

TEST(RibbonCaptionPainter, ARibbonWhoseWindowIsGoneOrWhoseThemeHasNoPainterDrawsNothing)
{
    for (const bool windowGone : {true, false}) {
        SCOPED_TRACE(windowGone ? "window gone" : "no painter");
        HookedFrame f;
        ASSERT_TRUE(f.hook.IsAttached());
        CUTKRef<FakeRibbonTheme> bare = UTKAdoptRef(new FakeRibbonTheme(nullptr));
        if (windowGone) {
            f.ribbon.window->DestroyWindow();
        } else {
            f.ribbon.window->SetPaintManager(bare.Get());
        }
        f.ribbon.painter.calls.clear();
        f.ribbon.painter.captionFace = CRect(0, 0, 40, 10);
        CRect window;
        f.frame->GetWindowRect(&window);
        DrawCanvas canvas(window.Width(), window.Height(), kPaper);
        f.hook.DrawRibbonFrameCaption(canvas.dc());
        EXPECT_TRUE(f.ribbon.painter.calls.empty());
        EXPECT_EQ(canvas.At(window.Width() / 2, window.Height() / 2), kPaper);
    }
}

}  // namespace
