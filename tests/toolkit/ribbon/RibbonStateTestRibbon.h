// A ribbon made in code for the state and customise-menu tests, without a window: two tabs of
// groups with buttons, a check box and a popup, a system button and three quick-access
// controls; and a text that describes everything a saved state carries, for comparisons.
#pragma once

#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/popups/CUTKRibbonQuickAccessControls.h"

#include <windows.h>

#include <string>

namespace orvane::test {

inline std::string Narrow(const CString& text)
{
    std::string out;
    for (int i = 0; i < text.GetLength(); ++i)
        out += static_cast<char>(text[i] < 128 ? text[i] : '?');
    return out;
}

inline std::string DescribeControl(const CUTKControl* control)
{
    return std::string(control->GetRuntimeClass()->m_lpszClassName) + ":" +
           std::to_string(control->GetType()) + ":" + std::to_string(control->GetID()) + ":" +
           Narrow(control->GetCaption());
}

// Flags, system button, tabs with their groups and controls, and the quick access list.
inline std::string DescribeRibbon(const CUTKRibbonBar* ribbon)
{
    std::string out = "below=" + std::to_string(ribbon->IsQuickAccessBelow()) +
                      " minimized=" + std::to_string(ribbon->IsMinimized()) +
                      " customizable=" + std::to_string(ribbon->IsCustomizable()) + "\n";
    out += "system=" + (ribbon->GetSystemButton() != nullptr
                            ? DescribeControl(ribbon->GetSystemButton())
                            : std::string("none")) + "\n";
    for (int t = 0; t < ribbon->GetTabCount(); ++t) {
        CUTKRibbonTab* tab = ribbon->GetTab(t);
        out += "tab " + Narrow(tab->GetCaption()) + " " + std::to_string(tab->GetID()) +
               " context=" + std::to_string(tab->GetContextColor()) + ":" +
               Narrow(tab->GetContextCaption()) + " visible=" + std::to_string(tab->IsVisible()) +
               " selected=" + std::to_string(tab == ribbon->GetSelectedTab()) + "\n";
        CUTKRibbonGroups* groups = tab->GetGroups();
        for (int g = 0; g < groups->GetCount(); ++g) {
            CUTKRibbonGroup* group = groups->GetAt(g);
            out += " group " + Narrow(group->GetCaption()) + " " + std::to_string(group->GetID()) +
                   " joined=" + std::to_string(group->IsControlsGrouping()) +
                   " option=" + std::to_string(group->IsShowOptionButton());
            for (int c = 0; c < group->GetCount(); ++c)
                out += " [" + DescribeControl(group->GetAt(c)) + "]";
            out += "\n";
        }
    }
    CUTKRibbonQuickAccessControls* quick = ribbon->GetQuickAccessControls();
    out += "quick";
    for (int i = 0; i < quick->GetCount(); ++i)
        out += " [" + DescribeControl(quick->GetAt(i)) + "]";
    return out + "\n";
}

// The ribbon's collection order by id: the system button, then the quick access list first.
inline std::string DescribeBarOrder(const CUTKRibbonBar* ribbon, int count)
{
    std::string out;
    for (int i = 0; i < count && i < ribbon->GetControls()->GetCount(); ++i)
        out += std::to_string(ribbon->GetControls()->GetAt(i)->GetID()) + " ";
    return out;
}

struct TestRibbonIds {
    static constexpr int kHomeTab = 100;
    static constexpr int kInsertTab = 101;
    static constexpr int kClipboardGroup = 1000;
    static constexpr int kPaste = 1001;
    static constexpr int kCut = 1002;
    static constexpr int kBold = 1003;
    static constexpr int kFontGroup = 1100;
    static constexpr int kPictureGroup = 2000;
    static constexpr int kPicture = 2001;
    static constexpr int kShapes = 2002;
    static constexpr int kSave = 3001;
    static constexpr int kUndo = 3002;
    static constexpr int kRedo = 3003;
    static constexpr int kSystemButton = 3100;
};

inline CUTKControl* AddGroupControl(CUTKRibbonGroup* group, int type, int id, const wchar_t* caption)
{
    CUTKControl* control = group->Add(type, id);
    if (control != nullptr)
        control->SetCaption(caption);
    return control;
}

// Fills a ribbon with the tabs, groups, system button and quick access of the tests.
inline void FillTestRibbon(CUTKRibbonBar* ribbon)
{
    using Ids = TestRibbonIds;
    ribbon->SetCustomizable(TRUE);
    CUTKRibbonTab* home = ribbon->InsertTab(-1, L"&Home", Ids::kHomeTab);
    CUTKRibbonGroup* clipboard = home->GetGroups()->Add(L"Clipboard", Ids::kClipboardGroup);
    AddGroupControl(clipboard, utkControlButton, Ids::kPaste, L"&Paste");
    AddGroupControl(clipboard, utkControlButton, Ids::kCut, L"Cu&t");
    CUTKRibbonGroup* font = home->GetGroups()->Add(L"Font", Ids::kFontGroup);
    AddGroupControl(font, utkControlCheckBox, Ids::kBold, L"&Bold");
    CUTKRibbonTab* insert = ribbon->InsertTab(-1, L"&Insert", Ids::kInsertTab);
    CUTKRibbonGroup* pictures = insert->GetGroups()->Add(L"Illustrations", Ids::kPictureGroup);
    AddGroupControl(pictures, utkControlButton, Ids::kPicture, L"&Picture");
    AddGroupControl(pictures, utkControlPopup, Ids::kShapes, L"&Shapes");
    ribbon->SelectTab(0);
    ribbon->AddSystemButton(Ids::kSystemButton)->SetCaption(L"&File");
    // Quick access: a copy of Paste and two buttons of its own.
    ribbon->AddToQuickAccess(ribbon->GetControls()->FindControlById(Ids::kPaste));
    ribbon->GetQuickAccessControls()->Add(utkControlButton, Ids::kUndo)->SetCaption(L"&Undo");
    ribbon->GetQuickAccessControls()->Add(utkControlButton, Ids::kRedo)->SetCaption(L"&Redo");
    ribbon->UpdateGroupsVisibility();
}

// A customisable ribbon of the manager (not among its bars); the caller releases it.
inline CUTKRibbonBar* MakeTestRibbon(CUTKCommandBars* bars, BOOL filled = TRUE)
{
    auto* ribbon = new CUTKRibbonBar;
    ribbon->SetCommandBars(bars);
    ribbon->SetCustomizable(TRUE);
    if (filled)
        FillTestRibbon(ribbon);
    return ribbon;
}

}  // namespace orvane::test
