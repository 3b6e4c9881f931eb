// The properties dialog's "Full path:" field (a read-only edit it subclasses): a path too long
// for it is shown shortened in the middle by ShortenPath, its name kept, with the whole path in
// the field's tip and in what the field copies.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <string>

class PathField : public CWnd {
public:
    PathField() = default;
    ~PathField() override = default;
    PathField(const PathField&) = delete;
    PathField& operator=(const PathField&) = delete;

    // Shows the path in the subclassed field, shortened when the field is too narrow.
    void ShowPath(const std::wstring& path);
    // Whether the field shows the path shortened.
    bool Shortened() const { return m_shown != m_path; }

protected:
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // The width of a text in the field's font.
    int TextWidth(const std::wstring& text);

    std::wstring m_path;
    std::wstring m_shown;
    HWND m_tip = nullptr;  // destroyed with the dialog, its owner
};
