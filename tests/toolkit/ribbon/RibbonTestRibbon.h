// The ribbon the toolkit's ribbon tests and the ribbon host show: a CUTKFrameWnd whose command
// bars hold one ribbon built in code, in a paint theme chosen by number (6 draws from the
// toolkit's Office 2007 images, 3 is the native theme with the markup-drawn ribbon). Four tabs
// ("&Home", "&Insert" and the contextual "&Format" and "&Arrange" under "Picture Tools"), groups
// with large and small buttons, a joined group, a gallery, an edit, a combo box, check boxes
// and an option button; three quick-access controls; a system button whose menu has a page,
// bottom buttons and a recent-file list. The frame records every command and every control
// notification (0x2862) it gets, and the ribbon's messages to it (0x2864, 0x286D), and may veto
// tab changes. Programs that link this library also link the Office 2007 images
// (orvane_link_office2007_images) so that theme 6 finds them.
#pragma once

#include "platform/framework/frame/FrameworkFrame.h"
#include "toolkit/commandbars/CUTKFrameWnd.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

class CUTKControl;
class CUTKFrameSkinHook;
class CUTKRibbonBar;
class CUTKRibbonControlTab;
class CUTKRibbonGroup;
class CUTKRibbonTab;

namespace ribbontest {

// Command ids of the test ribbon.
enum : int {
    // Tabs.
    kTabHome = 1001,
    kTabInsert = 1002,
    kTabFormat = 1003,
    kTabArrange = 1004,
    // Groups (their ids are their option buttons' commands).
    kGroupClipboard = 1101,
    kGroupFont = 1102,
    kGroupParagraph = 1103,
    kGroupEditing = 1104,
    kGroupTables = 1105,
    kGroupIllustrations = 1106,
    kGroupLinks = 1107,
    kGroupPictureStyles = 1108,
    kGroupAdjust = 1109,
    kGroupArrange = 1110,
    kGroupSize = 1111,
    // Controls.
    kPaste = 1201,
    kCut = 1202,
    kCopy = 1203,
    kFormatPainter = 1204,
    kBold = 1205,
    kItalic = 1206,
    kUnderline = 1207,
    kFontFace = 1208,
    kFontSize = 1209,
    kAlignLeft = 1210,
    kAlignCenter = 1211,
    kAlignRight = 1212,
    kBullets = 1213,
    kFind = 1214,
    kReplace = 1215,
    kSelectAll = 1216,
    kTable = 1217,
    kPicture = 1218,
    kShapes = 1219,
    kChart = 1220,
    kHyperlink = 1221,
    kBookmark = 1222,
    kStylesGallery = 1223,
    kBrightness = 1224,
    kContrast = 1225,
    kRecolor = 1226,
    kBringFront = 1227,
    kSendBack = 1228,
    kRotate = 1229,
    kWidthEdit = 1230,
    kHeightEdit = 1231,
    kLockAspect = 1232,
    kShowGrid = 1233,
    kSnapGrid = 1234,
    kSizeOption = 1235,
    // Quick access.
    kSave = 1301,
    kUndo = 1302,
    kRedo = 1303,
    // Application menu.
    kSystemButton = 1400,
    kNew = 1401,
    kOpen = 1402,
    kSaveAs = 1403,
    kSaveAsPage = 1404,
    kSaveAsPlain = 1405,
    kSaveAsRich = 1406,
    kPrint = 1407,
    kClose = 1408,
    kOptions = 1409,
    kExit = 1410,
};

// The gallery's items.
constexpr int kGalleryItems = 12;
// The contextual tabs' colour and caption.
constexpr int kContextColor = 1;
constexpr const wchar_t* kContextCaption = L"Picture Tools";

struct Options {
    int theme = 6;
    int width = 900;
    int height = 480;
    BOOL frameHook = FALSE;
    BOOL minimized = FALSE;
    BOOL printEvents = FALSE;
    // Where the frame goes (screen).
    int left = 0;
    int top = 0;
};

// One message the frame got from the ribbon or its controls.
struct Event {
    enum Kind { command, notify, reset, minimized } kind;
    int id;        // command id (command, notify); 0 otherwise
    int code;      // notification code (notify); 0 otherwise
};

class RibbonTestFrame : public CUTKFrameWnd {
public:
    RibbonTestFrame();
    ~RibbonTestFrame() override;

    // The frame with its command bars and the ribbon; FALSE when a window or the ribbon could
    // not be made.
    BOOL CreateHost(const Options& options);
    // The idle work of an application loop (command UI, delayed layout).
    void Idle();
    // The application's message loop for a while (pre-translation first, as the framework).
    void PumpFor(DWORD ms);
    // Pumps until the condition holds; FALSE when it does not within the limit.
    BOOL WaitFor(const std::function<bool()>& done, DWORD limitMs = 3000);

    // The ribbon's saved state (the bar's own exchange) as an XML file; FALSE on failure, with
    // the reason in *error.
    BOOL SaveRibbonState(const wchar_t* path, std::wstring* error = nullptr);
    BOOL LoadRibbonState(const wchar_t* path, std::wstring* error = nullptr);
    // A line for the user in the frame's view (under the ribbon).
    void ShowNotice(const std::wstring& text);

    CUTKRibbonBar* GetRibbon() const { return m_pRibbon; }
    CUTKRibbonControlTab* GetTabControl() const;
    CUTKRibbonTab* GetTabById(int id) const;
    // A control of the ribbon's own collection by id (the first one), or null.
    CUTKControl* FindControl(int id) const;
    // The screen rectangle of a tab / of a control of the ribbon.
    CRect TabScreenRect(int index) const;
    CRect ControlScreenRect(const CUTKControl* control) const;

    // What happened, in order; cleared by ClearEvents.
    const std::vector<Event>& GetEvents() const { return m_events; }
    void ClearEvents() { m_events.clear(); }
    int CountEvents(Event::Kind kind, int id = 0, int code = 0) const;
    std::vector<UINT> GetCommands() const;

    // Called when the frame's window is being destroyed, while the ribbon is still whole.
    std::function<void()> m_onDestroy;
    // The answer the frame gives to TCN_SELCHANGING (non-zero vetoes the change).
    LRESULT m_tabChangingAnswer = 0;
    BOOL m_bPrintEvents = FALSE;
    BOOL m_bDeleteOnDestroy = FALSE;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void PostNcDestroy() override;

protected:
    BOOL BuildRibbon(const Options& options);
    void BuildHomeTab(CUTKRibbonTab* tab);
    void BuildInsertTab(CUTKRibbonTab* tab);
    void BuildFormatTab(CUTKRibbonTab* tab);
    void BuildArrangeTab(CUTKRibbonTab* tab);
    void BuildQuickAccess();
    void BuildSystemButton();
    void MakeIcons();
    void Record(Event::Kind kind, int id, int code);
    // Prints "row <ribbon width> <WidthTableRow>" when events are printed and it changed.
    void PrintWidthRow();

    CUTKRibbonBar* m_pRibbon = nullptr;       // owned by the command bars
    CUTKFrameSkinHook* m_pHook = nullptr;     // owned by the ribbon once attached
    CWnd m_view;
    std::vector<Event> m_events;
    // The last width-table row printed ("row <width> <row>" once per change).
    std::string m_printedRow;
};

// The application's loop for a while on the calling thread (no frame idle).
void PumpMessages(DWORD ms);

// One row of the width table (docs/ribbon-widths.md) for the ribbon as laid out now: per group
// of the selected tab "C" when collapsed, else a letter per control (L large, M icon and
// caption, S icon only, - no button style); then the groups-scroll buttons shown ("l", "r" or
// "-") and the bar's height, e.g. "LMMM ----- MMMM LMM -- 142".
std::string WidthTableRow(CUTKRibbonBar* ribbon);

}  // namespace ribbontest
