// CUTKRibbonPaintManager: draws what is particular to a ribbon (bar and tab-row background,
// tabs and contextual bands, groups, group popup and option buttons, caption row, system
// button, quick access buttons, group scroll buttons, ribbon popup backgrounds) from the
// Office 2007 image set, and holds the metrics the ribbon layout reads. A theme makes it
// through the painter seam of the themes and owns one reference; the bar reaches it with
// FromTheme, the parts below it through their views (IUTKRibbonPartPainter). It also owns the
// tab paint manager of the ribbon tab strip.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/ribbon/site/IUTKRibbonPartPainter.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerAppearanceSets.h"
#include "toolkit/tabmanager/CUTKTabPaintManagerColorSets.h"
#include "toolkit/themes/CUTKPaintManagerFont.h"
#include "toolkit/themes/RibbonPainterSeam.h"

#include <windows.h>

class CUTKCommandBar;
class CUTKControl;
class CUTKImageManagerIcon;
class CUTKOffice2007Image;
class CUTKPaintManager;
class CUTKPopupBar;
class CUTKRibbonControlTab;
class CUTKRibbonGroup;
class CUTKRibbonSite;
class CUTKRibbonTab;
class CUTKRibbonTabContextHeader;
class CUTKTabManager;
class CUTKTabManagerItem;
class CUTKWinThemeWrapper;

// How a ribbon tab is drawn: its tab manager's state, corrected for a minimised ribbon.
struct RibbonTabState {
    BOOL selected = FALSE;
    BOOL focused = FALSE;
    BOOL highlighted = FALSE;
};

class CUTKRibbonPaintManager : public CCmdTarget, public IUTKRibbonPartPainter {
public:
    class CRibbonAppearanceSet;
    class CRibbonColorSet;

    // The owner is not owned; it holds this object's reference and outlives it.
    explicit CUTKRibbonPaintManager(CUTKPaintManager* owner);
    ~CUTKRibbonPaintManager() override;
    CUTKRibbonPaintManager(const CUTKRibbonPaintManager&) = delete;
    CUTKRibbonPaintManager& operator=(const CUTKRibbonPaintManager&) = delete;

    // The ribbon painter of a theme (made on its first request), null without a theme.
    static CUTKRibbonPaintManager* FromTheme(CUTKPaintManager* theme);
    // Installs the creator the themes make their ribbon painters with (idempotent); the
    // ribbon's install (UTKInstallRibbon) calls it.
    static void InstallCreator();

    // ---- Virtual operations, in their fixed order.

    void DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc) override;
    virtual void DrawBarBackground(CDC* pDC, CUTKRibbonSite* pBar);
    virtual void RefreshMetrics();
    void DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup) override;
    CSize DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override;
    // Always (15, 14).
    CSize DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw) override;
    virtual void DrawTab(CDC* pDC, CUTKRibbonTab* pTab);
    virtual void DrawContextTabBackgrounds(CDC* pDC, CUTKRibbonSite* pBar, CRect rcStrip);
    void DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup,
                                  CUTKCommandBar* pPopup) override;
    void DrawFrameCaption(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive) override;
    virtual void DrawCaptionBar(CDC* pDC, CUTKRibbonSite* pBar);
    // pDC is the frame window's DC (window coordinates).
    void DrawFrameBorderBesideTabs(CDC* pDC, CUTKRibbonSite* pBar) override;
    void DrawSystemButton(CDC* pDC, CUTKControl* pControl, CRect rc) override;
    virtual void DrawContextHeaders(CDC* pDC, CUTKRibbonSite* pBar,
                                    CUTKRibbonTabContextHeader* const* ppHeaders, int count);
    virtual void DrawQuickAccessButton(CDC* pDC, CUTKControl* pControl);
    virtual void DrawQuickAccessMoreButton(CDC* pDC, CUTKControl* pControl);
    void DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft) override;
    void DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup) override;
    void DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup) override;
    CSize DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl) override;
    // IUTKRibbonPainter: TRUE when it drew the face of a control of a joined group.
    BOOL DrawGroupedButtonFace(CDC* pDC, IPaintedControl* pControl) override;
    // A new tab paint manager (one reference, owned by the caller).
    virtual CUTKTabPaintManager* CreateTabPaintManager();

    // ---- IUTKRibbonPainter
    void RefreshPainterMetrics() override { RefreshMetrics(); }
    // The owning theme's reference, handed back through the themes' seam.
    void ReleasePainter() override { InternalRelease(); }

    // ---- Other operations.

    // Caption text on glass: glowing composited text through the visual styles.
    void DrawGlowCaptionText(CDC* pDC, CRect rc, const CString& text, HWND hwndFrame,
                             BOOL bActive);
    // The bar's client rectangle in the ribbon face colour.
    void FillBarClient(CDC* pDC, CUTKCommandBar* pBar) override;
    // The owning theme's control height, at least 22.
    int GetEditHeight() const override;
    // The owning theme's font height override (0 none).
    int GetThemeFontHeight() const;
    // Whether the rectangle lies on the glass caption of a composited ribbon frame.
    static BOOL IsRectInCaption(const CUTKRibbonSite* pBar, const CRect& rc);

    // The tab state as drawn (minimised ribbon: see the tab's popup).
    static RibbonTabState GetTabState(CUTKTabManagerItem* pTab);
    // The rule of the tab state, window-free: the tab manager's answers and the ribbon's.
    static RibbonTabState ResolveTabState(BOOL bSelected, BOOL bHot, BOOL bManagerFocused,
                                          BOOL bMinimized, BOOL bPopupOpen, BOOL bControlHot);
    // The word of a contextual colour (1 "BLUE" .. 7 "ORANGE"), empty for any other number.
    static CString GetContextTabColorName(int color);
    // An image name with "%s" filled by the colour's word.
    static CString ContextImageName(LPCWSTR format, int color);
    // The state of a joined group's face (of 5): enabled, selected, pressed, checked, hot,
    // popup open as the control answers them.
    static int GroupedButtonState(BOOL bEnabled, int selected, int pressed, BOOL bChecked,
                                  BOOL bPopupOpen);

    // The metrics' rules, window-free: the group caption height for the menu font height and
    // the theme's font height override (0 none); the tab row height for the edit height.
    static int GroupCaptionHeightFor(int menuFontHeight, int themeFontHeight) noexcept;
    static int TabsHeightFor(int editHeight) noexcept;

    // ---- Faces from plain values; the operations above read the ribbon and call them. They
    // come after the operations' slots.

    // A tab's face in its rectangle (already inflated for the tab position), by its
    // contextual colour (0 none), drawn state and whether its manager has it pressed.
    virtual void DrawTabFace(CDC* pDC, CRect rc, int contextColor, const RibbonTabState& state,
                             BOOL bPressed);
    // A group's client and caption faces and separator (no caption text).
    virtual void DrawGroupFace(CDC* pDC, CRect rc, int contextColor, BOOL bHighlighted);
    // The popup button of a collapsed group (bOfGroup) or of a group's copy on the quick
    // access toolbar; contextColor is the group's tab colour.
    virtual CSize DrawGroupPopupButtonFace(CDC* pDC, CUTKControl* pControl, BOOL bDraw,
                                           BOOL bOfGroup, int contextColor);
    // The back of such a button: its face for the state (popup open, hot, normal).
    virtual void DrawGroupButtonBack(CDC* pDC, CUTKControl* pControl, BOOL bOfGroup,
                                     int contextColor);
    // The system button: circular (on a bar with a caption area and tabs, automatic style) or
    // the file button.
    virtual void DrawSystemButtonFace(CDC* pDC, CUTKControl* pControl, CRect rc,
                                      BOOL bCircular);
    // The face of a control in a joined strip: its first and last place in the strip decide
    // the segment. FALSE when nothing was drawn.
    virtual BOOL DrawGroupedButtonSegment(CDC* pDC, CUTKControl* pControl);
    // Whether the control begins its strip, and whether it ends it.
    static void GetGroupedPlace(CUTKControl* pControl, BOOL* pFirst, BOOL* pLast);
    // A control of a group whose controls form one joined strip.
    static BOOL IsInJoinedGroup(const CUTKControl* pControl);

    // ---- Metrics the ribbon layout reads.

    int GetTabsHeight() const noexcept { return m_nTabsHeight; }
    int GetGroupCaptionHeight() const noexcept override { return m_nGroupCaptionHeight; }
    int GetCaptionHeight() const noexcept { return m_nCaptionHeight; }
    int GetGroupSpacing() const noexcept override { return m_nGroupSpacing; }
    CRect GetFileButtonMargin() const noexcept { return m_rcFileButtonMargin; }
    BOOL IsFlatFrame() const noexcept { return m_bFlatFrame; }
    BOOL IsHotTrackingGroups() const noexcept override { return m_bHotTrackingGroups; }
    void SetHotTrackingGroups(BOOL bHotTracking) noexcept { m_bHotTrackingGroups = bHotTracking; }
    CUTKTabPaintManager* GetTabPaintManager() const noexcept override
    {
        return m_pTabPaintManager.Get();
    }
    CUTKPaintManager* GetPaintManager() const noexcept { return m_pPaintManager; }
    CFont* GetRibbonFont() noexcept override { return &m_fontRibbon; }
    COLORREF GetRibbonFaceColor() const noexcept { return m_clrRibbonFace; }
    COLORREF GetGroupCaptionTextColor() const noexcept { return m_clrGroupCaptionText; }
    COLORREF GetRecentFileListEdgeShadow() const noexcept override
    {
        return m_clrRecentFileListEdgeShadow;
    }
    COLORREF GetRecentFileListEdgeHighLight() const noexcept override
    {
        return m_clrRecentFileListEdgeHighLight;
    }

    // ---- Fields, in their order.

    BOOL m_bHotTrackingGroups = TRUE;
    int m_nTabsHeight = 0;
    CUTKPaintManagerFont m_fontRibbon;
    COLORREF m_clrRecentFileListEdgeShadow = CLR_NONE;
    COLORREF m_clrRecentFileListEdgeHighLight = CLR_NONE;
    int m_nGroupSpacing = 2;
    int m_nGroupCaptionHeight = 0;

protected:
    CUTKRef<CUTKTabPaintManager> m_pTabPaintManager;

public:
    COLORREF m_clrRibbonFace = CLR_NONE;
    COLORREF m_clrGroupCaptionText = CLR_NONE;
    COLORREF m_clrFileButtonText = CLR_NONE;
    COLORREF m_clrMinimizedFrameEdgeHighLight = CLR_NONE;
    COLORREF m_clrMinimizedFrameEdgeShadow = CLR_NONE;

protected:
    CUTKPaintManager* m_pPaintManager = nullptr;  // not owned

public:
    int m_nCaptionHeight = 0;
    COLORREF m_clrRibbonInactiveFace = CLR_NONE;
    CRect m_rcFileButtonMargin{0, 0, 0, 0};
    BOOL m_bFlatFrame = FALSE;

    // The image of that name from the Office 2007 set, null when it has none.
    static CUTKOffice2007Image* LoadImage(LPCWSTR name);
    // State `state` of `count` of the image into rc with the sizing margins, keyed on the
    // transparent colour unless it is -1, with the image set's draw flags; FALSE (nothing
    // drawn) without the image.
    static BOOL DrawImageState(CDC* pDC, CUTKOffice2007Image* pImage, const CRect& rc, int state,
                               int count, const CRect& margins,
                               COLORREF transparent = CLR_NONE, DWORD flags = 0);
    static BOOL DrawImageState(CDC* pDC, LPCWSTR name, const CRect& rc, int state, int count,
                               const CRect& margins, COLORREF transparent = CLR_NONE,
                               DWORD flags = 0);

protected:
    // Where and how a tab is drawn: its rectangle inflated for the strip's position, its state
    // and whether its manager has it pressed.
    struct CTabPlace {
        CRect rc;
        RibbonTabState state;
        BOOL pressed = FALSE;
    };
    static CTabPlace GetTabPlace(CUTKRibbonTab* pTab);
    // The bands behind each run of contextual tabs of a tab strip.
    void DrawContextBands(CDC* pDC, CUTKTabManager* pStrip, CRect rcStrip);
    // The ribbon bar's tab strip, and whether the strip's ribbon is minimised.
    static CUTKTabManager* StripOf(CUTKRibbonSite* pBar);
    static BOOL IsStripMinimized(CUTKRibbonControlTab* pStrip);

    // The system button that opened an application menu, when its ribbon has a caption area
    // and the button, carried into the menu's client coordinates (prc), meets the menu.
    static CUTKControl* GetSystemButtonOver(CUTKCommandBar* pPopup, CRect* prc);
    // The first control of a popup that starts a new column, null for one column.
    static CUTKControl* GetFirstColumnControl(CUTKCommandBar* pPopup);

    // Opens the visual style class "WINDOW" for the caption text (tests give the wrapper
    // entry points of their own).
    virtual void OpenCaptionTheme(CUTKWinThemeWrapper* pWrapper, HWND hwndFrame);

    // The bar's parts as the drawing reads them.
    static BOOL AreGroupsVisible(CUTKRibbonSite* pBar);
    static BOOL IsFrameActive(CUTKRibbonSite* pBar);
    static BOOL HasCaptionArea(CUTKRibbonSite* pBar);
    // Quick access controls above the ribbon, shown, at least one visible.
    static BOOL ShowsQuickAccessAbove(CUTKRibbonSite* pBar);
    // The two lines closing a bar that shows no groups.
    void DrawClosingLines(CDC* pDC, CUTKRibbonSite* pBar, const CRect& rcClient);
    // The area behind the quick access controls beside the round system button.
    void DrawQuickAccessArea(CDC* pDC, CUTKRibbonSite* pBar, int top);
    void DrawBarContextHeaders(CDC* pDC, CUTKRibbonSite* pBar);
    // The frame's small icon and its separator when the bar shows no round system button.
    void DrawFrameIcon(CDC* pDC, CUTKRibbonSite* pBar, BOOL bGlass);
    // The frame's title in the caption text rectangle, centred when it fits.
    void DrawFrameCaptionText(CDC* pDC, CUTKRibbonSite* pBar, BOOL bActive, BOOL bGlass);

    // Whether the ribbon shows the system button round: a caption area, tabs shown and the
    // automatic button style.
    static BOOL IsCircularSystemButton(CUTKControl* pControl);
    // An icon in its image for a state (0 normal, 2 hot, 4 pressed), composited on glass.
    static void DrawIconState(CDC* pDC, CUTKImageManagerIcon* pIcon, CPoint at, CSize size,
                              int state, BOOL bComposited);
    // An icon wider than 32 pixels is the whole face: drawn centred in its state; FALSE when the
    // control has none, so the face is drawn around a small icon.
    static BOOL DrawWholeFaceIcon(CDC* pDC, CUTKControl* pControl, const CRect& rc, int state);
    // The round button's icon (32 pixels or narrower) centred, or the frame's large icon.
    static void DrawSystemButtonIcon(CDC* pDC, CUTKControl* pControl, CUTKImageManagerIcon* pIcon,
                                     const CRect& rc, int offset, int state, BOOL bComposited);

    // A collapsed group's button shows a small icon on its bubble image (not in system colours).
    BOOL m_bDrawGroupButtonBubble = TRUE;

    // Fills unless the colour is -1 or the rectangle empty.
    static void FillRect(CDC* pDC, const CRect& rc, COLORREF clr);
    // A one-pixel horizontal line unless the colour is -1.
    static void HorizontalLine(CDC* pDC, int x0, int y, int x1, COLORREF clr);
    // The caption text of a group, rectangle and font as both painters draw it.
    void DrawGroupCaptionText(CDC* pDC, CUTKRibbonGroup* pGroup);
};

// The ribbon tab strip's appearance: the flat property page with the ribbon's tab height,
// context bands and tab faces, and captions composited on glass.
class CUTKRibbonPaintManager::CRibbonAppearanceSet
    : public CUTKTabPaintManager::CAppearanceSetPropertyPageFlat {
public:
    explicit CRibbonAppearanceSet(CUTKRibbonPaintManager* pRibbonPaintManager);

    int GetHeaderHeight(CUTKTabManager* manager) override;
    void DrawTabControl(CUTKTabManager* manager, CDC* dc, CRect rect) override;
    void DrawSingleButton(CDC* dc, CUTKTabManagerItem* item) override;
    void DrawText(CDC* dc, CUTKTabManager* manager, const CString& text, CRect* rect,
                  UINT format) override;

protected:
    CUTKRibbonPaintManager* m_pRibbonPaintManager = nullptr;  // not owned
};

// The ribbon tab strip's colours: Office 2003's, with the ribbon's tab text colours.
class CUTKRibbonPaintManager::CRibbonColorSet : public CUTKTabPaintManager::CColorSetOffice2003 {
public:
    void RefreshMetrics() override;
    void SetTextColor(CDC* dc, CUTKTabManagerItem* item) override;
};
