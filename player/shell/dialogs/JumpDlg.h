// The "Jump to time" dialog (template 153): a time typed or picked from the jump list
// ("JumpTimes"), or set in four spin fields (hours, minutes, seconds, milliseconds) that follow
// the typed text and write it back when the user changes them. OK remembers the time first in
// the jump list; in view-only mode the dialog shows the time and gives none.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <string>

constexpr UINT IDD_JUMP_TIME = 153;
constexpr UINT IDC_JUMP_COMBO = 1280;
constexpr UINT IDC_JUMP_CURRENT = 1484;
constexpr UINT IDC_JUMP_EDIT_LIST = 1408;
constexpr UINT IDC_JUMP_HOURS = 1337;
constexpr UINT IDC_JUMP_MINUTES = 1338;
constexpr UINT IDC_JUMP_SECONDS = 1339;
constexpr UINT IDC_JUMP_MILLISECONDS = 1343;
constexpr UINT IDC_JUMP_SPIN_HOURS = 1340;
constexpr UINT IDC_JUMP_SPIN_MINUTES = 1342;
constexpr UINT IDC_JUMP_SPIN_SECONDS = 1341;
constexpr UINT IDC_JUMP_SPIN_MILLISECONDS = 1344;
constexpr UINT IDS_JUMP_VIEW_ONLY_OK = 108;

class JumpTime : public CDialog {
public:
    explicit JumpTime(CWnd* parent = nullptr);
    ~JumpTime() override;

    // Runs the dialog modally: the chosen time in milliseconds, or -1 when it was cancelled or
    // only shown (view-only).
    int Ask(BOOL viewOnly);

    CSpinButtonCtrl m_spinSeconds;
    CSpinButtonCtrl m_spinMilliseconds;
    CSpinButtonCtrl m_spinMinutes;
    CSpinButtonCtrl m_spinHours;
    CComboBox m_combo;
    CString m_hours;
    CString m_minutes;
    CString m_seconds;
    CString m_milliseconds;
    BOOL m_viewOnly = FALSE;
    int m_result = -1;
    // Set at the end of the initialisation; field changes before it are ignored.
    BOOL m_initialised = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    void OnComboEditChange();
    void OnComboSelChange();
    void OnFieldChange();
    void OnCurrent();
    void OnEditList();
    DECLARE_MESSAGE_MAP()

private:
    std::wstring ComboText() const;
    // The fields follow the combo's text when it is a time; OK is enabled for a time (always
    // in view-only mode).
    void FollowComboText();
    void EnableOk(const std::wstring& text);
    void StoreJumpTimes(const std::wstring& listText);

    // While the fields are written from the combo, their change notices are not the user's.
    bool m_followingCombo = false;
    // The play position offered in an empty list (milliseconds, -1 for none): a suggestion
    // that joins the list only when it is the time jumped to.
    int m_offeredPosition = -1;
};
