// The application menu on a real frame: the recent files it builds from the framework's list
// (entries end at the first empty name, only the first nine numbered, '&' doubled so that it
// shows), the pin of a pinnable entry (a click on it toggles the pin and runs nothing, a click
// beside it opens the file), the bottom-row buttons laid out from the right without widening
// the menu, the click-through over the system button, and the system button's double click
// (the round one closes its top-level frame, a simple one runs its command).
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupBar.h"

#include "platform/framework/frame/CRecentFileList.h"
#include "platform/framework/window/CWinApp.h"
#include "tests/toolkit/commandbars/BarsHostFrame.h"
#include "tests/toolkit/common/DrawCanvas.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"
#include "toolkit/ribbon/popups/CUTKPinableRecentFileList.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemButton.h"
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemRecentFileList.h"
#include "toolkit/ribbon/popups/CUTKRibbonSystemPopupControls.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFirstMru = 0xE110;

struct CaptionCase {
    const wchar_t* name;
    int index;
    const wchar_t* caption;
};

TEST(RibbonRecentFileCaption, NumbersTheFirstNineAndDoublesAmpersands)
{
    const CaptionCase cases[] = {
        {L"Report.pvp", 0, L"&1 Report.pvp"},
        {L"Q&A.pvp", 4, L"&5 Q&&A.pvp"},
        {L"Last numbered", 8, L"&9 Last numbered"},
        {L"Tenth.pvp", 9, L"Tenth.pvp"},
        {L"R&D&", 10, L"R&&D&&"},
    };
    for (const CaptionCase& c : cases) {
        EXPECT_EQ(std::wstring(CUTKRibbonControlSystemRecentFileList::FormatEntryCaption(
                      c.name, c.index)),
                  c.caption)
            << "index " << c.index;
    }
}

TEST(RibbonRecentFileCaption, OnlyANumberedPrefixIsSplitOff)
{
    struct SplitCase {
        const wchar_t* caption;
        const wchar_t* prefix;
        const wchar_t* rest;
    };
    const SplitCase cases[] = {
        {L"&1 Report", L"&1", L"Report"},
        {L"&9 Q&&A", L"&9", L"Q&&A"},
        {L"&1", L"", L"&1"},
        {L"&10 x", L"", L"&10 x"},
        {L"Tenth", L"", L"Tenth"},
    };
    for (const SplitCase& c : cases) {
        CString prefix;
        CString rest;
        CUTKRibbonControlSystemPopupBarListItem::SplitNumberedCaption(c.caption, prefix, rest);
        EXPECT_EQ(std::wstring(prefix), c.prefix) << c.caption;
        EXPECT_EQ(std::wstring(rest), c.rest) << c.caption;
    }
}

TEST(RibbonPinableRecentFileList, FlagsLiveOnlyInsideTheirArray)
{
    CUTKPinableRecentFileList list(0, L"Recent File List", L"File%d", 4);
    list.SetPinned(2, TRUE);
    list.SetPinned(-1, TRUE);
    list.SetPinned(4, TRUE);
    list.SetPinned(1000000, TRUE);
    EXPECT_TRUE(list.IsPinned(2));
    EXPECT_FALSE(list.IsPinned(3));
    EXPECT_FALSE(list.IsPinned(-1));
    EXPECT_FALSE(list.IsPinned(4));
    EXPECT_EQ(CUTKPinableRecentFileList::FromList(&list), &list);

    // Recognised by its type: a plain list carrying the same menu text is no pinnable list.
    CRecentFileList plain(0, L"Recent File List", L"File%d", 4);
    plain.m_strOriginal = CUTKPinableRecentFileList::kMenuText;
    EXPECT_EQ(CUTKPinableRecentFileList::FromList(&plain), nullptr);
    list.SetPinSwitch(0);
    EXPECT_EQ(CUTKPinableRecentFileList::FromList(&list), nullptr);
    EXPECT_EQ(CUTKPinableRecentFileList::FromList(nullptr), nullptr);
}

// The bars host's frame without its menu and toolbar resources: an empty toolbar on top.
class MenuHostFrame : public CBarsHostFrame {
public:
    BOOL Build(const RECT& rc)
    {
        if (!Create(nullptr, L"Application menu host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rc,
                    nullptr, nullptr)) {
            return FALSE;
        }
        m_pToolBar = new CUTKToolBar;
        m_pToolBar->SetTitle(L"Standard");
        m_pToolBar->SetBarPosition(utkBarTop);
        if (!m_pToolBar->Create(this, FALSE)) {
            return FALSE;
        }
        RecalcLayout();
        return TRUE;
    }
};

class RibbonSystemMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<MenuHostFrame>();
        ASSERT_TRUE(host->Build(RECT{40, 40, 640, 520}));
        host->ShowWindow(SW_SHOWNA);
        CBarsHostFrame::Pump();
        hostWindow = host->GetSafeHwnd();
        menu = new CUTKRibbonSystemPopupBar;
        menu->SetOwnerWindow(host.get());
    }
    void TearDown() override
    {
        if (menu->GetTrackingMode() != 0) {
            menu->SetTrackingMode(FALSE, TRUE, FALSE);
        }
        menu->InternalRelease();
        app.m_pRecentFileList = nullptr;
        if (::IsWindow(hostWindow)) {
            host->DestroyWindow();
        }
        CBarsHostFrame::Pump();
        host.reset();
    }

    // The list the menu reads: the names given, "" for an empty entry.
    template <class List = CRecentFileList>
    List* UseRecentFiles(const std::vector<std::wstring>& names)
    {
        auto list = std::make_unique<List>(0, L"Recent File List", L"File%d",
                                           static_cast<int>(names.size()));
        for (size_t i = 0; i < names.size(); ++i) {
            list->m_arrNames[i] = names[i].c_str();
        }
        List* raw = list.get();
        recentFiles.reset(list.release());
        app.m_pRecentFileList = raw;
        return raw;
    }

    CUTKControl* AddCommand(int id, LPCWSTR caption)
    {
        CUTKControl* control = menu->GetControls()->Add(utkControlButton, id, L"", -1, FALSE);
        control->SetCaption(caption);
        return control;
    }

    CUTKRibbonControlSystemRecentFileList* AddRecentFiles()
    {
        auto* caption = new CUTKRibbonControlSystemRecentFileList;
        menu->GetControls()->AddControl(caption, 0, L"", -1, FALSE);
        caption->SetCaption(L"Recent Presentations");
        return caption;
    }

    // The recent-file entries of the menu, in order.
    std::vector<CUTKControl*> Entries() const
    {
        std::vector<CUTKControl*> entries;
        CUTKControls* controls = menu->GetControls();
        for (int i = 0; i < controls->GetCount(); ++i) {
            CUTKControl* control = controls->GetAt(i);
            if (control->GetID() >= kFirstMru && control->GetID() < kFirstMru + 16) {
                entries.push_back(control);
            }
        }
        return entries;
    }

    void Click(POINT client)
    {
        const LPARAM at = MAKELPARAM(client.x, client.y);
        menu->SendMessage(WM_MOUSEMOVE, 0, at);
        menu->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        menu->SendMessage(WM_LBUTTONUP, 0, at);
        CBarsHostFrame::Pump();
    }

    bool GotCommand(UINT id) const
    {
        for (UINT command : host->m_commands) {
            if (command == id) {
                return true;
            }
        }
        return false;
    }

    CWinApp app{L"RibbonSystemMenuTest"};
    std::unique_ptr<CRecentFileList> recentFiles;
    std::unique_ptr<MenuHostFrame> host;
    HWND hostWindow = nullptr;
    CUTKRibbonSystemPopupBar* menu = nullptr;
};

TEST_F(RibbonSystemMenuTest, NineFilesWithTheFifthEmptyShowFourAndReopeningRebuildsInPlace)
{
    UseRecentFiles({L"C:\\Talks\\One.pvp", L"C:\\Talks\\Two.pvp", L"C:\\Talks\\Three.pvp",
                    L"C:\\Talks\\Four.pvp", L"", L"C:\\Talks\\Six.pvp", L"C:\\Talks\\Seven.pvp",
                    L"C:\\Talks\\Eight.pvp", L"C:\\Talks\\Nine.pvp"});
    AddCommand(100, L"&New");
    AddRecentFiles();
    AddCommand(101, L"&Close");
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(menu->PopupAt(100, 100));
        const std::vector<CUTKControl*> entries = Entries();
        ASSERT_EQ(entries.size(), 4u) << "round " << round;
        const wchar_t* captions[] = {L"&1 One.pvp", L"&2 Two.pvp", L"&3 Three.pvp",
                                     L"&4 Four.pvp"};
        for (size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i]->GetID(), kFirstMru + static_cast<int>(i));
            EXPECT_EQ(entries[i]->GetIndex(), 2 + static_cast<int>(i));
            EXPECT_EQ(std::wstring(entries[i]->GetCaption()), captions[i]);
            EXPECT_TRUE(entries[i]->IsTemporary());
            EXPECT_TRUE(entries[i]->IsKindOf(
                CUTKRibbonControlSystemRecentFileList::CControlFileItem::GetThisClass()));
            EXPECT_EQ(entries[i]->GetRect().Width(), 300);
            EXPECT_EQ(entries[i]->GetRect().Height(), 21);
        }
        // The command after the list keeps its place.
        EXPECT_EQ(menu->GetControls()->GetAt(6)->GetID(), 101);
        menu->SetTrackingMode(FALSE, TRUE, FALSE);
        CBarsHostFrame::Pump();
    }
}

TEST_F(RibbonSystemMenuTest, TheTenthFileIsUnnumberedAndAmpersandsShow)
{
    std::vector<std::wstring> names;
    for (int i = 1; i <= 10; ++i) {
        names.push_back(L"C:\\Talks\\Talk " + std::to_wstring(i) + L".pvp");
    }
    names[2] = L"C:\\Talks\\Q&A.pvp";
    UseRecentFiles(names);
    AddRecentFiles();
    ASSERT_TRUE(menu->PopupAt(100, 100));
    const std::vector<CUTKControl*> entries = Entries();
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(std::wstring(entries[2]->GetCaption()), L"&3 Q&&A.pvp");
    EXPECT_EQ(std::wstring(entries[8]->GetCaption()), L"&9 Talk 9.pvp");
    EXPECT_EQ(std::wstring(entries[9]->GetCaption()), L"Talk 10.pvp");
    EXPECT_EQ(std::wstring(entries[2]->GetTooltipText()), L"C:\\Talks\\Q&A.pvp");
    EXPECT_EQ(std::wstring(entries[2]->GetParameter()), L"C:\\Talks\\Q&A.pvp");
}

TEST_F(RibbonSystemMenuTest, APinClickTogglesThePinAndAClickBesideItOpensTheFile)
{
    auto* list = UseRecentFiles<CUTKPinableRecentFileList>(
        {L"C:\\Talks\\One.pvp", L"C:\\Talks\\Two.pvp", L"C:\\Talks\\Three.pvp"});
    list->SetPinned(2, TRUE);
    AddRecentFiles();
    ASSERT_TRUE(menu->PopupAt(100, 100));
    std::vector<CUTKControl*> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    for (CUTKControl* entry : entries) {
        EXPECT_TRUE(entry->IsKindOf(
            CUTKRibbonControlSystemRecentFileList::CControlPinableFileItem::GetThisClass()));
    }
    EXPECT_FALSE(entries[1]->GetChecked());
    EXPECT_TRUE(entries[2]->GetChecked());
    // Both pins come from bitmap 9619, 16 pixels wide.
    auto* pinned = static_cast<CUTKRibbonControlSystemPopupBarPinableListItem*>(entries[2]);
    for (UINT image : {0u, 1u}) {
        CUTKImageManagerIcon* icon = pinned->GetPinImages()->GetImage(image, 16);
        ASSERT_NE(icon, nullptr) << image;
        EXPECT_EQ(icon->GetWidth(), 16);
    }

    const CRect second = entries[1]->GetRect();
    Click(CPoint(second.right - 10, second.CenterPoint().y));
    EXPECT_TRUE(entries[1]->GetChecked());
    EXPECT_TRUE(list->IsPinned(1));
    EXPECT_FALSE(GotCommand(kFirstMru + 1));
    EXPECT_TRUE(menu->IsVisible());

    Click(CPoint(second.right - 10, second.CenterPoint().y));
    EXPECT_FALSE(list->IsPinned(1));
    EXPECT_FALSE(GotCommand(kFirstMru + 1));

    Click(CPoint(second.left + 40, second.CenterPoint().y));
    EXPECT_TRUE(GotCommand(kFirstMru + 1));
    EXPECT_FALSE(list->IsPinned(1));
}

TEST_F(RibbonSystemMenuTest, BottomButtonsGoFromTheRightSixApartAndNeverWidenTheMenu)
{
    AddCommand(100, L"&New");
    AddCommand(101, L"&Open");
    ASSERT_TRUE(menu->PopupAt(100, 100));
    CRect without;
    menu->GetWindowRect(&without);
    menu->SetTrackingMode(FALSE, TRUE, FALSE);
    CBarsHostFrame::Pump();

    auto* options = new CUTKRibbonControlSystemPopupBarButton;
    menu->GetControls()->AddControl(options, 200, L"", -1, FALSE);
    options->SetCaption(L"Player Options");
    auto* exit = new CUTKRibbonControlSystemPopupBarButton;
    menu->GetControls()->AddControl(exit, 201, L"", -1, FALSE);
    exit->SetCaption(L"Exit Player");
    ASSERT_TRUE(menu->PopupAt(100, 100));
    CRect with;
    menu->GetWindowRect(&with);
    EXPECT_EQ(with.Width(), without.Width());
    EXPECT_EQ(with.Height(), without.Height());

    CRect client;
    menu->GetClientRect(&client);
    const CRect rcExit = exit->GetRect();
    const CRect rcOptions = options->GetRect();
    EXPECT_EQ(rcExit.right, client.right - CUTKRibbonSystemPopupBar::kBorderRight + 1);
    EXPECT_EQ(rcOptions.right, rcExit.left - 6);
    for (const CRect& rc : {rcExit, rcOptions}) {
        EXPECT_EQ(rc.top, client.bottom - CUTKRibbonSystemPopupBar::kBorderBottom + 4);
        EXPECT_EQ(rc.bottom, client.bottom - 3);
        EXPECT_GT(rc.Width(), 0);
    }
    EXPECT_TRUE(exit->IsVisible());
    EXPECT_TRUE(exit->IsCustomPopupFace());
}

TEST_F(RibbonSystemMenuTest, TheMenuLetsClicksThroughOverItsSystemButton)
{
    CUTKToolBar* bar = host->m_pToolBar;
    ASSERT_NE(bar, nullptr);
    auto* button = new CUTKRibbonControlSystemButton;
    bar->GetControls()->AddControl(button, 300, L"", 0, FALSE);
    button->SetCaption(L"Player");
    bar->OnRecalcLayout();
    CBarsHostFrame::Pump();
    CRect rcButton = button->GetRect();
    ASSERT_FALSE(rcButton.IsRectEmpty());
    bar->ClientToScreen(&rcButton);

    AddCommand(100, L"&New");
    ASSERT_TRUE(menu->Popup(button, FALSE));
    const CPoint over = rcButton.CenterPoint();
    EXPECT_EQ(menu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(over.x, over.y)), HTTRANSPARENT);
    CRect rcMenu;
    menu->GetWindowRect(&rcMenu);
    const CPoint inside(rcMenu.right - 10, rcMenu.bottom - 10);
    EXPECT_NE(menu->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(inside.x, inside.y)), HTTRANSPARENT);
}

TEST_F(RibbonSystemMenuTest, DoubleClickClosesTheFrameOnTheRoundButtonAndRunsASimpleOne)
{
    CUTKToolBar* bar = host->m_pToolBar;
    auto* simple = new CUTKRibbonControlSystemButton;
    bar->GetControls()->AddControl(simple, 301, L"", 0, FALSE);
    simple->SetCaption(L"File");
    simple->SetStyle(utkButtonCaption);
    auto* round = new CUTKRibbonControlSystemButton;
    bar->GetControls()->AddControl(round, 302, L"", 1, FALSE);
    round->SetCaption(L"Player");
    bar->OnRecalcLayout();
    CBarsHostFrame::Pump();
    EXPECT_TRUE(simple->IsSimpleStyle());
    EXPECT_FALSE(round->IsSimpleStyle());
    EXPECT_GE(simple->GetRect().Width(), 54);
    EXPECT_GE(simple->GetRect().Height(), 23);

    const CPoint atSimple = simple->GetRect().CenterPoint();
    bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(atSimple.x, atSimple.y));
    CBarsHostFrame::Pump();
    EXPECT_TRUE(GotCommand(301));
    EXPECT_TRUE(::IsWindow(hostWindow));

    const CPoint atRound = round->GetRect().CenterPoint();
    bar->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(atRound.x, atRound.y));
    CBarsHostFrame::Pump();
    EXPECT_FALSE(GotCommand(302));
    EXPECT_FALSE(::IsWindow(hostWindow));
}

TEST_F(RibbonSystemMenuTest, TheWholeMenuPaintsWithItsPins)
{
    // The Office 2007 images draw the menu's frame, list column and bottom buttons.
    CUTKRibbonPaintManager::InstallCreator();
    CUTKPaintManager::SetTheme(5);
    auto* list = UseRecentFiles<CUTKPinableRecentFileList>(
        {L"C:\\Talks\\Quarterly review.pvp", L"C:\\Talks\\Q&A session.pvp",
         L"C:\\Talks\\Product tour.pvp", L"C:\\Talks\\Onboarding.pvp"});
    list->SetPinned(0, TRUE);
    AddCommand(100, L"&New");
    AddCommand(101, L"&Open...");
    AddCommand(102, L"&Save");
    AddCommand(103, L"&Close");
    AddRecentFiles();
    auto* options = new CUTKRibbonControlSystemPopupBarButton;
    menu->GetControls()->AddControl(options, 200, L"", -1, FALSE);
    options->SetCaption(L"Player Options");
    auto* exit = new CUTKRibbonControlSystemPopupBarButton;
    menu->GetControls()->AddControl(exit, 201, L"", -1, FALSE);
    exit->SetCaption(L"Exit Player");
    ASSERT_TRUE(menu->PopupAt(60, 60));
    CBarsHostFrame::Pump();

    ASSERT_TRUE(menu->IsWindowVisible()) << "the menu closed before it was printed";
    CRect rc;
    menu->GetWindowRect(&rc);
    ASSERT_FALSE(rc.IsRectEmpty());
    orvane::test::DrawCanvas canvas(rc.Width(), rc.Height(), RGB(255, 0, 255));
    menu->SendMessage(WM_PRINT, reinterpret_cast<WPARAM>(canvas.hdc()),
                      PRF_NONCLIENT | PRF_CLIENT | PRF_ERASEBKGND | PRF_CHILDREN);
    // The pinned entry shows the pinned image: the pin's outline colour inside its 16 pixels.
    const std::vector<CUTKControl*> entries = Entries();
    ASSERT_EQ(entries.size(), 4u);
    CRect rcPin = entries[0]->GetRect();
    rcPin = CRect(rcPin.right - 22, rcPin.CenterPoint().y - 8, rcPin.right - 6,
                  rcPin.CenterPoint().y + 8);
    CRect client;
    menu->GetClientRect(&client);
    CPoint origin(0, 0);
    menu->ClientToScreen(&origin);
    rcPin.OffsetRect(origin.x - rc.left, origin.y - rc.top);
    ASSERT_TRUE(CRect(0, 0, rc.Width(), rc.Height()).PtInRect(rcPin.TopLeft()) &&
                rcPin.right <= rc.Width() && rcPin.bottom <= rc.Height());
    int inkPixels = 0;
    for (int y = rcPin.top; y < rcPin.bottom; ++y) {
        for (int x = rcPin.left; x < rcPin.right; ++x) {
            inkPixels += canvas.At(x, y) == RGB(0x1E, 0x3A, 0x66) ? 1 : 0;
        }
    }
    EXPECT_GT(inkPixels, 10);
    if (const char* dir = std::getenv("ORVANE_SHOT_DIR")) {
        canvas.Save(std::string(dir) + "/ribbon-application-menu.bmp");
    }
    menu->SetTrackingMode(FALSE, TRUE, FALSE);
    CBarsHostFrame::Pump();
    CUTKPaintManager::SetTheme(0);
}

}  // namespace
