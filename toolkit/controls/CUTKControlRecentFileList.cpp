// Recent-file expansion. Only this placeholder's own items are removed before the next
// expansion (the id range of the list alone is one id too wide and would take a real item).
#include "toolkit/controls/CUTKControlRecentFileList.h"

#include "platform/framework/frame/CRecentFileList.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/PlaceholderExpansion.h"

#include <vector>

// Expands a placeholder into one button per recent file, again at each layout pass. A pass first
// removes the items of the previous one, counted in m_nGenerated, then either leaves the
// placeholder visible (customising, or no files) or hides it and inserts fresh items behind it.
// The removal has to come first, or the items would pile up with each layout.
IMPLEMENT_SERIAL(CUTKControlRecentFileList, CUTKControlButton, kUtkControlSchema)

CUTKControlRecentFileList::CUTKControlRecentFileList() = default;

CRecentFileList* CUTKControlRecentFileList::GetRecentFileList()
{
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->m_pRecentFileList : nullptr;
}

int CUTKControlRecentFileList::GetFirstId() { return 0xE110; }

void CUTKControlRecentFileList::OnCalcDynamicSize(DWORD /*layoutFlags*/)
{
    CRecentFileList* list = GetRecentFileList();
    if (list == nullptr)
        return;
    const int firstId = GetFirstId();
    const int size = list->GetSize();
    // The id range is half open: with four entries, 0xE110 to 0xE113 match and 0xE114 does not.
    PlaceholderExpansion::RemoveGenerated(this, m_nGenerated, [=](CUTKControl* control) {
        return control->GetID() >= firstId && control->GetID() < firstId + size;
    });
    // Reset before the early returns below, so a pass that adds nothing does not leave an old
    // count for the next removal.
    m_nGenerated = 0;

    if (PlaceholderExpansion::IsCustomizeMode(this)) {
        SetHideFlags(0);
        SetEnabled(TRUE);
        return;
    }
    // An empty first entry counts as an empty list, even though the list has room for entries.
    if (size <= 0 || (*list)[0].IsEmpty()) {
        SetHideFlags(0);
        SetEnabled(FALSE);
        return;
    }
    SetHideFlags(GetHideFlags() | utkHideGeneric);

    std::vector<wchar_t> buffer(MAX_PATH + 2);
    // On success the call returns the length without the terminator; if the buffer is too small it
    // returns the size needed, which is why a result not below the buffer size leads to a second
    // try.
    DWORD length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    if (length >= buffer.size()) {
        buffer.resize(length + 2);
        length = ::GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
    }
    CString currentDir(buffer.data(), length < buffer.size() ? static_cast<int>(length) : 0);
    // GetDisplayName expects the directory with its trailing backslash: "C:\Docs" becomes
    // "C:\Docs\" with length 8, while a root such as "C:\" already has one.
    if (currentDir.IsEmpty() || currentDir[currentDir.GetLength() - 1] != L'\\')
        currentDir += L'\\';

    CUTKControls* controls = GetControls();
    if (controls == nullptr)
        return;
    const int index = GetIndex();
    for (int i = 0; i < size; ++i) {
        CString name;
        if (!list->GetDisplayName(name, i, currentDir, currentDir.GetLength()))
            break;
        // Items follow the placeholder in list order: from index 3 the entries land at 4, 5, 6.
        CUTKControl* item = controls->Add(utkControlButton, firstId + i, L"", index + 1 + i, TRUE);
        if (item == nullptr)
            break;
        ++m_nGenerated;
        item->SetCaption(FormatNumberedCaption(name, i + 1));
        DWORD flags = utkFlagNoUpdate;
        // The first item stands in for the hidden placeholder: it starts a group unless nothing
        // precedes it, and takes over the row wrap.
        if (i == 0) {
            if (index > 0)
                item->SetBeginGroup(TRUE);
            if (GetFlags() & utkFlagWrapRow)
                flags |= utkFlagWrapRow;
        }
        item->SetFlags(flags);
        item->SetParameter((*list)[i]);
    }
}

BOOL CUTKControlRecentFileList::IsCustomizeDragOverAvail(IUTKControlSite* bar, CPoint /*point*/,
                                                         DWORD& effect)
{
    return PlaceholderExpansion::IsCustomizeDragOverAvail(bar, effect);
}

CUTKControl* CUTKControlRecentFileList::Clone(BOOL recursive)
{
    return CUTKControl::Clone(recursive);
}
