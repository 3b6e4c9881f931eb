// The settings dialog's page base: the bold title bar over the template's placeholder, the
// "Restore defaults" state, and the keys that would otherwise end a page on its own.
#include "player/shell/options/OptionsTab.h"

#include "player/shell/options/Options.h"

#include <commctrl.h>

#include <cwchar>
#include <iterator>

namespace {

bool IsClassNamed(HWND window, const wchar_t* name)
{
    wchar_t className[64] = {};
    ::GetClassNameW(window, className, static_cast<int>(std::size(className)));
    return _wcsicmp(className, name) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(OptionsTab, CDialog)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

OptionsTab::OptionsTab(UINT templateId) : CDialog(templateId), m_templateId(templateId) {}

OptionsTab::~OptionsTab() = default;

BOOL OptionsTab::CanApply() { return TRUE; }
void OptionsTab::OnApplied() {}
BOOL OptionsTab::CanCancel() { return TRUE; }
BOOL OptionsTab::IsModified() { return FALSE; }
BOOL OptionsTab::OnShowPage() { return TRUE; }
BOOL OptionsTab::Validate() { return TRUE; }
void OptionsTab::UpdateControls() {}
BOOL OptionsTab::IsNotDefault() { return TRUE; }
void OptionsTab::OnDeviceChange() {}
void OptionsTab::StoreHeldEdits() {}

void OptionsTab::OnChanged()
{
    UpdateControls();
    UpdateRestoreDefaults();
    if (m_owner != nullptr && ::IsWindow(m_owner->m_hWnd)) {
        m_owner->UpdateApplyButton();
    }
}

void OptionsTab::OnControlChanged() { OnChanged(); }

void OptionsTab::UpdateRestoreDefaults()
{
    if (CWnd* restore = GetDlgItem(IDC_OPTIONS_RESTORE_DEFAULTS)) {
        restore->EnableWindow(IsNotDefault());
    }
}

Sett& OptionsTab::Working() { return m_owner->Working(); }

BOOL OptionsTab::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(IDC_OPTIONS_PAGE_TITLE)) {
        CRect rect;
        placeholder->GetWindowRect(&rect);
        ScreenToClient(&rect);
        CString text;
        placeholder->GetWindowText(text);
        placeholder->ShowWindow(SW_HIDE);
        LOGFONTW font{};
        if (m_titleStatic.Create(rect, this, text)) {
            m_titleStatic.GetLogFont(&font);
            font.lfWeight = FW_BOLD;
            m_titleStatic.SetLogFont(font);
        }
    }
    UpdateRestoreDefaults();
    return TRUE;
}

BOOL OptionsTab::PreTranslateMessage(MSG* msg)
{
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN && msg->hwnd != nullptr) {
        if (IsClassNamed(msg->hwnd, WC_LISTVIEWW)) {
            // The page may take Enter in its list; none of ours does, so it usually goes on.
            NMHDR header{};
            header.hwndFrom = msg->hwnd;
            header.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(msg->hwnd));
            header.code = LVN_KEYDOWN;
            if (SendMessage(WM_NOTIFY, static_cast<WPARAM>(-4),
                            reinterpret_cast<LPARAM>(&header)) == 1) {
                return TRUE;
            }
        } else if (IsClassNamed(msg->hwnd, WC_BUTTONW) &&
                   (::GetWindowLongW(msg->hwnd, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) {
            // The dialog manager would send Enter to the outer dialog's OK; the page's own
            // default button is what the user means.
            const int id = ::GetDlgCtrlID(msg->hwnd);
            PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(msg->hwnd));
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void OptionsTab::OnCancel()
{
    // A page never ends itself: Escape is the whole dialog's, subject to every page's CanCancel.
    if (m_owner != nullptr && ::IsWindow(m_owner->m_hWnd)) {
        ::PostMessageW(m_owner->m_hWnd, WM_KEYDOWN, VK_CANCEL, 0);
    }
}

void OptionsTab::OnOK()
{
    // Enter that reaches a page is the dialog's OK, which applies and closes.
    if (m_owner != nullptr && ::IsWindow(m_owner->m_hWnd)) {
        ::PostMessageW(m_owner->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    }
}

void OptionsTab::EnableControl(UINT id, bool enable)
{
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), enable ? TRUE : FALSE);
}

int OptionsTab::SelectedRowOf(const CListCtrl& list)
{
    return list.m_hWnd != nullptr ? list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

DWORD_PTR OptionsTab::SelectedDataOf(const CListCtrl& list)
{
    const int row = SelectedRowOf(list);
    return row >= 0 ? list.GetItemData(row) : 0;
}
