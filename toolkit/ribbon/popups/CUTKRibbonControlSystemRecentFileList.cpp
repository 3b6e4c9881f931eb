// The recent files of the application menu. The entries are temporary controls rebuilt at
// every layout from the framework's list; they end at the first empty name.
#include "toolkit/ribbon/popups/CUTKRibbonControlSystemRecentFileList.h"

#include "platform/framework/AfxGetFileTitle.h"
#include "platform/framework/frame/CRecentFileList.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/UTKNestedRuntimeClass.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/PlaceholderExpansion.h"
#include "toolkit/ribbon/popups/CUTKPinableRecentFileList.h"

#include <vector>

// Turns the application's recent-file list into menu entries placed right after this caption
// control. OnCalcDynamicSize drives the cycle: it fetches the list, removes the entries generated
// earlier and inserts a temporary control for each name. A pinnable list gets entries that read
// and write its flags by index, any other list gets plain ones. The caption shows only a numbered
// title, while the full path travels in the tooltip and the parameter.
IMPLEMENT_SERIAL(CUTKRibbonControlSystemRecentFileList, CUTKRibbonControlSystemPopupBarListCaption,
                 kUtkControlSchema)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonControlSystemRecentFileList, CControlFileItem,
                               CUTKRibbonControlSystemPopupBarListItem)
UTK_IMPLEMENT_NESTED_DYNCREATE(CUTKRibbonControlSystemRecentFileList, CControlPinableFileItem,
                               CUTKRibbonControlSystemPopupBarPinableListItem)

namespace {

// The title shown for a path, at most kMaxTitle - 1 characters.
CString FileTitle(const CString& path)
{
    constexpr int kBuffer = CUTKRibbonControlSystemRecentFileList::kMaxTitle;
    std::vector<wchar_t> title(kBuffer, L'\0');
    // Zero means success; any other result falls through to the cut below.
    if (AfxGetFileTitle(path, title.data(), kBuffer) == 0) {
        title[kBuffer - 1] = L'\0';
        return CString(title.data());
    }
    // Too long for the buffer, or not a path the system can title: its last part, cut.
    const int slash = path.ReverseFind(L'\\');
    // "C:\a\b.txt" has its last backslash at 4, so Mid(5) gives "b.txt". Without a backslash
    // ReverseFind returns -1 and Mid(0) keeps the whole text.
    return path.Mid(slash + 1).Left(kBuffer - 1);
}

}  // namespace

// ---- entries ----

CUTKRibbonControlSystemRecentFileList::CControlFileItem::CControlFileItem() { m_bNumbered = TRUE; }

CUTKControl* CUTKRibbonControlSystemRecentFileList::CControlFileItem::Clone(BOOL recursive)
{
    return CUTKRibbonControlSystemPopupBarListItem::Clone(recursive);
}

// The check state is copied from the list's flag once, here; later changes reach both through
// SetChecked. The list pointer is kept, so the list must outlive the entry.
CUTKRibbonControlSystemRecentFileList::CControlPinableFileItem::CControlPinableFileItem(
    CUTKPinableRecentFileList* pList, int nIndex)
    : m_nIndex(nIndex), m_pList(pList)
{
    m_bNumbered = TRUE;
    if (m_pList != nullptr) {
        m_checked = m_pList->IsPinned(m_nIndex);
    }
}

void CUTKRibbonControlSystemRecentFileList::CControlPinableFileItem::SetChecked(BOOL checked)
{
    // Only a real change redraws, but the list's flag is written either way, which brings it back
    // in step if it differed.
    if (checked != m_checked) {
        m_checked = checked;
        RedrawParent(TRUE);
    }
    if (m_pList != nullptr) {
        m_pList->SetPinned(m_nIndex, checked);
    }
}

CUTKControl* CUTKRibbonControlSystemRecentFileList::CControlPinableFileItem::Clone(BOOL recursive)
{
    CUTKControl* clone = CUTKRibbonControlSystemPopupBarPinableListItem::Clone(recursive);
    // The clone gets the same list and index, so checking it changes the same pinned flag. The
    // cast also covers a null clone.
    if (auto* item = dynamic_cast<CControlPinableFileItem*>(clone)) {
        item->m_nIndex = m_nIndex;
        item->m_pList = m_pList;
    }
    return clone;
}

// ---- the list caption ----

CUTKRibbonControlSystemRecentFileList::CUTKRibbonControlSystemRecentFileList() = default;

CSize CUTKRibbonControlSystemRecentFileList::GetSize(CDC* /*pDC*/) { return CSize(kWidth, kHeight); }

void CUTKRibbonControlSystemRecentFileList::Draw(CDC* pDC)
{
    CUTKRibbonControlSystemPopupBarListCaption::Draw(pDC);
}

CString CUTKRibbonControlSystemRecentFileList::FormatEntryCaption(const CString& name, int index)
{
    CString doubled = name;
    // A single ampersand would mark an access key. At index 0, "R&D.txt" becomes "&1 R&&D.txt",
    // where only the digit is a key.
    doubled.Replace(L"&", L"&&");
    // Indexes 0 to 8 get the digits 1 to 9. A tenth entry would need "10", whose marked character
    // would repeat the key of the first.
    if (index >= 0 && index < 9) {
        CString caption;
        caption.Format(L"&%i %s", index + 1, static_cast<LPCWSTR>(doubled));
        return caption;
    }
    return doubled;
}

void CUTKRibbonControlSystemRecentFileList::OnCalcDynamicSize(DWORD /*layoutFlags*/)
{
    CRecentFileList* list = GetRecentFileList();
    if (list == nullptr || list->m_arrNames.empty()) {
        return;
    }
    CUTKControls* controls = GetControls();
    if (controls == nullptr) {
        return;
    }
    const int firstId = GetFirstMruId();
    // This counts the list's slots, empty ones included, so the ID range below does not shrink
    // when fewer names are filled.
    const int size = static_cast<int>(list->m_arrNames.size());
    // Only this caption's own entries go: temporary controls of the list's id range.
    PlaceholderExpansion::RemoveGenerated(this, size + 1, [=](CUTKControl* control) {
        return control->GetID() >= firstId && control->GetID() <= firstId + size;
    });

    // The check comes after the removal, so customizing shows the caption without its generated
    // entries.
    if (PlaceholderExpansion::IsCustomizeMode(this)) {
        SetHideFlags(0);
        SetEnabled(TRUE);
        return;
    }

    CUTKPinableRecentFileList* pinable = CUTKPinableRecentFileList::FromList(list);
    // Read after the removal, so that it is the caption's current position. With the caption at 3,
    // the entries go in at 4, 5 and so on, in list order.
    const int index = GetIndex();
    // The bound is tested before the slot is read.
    for (int i = 0; i < size && !list->m_arrNames[static_cast<size_t>(i)].IsEmpty(); ++i) {
        const CString& path = list->m_arrNames[static_cast<size_t>(i)];
        CUTKControl* entry = nullptr;
        if (pinable != nullptr) {
            entry = new CControlPinableFileItem(pinable, i);
        } else {
            entry = new CControlFileItem;
        }
        // A refused entry ends the loop before any property is set on it.
        if (controls->AddControl(entry, firstId + i, L"", index + 1 + i, TRUE) == nullptr) {
            break;
        }
        entry->SetCaption(FormatEntryCaption(FileTitle(path), i));
        entry->SetFlags(0x48);
        entry->SetTooltip(path);
        entry->SetParameter(path);
        entry->SetDescription(L"");
    }
}

BOOL CUTKRibbonControlSystemRecentFileList::IsCustomizeDragOverAvail(IUTKControlSite* bar,
                                                                     CPoint /*point*/,
                                                                     DWORD& effect)
{
    return PlaceholderExpansion::IsCustomizeDragOverAvail(bar, effect);
}

CUTKControl* CUTKRibbonControlSystemRecentFileList::Clone(BOOL recursive)
{
    return CUTKRibbonControlSystemPopupBarListCaption::Clone(recursive);
}

CRecentFileList* CUTKRibbonControlSystemRecentFileList::GetRecentFileList()
{
    CWinApp* app = AfxGetApp();
    // The list belongs to the application and may be null, which OnCalcDynamicSize checks before
    // use.
    return app != nullptr ? app->m_pRecentFileList : nullptr;
}

int CUTKRibbonControlSystemRecentFileList::GetFirstMruId() { return kFirstMruId; }
