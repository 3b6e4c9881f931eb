// CUTKRibbonGroupControlPopup: the large button that stands for a group reduced to nothing else;
// it opens the group's controls in a popup bar. A copy in another ribbon shows that ribbon's
// group of the same id.
#pragma once

#include "toolkit/controls/CUTKControlPopup.h"

class CUTKRibbonGroup;
class IUTKRibbonGroupsSite;

class CUTKRibbonGroupControlPopup : public CUTKControlPopup {
    DECLARE_SERIAL(CUTKRibbonGroupControlPopup)

public:
    CUTKRibbonGroupControlPopup();
    explicit CUTKRibbonGroupControlPopup(CUTKRibbonGroup* group);

    BOOL IsVisible(DWORD skipHideFlags = 0) const override;                    // 31
    // It draws its own face, in popup bars too.
    BOOL IsCustomPopupFace() const override;                                   // 35
    CSize GetSize(CDC* pDC) override;                                          // 38
    void Draw(CDC* pDC) override;                                              // 39
    // Opens the group's popup: the popup bar is made by the opening itself.
    void OnKeyboardActivate() override;                                        // 43
    void Copy(CUTKControl* source, BOOL recursive = FALSE) override;           // 51
    BOOL SetPopuped(BOOL popuped) override;                                    // 57
    // Its popup bar is made at each opening and never saved with the bars.
    void RestoreCommandBarList(CUTKCommandBarList* list) override;             // 77
    void GenerateCommandBarList(DWORD& nextId, CUTKCommandBarList* list,
                                UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param) override; // 78
    CUTKControl* Clone(BOOL recursive = FALSE) override;                       // 82
    // The themes draw it as the button of a collapsed group (also its quick-access copy).
    BOOL IsControlRibbonGroupPopup() const override { return TRUE; }

    // The group it belongs to and the group it shows (another one after a copy).
    CUTKRibbonGroup* GetGroup() const { return m_group; }
    CUTKRibbonGroup* GetShownGroup() const { return m_shownGroup; }
    void SetShownGroup(CUTKRibbonGroup* group) { m_shownGroup = group; }
    // The group is going: the button no longer names it (nor shows it).
    void DetachGroup();
    // The ribbon bar behind the parent bar: the bar itself, or the ribbon of a ribbon popup.
    IUTKRibbonGroupsSite* GetRibbonBar() const;

protected:
    // The group with an id in a ribbon, or null.
    static CUTKRibbonGroup* FindRibbonGroup(IUTKRibbonGroupsSite* ribbon, int id);

    CUTKRibbonGroup* m_group = nullptr;        // not owned: the group owns the button
    CUTKRibbonGroup* m_shownGroup = nullptr;   // not owned
};
