// The open prompt of the document manager through the shell's open-file dialog.
#include "player/shell/dialogs/OpenFileDlgDocManager.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "platform/framework/window/CWinApp.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/Sett.h"
#include "player/shell/dialogs/FileDialogEx.h"

// The caller's title id, flags, open/save switch and template are ignored; the title and filter
// are the program's own.
BOOL OpenFileDlgDocManager::DoPromptFileName(CString& fileName, UINT, DWORD, BOOL, CDocTemplate*)
{
    const std::wstring filter = GetOpenFileFilter();
    FileDialogEx dialog(filter.c_str(), AfxGetMainWnd());
    // Kept in a local because lpstrTitle only points at the text, which must live until DoModal
    // returns.
    const std::wstring title = LoadResText(IDS_OPEN_TITLE);
    dialog.m_ofn.lpstrTitle = title.c_str();
    TypedValue& index = AppSettings().Item(SETT_FileFiltInd);
    dialog.m_ofn.nFilterIndex = static_cast<DWORD>(index.GetInt(0));
    const INT_PTR result = dialog.DoModal();
    fileName = dialog.GetPathName();
    // Stored whatever the result, so a filter picked before cancelling is remembered too.
    index.SetInt(static_cast<int32_t>(dialog.m_ofn.nFilterIndex));
    return result == IDOK;
}
