// Application base of a framework-based shared library.
#include "video/library/CAoAfxDll.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

BEGIN_MESSAGE_MAP(CAoAfxDll, CWinApp)
END_MESSAGE_MAP()

BOOL CAoAfxDll::InitInstance()
{
    TRACE_FUNCTION();
    // AfxGetInstanceHandle steps in while m_hInstance is not set. The call's result is ignored, so
    // a refusal does not stop the library from loading.
    DisableThreadLibraryCalls(m_hInstance ? m_hInstance : AfxGetInstanceHandle());
    return TRUE;
}

int CAoAfxDll::ExitInstance()
{
    TRACE_FUNCTION();
    return CWinApp::ExitInstance();
}
