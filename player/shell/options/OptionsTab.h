// The base of the settings dialog's pages: a child dialog with a bold title bar and a "Restore
// defaults" button, driven by the dialog through the page operations below. Enter clicks a
// page's default button and Escape cancels the whole dialog instead of ending the page itself.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "WinNT_SP/Include_VS2005/ui/TitleStatic.h"

class Options;
class Sett;

constexpr UINT IDC_OPTIONS_PAGE_TITLE = 1824;
constexpr UINT IDC_OPTIONS_RESTORE_DEFAULTS = 1578;

class OptionsTab : public CDialog {
public:
    explicit OptionsTab(UINT templateId);
    ~OptionsTab() override;

    BOOL PreTranslateMessage(MSG* msg) override;

    // The page operations, with their defaults.
    virtual BOOL CanApply();         // true: false cancels the apply
    virtual void OnApplied();        // nothing: after a successful apply
    virtual BOOL CanCancel();        // true: false keeps the dialog open
    virtual void OnChanged();        // UpdateControls, "Restore defaults", the dialog's Apply
    virtual BOOL IsModified();       // false: changes held outside the working settings
    virtual BOOL OnShowPage();       // true: false ends the dialog with Cancel
    virtual BOOL Validate();         // true: false keeps the page
    virtual void UpdateControls();   // nothing
    virtual BOOL IsNotDefault();     // true: enables "Restore defaults"
    virtual void OnDeviceChange();   // nothing: the audio devices changed
    // Nothing: a page whose edits live outside the working settings writes them in, so that
    // the one save of an apply stores them.
    virtual void StoreHeldEdits();

    // Bound by the pages to their check boxes, radio buttons and combo boxes.
    void OnControlChanged();

    UINT TemplateId() const { return m_templateId; }
    // The dialog's working copy of the settings (only while the dialog runs).
    Sett& Working();

    CString m_title;
    HTREEITEM m_treeItem = nullptr;
    Options* m_owner = nullptr;
    CTitleStatic m_titleStatic;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

    // Enables or disables one of the page's controls by id.
    void EnableControl(UINT id, bool enable);
    // The selected row of a list and its item data (-1 and 0 without a selection or window).
    static int SelectedRowOf(const CListCtrl& list);
    static DWORD_PTR SelectedDataOf(const CListCtrl& list);

private:
    void UpdateRestoreDefaults();

    UINT m_templateId;
    CFont m_titleFont;
};
