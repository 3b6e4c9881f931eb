// A template's control set: its strings come from the application's document template whose
// resource id is the menu id.
#include "toolkit/commandbars/CUTKMenuBarMDIMenuInfo.h"

#include "platform/framework/frame/CDocManager.h"
#include "platform/framework/frame/CDocTemplate.h"
#include "platform/framework/window/CWinApp.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/controls/CUTKControls.h"

// Builds one menu's control set: a new CUTKControls tied to the command bars, the icon stored
// under the menu id, and the name and file type of the first document template with that resource
// id. With no matching template both strings stay empty.
CUTKMenuBarMDIMenuInfo::CUTKMenuBarMDIMenuInfo(CUTKCommandBars* pCommandBars, UINT nIDMenu)
    : m_nIDMenu(nIDMenu)
{
    m_pControls.Attach(new CUTKControls);
    m_pControls->SetCommandBars(pCommandBars);
    // LoadIconW hands out a shared icon, so the destructor has no handle to destroy.
    m_hIcon = ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDMenu));
    CWinApp* app = AfxGetApp();
    CDocManager* docs = app != nullptr ? app->m_pDocManager : nullptr;
    if (docs == nullptr) {
        return;
    }
    for (POSITION pos = docs->GetFirstDocTemplatePosition(); pos != nullptr;) {
        CDocTemplate* docTemplate = docs->GetNextDocTemplate(pos);
        if (docTemplate != nullptr && docTemplate->m_nIDResource == nIDMenu) {
            docTemplate->GetDocString(m_strTitle, CDocTemplate::docName);
            docTemplate->GetDocString(m_strDescription, CDocTemplate::regFileTypeName);
            break;
        }
    }
}

// Defaulted here, where CUTKControls is a complete type; the header only forward-declares it.
CUTKMenuBarMDIMenuInfo::~CUTKMenuBarMDIMenuInfo() = default;
