// FileDialogEx: the open-file dialog that remembers across runs where its window was, the view
// mode of its file list and the column and direction the details view was sorted by (setting
// "FileDlgParams"). The platform dialog offers none of this: a thread hook finds the shell's
// file view and its list, notes the user's choices and replays the stored ones.
#pragma once

#include "platform/framework/window/CFileDialog.h"

#include <windows.h>

#include <string>

// The stored state: the frame's normal rectangle, the view-mode command, the sort column and
// direction. Stored as "left,right,top,bottom,mode,column,descending".
struct FileDlgParams {
    UINT left = 0;
    UINT right = 0;
    UINT top = 0;
    UINT bottom = 0;
    UINT viewMode = 0;
    UINT sortColumn = 0;
    UINT sortDescending = 0;

    // FALSE (params unchanged) unless the text has exactly seven comma-separated items, each a
    // non-empty run of decimal digits that fits 32 bits, and the seventh is 0 or 1.
    static BOOL Parse(const wchar_t* text, FileDlgParams& params);
    std::wstring Format() const;
};

class FileDialogEx : public CFileDialog {
    DECLARE_DYNAMIC(FileDialogEx)

public:
    // Shell view commands taken as view modes (28714 is not one); 28716 is the details view.
    static constexpr UINT kViewIcons = 28713;
    static constexpr UINT kViewList = 28715;
    static constexpr UINT kViewDetails = 28716;
    static constexpr UINT kViewThumbnails = 28717;
    static constexpr UINT kViewTiles = 28718;
    // Messages the dialog posts to its own window.
    static constexpr UINT kMsgRestorePlacement = WM_APP + 1;
    static constexpr UINT kMsgApplyViewMode = WM_APP + 2;
    static constexpr UINT kMsgViewModeChanged = WM_APP + 3;
    static constexpr UINT kMsgCentre = WM_APP + 4;

    FileDialogEx(LPCTSTR filter, CWnd* parent);
    ~FileDialogEx() override;

    static BOOL IsViewModeId(UINT id);

    // State, for tests.
    HWND GetFrameWindow() const { return m_hwndFrame; }
    HWND GetShellViewWindow() const { return m_hwndShellView; }
    HWND GetListViewWindow() const { return m_hwndListView; }
    const FileDlgParams& GetParams() const { return m_params; }

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

private:
    static LRESULT CALLBACK CallWndHook(int code, WPARAM wParam, LPARAM lParam);
    void OnHookedMessage(const CWPSTRUCT& message);
    void SaveParams();
    void ReplaySort();
    void RemoveFromOpenList();

    HHOOK m_hHook = nullptr;
    HWND m_hwndFrame = nullptr;
    HWND m_hwndShellView = nullptr;
    HWND m_hwndListView = nullptr;
    FileDlgParams m_params;
    BOOL m_bParamsRead = FALSE;
    BOOL m_bSortApplied = FALSE;
    BOOL m_bShellViewSeen = FALSE;  // the view may be between two folders at the end
};
