// The application object: start-up, the main pump, message boxes, profile storage and the
// application-wide helper functions.
#include "platform/framework/window/CWinApp.h"

#include "platform/framework/window/AfxState.h"

#include <cwchar>
#include <mutex>
#include <set>
#include <string>

// Carries a program from start-up to exit and offers services that belong to the application as a
// whole. The CWinApp constructor records the object in the module state; AfxWinMain finds it
// there, has AfxWinInit fill in handles and default names, calls InitApplication and InitInstance,
// runs the message pump and finishes with AfxWinTerm. The application object must therefore exist
// before AfxWinMain is called. The profile functions share one switch: with m_pszRegistryKey set
// they use the registry, otherwise an INI file. Document support is reached through function
// pointers in the module state, which may be null.
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
END_MESSAGE_MAP()

namespace {

// Module path pieces for the default names.
void SetCurrentHandles(CWinApp* app)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(app->m_hInstance, path, MAX_PATH);
    std::wstring full = path;
    // For C:\Apps\Tool.exe the title becomes Tool, the help file C:\Apps\Tool.HLP and the profile
    // Tool.INI. Names that are already set are kept, so a constructor argument wins over these
    // defaults.
    const size_t slash = full.find_last_of(L"\\/");
    std::wstring title = slash == std::wstring::npos ? full : full.substr(slash + 1);
    const size_t dot = title.find_last_of(L'.');
    if (dot != std::wstring::npos) {
        title.resize(dot);
    }
    if (app->m_pszExeName == nullptr) {
        CWinApp::SetOwnedString(app->m_pszExeName, title.c_str());
    }
    if (app->m_pszAppName == nullptr) {
        CString name;
        // The title string in the resources is preferred; the file name serves when it is absent
        // or empty.
        if (name.LoadString(AFX_IDS_APP_TITLE) && !name.IsEmpty()) {
            CWinApp::SetOwnedString(app->m_pszAppName, name);
        } else {
            CWinApp::SetOwnedString(app->m_pszAppName, title.c_str());
        }
    }
    if (app->m_pszHelpFilePath == nullptr) {
        std::wstring help = full;
        const size_t helpDot = help.find_last_of(L'.');
        // The dot must come after the last slash. Without that test C:\v1.2\tool would be cut to
        // C:\v1 instead of keeping its full path.
        if (helpDot != std::wstring::npos && (slash == std::wstring::npos || helpDot > slash)) {
            help.resize(helpDot);
        }
        help += L".HLP";
        CWinApp::SetOwnedString(app->m_pszHelpFilePath, help.c_str());
    }
    if (app->m_pszProfileName == nullptr) {
        // The name has no directory, so the Windows profile functions look for the file in the
        // Windows directory.
        CWinApp::SetOwnedString(app->m_pszProfileName, (title + L".INI").c_str());
    }
    // The module state borrows this pointer and does not own it. Code that replaces m_pszAppName
    // must refresh it here as well.
    AfxGetModuleState()->m_lpszCurrentAppName = app->m_pszAppName;
}

}  // namespace

// Replaces a string member that owns its memory. The member must be null or come from malloc or
// _wcsdup, never from a literal, because the old value is freed. That happens before the copy, so
// lpsz must not point into the member's own string. A null lpsz just releases it.
void CWinApp::SetOwnedString(LPCTSTR& member, LPCTSTR lpsz)
{
    std::free(const_cast<LPTSTR>(member));
    member = lpsz != nullptr ? _wcsdup(lpsz) : nullptr;
}

CWinApp::CWinApp(LPCTSTR lpszAppName)
{
    if (lpszAppName != nullptr) {
        SetOwnedString(m_pszAppName, lpszAppName);
    }
    AFX_MODULE_STATE* state = AfxGetModuleState();
    state->m_pCurrentWinApp = this;
    // Still null if no name was passed; AfxGetAppName returns an empty string until
    // SetCurrentHandles supplies a default.
    state->m_lpszCurrentAppName = m_pszAppName;
    m_nThreadID = ::GetCurrentThreadId();
    // Keeps the thread base class from deleting this object when its run ends; an MFC application
    // object is normally a global.
    m_bAutoDelete = FALSE;
}

CWinApp::~CWinApp()
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // The document cleanup receives this object, so it runs while the strings below are still
    // allocated.
    if (state->m_pfnDeleteDocViewState != nullptr) {
        state->m_pfnDeleteDocViewState(this);
    }
    // Another application object may have registered itself since, and its entry must stay.
    if (state->m_pCurrentWinApp == this) {
        state->m_pCurrentWinApp = nullptr;
        state->m_lpszCurrentAppName = nullptr;
    }
    SetOwnedString(m_pszAppName, nullptr);
    SetOwnedString(m_pszRegistryKey, nullptr);
    SetOwnedString(m_pszProfileName, nullptr);
    SetOwnedString(m_pszHelpFilePath, nullptr);
    SetOwnedString(m_pszExeName, nullptr);
}

BOOL CWinApp::InitApplication()
{
    return TRUE;
}

// The default lets AfxWinMain go on to Run. An override that returns FALSE ends the program
// without entering the pump.
BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    // The hook is null unless something has installed it. It runs before the base class finishes
    // the thread and gives the exit code.
    if (AfxGetModuleState()->m_pfnSaveStdProfileSettings != nullptr) {
        AfxGetModuleState()->m_pfnSaveStdProfileSettings(this);
    }
    return CWinThread::ExitInstance();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    AFX_MODULE_STATE* state = AfxGetModuleState();
    // Without the document hook nothing can be opened, and callers get null as they would for a
    // failed open.
    if (state->m_pfnOpenDocumentFile == nullptr) {
        return nullptr;
    }
    return state->m_pfnOpenDocumentFile(this, lpszFileName);
}

int CWinApp::Run()
{
    return CWinThread::Run();
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    return CWinThread::OnIdle(lCount);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg)
{
    return CWinThread::PreTranslateMessage(pMsg);
}

LRESULT CWinApp::ProcessWndProcException(CException* e, const MSG* pMsg)
{
    return CWinThread::ProcessWndProcException(e, pMsg);
}

int CWinApp::DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT)
{
    HWND hWndTop = nullptr;
    // Finds an owner for the box. hWndTop, when it is set, is a window that has to be enabled
    // again once the box has closed.
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    // An icon is chosen only if the caller gave none. MB_YESNO alone gets the question mark, MB_OK
    // the exclamation mark, and the retry kinds stay without one.
    if ((nType & MB_ICONMASK) == 0) {
        switch (nType & MB_TYPEMASK) {
        case MB_OK:
        case MB_OKCANCEL:
            nType |= MB_ICONEXCLAMATION;
            break;
        case MB_YESNO:
        case MB_YESNOCANCEL:
            nType |= MB_ICONQUESTION;
            break;
        case MB_ABORTRETRYIGNORE:
        case MB_RETRYCANCEL:
            break;
        default:
            break;
        }
    }
    const int result = ::MessageBoxW(hWnd, lpszPrompt != nullptr ? lpszPrompt : L"",
                                     m_pszAppName != nullptr ? m_pszAppName : L"", nType);
    if (hWndTop != nullptr) {
        ::EnableWindow(hWndTop, TRUE);
    }
    return result;
}

void CWinApp::WinHelpInternal(DWORD_PTR dwData, UINT nCmd)
{
    CWnd* pMainWnd = AfxGetMainWnd();
    ::WinHelpW(CWnd::HwndOf(pMainWnd), m_pszHelpFilePath, nCmd, dwData);
}

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd)
{
    WinHelpInternal(dwData, nCmd);
}

void CWinApp::DoWaitCursor(int nCode)
{
    if (nCode > 0) {
        // Only the outermost wait saves the cursor, so nested waits do not record the hourglass as
        // the one to restore.
        if (m_nWaitCursorCount++ == 0) {
            m_hcurWaitCursorRestore = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        }
    } else if (nCode < 0) {
        // The count is tested first, so an end without a matching begin leaves it at 0 and does
        // not touch the cursor.
        if (m_nWaitCursorCount > 0 && --m_nWaitCursorCount == 0) {
            ::SetCursor(m_hcurWaitCursorRestore);
        }
    } else if (m_nWaitCursorCount > 0) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    }
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd != nullptr) {
        // Closing by message rather than destroying the window lets its own WM_CLOSE handling run,
        // which may ask the user or refuse.
        m_pMainWnd->SendMessage(WM_CLOSE);
    }
}

void CWinApp::OnHelp()
{
    WinHelpInternal(0, HELP_FINDER);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const
{
    return ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const
{
    // A null module selects the system's own cursors, so the name should be one of the IDC_
    // constants.
    return ::LoadCursorW(nullptr, lpszCursorName);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const
{
    return ::LoadIconW(AfxGetResourceHandle(), MAKEINTRESOURCEW(nIDResource));
}

HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const
{
    return ::LoadIconW(nullptr, lpszIconName);
}

// ---- profile -------------------------------------------------------------------------------

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    // From here on the profile functions use the registry. m_pszAppName should already be set, as
    // it is by the time InitInstance runs: if it is null, the profile name becomes null too and
    // GetAppRegistryKey returns nothing.
    SetOwnedString(m_pszRegistryKey, lpszRegistryKey);
    // With a registry key the profile name is the application name (not the INI file).
    SetOwnedString(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString key;
    key.LoadString(nIDRegistryKey);
    SetRegistryKey(key);
}

// Opens HKEY_CURRENT_USER\Software\<registry key>\<profile name>, creating the last two levels if
// they are missing. The caller closes the returned key; null means that a name is unset or a step
// failed.
HKEY CWinApp::GetAppRegistryKey()
{
    if (m_pszRegistryKey == nullptr || m_pszProfileName == nullptr) {
        return nullptr;
    }
    HKEY hSoftKey = nullptr;
    HKEY hCompanyKey = nullptr;
    HKEY hAppKey = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_WRITE | KEY_READ, &hSoftKey) ==
        ERROR_SUCCESS) {
        DWORD dw = 0;
        if (::RegCreateKeyExW(hSoftKey, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, nullptr, &hCompanyKey, &dw) == ERROR_SUCCESS) {
            ::RegCreateKeyExW(hCompanyKey, m_pszProfileName, 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_WRITE | KEY_READ, nullptr, &hAppKey, &dw);
        }
    }
    // The parent keys can be closed now, since an open subkey does not depend on their handles.
    if (hSoftKey != nullptr) {
        ::RegCloseKey(hSoftKey);
    }
    if (hCompanyKey != nullptr) {
        ::RegCloseKey(hCompanyKey);
    }
    return hAppKey;
}

// Opens the section below the application key, and the caller closes it. The call creates a
// missing section, so even a read leaves an empty key behind.
HKEY CWinApp::GetSectionKey(LPCTSTR lpszSection)
{
    if (lpszSection == nullptr) {
        return nullptr;
    }
    HKEY hAppKey = GetAppRegistryKey();
    if (hAppKey == nullptr) {
        return nullptr;
    }
    HKEY hSectionKey = nullptr;
    DWORD dw = 0;
    ::RegCreateKeyExW(hAppKey, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                      KEY_WRITE | KEY_READ, nullptr, &hSectionKey, &dw);
    ::RegCloseKey(hAppKey);
    return hSectionKey;
}

UINT CWinApp::GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    if (lpszSection == nullptr || lpszEntry == nullptr) {
        return static_cast<UINT>(nDefault);
    }
    if (m_pszRegistryKey != nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return static_cast<UINT>(nDefault);
        }
        DWORD value = 0;
        DWORD type = 0;
        DWORD count = sizeof(DWORD);
        const LONG rc = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &type,
                                           reinterpret_cast<LPBYTE>(&value), &count);
        ::RegCloseKey(hSecKey);
        // A value of another type or size counts as missing and gives the default.
        if (rc == ERROR_SUCCESS && type == REG_DWORD && count == sizeof(DWORD)) {
            // The result is unsigned: a stored -1 comes back as 4294967295 and is -1 again once
            // cast to int.
            return value;
        }
        return static_cast<UINT>(nDefault);
    }
    return ::GetPrivateProfileIntW(lpszSection, lpszEntry, nDefault, m_pszProfileName);
}

BOOL CWinApp::WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    if (lpszSection == nullptr || lpszEntry == nullptr) {
        return FALSE;
    }
    if (m_pszRegistryKey != nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return FALSE;
        }
        const DWORD value = static_cast<DWORD>(nValue);
        const LONG rc = ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_DWORD,
                                         reinterpret_cast<const BYTE*>(&value), sizeof(value));
        ::RegCloseKey(hSecKey);
        return rc == ERROR_SUCCESS;
    }
    // Sixteen characters are enough, since the longest int, -2147483648, takes 11 plus the
    // terminator.
    wchar_t text[16];
    swprintf(text, 16, L"%d", nValue);
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, text, m_pszProfileName);
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    // The default is copied up front, so a null lpszDefault turns into an empty string on every
    // path below.
    const CString fallback(lpszDefault != nullptr ? lpszDefault : L"");
    if (lpszSection == nullptr || lpszEntry == nullptr) {
        return fallback;
    }
    if (m_pszRegistryKey != nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return fallback;
        }
        CString value;
        const BOOL found = AfxReadRegistryString(hSecKey, lpszEntry, value);
        ::RegCloseKey(hSecKey);
        return found ? value : fallback;
    }
    // Grow until the value fits (the call reports size-1 or size-2 when it was cut).
    for (DWORD size = 256; size <= (1u << 20); size *= 2) {
        CString value;
        LPTSTR buffer = value.GetBuffer(static_cast<int>(size));
        const DWORD got = ::GetPrivateProfileStringW(lpszSection, lpszEntry, fallback, buffer,
                                                     size, m_pszProfileName);
        value.ReleaseBuffer(static_cast<int>(got));
        // A value of 300 characters gives 255 at size 256, which is not below 254, so the loop
        // goes on to 512, where 300 is below 510.
        if (got < size - 2) {
            return value;
        }
    }
    // Reached only when the value does not fit even at 1048576 characters; the default is returned
    // rather than a cut value.
    return fallback;
}

// A null value deletes the entry and a null entry deletes the section. The Windows INI call
// already follows this convention, and the registry branch reproduces it by hand.
BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    if (lpszSection == nullptr) {
        return FALSE;
    }
    if (m_pszRegistryKey != nullptr) {
        if (lpszEntry == nullptr) {
            // Removes the whole section.
            HKEY hAppKey = GetAppRegistryKey();
            if (hAppKey == nullptr) {
                return FALSE;
            }
            // RegDeleteKeyW refuses a key that has subkeys, so a section with nested keys stays
            // and the result is FALSE.
            const LONG rc = ::RegDeleteKeyW(hAppKey, lpszSection);
            ::RegCloseKey(hAppKey);
            return rc == ERROR_SUCCESS;
        }
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return FALSE;
        }
        LONG rc;
        if (lpszValue == nullptr) {
            rc = ::RegDeleteValueW(hSecKey, lpszEntry);
        } else {
            // The size is in bytes and includes the terminator: abc is stored as 8 bytes.
            rc = ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_SZ,
                                  reinterpret_cast<const BYTE*>(lpszValue),
                                  static_cast<DWORD>((wcslen(lpszValue) + 1) * sizeof(wchar_t)));
        }
        ::RegCloseKey(hSecKey);
        return rc == ERROR_SUCCESS;
    }
    return ::WritePrivateProfileStringW(lpszSection, lpszEntry, lpszValue, m_pszProfileName);
}

// On TRUE the caller owns *ppData and frees it with delete[]. Both outputs are cleared before the
// names are checked, so after a failure they hold null and 0.
BOOL CWinApp::GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData,
                               UINT* pBytes)
{
    if (ppData == nullptr || pBytes == nullptr) {
        return FALSE;
    }
    *ppData = nullptr;
    *pBytes = 0;
    if (lpszSection == nullptr || lpszEntry == nullptr) {
        return FALSE;
    }
    if (m_pszRegistryKey != nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return FALSE;
        }
        DWORD type = 0;
        DWORD count = 0;
        // The first query, without a buffer, only reports type and size. Anything that is not
        // binary or exceeds 16 MB is treated as not found.
        LONG rc = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &type, nullptr, &count);
        if (rc == ERROR_SUCCESS && type == REG_BINARY && count <= (1u << 24)) {
            *ppData = new BYTE[count > 0 ? count : 1];
            // The value may have grown since its size was read. The query then fails, and the
            // buffer is released instead of returning partial data. An empty value succeeds with a
            // one-byte buffer and a count of 0.
            rc = ::RegQueryValueExW(hSecKey, lpszEntry, nullptr, &type, *ppData, &count);
            if (rc == ERROR_SUCCESS) {
                *pBytes = count;
            } else {
                delete[] *ppData;
                *ppData = nullptr;
            }
        } else {
            rc = ERROR_FILE_NOT_FOUND;
        }
        ::RegCloseKey(hSecKey);
        return rc == ERROR_SUCCESS;
    }
    // INI form: each byte as two letters 'A' + nibble, low nibble first.
    const CString text = GetProfileString(lpszSection, lpszEntry, nullptr);
    const int length = text.GetLength();
    // Two letters make one byte, so an odd length cannot be valid. An empty string is also a
    // failure, so an empty block reads back as missing here, unlike in the registry.
    if (length <= 0 || (length % 2) != 0 || length > (1 << 24)) {
        return FALSE;
    }
    // The whole text is checked before the buffer is allocated, so a bad letter leaves nothing to
    // free.
    for (int i = 0; i < length; ++i) {
        if (text[i] < L'A' || text[i] > L'P') {
            return FALSE;  // not written by WriteProfileBinary
        }
    }
    const UINT bytes = static_cast<UINT>(length / 2);
    *ppData = new BYTE[bytes];
    // The letters KD give 10 for the low half and 3 for the high half, which makes 0x3A.
    for (UINT i = 0; i < bytes; ++i) {
        (*ppData)[i] = static_cast<BYTE>(((text[static_cast<int>(2 * i + 1)] - L'A') << 4) |
                                         (text[static_cast<int>(2 * i)] - L'A'));
    }
    *pBytes = bytes;
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData,
                                 UINT nBytes)
{
    // A null pData is accepted only together with a length of 0.
    if (lpszSection == nullptr || lpszEntry == nullptr || (pData == nullptr && nBytes != 0)) {
        return FALSE;
    }
    if (m_pszRegistryKey != nullptr) {
        HKEY hSecKey = GetSectionKey(lpszSection);
        if (hSecKey == nullptr) {
            return FALSE;
        }
        const LONG rc = ::RegSetValueExW(hSecKey, lpszEntry, 0, REG_BINARY, pData, nBytes);
        ::RegCloseKey(hSecKey);
        return rc == ERROR_SUCCESS;
    }
    // The length is widened before doubling so that a large nBytes does not wrap in 32 bits on a
    // 64-bit build.
    std::wstring text(static_cast<size_t>(nBytes) * 2, L'A');
    for (UINT i = 0; i < nBytes; ++i) {
        // Must stay the exact inverse of GetProfileBinary: 0x3A is written as K for the low half
        // 10, then D for the high half 3.
        text[2 * i] = static_cast<wchar_t>(L'A' + (pData[i] & 0x0F));
        text[2 * i + 1] = static_cast<wchar_t>(L'A' + ((pData[i] >> 4) & 0x0F));
    }
    return WriteProfileString(lpszSection, lpszEntry, text.c_str());
}

// ---- application-wide functions ------------------------------------------------------------

CWinApp* AfxGetApp()
{
    return AfxGetModuleState()->m_pCurrentWinApp;
}

CWnd* AfxGetMainWnd()
{
    // The window is looked up through the calling thread's object, so a thread without a
    // CWinThread gets null.
    CWinThread* pThread = AfxGetThread();
    return pThread != nullptr ? pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    LPCTSTR name = AfxGetModuleState()->m_lpszCurrentAppName;
    // Callers can pass the result straight to Windows functions, since it is never null.
    return name != nullptr ? name : L"";
}

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPTSTR lpCmdLine, int nCmdShow)
{
    AfxSetInstanceHandle(hInstance);
    // Has to come before SetCurrentHandles, which loads the application title from the resources.
    AfxSetResourceHandle(hInstance);
    if (CWinApp* app = AfxGetApp()) {
        // SetCurrentHandles uses this handle to find the module path, so it is assigned first.
        app->m_hInstance = hInstance;
        app->m_lpCmdLine = lpCmdLine;
        app->m_nCmdShow = nCmdShow;
        app->m_nThreadID = ::GetCurrentThreadId();
        SetCurrentHandles(app);
    }
    return TRUE;
}

namespace {
// Set by AfxOleInit on the thread that runs the application, undone by AfxWinTerm.
bool g_oleInitialized = false;
}  // namespace

// AfxWinMain calls this on both its early and its normal way out, so it must cope with a start-up
// that stopped halfway.
void AfxWinTerm()
{
    CWnd::DeleteTempMap();
    if (g_oleInitialized) {
        // Cleared before the release, so a second call cannot give back the same OLE reference
        // twice.
        g_oleInitialized = false;
        ::OleUninitialize();
    }
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow)
{
    CWinApp* app = AfxGetApp();
    // This exit code stands when there is no application object or the first initialization steps
    // fail.
    int nReturnCode = -1;
    if (app == nullptr || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow) ||
        !app->InitApplication()) {
        AfxWinTerm();
        return nReturnCode;
    }
    if (!app->InitInstance()) {
        // InitInstance may have created the main window before it gave up. It is destroyed here,
        // and ExitInstance still supplies the exit code although the pump never ran.
        if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
            app->m_pMainWnd->DestroyWindow();
        }
        nReturnCode = app->ExitInstance();
    } else {
        nReturnCode = app->Run();
    }
    AfxWinTerm();
    return nReturnCode;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    if (CWinApp* app = AfxGetApp()) {
        return app->DoMessageBox(lpszText, nType, nIDHelp);
    }
    // Without an application object the box is shown directly, and no default icon is added to
    // nType.
    HWND hWndTop = nullptr;
    HWND hWnd = CWnd::GetSafeOwner_(nullptr, &hWndTop);
    const int result = ::MessageBoxW(hWnd, lpszText != nullptr ? lpszText : L"", AfxGetAppName(),
                                     nType);
    if (hWndTop != nullptr) {
        ::EnableWindow(hWndTop, TRUE);
    }
    return result;
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString prompt;
    if (!prompt.LoadString(nIDPrompt)) {
        // A missing string still produces a box: id 105 shows "Message 105 is missing from the
        // resources."
        prompt.Format(L"Message %u is missing from the resources.", nIDPrompt);
    }
    // -1 means no separate help id, so the prompt id doubles as one.
    if (nIDHelp == static_cast<UINT>(-1)) {
        nIDHelp = nIDPrompt;
    }
    return AfxMessageBox(prompt, nType, nIDHelp);
}

// Reads a string value of any length. value is assigned only on success, so on FALSE the caller's
// string keeps its content. REG_EXPAND_SZ text is returned as stored, with its variables not
// expanded.
BOOL AfxReadRegistryString(HKEY hKey, LPCTSTR lpszEntry, CString& value)
{
    DWORD type = 0;
    DWORD count = 0;
    LONG rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, nullptr, &count);
    if (rc != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) {
        return FALSE;
    }
    CString text;
    const int chars = static_cast<int>(count / sizeof(wchar_t));
    // The extra character is for a terminator, because registry strings can be stored without one.
    LPTSTR buffer = text.GetBuffer(chars + 1);
    DWORD bytes = count;
    rc = ::RegQueryValueExW(hKey, lpszEntry, nullptr, &type, reinterpret_cast<LPBYTE>(buffer),
                            &bytes);
    // For abc stored without a terminator, count is 6 and chars is 3, so the zero goes to index 3.
    // If the value grew between the two queries, bytes can exceed the buffer, and the index is
    // held at chars.
    buffer[bytes / sizeof(wchar_t) <= static_cast<DWORD>(chars) ? bytes / sizeof(wchar_t) : chars] =
        0;
    text.ReleaseBuffer();
    if (rc != ERROR_SUCCESS) {
        return FALSE;
    }
    value = text;
    return TRUE;
}

BOOL AfxRegisterClass(WNDCLASS* lpWndClass)
{
    WNDCLASSW existing{};
    // A class already registered under this name counts as success, even if its other settings
    // differ from those passed in.
    if (::GetClassInfoW(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing)) {
        return TRUE;
    }
    return ::RegisterClassW(lpWndClass) != 0;
}

// The class name is built from the arguments, so equal arguments share one class and different
// ones get their own. Returns null if registration fails.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground,
                            HICON hIcon)
{
    static std::mutex lock;
    static std::set<std::wstring> names;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // With 64-bit handles the name needs at most 80 characters: four pointers of 16 digits, a
    // style of 8, the prefix and the colons.
    wchar_t name[96];
    swprintf(name, 96, L"Afx:%p:%x:%p:%p:%p", static_cast<void*>(hInst), nClassStyle,
             static_cast<void*>(hCursor), static_cast<void*>(hbrBackground),
             static_cast<void*>(hIcon));
    // Held over both the insertion and the registration, so two threads asking for the same class
    // cannot both try to register it.
    std::lock_guard<std::mutex> guard(lock);
    // insert returns the existing entry for a repeated name. Set elements do not move when others
    // are added, so the returned pointer stays valid for later calls.
    const std::wstring& stored = *names.insert(name).first;
    WNDCLASSW wc{};
    if (!::GetClassInfoW(hInst, stored.c_str(), &wc)) {
        wc.style = nClassStyle;
        // The framework's procedure from the start: windows made through CWnd are attached
        // at their first message, without a creation hook; the others get the system's
        // default handling, as before.
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = hInst;
        wc.hIcon = hIcon;
        wc.hCursor = hCursor;
        wc.hbrBackground = hbrBackground;
        wc.lpszClassName = stored.c_str();
        // The name stays in the set after a failure, but the next call tries again because
        // GetClassInfoW still finds no class.
        if (::RegisterClassW(&wc) == 0) {
            return nullptr;
        }
    }
    return stored.c_str();
}

BOOL AfxInitRichEdit()
{
    // Loaded once and not released, since the control's window class lives in this library. A
    // failed load is remembered too and is not tried again.
    static HMODULE module = ::LoadLibraryW(L"RICHED32.DLL");
    return module != nullptr;
}

BOOL AfxInitRichEdit2()
{
    static HMODULE module = ::LoadLibraryW(L"RICHED20.DLL");
    return module != nullptr;
}

BOOL AfxOleInit()
{
    // Repeated calls take no further reference, which matches the single release in AfxWinTerm.
    if (g_oleInitialized) {
        return TRUE;
    }
    // Fails if the thread has already joined the multithreaded apartment, because OLE needs a
    // single-threaded one.
    const HRESULT hr = ::OleInitialize(nullptr);
    // S_FALSE also takes a reference that must be given back.
    g_oleInitialized = SUCCEEDED(hr);
    return g_oleInitialized;
}

void AfxEnableControlContainer() {}
