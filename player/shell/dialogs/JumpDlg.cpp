// The jump-to-time dialog. The combo's text is the time; the four fields are a second way to
// enter it. Writing the fields from the combo goes through a guard, or every keystroke in the
// combo would come back to it rewritten in the fields' canonical form under the caret.
#include "player/shell/dialogs/JumpDlg.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/TimeText.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/PlaybackRules.h"
#include "player/shell/dialogs/TimeListEditor.h"

#include <algorithm>
#include <commctrl.h>
#include <cwchar>

namespace {

// The play position as the jump list writes it: whole milliseconds, three decimals.
std::wstring PositionText()
{
    return FormatSecondsText(RoundToMilliseconds(GetAppPosition()), 3, 1);
}

int ComboIndexOf(HWND combo, const std::wstring& text)
{
    const int count = static_cast<int>(::SendMessageW(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        // The length is compared first to avoid copying items that cannot match. An error result
        // of -1 is skipped by the same test.
        const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        if (length != static_cast<LRESULT>(text.size())) {
            continue;
        }
        // CB_GETLBTEXT also writes a terminating null, hence the extra character. It is cut off
        // again below, since it would make the comparison fail.
        std::wstring item(static_cast<size_t>(length) + 1, L'\0');
        ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                       reinterpret_cast<LPARAM>(item.data()));
        item.resize(static_cast<size_t>(length));
        if (item == text) {
            return i;
        }
    }
    return -1;
}

}  // namespace

BEGIN_MESSAGE_MAP(JumpTime, CDialog)
    ON_CBN_EDITCHANGE(IDC_JUMP_COMBO, OnComboEditChange)
    ON_CBN_SELCHANGE(IDC_JUMP_COMBO, OnComboSelChange)
    ON_EN_CHANGE(IDC_JUMP_HOURS, OnFieldChange)
    ON_EN_CHANGE(IDC_JUMP_MINUTES, OnFieldChange)
    ON_EN_CHANGE(IDC_JUMP_SECONDS, OnFieldChange)
    ON_EN_CHANGE(IDC_JUMP_MILLISECONDS, OnFieldChange)
    ON_BN_CLICKED(IDC_JUMP_CURRENT, OnCurrent)
    ON_BN_CLICKED(IDC_JUMP_EDIT_LIST, OnEditList)
    ON_BN_CLICKED(3, OnHelp)
END_MESSAGE_MAP()

JumpTime::JumpTime(CWnd* parent) : CDialog(IDD_JUMP_TIME, parent) {}

JumpTime::~JumpTime() = default;

int JumpTime::Ask(BOOL viewOnly)
{
    m_viewOnly = viewOnly;
    // Cleared first, so that a run ending without a time cannot hand back an older one. View-only
    // mode also ends with IDOK, which is why Ask tests the mode as well.
    m_result = -1;
    const INT_PTR ended = DoModal();
    return ended == IDOK && !m_viewOnly ? m_result : -1;
}

void JumpTime::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_JUMP_SPIN_SECONDS, m_spinSeconds);
    DDX_Control(pDX, IDC_JUMP_SPIN_MILLISECONDS, m_spinMilliseconds);
    DDX_Control(pDX, IDC_JUMP_SPIN_MINUTES, m_spinMinutes);
    DDX_Control(pDX, IDC_JUMP_SPIN_HOURS, m_spinHours);
    DDX_Control(pDX, IDC_JUMP_COMBO, m_combo);
    DDX_Text(pDX, IDC_JUMP_HOURS, m_hours);
    DDX_Text(pDX, IDC_JUMP_MINUTES, m_minutes);
    DDX_Text(pDX, IDC_JUMP_SECONDS, m_seconds);
    DDX_Text(pDX, IDC_JUMP_MILLISECONDS, m_milliseconds);
}

BOOL JumpTime::OnInitDialog()
{
    // The base call comes first because it attaches the control members through DoDataExchange;
    // the spins and the combo are used right after it.
    CDialog::OnInitDialog();
    m_spinHours.SetRange32(0, 99);
    m_spinMinutes.SetRange32(0, 59);
    m_spinSeconds.SetRange32(0, 59);
    m_spinMilliseconds.SetRange32(0, 999);
    FitSpinBuddyWidths(m_hWnd, IDC_JUMP_SPIN_HOURS, 2, IDC_JUMP_SPIN_MINUTES, 2,
                       IDC_JUMP_SPIN_SECONDS, 2, IDC_JUMP_SPIN_MILLISECONDS, 3, 0);
    // These limits count characters and match the widest value of each range: two digits for 99
    // and 59, three for 999.
    SendDlgItemMessage(IDC_JUMP_HOURS, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_JUMP_MINUTES, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_JUMP_SECONDS, EM_LIMITTEXT, 2);
    SendDlgItemMessage(IDC_JUMP_MILLISECONDS, EM_LIMITTEXT, 3);

    const TypedValue& stored = AppSettings().Item(SETT_JumpTimes);
    FillJumpTimesCombo(m_combo.m_hWnd, stored.IsPresent() ? stored.GetStringValue() : L"");
    // An empty list gets the play position as its single item, so the dialog opens with a usable
    // time.
    if (m_combo.GetCount() == 0) {
        const std::wstring position = PositionText();
        const int index = m_combo.AddString(position.c_str());
        if (index >= 0) {
            // The value is parsed back from the text instead of taken from the position, so it
            // equals what OnOK will parse if the user leaves the text alone. The item carries it
            // as data, by which OnOK finds the item again.
            m_offeredPosition = ParseTimeText(position.c_str(), 3);
            m_combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(
                                           m_offeredPosition)));
        }
    }
    // Selecting by code sends no selection notice, so the fields are filled by the direct call to
    // FollowComboText below.
    m_combo.SetCurSel(0);
    m_initialised = TRUE;
    FollowComboText();

    if (m_viewOnly) {
        for (UINT id : {IDC_JUMP_COMBO, IDC_JUMP_HOURS, IDC_JUMP_MINUTES, IDC_JUMP_SECONDS,
                        IDC_JUMP_MILLISECONDS, IDC_JUMP_SPIN_HOURS, IDC_JUMP_SPIN_MINUTES,
                        IDC_JUMP_SPIN_SECONDS, IDC_JUMP_SPIN_MILLISECONDS}) {
            ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), FALSE);
        }
        // The literal stands in when the string resource gives no text, so the button is never
        // blank.
        const std::wstring ok = LoadResText(IDS_JUMP_VIEW_ONLY_OK);
        ::SetDlgItemTextW(m_hWnd, IDOK, ok.empty() ? L"OK" : ok.c_str());
    }
    return TRUE;
}

std::wstring JumpTime::ComboText() const
{
    const int length = ::GetWindowTextLengthW(m_combo.m_hWnd);
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    // The length asked for above is only an upper bound; the count really copied decides the final
    // size, and 0 gives an empty text.
    const int got = ::GetWindowTextW(m_combo.m_hWnd, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(got, 0)));
    return text;
}

void JumpTime::EnableOk(const std::wstring& text)
{
    // The parser returns -1 for a text that is no time, so 0 still counts as a valid time.
    const bool time = ParseTimeText(text.c_str(), 3) != -1;
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), time || m_viewOnly);
}

void JumpTime::FollowComboText()
{
    const std::wstring text = ComboText();
    EnableOk(text);
    const int t = ParseTimeText(text.c_str(), 3);
    // While the text is not a time, the fields keep their last values instead of being cleared at
    // each unfinished keystroke.
    if (t == -1) {
        return;
    }
    // For example, 3725045 ms gives 1 hour, 62 % 60 = 2 minutes, 3725 % 60 = 5 seconds and 45
    // milliseconds, shown as 01, 02, 05 and 45. The hours are not wrapped.
    m_hours.Format(L"%02i", t / 3600000);
    m_minutes.Format(L"%02i", t / 60000 % 60);
    m_seconds.Format(L"%02i", t / 1000 % 60);
    m_milliseconds.Format(L"%1i", t % 1000);
    // The edits send their change notices while UpdateData is still running, so the flag needs to
    // be set only around this call.
    m_followingCombo = true;
    UpdateData(FALSE);
    m_followingCombo = false;
}

void JumpTime::OnComboEditChange() { FollowComboText(); }

void JumpTime::OnComboSelChange()
{
    // The edit part shows the new item only once the selection is set again.
    m_combo.SetCurSel(m_combo.GetCurSel());
    FollowComboText();
}

void JumpTime::OnFieldChange()
{
    // Until initialisation ends, a notice comes from the dialog filling its own fields, and acting
    // on it would write their values over the combo's text.
    if (!m_initialised || m_followingCombo) {
        return;
    }
    UpdateData(TRUE);
    // An emptied field counts as 0, because _wtoi returns 0 for a text without digits.
    const std::wstring text =
        FormatTimeParts(_wtoi(m_hours), _wtoi(m_minutes), _wtoi(m_seconds), _wtoi(m_milliseconds));
    m_combo.SetWindowText(text.c_str());
    // Only OK is updated here. Calling FollowComboText instead would reformat the field the user
    // is still typing in.
    EnableOk(text);
}

void JumpTime::StoreJumpTimes(const std::wstring& listText)
{
    AppSettings().Item(SETT_JumpTimes).SetStringValue(listText.c_str());
}

void JumpTime::OnCurrent()
{
    m_offeredPosition = -1;  // chosen now
    const std::wstring position = PositionText();
    // Every equal item is removed, so the position appears once, at the top. The search starts
    // again after each deletion because the indexes have shifted.
    for (int at = ComboIndexOf(m_combo.m_hWnd, position); at >= 0;
         at = ComboIndexOf(m_combo.m_hWnd, position)) {
        m_combo.DeleteString(static_cast<UINT>(at));
    }
    const int index = m_combo.InsertString(0, position.c_str());
    if (index >= 0) {
        m_combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<LONG_PTR>(
                                       ParseTimeText(position.c_str(), 3))));
    }
    // One insertion puts a list that was within the limit at most one over it, so deleting the
    // item at this index, the last one, is enough. It is done before the list is joined and
    // stored.
    if (m_combo.GetCount() > kMaxTimeListItems) {
        m_combo.DeleteString(kMaxTimeListItems);
    }
    // Kept at once: the position stays in the list even when the dialog is cancelled.
    StoreJumpTimes(JoinComboTimes(m_combo.m_hWnd));
    // This fills the edit part with the new time; the fields and the OK button then follow it.
    m_combo.SetWindowText(position.c_str());
    FollowComboText();
}

void JumpTime::OnEditList()
{
    // Taken before the list is refilled, which replaces the combo's items.
    const std::wstring shown = ComboText();
    std::wstring listText;
    if (TimeListEditor::Edit(m_combo.m_hWnd, m_combo.GetCount(), nullptr, TRUE, TRUE, 3,
                             &listText, m_hWnd) != IDOK) {
        return;
    }
    m_offeredPosition = -1;  // the list is the one edited
    StoreJumpTimes(listText);
    FillJumpTimesCombo(m_combo.m_hWnd, listText.c_str());
    // Either branch puts back the text shown before, even if its item was removed in the editor,
    // so the fields and the OK button still agree with it.
    const int index = ComboIndexOf(m_combo.m_hWnd, shown);
    if (index >= 0) {
        m_combo.SetCurSel(index);
    } else {
        m_combo.SetWindowText(shown.c_str());
    }
}

void JumpTime::OnOK()
{
    // View-only mode closes without parsing the text or touching the stored list.
    if (m_viewOnly) {
        CDialog::OnOK();
        return;
    }
    std::wstring text = ComboText();
    // A decimal comma is accepted as a point, and the search for the point below then covers both
    // forms.
    std::replace(text.begin(), text.end(), L',', L'.');
    m_result = ParseTimeText(text.c_str(), 3);
    if (m_result == -1) {
        // OK can still come as a command while its button is disabled: no time, no end.
        ::MessageBeep(MB_ICONEXCLAMATION);
        GotoDlgCtrl(&m_combo);
        return;
    }
    // The remembered text keeps at most three decimals: in "12.34567" the mark is 2, so everything
    // from index 6 on goes and "12.345" stays. m_result was parsed before this cut.
    const size_t mark = text.find(L'.');
    if (mark != std::wstring::npos && text.size() > mark + 4) {
        text.erase(mark + 4);
    }
    if (m_offeredPosition != -1 && m_offeredPosition != m_result) {
        // The offered position was not taken: it leaves the list with the dialog.
        for (int i = m_combo.GetCount() - 1; i >= 0; --i) {
            // The loop runs from the end, so a deletion does not shift the items still to be
            // checked.
            if (static_cast<int>(m_combo.GetItemData(i)) == m_offeredPosition) {
                m_combo.DeleteString(static_cast<UINT>(i));
            }
        }
    }
    // This follows the removal above, so that the dropped suggestion is not in the combo when the
    // list to store is made from it.
    StoreJumpTimes(RememberJumpTime(m_combo.m_hWnd, text.c_str()));
    CDialog::OnOK();
}
