// CUTKRibbonPaintManager: the groups, their popup and option buttons, quick access and scroll
// buttons, the popup backgrounds and the faces of joined groups.
#include "toolkit/ribbon/paint/CUTKRibbonPaintManager.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManagerIcon.h"
#include "toolkit/common/CUTKOffice2007Image.h"
#include "toolkit/common/CUTKOffice2007Images.h"
#include "toolkit/common/UTKLayoutText.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroupControlPopup.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/themes/CUTKPaintManager.h"
#include "toolkit/common/text/UTKScriptText.h"

#include <algorithm>

namespace {

// Draws a ribbon's groups, buttons and popup backgrounds by choosing an image name, a state index
// and sizing margins for each and passing them to DrawImageState. Methods that read groups, tabs
// and controls hand plain values to face methods such as DrawGroupFace, which are virtual, so a
// derived painter can replace a face and keep the rest. Backs go down before icons and text, as
// later steps paint over earlier ones. Where an image is missing, a step uses another or draws
// nothing. The caption height and colours come from fields filled by RefreshMetrics, which
// therefore has to run before drawing.
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// The image state of a button: 2 with its popup open (or pressed), 1 hot, 0 neither.
int ButtonState(BOOL bOpen, BOOL bHot)
{
    // Open wins over hot, so a hovered button whose popup is showing keeps the open look. The
    // result is never above 2, even for images cut into four states.
    return bOpen ? 2 : bHot ? 1 : 0;
}

// The contextual colour of a group's tab, 0 without one.
int ContextColorOf(const CUTKRibbonGroup* pGroup)
{
    const CUTKRibbonTab* tab = pGroup != nullptr ? pGroup->GetTab() : nullptr;
    return tab != nullptr ? tab->GetContextColor() : 0;
}

}  // namespace

// A contextual tab whose coloured image is missing gets no background here; it does not fall back
// to the ordinary groups image.
void CUTKRibbonPaintManager::DrawGroupsBackground(CDC* pDC, CUTKRibbonTab* pTab, CRect rc)
{
    const int color = pTab != nullptr ? pTab->GetContextColor() : 0;
    if (color != 0) {
        CUTKOffice2007Image* image = LoadImage(ContextImageName(L"CONTEXTTAB%sCLIENT", color));
        if (image != nullptr) {
            // An image under 5 pixels wide has no room for 8-pixel side margins. With margins of
            // 1, a 3-pixel image still keeps one middle column to stretch.
            const int m = image->GetWidth() >= 5 ? 8 : 1;
            DrawImageState(pDC, image, rc, 0, 1, CRect(m, 8, m, 8));
        }
        return;
    }
    DrawImageState(pDC, L"RIBBONGROUPS", rc, 0, 1, CRect(8, 8, 8, 8));
}

void CUTKRibbonPaintManager::DrawGroup(CDC* pDC, CUTKRibbonGroup* pGroup)
{
    // A collapsed group shows as its popup button.
    if (pDC == nullptr || pGroup == nullptr || pGroup->IsCollapsed()) {
        return;
    }
    // The face goes first because its caption band would otherwise cover the text.
    DrawGroupFace(pDC, pGroup->GetRect(), ContextColorOf(pGroup), pGroup->IsHighlighted());
    DrawGroupCaptionText(pDC, pGroup);
}

// Works in one of two ways. A coloured contextual image covers client and caption together, so
// caption stays null and the image fills the whole rectangle. Otherwise two images are used, split
// at the caption height: with a bottom of 90 and a caption of 17, the client ends at 73 and the
// band runs from 73 to 90. A colour without an image of its own uses the uncoloured contextual
// pair.
void CUTKRibbonPaintManager::DrawGroupFace(CDC* pDC, CRect rc, int contextColor,
                                           BOOL bHighlighted)
{
    const int state = bHighlighted ? 1 : 0;
    const CRect margins(5, 5, 5, 5);
    CUTKOffice2007Image* client = nullptr;
    CUTKOffice2007Image* caption = nullptr;
    if (contextColor != 0) {
        client = LoadImage(ContextImageName(L"CONTEXTTAB%sGROUPCLIENT", contextColor));
        if (client == nullptr) {
            client = LoadImage(L"CONTEXTTABGROUPCLIENT");
            caption = LoadImage(L"CONTEXTTABGROUPCAPTION");
        }
    } else {
        client = LoadImage(L"RIBBONGROUPCLIENT");
        caption = LoadImage(L"RIBBONGROUPCAPTION");
    }
    const CRect band(rc.left, rc.bottom - m_nGroupCaptionHeight, rc.right, rc.bottom);
    if (caption != nullptr) {
        DrawImageState(pDC, client, CRect(rc.left, rc.top, rc.right, band.top), state, 2,
                       margins);
        DrawImageState(pDC, caption, band, state, 2, margins);
    } else {
        DrawImageState(pDC, client, rc, state, 2, margins);
    }
    // Three pixels wide and reaching two pixels past the group's right edge, so it also draws in
    // the space between this group and the next.
    DrawImageState(pDC, L"RIBBONGROUPSEPARATOR", CRect(rc.right - 1, rc.top + 2, rc.right + 2,
                                                      rc.bottom - 5),
                   0, 1, CRect(0, 0, 0, 0));
}

CSize CUTKRibbonPaintManager::DrawGroupPopupButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw)
{
    // A group's copy on the quick access toolbar belongs to no group.
    auto* popup = dynamic_cast<CUTKRibbonGroupControlPopup*>(pControl);
    // A null group leads to bOfGroup FALSE and colour 0, which selects the quick access look in
    // DrawGroupPopupButtonFace.
    CUTKRibbonGroup* group = popup != nullptr ? popup->GetGroup() : nullptr;
    return DrawGroupPopupButtonFace(pDC, pControl, bDraw, group != nullptr, ContextColorOf(group));
}

// Both draws and measures. A call with bDraw FALSE and a DC widens the result to fit the caption;
// a drawing call returns the minimum width, so layout has to take its size from a measuring call.
// The height is three edit heights, 66 for an edit height of 22. Buttons outside a group leave
// everything but the back to the paint manager's toolbar drawing.
CSize CUTKRibbonPaintManager::DrawGroupPopupButtonFace(CDC* pDC, CUTKControl* pControl,
                                                       BOOL bDraw, BOOL bOfGroup,
                                                       int contextColor)
{
    if (pControl == nullptr || m_pPaintManager == nullptr) {
        return CSize(0, 0);
    }
    const CRect rc = pControl->GetRect();
    if (bDraw) {
        DrawGroupButtonBack(pDC, pControl, bOfGroup, contextColor);
    }
    if (!bOfGroup) {
        return m_pPaintManager->DrawControlToolBarParent(pDC, pControl, bDraw);
    }
    const int editHeight = GetEditHeight();
    // A text height of 20 gives 37, raised to 42; a text height of 25 gives 47.
    int width = std::max(2 * m_pPaintManager->m_nTextHeight - 3, 42);
    CUTKFontDC font(pDC, m_pPaintManager->GetControlFont(pControl));
    const int dropDown = m_pPaintManager->GetSplitDropDownHeight();
    if (bDraw && pDC != nullptr) {
        if (CUTKImageManagerIcon* icon = pControl->GetImage(0)) {
            const CSize size(icon->GetWidth(), icon->GetHeight());
            CPoint at((rc.left + rc.right - size.cx) / 2, rc.top + 4);
            // Icons narrower than 20 pixels sit 9 pixels below the top instead of 4, whether or
            // not the bubble is drawn. The bubble has to come first, as the icon is painted onto
            // it. In a button from 0 to 60, a 16-pixel icon starts at x = 22.
            if (size.cx < 20) {
                if (m_bDrawGroupButtonBubble) {
                    if (CUTKOffice2007Image* bubble = LoadImage(L"RIBBONGROUPBUTTONICON")) {
                        const CRect target(
                            CPoint((rc.left + rc.right) / 2 - bubble->GetWidth() / 2, rc.top + 2),
                            bubble->GetExtent());
                        DrawImageState(pDC, bubble, target, 0, 1, CRect(0, 0, 0, 0));
                    }
                }
                at.y = rc.top + 9;
            }
            // A named local, so that it lasts until the DrawImage call below is done; an unnamed
            // temporary would end with its own statement.
            const CUTKPaintManager::CFullColourIcons fullColour(m_pPaintManager, TRUE);
            m_pPaintManager->DrawImage(pDC, at, size, icon, pControl->GetSelected() != 0,
                                       pControl->GetPressed(), pControl->GetEnabled(), FALSE,
                                       pControl->IsPopupOpen(), TRUE);
        }
        pDC->SetTextColor(m_pPaintManager->GetControlTextColor(pControl));
        // The text area ends two pixels above the caption height and is as tall as the drop-down
        // part: with a bottom of 90, a caption of 17 and a part of 24, it runs from 47 to 71.
        const CRect text(rc.left, rc.bottom - m_nGroupCaptionHeight - 2 - dropDown, rc.right,
                         rc.bottom - m_nGroupCaptionHeight - 2);
        m_pPaintManager->DrawTwoLineControlText(pDC, pControl, text, TRUE, FALSE, TRUE);
    } else if (pDC != nullptr) {
        const CSize text =
            m_pPaintManager->DrawTwoLineControlText(pDC, pControl, rc, FALSE, FALSE, TRUE);
        // Leaves 5 pixels beyond the text: a text width of 50 gives 55, while one of 30 keeps the
        // minimum width.
        if (width <= text.cx + 5) {
            width = text.cx + 5;
        }
    }
    return CSize(width, 3 * editHeight);
}

void CUTKRibbonPaintManager::DrawGroupButtonBack(CDC* pDC, CUTKControl* pControl, BOOL bOfGroup,
                                                 int contextColor)
{
    const CRect rc = pControl->GetRect();
    const int state = pControl->IsPopupOpen() ? 2 : pControl->GetSelected() != 0 ? 1 : 0;
    if (!bOfGroup) {
        // Inside the ribbon caption the nonzero flag sends the draw through DrawImageFlags with
        // the same magenta key; elsewhere the plain keyed draw is used.
        DrawImageState(pDC, L"RIBBONGROUPQUICKACCESS", rc, state, 3, CRect(2, 2, 2, 2), kMagenta,
                       pControl->IsInRibbonCaption() ? CUTKOffice2007Image::kDrawAlphaKey : 0);
        return;
    }
    CUTKOffice2007Image* face =
        contextColor != 0 ? LoadImage(ContextImageName(L"CONTEXTTAB%sGROUPBUTTON", contextColor))
                          : nullptr;
    // Serves two cases: a group without a contextual colour, and a colour that has no button image
    // of its own.
    if (face == nullptr) {
        face = LoadImage(L"RIBBONGROUPBUTTON");
    }
    DrawImageState(pDC, face, rc, state, 3, CRect(5, 5, 5, 5));
}

// The state follows the pressed flag, not an open popup as on the quick access buttons. The size
// does not depend on the control, so it can be asked for with a null control or DC.
CSize CUTKRibbonPaintManager::DrawGroupOptionButton(CDC* pDC, CUTKControl* pControl, BOOL bDraw)
{
    if (bDraw && pControl != nullptr) {
        DrawImageState(pDC, L"RIBBONOPTIONBUTTON", pControl->GetRect(),
                       ButtonState(pControl->GetPressed(), pControl->GetSelected() != 0), 4,
                       CRect(3, 2, 2, 2), kMagenta);
    }
    return CSize(15, 14);
}

void CUTKRibbonPaintManager::DrawGroupPopupBackground(CDC* pDC, CUTKRibbonGroup* pGroup,
                                                      CUTKCommandBar* pPopup)
{
    if (pDC == nullptr || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    pDC->SetBkMode(TRANSPARENT);
    CRect rc;
    pPopup->GetClientRect(&rc);
    // Laid down first so that the popup still has a background when neither image below exists, or
    // where an image lets it show through.
    FillRect(pDC, rc, m_clrRibbonFace);
    const int color = ContextColorOf(pGroup);
    CUTKOffice2007Image* image = LoadImage(
        color != 0 ? ContextImageName(L"CONTEXTTAB%sGROUPPOPUPBACKGROUND", color)
                   : CString(L"RIBBONGROUPPOPUPBACKGROUND"));
    CRect target = rc;
    if (image == nullptr) {
        // The groups' own background, reaching past the popup's edges.
        image = LoadImage(color != 0 ? ContextImageName(L"CONTEXTTAB%sCLIENT", color)
                                     : CString(L"RIBBONGROUPS"));
        // A client area of 200 by 100 gives a target from -3 to 203 and from -3 to 103, so the
        // outermost pixels of the image fall outside the popup and its edge lines do not show as a
        // frame.
        target.InflateRect(3, 3);
    }
    if (image != nullptr) {
        const int m = image->GetWidth() >= 8 ? 8 : 2;
        DrawImageState(pDC, image, target, 0, 1, CRect(m, 8, m, 8));
    }
}

void CUTKRibbonPaintManager::DrawQuickAccessButton(CDC* pDC, CUTKControl* pControl)
{
    if (pControl == nullptr) {
        return;
    }
    DrawImageState(pDC, L"RIBBONQUICKACCESSBUTTON", pControl->GetRect(),
                   ButtonState(pControl->IsPopupOpen(), pControl->GetSelected() != 0), 4,
                   CRect(2, 2, 2, 2), kMagenta,
                   pControl->IsInRibbonCaption() ? CUTKOffice2007Image::kDrawAlphaKey : 0);
}

void CUTKRibbonPaintManager::DrawQuickAccessMoreButton(CDC* pDC, CUTKControl* pControl)
{
    if (pControl == nullptr) {
        return;
    }
    DrawImageState(pDC, L"RIBBONQUICKACCESSMORE", pControl->GetRect(),
                   ButtonState(pControl->IsPopupOpen(), pControl->GetSelected() != 0), 4,
                   CRect(2, 2, 2, 2), kMagenta,
                   pControl->IsInRibbonCaption() ? CUTKOffice2007Image::kDrawAlphaKey : 0);
}

// Left and right have separate images for face and glyph. Without a face nothing is drawn, not
// even the glyph; without a glyph the bare face remains.
void CUTKRibbonPaintManager::DrawGroupsScrollButton(CDC* pDC, CUTKControl* pControl, BOOL bLeft)
{
    if (pControl == nullptr) {
        return;
    }
    CUTKOffice2007Image* face =
        LoadImage(bLeft ? L"RIBBONGROUPSSCROLLLEFT" : L"RIBBONGROUPSSCROLLRIGHT");
    if (face == nullptr) {
        return;
    }
    face->PreserveOrientation();
    const CRect rc = pControl->GetRect();
    const int state = ButtonState(pControl->GetPressed(), pControl->GetSelected() != 0);
    DrawImageState(pDC, face, rc, state, 3, CRect(4, 6, 3, 6), kMagenta);
    CUTKOffice2007Image* glyph =
        LoadImage(bLeft ? L"RIBBONGROUPSSCROLLLEFTGLYPH" : L"RIBBONGROUPSSCROLLRIGHTGLYPH");
    if (glyph == nullptr) {
        return;
    }
    // The glyph image stacks three states, so one state is a third of its height. A 5 by 21 image
    // gives a 5 by 7 glyph; in a button from 0 to 13 wide and 0 to 67 high it starts at x = 4, y =
    // 30.
    const CSize size(glyph->GetWidth(), glyph->GetHeight() / 3);
    const CRect target(CPoint((rc.left + rc.right - size.cx) / 2,
                              (rc.top + rc.bottom - size.cy) / 2),
                       size);
    DrawImageState(pDC, glyph, target, state, 3, CRect(0, 0, 0, 0), kMagenta);
}

void CUTKRibbonPaintManager::DrawMorePopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    if (pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    // The frame for the more popup is optional; the common popup frame replaces it. If that is
    // missing as well, DrawImageState gets null and draws nothing.
    CUTKOffice2007Image* image = LoadImage(L"MOREPOPUPBARFRAME");
    if (image == nullptr) {
        image = LoadImage(L"POPUPBARFRAME");
    }
    CRect rc;
    pPopup->GetClientRect(&rc);
    DrawImageState(pDC, image, rc, 0, 1, CRect(4, 4, 4, 4));
}

void CUTKRibbonPaintManager::DrawSystemPopupBackground(CDC* pDC, CUTKCommandBar* pPopup)
{
    if (pDC == nullptr || pPopup == nullptr || pPopup->GetSafeHwnd() == nullptr) {
        return;
    }
    CUTKOffice2007Image* image = LoadImage(L"RIBBONSYSTEMMENU");
    if (image == nullptr) {
        return;
    }
    CRect rc;
    pPopup->GetClientRect(&rc);
    // The popup's borders serve as the sizing margins, so the image's frame parts match the space
    // the popup keeps around its controls.
    DrawImageState(pDC, image, rc, 0, 1, pPopup->GetBorders());
    CRect button;
    // The opening button is drawn again in the menu's own coordinates where the two overlap. It
    // must follow the menu image, which would otherwise cover it.
    if (CUTKControl* opener = GetSystemButtonOver(pPopup, &button)) {
        DrawSystemButton(pDC, opener, button);
    }
    if (CUTKControl* column = GetFirstColumnControl(pPopup)) {
        FillRect(pDC, column->GetRowRect(),
                 GetOffice2007Images()->GetImageColor(L"Ribbon", L"RecentFileListBackground"));
    }
}

// A visible control with the wrap flag marks the column. Hidden controls are passed over even when
// they carry the flag, so a hidden column start does not count.
CUTKControl* CUTKRibbonPaintManager::GetFirstColumnControl(CUTKCommandBar* pPopup)
{
    CUTKControls* controls = pPopup != nullptr ? pPopup->GetControls() : nullptr;
    if (controls == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < controls->GetCount(); ++i) {
        CUTKControl* control = controls->GetAt(i);
        if (control != nullptr && control->IsVisible() && control->GetWrap()) {
            return control;
        }
    }
    return nullptr;
}

CSize CUTKRibbonPaintManager::DrawSystemPopupButton(CDC* pDC, CUTKControl* pControl)
{
    if (pControl == nullptr || m_pPaintManager == nullptr) {
        return CSize(0, 0);
    }
    // Only hot and normal exist here; pressed or open states are not told apart. The face goes
    // under the content drawn next, whose size becomes the result.
    DrawImageState(pDC, L"RIBBONSYSTEMMENUBUTTON", pControl->GetRect(),
                   pControl->GetSelected() != 0 ? 1 : 0, 2, CRect(2, 2, 2, 2), kMagenta);
    return m_pPaintManager->DrawControlToolBarParent(pDC, pControl, TRUE);
}

BOOL CUTKRibbonPaintManager::DrawGroupedButtonFace(CDC* pDC, IPaintedControl* pControl)
{
    auto* control = dynamic_cast<CUTKControl*>(pControl);
    // The order matters: a painted control that is no CUTKControl gives null from the cast,
    // IsInJoinedGroup answers FALSE for null, and GetType is then not called.
    if (!IsInJoinedGroup(control) ||
        control->GetType() == CUTKPaintManager::kControlSplitButtonPopup) {
        return FALSE;
    }
    return DrawGroupedButtonSegment(pDC, control);
}

// Looks at the nearest strip members on either side; hidden controls and those of other groups are
// stepped over and do not end the strip. Take A, hidden B, C and D in one group, with D beginning
// a group: A is first and not last, C is last and not first, and D is both.
void CUTKRibbonPaintManager::GetGroupedPlace(CUTKControl* pControl, BOOL* pFirst, BOOL* pLast)
{
    // The strip is the visible controls of the control's group between group starts and rows.
    const IUTKControlGroup* group = pControl->GetControlGroup();
    auto inStrip = [group](const CUTKControl* other) {
        return other != nullptr && other->IsVisible() && other->GetControlGroup() == group;
    };
    CUTKControls* controls = pControl->GetControls();
    *pFirst = pControl->GetBeginGroup() || pControl->GetWrap();
    // A control that begins a group or a row is first whatever precedes it, so the backward search
    // is needed only for the others.
    if (!*pFirst) {
        *pFirst = TRUE;
        for (int i = pControl->GetIndex() - 1; controls != nullptr && i >= 0; --i) {
            if (inStrip(controls->GetAt(i))) {
                *pFirst = FALSE;
                break;
            }
        }
    }
    *pLast = TRUE;
    for (int i = pControl->GetIndex() + 1; controls != nullptr && i < controls->GetCount(); ++i) {
        CUTKControl* next = controls->GetAt(i);
        // Only the nearest following member counts. When it starts a new group or row, this
        // control closes its strip; when none is found, the initial TRUE stands.
        if (inStrip(next)) {
            *pLast = next->GetBeginGroup() || next->GetWrap();
            break;
        }
    }
}

// Accepts null and answers FALSE for it, which DrawGroupedButtonFace relies on after its cast.
BOOL CUTKRibbonPaintManager::IsInJoinedGroup(const CUTKControl* pControl)
{
    const IUTKControlGroup* group = pControl != nullptr ? pControl->GetControlGroup() : nullptr;
    return group != nullptr && group->IsControlsGrouping();
}

BOOL CUTKRibbonPaintManager::DrawGroupedButtonSegment(CDC* pDC, CUTKControl* pControl)
{
    if (pDC == nullptr || pControl == nullptr) {
        return FALSE;
    }
    BOOL first = FALSE;
    BOOL last = FALSE;
    GetGroupedPlace(pControl, &first, &last);
    // Both flags select the single piece with two closed ends, one flag an end piece, and neither
    // the centre piece, so neighbouring faces meet as one strip.
    LPCWSTR name = first && last ? L"TOOLBARBUTTONSSPECIALSINGLE"
                   : first       ? L"TOOLBARBUTTONSSPECIALLEFT"
                   : last        ? L"TOOLBARBUTTONSSPECIALRIGHT"
                                 : L"TOOLBARBUTTONSSPECIALCENTER";
    const int state =
        GroupedButtonState(pControl->GetEnabled(), pControl->GetSelected(),
                           pControl->GetPressed(), pControl->GetChecked(),
                           pControl->IsPopupOpen());
    return DrawImageState(pDC, name, pControl->GetRect(), state, 5, CRect(2, 2, 2, 2), kMagenta);
}

// Places the text inside the caption band that DrawGroupFace painted, using the same height. For a
// group from 0 to 100 wide with bottom 90 and height 17, the band runs from 73 to 90 and moves up
// to 72 to 89. A visible option button cuts the right edge to 82, and the 2-pixel inset leaves 2
// to 80 by 74 to 87.
void CUTKRibbonPaintManager::DrawGroupCaptionText(CDC* pDC, CUTKRibbonGroup* pGroup)
{
    if (m_clrGroupCaptionText == CLR_NONE) {
        return;
    }
    const CRect group = pGroup->GetRect();
    const int cap = m_nGroupCaptionHeight;
    CRect rc(group.left, group.bottom - cap, group.right, group.bottom);
    rc.OffsetRect(0, -1);
    if (pGroup->IsOptionButtonVisible()) {
        rc.right -= cap + 1;
    }
    rc.DeflateRect(2, 2);
    // A very narrow group can have no width left after the option button and the inset; its
    // caption is then left out.
    if (rc.IsRectEmpty()) {
        return;
    }
    CString caption = UTKLayoutText::Line(pGroup->GetCaption());
    // Removes every ampersand, doubled ones too. DT_NOPREFIX turns off prefix handling in the
    // draw, so a mnemonic mark left in the caption would show as a character.
    caption.Remove(L'&');
    CUTKFontDC font(pDC, &m_fontRibbon);
    pDC->SetTextColor(m_clrGroupCaptionText);
    pDC->SetBkMode(TRANSPARENT);
    UTKScriptText::Draw(pDC, caption, rc,
                        DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_CENTER);
}
