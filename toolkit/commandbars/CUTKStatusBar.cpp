// CUTKStatusBar: panes, lookups and the saved state ("StatusBar", "StatusBarPanes") in the
// profile section named by the profile itself.
#include "toolkit/commandbars/CUTKStatusBar.h"

#include "platform/framework/window/CWinApp.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/markup/host/Markup.h"

#include <cwchar>

// Keeps the status bar's panes and carries their visibility to and from the profile. Every pane is
// owned by m_allPanes, and RecalcPanes derives m_panes, the shown ones, from it and hands their
// ids to the window. AddIndicator and a real change in SetVisible both end in RecalcPanes, so the
// two lists stay in step. SaveState writes what FormatPaneLines builds, and LoadState feeds it to
// ApplyPaneLines, which finds panes by id; the panes must therefore exist before the state is
// loaded.
IMPLEMENT_DYNCREATE(CUTKStatusBar, CStatusBar)

// Out of line: the markup content's holder needs the element's class.
CUTKStatusBarPane::CUTKStatusBarPane() = default;

CUTKStatusBarPane::~CUTKStatusBarPane() = default;

void CUTKStatusBarPane::SetVisible(BOOL visible)
{
    const UINT flags = visible ? (m_dwFlags & ~kHiddenFlag) : (m_dwFlags | kHiddenFlag);
    // An unchanged flag returns early, which spares the bar a new layout. A pane without a bar
    // only changes its own flag.
    if (flags == m_dwFlags)
        return;
    m_dwFlags = flags;
    if (m_pStatusBar != nullptr)
        m_pStatusBar->RecalcPanes();
}

CUTKStatusBar::CUTKStatusBar() = default;
CUTKStatusBar::~CUTKStatusBar() = default;

CUTKStatusBarPane* CUTKStatusBar::AddIndicator(UINT nID, int nIndex)
{
    auto pane = std::make_unique<CUTKStatusBarPane>();
    pane->m_nID = nID;
    pane->m_pStatusBar = this;
    // The plain pointer is taken before ownership moves into the vector. It stays good when the
    // vector grows, since only the unique_ptrs move and not the panes.
    CUTKStatusBarPane* added = pane.get();
    // With three panes, index 1 inserts before the second one, while -1 or 3 appends.
    if (nIndex < 0 || nIndex >= GetAllPaneCount())
        m_allPanes.push_back(std::move(pane));
    else
        m_allPanes.insert(m_allPanes.begin() + nIndex, std::move(pane));
    RecalcPanes();
    return added;
}

CUTKStatusBarPane* CUTKStatusBar::GetPaneAt(int index) const noexcept
{
    return index >= 0 && index < GetAllPaneCount() ? m_allPanes[static_cast<size_t>(index)].get()
                                                    : nullptr;
}

CUTKStatusBarPane* CUTKStatusBar::FindPane(UINT nID) const noexcept
{
    for (const auto& pane : m_allPanes) {
        if (pane->m_nID == nID)
            return pane.get();
    }
    return nullptr;
}

void CUTKStatusBar::RecalcPanes()
{
    m_panes.clear();
    for (const auto& pane : m_allPanes) {
        if (pane->IsVisible()) {
            // The index counts shown panes only: with ids 10, 11 and 12 and 11 hidden, pane 12
            // gets index 1.
            pane->m_nIndex = static_cast<int>(m_panes.size());
            m_panes.push_back(pane.get());
        }
    }
    // Before the window exists only the list of drawn panes is rebuilt.
    if (m_hWnd == nullptr)
        return;
    std::vector<UINT> ids;
    for (CUTKStatusBarPane* pane : m_panes)
        ids.push_back(pane->m_nID);
    SetIndicators(ids.empty() ? nullptr : ids.data(), static_cast<int>(ids.size()));
    Invalidate();
}

CUTKImageManager* CUTKStatusBar::GetImageManager() const
{
    return m_pImageManager ? m_pImageManager : ::GetImageManager();
}

CString CUTKStatusBar::FormatPaneLines(LPCTSTR lpszSeparator) const
{
    CString text;
    for (const auto& pane : m_allPanes) {
        if (!text.IsEmpty())
            text += lpszSeparator;
        CString line;
        // Hidden panes are written too: a shown pane 10 and a hidden pane 11 give "10=1" and
        // "11=0".
        line.Format(L"%i=%i", static_cast<int>(pane->m_nID), pane->IsVisible() ? 1 : 0);
        text += line;
    }
    return text;
}

int CUTKStatusBar::ApplyPaneLines(const CString& strPanes)
{
    int applied = 0;
    const int length = strPanes.GetLength();
    int start = 0;
    // The test includes length so that a last line without a separator behind it is read. An empty
    // text gives one empty line, which converts nothing.
    while (start <= length) {
        int end = start;
        // A line ends at a line feed; an INI profile keeps the lines apart by spaces.
        while (end < length && strPanes[end] != L'\n' && strPanes[end] != L' ')
            ++end;
        const CString line = strPanes.Mid(start, end - start);
        int id = 0;
        int visible = 0;
        if (swscanf(line, L"%i=%i", &id, &visible) == 2 && id != 0) {
            if (CUTKStatusBarPane* pane = FindPane(static_cast<UINT>(id))) {
                pane->SetVisible(visible != 0);
                ++applied;
            }
        }
        start = end + 1;
    }
    return applied;
}

void CUTKStatusBar::SaveState(LPCTSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    // Only the hidden state is stored. Otherwise the null value removes the entry, and LoadState's
    // default of 1 then stands for shown.
    if (m_hWnd != nullptr && !IsVisible())
        app->WriteProfileInt(lpszProfileName, kEntryVisible, 0);
    else
        app->WriteProfileString(lpszProfileName, kEntryVisible, nullptr);

    CString panes;
    if (m_bSavePanes) {
        // An INI file cannot hold a line feed inside a value: what followed it would come back
        // as entries of its own and the panes after the first would be lost.
        panes = FormatPaneLines(app->m_pszRegistryKey != nullptr ? L"\n" : L" ");
    }
    // A null value deletes the entry, so saving with the switch off also drops pane states stored
    // earlier.
    app->WriteProfileString(lpszProfileName, kEntryPanes,
                            panes.IsEmpty() ? nullptr : static_cast<LPCTSTR>(panes));
}

void CUTKStatusBar::LoadState(LPCTSTR lpszProfileName)
{
    CWinApp* app = AfxGetApp();
    if (app == nullptr || lpszProfileName == nullptr)
        return;
    // A stored 0 hides the bar, but no stored value shows a bar that is already hidden. The flags
    // leave its place, size and order alone.
    if (app->GetProfileInt(lpszProfileName, kEntryVisible, 1) == 0 && m_hWnd != nullptr) {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        DelayShow(FALSE);
    }
    if (m_bSavePanes)
        ApplyPaneLines(app->GetProfileString(lpszProfileName, kEntryPanes, L""));
}
