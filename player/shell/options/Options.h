// The settings dialog: a tree of five pages over a working copy of the program's settings.
// Apply or OK copies the copy back, saves the settings file, traces what changed and applies it
// to the running program; the shortcut and hot-key pages edit their objects' own working lists.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "player/core/program/PlayerShell.h"

#include <memory>
#include <vector>

class DxAudioDevs;
class OptionsTab;
class Sett;

constexpr UINT IDD_OPTIONS = 157;
constexpr UINT IDC_OPTIONS_TREE = 1821;
constexpr UINT IDC_OPTIONS_PAGE_FRAME = 1823;
constexpr UINT IDC_OPTIONS_APPLY = 5;

class Options : public CDialog {
public:
    static constexpr int kPageCount = 5;

    // The shell takes the applied settings at once; without one (the dialog on its own) nothing
    // running is told.
    explicit Options(CWnd* parent, IPlayerShell* shell = nullptr);
    ~Options() override;

    // Runs the dialog and everything around it: the dialog result, or 0 when saving failed.
    INT_PTR Run();
    // Validates, checks, saves, traces and applies the working settings; false leaves the
    // dialog open with nothing applied.
    BOOL ApplySettings();
    // Selects a page (clamped to the pages there are).
    void SelectPage(int index);
    // Enables Apply when a page has changes or the working settings differ from the program's.
    void UpdateApplyButton();
    // The trace of changed settings (all of them without old settings), as the start-up writes it.
    static void TraceChangedSettings(const Sett& newSettings, const Sett* oldSettings);

    Sett& Working() { return *m_working; }
    DxAudioDevs& AudioDevices() { return *m_devices; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    OptionsTab* Page(int index) const;
    int CurrentPage() const { return m_current; }
    // The working copy exists from the start of Run to its end.
    bool HasWorkingCopy() const { return m_working != nullptr; }

    CTreeCtrl m_tree;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnApply();
    void OnHelpButton();
    BOOL OnHelpInfo(HELPINFO* info);
    void OnTreeSelChanging(NMHDR* header, LRESULT* result);
    void OnTreeSelChanged(NMHDR* header, LRESULT* result);
    void OnTreeItemExpanding(NMHDR* header, LRESULT* result);
    // After the page objects are made, before their windows: tests put pages of their own in.
    virtual void AdjustPages(std::vector<std::unique_ptr<OptionsTab>>& pages);
    DECLARE_MESSAGE_MAP()

private:
    void CreatePages();
    void DestroyPages();
    // The page an item stands for, or none when its data is no page index.
    OptionsTab* PageOfItem(HTREEITEM item) const;

    IPlayerShell* m_shell;
    std::unique_ptr<Sett> m_working;
    std::unique_ptr<DxAudioDevs> m_devices;
    std::vector<std::unique_ptr<OptionsTab>> m_pages;
    int m_current = 0;
    // The device list was copied from the prefetch: it is checked once the dialog is idle.
    bool m_checkDevices = false;
    // Set while SelectPage moves the tree's selection itself: the tree's notices are its own.
    bool m_selecting = false;
    wchar_t m_savedDirectory[MAX_PATH] = L".";
};
