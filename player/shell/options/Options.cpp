// The settings dialog: the pages over a working copy of the settings, the tree that switches
// them, and Apply/OK, which save, trace and apply what changed. Around the modal loop Run keeps
// the global hot keys out of the way (the hot-key page tests keys by registering them).
#include "player/shell/options/Options.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/devices/DxAudioDevs.h"
#include "player/core/devices/PlayDevicePrefetch.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"
#include "player/core/settings/SettingsTrace.h"
#include "player/shell/commands/CommandList.h"
#include "player/shell/keys/GHKSupp.h"
#include "player/shell/options/OptionsGeneral.h"
#include "player/shell/options/OptionsGlobalHotkeys.h"
#include "player/shell/options/OptionsNetworking.h"
#include "player/shell/options/OptionsPlayback.h"
#include "player/shell/options/OptionsShortcuts.h"
#include "player/shell/options/OptionsTab.h"
#include "player/shell/tray/TrayCtrl.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <iterator>

namespace {

// Tree texts of the pages, in page order.
constexpr UINT kPageTitles[Options::kPageCount] = {66, 72, 77, 86, 122};
constexpr UINT IDS_OPTIONS_HOTKEY_CONFLICTS = 136;
// Flags of the settings comparison: an empty text equals an unset one, an unset number any.
constexpr unsigned kCompareLoose = 3;
// The action bits of a tree expansion notice (TVE_COLLAPSE, TVE_EXPAND).
constexpr UINT kTreeExpandActionMask = 0x0003;

UINT DeviceChangeMessage()
{
    static const UINT message = ::RegisterWindowMessageW(L"winmm_devicechange");
    return message;
}

bool NumberChanged(const Sett& now, const Sett& before, SettKey key)
{
    return now.Item(key).GetInt(0) != before.Item(key).GetInt(0);
}

// What the running program takes over at once after an apply.
void ApplyChangedSettings(const Sett& now, const Sett& before, IPlayerShell* shell)
{
    if (NumberChanged(now, before, SETT_HighPriority)) {
        SetThreadPriorityAboveNormal(now.Item(SETT_HighPriority).GetInt(0) != 0 ? 1 : 0);
    }
    if (shell == nullptr || !::IsWindow(shell->GetWindow())) {
        return;
    }
    TrayCtrl& tray = TheTray();
    const BOOL wasTray = tray.IsTrayMode();
    tray.ReadSettings();
    if (tray.IsTrayMode() != wasTray) {
        tray.ApplyTrayMode();
    }
    SetVideoLibrarySettings();
    shell->UpdatePosition();
    if (ThePlayback().SpeedApplies()) {
        shell->ResetSpeed();
    }
}

// Puts the program's settings back as they were. A copy leaves an unset number's last value in
// place, and the loose comparison behind the Apply button still sees it: those go back too.
void RestoreSettings(Sett& target, const Sett& source)
{
    target.CopyFrom(source);
    for (int k = SETT_Root + 1; k < SETT_ItemCount; ++k) {
        TypedValue& item = target.Item(static_cast<SettKey>(k));
        const bool number = item.type == TVT_INT32 || item.type == TVT_INT64 ||
                            item.type == TVT_FLOAT || item.type == TVT_DOUBLE;
        if (number && !item.IsSet()) {
            const TypedValue& from = source.Item(static_cast<SettKey>(k));
            item.data = from.data;
            item.size = from.size;
        }
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(Options, CDialog)
    ON_BN_CLICKED(IDC_OPTIONS_APPLY, OnApply)
    ON_BN_CLICKED(3, OnHelpButton)
    ON_NOTIFY(TVN_SELCHANGINGW, IDC_OPTIONS_TREE, OnTreeSelChanging)
    ON_NOTIFY(TVN_SELCHANGEDW, IDC_OPTIONS_TREE, OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDINGW, IDC_OPTIONS_TREE, OnTreeItemExpanding)
END_MESSAGE_MAP()

Options::Options(CWnd* parent, IPlayerShell* shell)
    : CDialog(IDD_OPTIONS, parent), m_shell(shell), m_devices(std::make_unique<DxAudioDevs>())
{
}

Options::~Options()
{
    DestroyPages();
}

void Options::TraceChangedSettings(const Sett& newSettings, const Sett* oldSettings)
{
    ::TraceChangedSettings(newSettings, oldSettings);
}

OptionsTab* Options::Page(int index) const
{
    if (index < 0 || index >= PageCount()) {
        return nullptr;
    }
    return m_pages[static_cast<size_t>(index)].get();
}

INT_PTR Options::Run()
{
    CWaitCursor wait;
    m_working = std::make_unique<Sett>();
    m_working->CopyFrom(AppSettings());

    const DWORD length = ::GetCurrentDirectoryW(MAX_PATH, m_savedDirectory);
    if (length == 0 || length >= MAX_PATH) {
        std::wcscpy(m_savedDirectory, L".");
    }
    BuildCommandList();
    GHKSupp* hotKeys = GlobalHotKeys();
    if (hotKeys != nullptr) {
        const std::wstring error = hotKeys->UnregisterAll();
        if (!error.empty()) {
            TraceLine(0, L"%s", error.c_str());
        }
    }
    m_current = AppSettings().Item(SETT_SettingsTab).GetInt(0);

    // The list enumerated ahead spares the dialog the sound drivers' wait; it is checked again
    // once the dialog is up.
    m_checkDevices = ThePlayDevicePrefetch().CopyTo(*m_devices);
    if (!m_checkDevices) {
        m_devices->Enumerate();
    }
    if (m_shell != nullptr && ::IsWindow(m_shell->GetWindow())) {
        m_shell->UpdatePosition();
        CWnd::SendMessageToDescendants(m_shell->GetWindow(), WM_IDLEUPDATECMDUI, TRUE, 0, TRUE,
                                       TRUE);
    }

    const INT_PTR result = DoModal();

    AppSettings().Item(SETT_SettingsTab).SetInt(m_current);
    const std::wstring saveError = AppSettings().Save(nullptr, false);
    // Even when the save failed, the run's own state is undone: the hot keys come back, the
    // pages and the working copy go, and the folder the pages' file dialogs moved is restored.
    if (hotKeys != nullptr && AppSettings().Item(SETT_HKG_Use).GetInt(0) != 0) {
        const bool multimedia = AppSettings().Item(SETT_HKG_Multimed).GetInt(1) != 0;
        const std::wstring error = hotKeys->RegisterAll(multimedia);
        if (!error.empty()) {
            TraceLine(0, L"%s", error.c_str());
        }
    }
    if (result != IDOK || !saveError.empty()) {
        ::SetCurrentDirectoryW(m_savedDirectory);
    }
    DestroyPages();
    m_working.reset();
    if (!saveError.empty()) {
        AppMessageBox(saveError.c_str());
        return 0;
    }
    return result;
}

void Options::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_OPTIONS_TREE, m_tree);
}

LRESULT Options::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP) {
        // F1: the page's help first, as the Help button.
        return OnHelpInfo(reinterpret_cast<HELPINFO*>(lParam));
    }
    if (message == WM_KICKIDLE && m_checkDevices) {
        // Shown: a new enumeration, which posts the device change to the dialog when the
        // devices are no longer those of the copy.
        m_checkDevices = false;
        ThePlayDevicePrefetch().Start(m_hWnd, DeviceChangeMessage());
    }
    if (message == WM_DESTROY) {
        ThePlayDevicePrefetch().Forget(m_hWnd);
    }
    if (message == DeviceChangeMessage()) {
        for (auto& page : m_pages) {
            if (::IsWindow(page->m_hWnd)) {
                page->OnDeviceChange();
            }
        }
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

BOOL Options::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_working) {
        // Shown without Run (tests, benchmarks): the pages still need their working copy.
        m_working = std::make_unique<Sett>();
        m_working->CopyFrom(AppSettings());
    }
    CreatePages();
    SelectPage(m_current);

    CString caption;
    GetWindowText(caption);
    wchar_t text[256] = {};
    _snwprintf(text, std::size(text) - 1, static_cast<const wchar_t*>(caption), kProductName);
    SetWindowText(text);

    if (CWnd* apply = GetDlgItem(IDC_OPTIONS_APPLY)) {
        apply->EnableWindow(!Working().Root().IsEqual(AppSettings().Root(), kCompareLoose));
    }
    return TRUE;
}

void Options::CreatePages()
{
    DestroyPages();
    m_pages.push_back(std::make_unique<OptionsGeneral>());
    m_pages.push_back(std::make_unique<OptionsPlayback>());
    m_pages.push_back(std::make_unique<OptionsNetworking>());
    m_pages.push_back(std::make_unique<OptionsShortcuts>());
    m_pages.push_back(std::make_unique<OptionsGlobalHotkeys>());
    AdjustPages(m_pages);

    for (size_t i = 0; i < m_pages.size(); ++i) {
        if (i < std::size(kPageTitles)) {
            m_pages[i]->m_title = LoadResText(kPageTitles[i]).c_str();
        }
        m_pages[i]->m_owner = this;
    }
    CRect frame;
    if (CWnd* placeholder = GetDlgItem(IDC_OPTIONS_PAGE_FRAME)) {
        placeholder->GetWindowRect(&frame);
        ScreenToClient(&frame);
    }
    for (size_t i = 0; i < m_pages.size(); ++i) {
        OptionsTab& page = *m_pages[i];
        if (!page.Create(page.TemplateId(), this)) {
            TraceLine(0, L"Options: page %u not created", page.TemplateId());
            continue;
        }
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        insert.item.pszText = const_cast<wchar_t*>(static_cast<const wchar_t*>(page.m_title));
        insert.item.lParam = static_cast<LPARAM>(i);
        page.m_treeItem = m_tree.InsertItem(&insert);
        // Right behind the tree, so that Tab goes from the tree into the page.
        page.SetWindowPos(&m_tree, frame.left, frame.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    }
}

void Options::AdjustPages(std::vector<std::unique_ptr<OptionsTab>>&) {}

void Options::DestroyPages()
{
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd)) {
            page->DestroyWindow();
        }
    }
    m_pages.clear();
}

OptionsTab* Options::PageOfItem(HTREEITEM item) const
{
    if (item == nullptr || !::IsWindow(m_tree.m_hWnd)) {
        return nullptr;
    }
    const DWORD_PTR data = m_tree.GetItemData(item);
    if (data >= m_pages.size()) {
        return nullptr;
    }
    OptionsTab* page = m_pages[data].get();
    return ::IsWindow(page->m_hWnd) ? page : nullptr;
}

void Options::SelectPage(int index)
{
    if (m_pages.empty()) {
        return;
    }
    index = std::clamp(index, 0, PageCount() - 1);
    // A page whose window is missing has no tree item: the nearest page before it stands in.
    int shown = index;
    while (shown >= 0 && !::IsWindow(m_pages[static_cast<size_t>(shown)]->m_hWnd)) {
        --shown;
    }
    if (shown < 0) {
        shown = index;
        while (shown < PageCount() && !::IsWindow(m_pages[static_cast<size_t>(shown)]->m_hWnd)) {
            ++shown;
        }
        if (shown == PageCount()) {
            return;
        }
    }
    for (int i = 0; i < PageCount(); ++i) {
        OptionsTab& other = *m_pages[static_cast<size_t>(i)];
        if (i != shown && ::IsWindow(other.m_hWnd)) {
            other.ShowWindow(SW_HIDE);
        }
    }
    OptionsTab& page = *m_pages[static_cast<size_t>(shown)];
    page.ShowWindow(SW_SHOW);
    if (!page.OnShowPage()) {
        EndDialog(IDCANCEL);
        return;
    }
    m_selecting = true;
    m_tree.Select(page.m_treeItem, TVGN_CARET);
    m_selecting = false;
    m_current = shown;
}

void Options::UpdateApplyButton()
{
    bool changed = false;
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd) && page->IsModified()) {
            changed = true;
            break;
        }
    }
    if (!changed && m_working) {
        changed = !Working().Root().IsEqual(AppSettings().Root(), kCompareLoose);
    }
    if (CWnd* apply = GetDlgItem(IDC_OPTIONS_APPLY)) {
        apply->EnableWindow(changed ? TRUE : FALSE);
    }
}

BOOL Options::ApplySettings()
{
    if (OptionsTab* current = Page(m_current);
        current != nullptr && ::IsWindow(current->m_hWnd) && !current->Validate()) {
        return FALSE;
    }
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd) && !page->CanApply()) {
            return FALSE;
        }
    }
    if (Working().Item(SETT_HKG_Use).GetInt(0) != 0) {
        if (GHKSupp* hotKeys = GlobalHotKeys()) {
            const std::wstring conflicts = hotKeys->GetConflictsText();
            if (!conflicts.empty()) {
                AppMessageBox(
                    FormatResString(IDS_OPTIONS_HOTKEY_CONFLICTS, conflicts.c_str()).c_str());
                return FALSE;
            }
        }
    }
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd)) {
            page->StoreHeldEdits();
        }
    }
    Sett old;
    old.CopyFrom(AppSettings());
    AppSettings().CopyFrom(Working());
    const std::wstring saveError = AppSettings().Save(nullptr, false);
    if (!saveError.empty()) {
        // Nothing was applied, so the program keeps running on what it had; the dialog keeps
        // the user's changes for another try.
        RestoreSettings(AppSettings(), old);
        AppMessageBox(saveError.c_str());
        return FALSE;
    }
    TraceChangedSettings(AppSettings(), &old);
    {
        CWaitCursor wait;
        ApplyChangedSettings(AppSettings(), old, m_shell);
    }
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd)) {
            page->OnApplied();
        }
    }
    return TRUE;
}

void Options::OnOK()
{
    if (ApplySettings()) {
        EndDialog(IDOK);
    }
}

void Options::OnCancel()
{
    for (auto& page : m_pages) {
        if (::IsWindow(page->m_hWnd) && !page->CanCancel()) {
            return;
        }
    }
    EndDialog(IDCANCEL);
}

void Options::OnApply()
{
    if (!ApplySettings()) {
        return;
    }
    if (CWnd* apply = GetDlgItem(IDC_OPTIONS_APPLY)) {
        apply->EnableWindow(FALSE);
    }
    PostMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(m_tree.m_hWnd), TRUE);
}

void Options::OnHelpButton()
{
    LRESULT handled = 0;
    if (OptionsTab* page = Page(m_current); page != nullptr && ::IsWindow(page->m_hWnd)) {
        handled = page->SendMessage(WM_COMMANDHELP, 0, 0);
    }
    if (handled == 0) {
        SendMessage(WM_COMMANDHELP, 0, 0);
    }
}

BOOL Options::OnHelpInfo(HELPINFO*)
{
    OnHelpButton();
    return TRUE;
}

void Options::OnTreeSelChanging(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_selecting) {
        return;
    }
    const auto* view = reinterpret_cast<const NMTREEVIEWW*>(header);
    OptionsTab* page = PageOfItem(view->itemOld.hItem);
    if (page != nullptr && !page->Validate()) {
        *result = 1;
    }
}

void Options::OnTreeSelChanged(NMHDR* header, LRESULT* result)
{
    *result = 0;
    if (m_selecting) {
        return;
    }
    const auto* view = reinterpret_cast<const NMTREEVIEWW*>(header);
    if (view->itemNew.hItem == nullptr) {
        return;
    }
    const DWORD_PTR data = m_tree.GetItemData(view->itemNew.hItem);
    if (PageOfItem(view->itemNew.hItem) != nullptr) {
        SelectPage(static_cast<int>(data));
    }
}

void Options::OnTreeItemExpanding(NMHDR* header, LRESULT* result)
{
    const auto* view = reinterpret_cast<const NMTREEVIEWW*>(header);
    const bool collapse = (view->action & kTreeExpandActionMask) == TVE_COLLAPSE;
    *result = collapse ? 1 : 0;
    if (collapse) {
        // Wine's tree view collapses even when the notice refuses it: open the item again.
        m_tree.PostMessage(TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(view->itemNew.hItem));
    }
}
