// Window and dialog helpers (see WindowHelpers.h).
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "WinNT_SP/Include_VS2005/ListText.h"
#include "WinNT_SP/Include_VS2005/MessageBoxLayer.h"
#include "WinNT_SP/Include_VS2005/MonitorFit.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "platform/base/CSelectGuard.h"
#include "platform/framework/Framework.h"

#include <shellapi.h>

#include <algorithm>
#include <cstdarg>
#include <cpl.h>
#include <utility>
#include <vector>

namespace {

// The framework's private tool-info flags for child-window tools.
constexpr UINT kToolNotButton = 0x80000000;
constexpr UINT kToolAlwaysTip = 0x40000000;

}  // namespace

std::wstring GetWindowTextString(HWND window)
{
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    // The length query may report more than is copied, so the string is cut to the count returned,
    // which also drops the slot for the terminator.
    text.resize(static_cast<size_t>(::GetWindowTextW(window, text.data(),
                                                     static_cast<int>(text.size()))));
    return text;
}

// Returns an empty string when the handle is no window or its placement can't be read. A restored
// window on a 1920x1080 screen might give "1920,1080,m,100,50,800,600".
std::wstring GetWindowPlacementText(HWND window)
{
    TRACE_FUNCTION();
    if (!window || !IsWindow(window)) {
        return std::wstring();
    }
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    if (!GetWindowPlacement(window, &wp)) {
        return std::wstring();
    }
    HDC screen = GetDC(nullptr);
    const int width = GetDeviceCaps(screen, HORZRES);
    const int height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    // The normal rectangle is the restored one even while the window is maximised, so "M" still
    // carries the size to go back to.
    const RECT& r = wp.rcNormalPosition;
    return FormatNewString(L"%u,%u,%s,%i,%i,%i,%i", unsigned(width), unsigned(height),
                           wp.showCmd == SW_SHOWMAXIMIZED ? L"M" : L"m", int(r.left), int(r.top),
                           int(r.right - r.left), int(r.bottom - r.top));
}

namespace {

// Enumeration callback that collects each monitor's primary flag and work area. A monitor whose
// info can't be read is left out, and TRUE keeps the enumeration going.
BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data)
{
    auto* areas = reinterpret_cast<std::vector<std::pair<bool, RECT>>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
        areas->emplace_back((info.dwFlags & MONITORINFOF_PRIMARY) != 0, info.rcWork);
    }
    return TRUE;
}

// The work areas of the monitors there are now, the primary monitor's first, in the
// coordinates of a window placement: those of the primary work area.
std::vector<RECT> PlacementWorkAreas()
{
    std::vector<std::pair<bool, RECT>> found;
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&found));
    // The stable partition moves the primary monitor to the front and leaves the others in
    // enumeration order.
    std::stable_partition(found.begin(), found.end(),
                          [](const std::pair<bool, RECT>& a) { return a.first; });
    std::vector<RECT> areas;
    if (found.empty()) {
        return areas;
    }
    MONITORINFO primary{};
    primary.cbSize = sizeof primary;
    const POINT origin{0, 0};
    // The primary monitor's top left corner is the origin of the screen coordinates, so this point
    // finds it.
    GetMonitorInfoW(MonitorFromPoint(origin, MONITOR_DEFAULTTOPRIMARY), &primary);
    // Placement coordinates start at the primary work area, not at the screen corner. With a
    // 40-pixel taskbar along the top, dy is 40 and a work area starting at y = 40 becomes one
    // starting at 0.
    const LONG dx = primary.rcWork.left - primary.rcMonitor.left;
    const LONG dy = primary.rcWork.top - primary.rcMonitor.top;
    for (const auto& area : found) {
        RECT r = area.second;
        OffsetRect(&r, -dx, -dy);
        areas.push_back(r);
    }
    return areas;
}

}  // namespace

// Checks the whole text before touching the window: seven fields, plain numbers, a valid letter
// and the current screen size. Until SetWindowPlacement is called, a FALSE result leaves the
// window as it was.
BOOL SetWindowPlacementText(HWND window, const wchar_t* text)
{
    TRACE_FUNCTION();
    ListTextItem items[7];
    if (!window || !IsWindow(window) || SplitListText(text, L',', L'\'', 7, items) != 7) {
        return FALSE;
    }
    // In 64 bits: a text edited by hand may hold any 32-bit edge and size, whose sum does not
    // fit in 32.
    long long values[7] = {};
    for (int i = 0; i < 7; ++i) {
        // Field 2 is the letter, which is checked separately below.
        if (i == 2) {
            continue;
        }
        const std::wstring item(items[i].start, items[i].length);
        wchar_t* end = nullptr;
        values[i] = std::wcstoll(item.c_str(), &end, 10);
        // A number must fill its field: "12px" stops at the p and is refused. The empty field
        // needs its own test because there the end pointer already stands on the terminator.
        if (item.empty() || *end) {
            return FALSE;
        }
    }
    if (items[2].length != 1 || (items[2].start[0] != L'M' && items[2].start[0] != L'm')) {
        return FALSE;
    }
    HDC screen = GetDC(nullptr);
    const long width = GetDeviceCaps(screen, HORZRES);
    const long height = GetDeviceCaps(screen, VERTRES);
    ReleaseDC(nullptr, screen);
    if (values[0] != width || values[1] != height) {
        return FALSE;  // saved at another resolution
    }
    const StoredWindowRect stored{values[3], values[4], values[5], values[6]};
    // The smallest size the system lets a window be dragged to, passed on as the lower limit for
    // fitting.
    const SIZE minimum{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    const RECT fitted = FitWindowToWorkAreas(stored, PlacementWorkAreas(), minimum);
    if (fitted.left != stored.left || fitted.top != stored.top ||
        fitted.right - fitted.left != stored.width || fitted.bottom - fitted.top != stored.height) {
        TraceLine(RMD_STAMPED, L"WndPls %s: off the monitors, placed at %li,%li %lix%li", text,
                  fitted.left, fitted.top, fitted.right - fitted.left, fitted.bottom - fitted.top);
    }
    WINDOWPLACEMENT wp = {};
    wp.length = sizeof wp;
    wp.showCmd = SW_HIDE;
    wp.rcNormalPosition = fitted;
    if (!SetWindowPlacement(window, &wp)) {
        return FALSE;
    }
    // Maximising comes after the normal rectangle is stored, so a later restore returns to that
    // rectangle.
    if (items[2].start[0] == L'M') {
        SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    return TRUE;
}

// Shifts the window by dx, dy and grows it by dw, dh, where negative values shrink it; Z order and
// activation stay unchanged.
void MoveWindowBy(HWND window, int dx, int dy, int dw, int dh)
{
    RECT r;
    GetWindowRect(window, &r);
    // GetWindowRect answers in screen coordinates, but SetWindowPos places a child relative to its
    // parent's client area. Without the mapping a child would jump by the parent's screen
    // position.
    if (GetWindowLongW(window, GWL_STYLE) & WS_CHILD) {
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
    }
    SetWindowPos(window, nullptr, r.left + dx, r.top + dy, r.right - r.left + dw,
                 r.bottom - r.top + dh, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

bool IsWindowOfClass(HWND window, const wchar_t* className)
{
    if (!window || !IsWindow(window) || !className) {
        return false;
    }
    // Class names have at most 256 characters, so with the terminator none is cut short. The
    // comparison below is case-sensitive.
    wchar_t name[257];
    const int n = GetClassNameW(window, name, 257);
    return n > 0 && std::wstring(name, size_t(n)) == className;
}

// The window's current text serves as the format and is overwritten by the result, so a second
// call would format the already filled text.
void FormatWindowText(HWND window, const wchar_t* argument)
{
    const int length = GetWindowTextLengthW(window);
    std::vector<wchar_t> format(size_t(length) + 1);
    GetWindowTextW(window, format.data(), length + 1);
    SetWindowTextW(window, FormatNewString(format.data(), argument).c_str());
}

void DiscardQueuedStatusMessages(HWND window)
{
    MSG msg;
    // Each message is removed without being dispatched, so the window procedure doesn't see the
    // discarded ones.
    while (PeekMessageW(&msg, window, WM_APP_NET_STATUS, WM_APP_NET_STATUS, PM_REMOVE)) {
    }
}

// Acts on the calling thread. The value 1 raises the priority; any other value, even a nonzero
// one, sets it to normal.
BOOL SetThreadPriorityAboveNormal(int high)
{
    if (SetThreadPriority(GetCurrentThread(),
                          high == 1 ? THREAD_PRIORITY_ABOVE_NORMAL : THREAD_PRIORITY_NORMAL)) {
        return TRUE;
    }
    ShowSystemErrorMessage(GetLastError(), L"SetThreadPriority(GetCurrentThread())");
    return FALSE;
}

// On entry *out must be null or a string from the COM task allocator, because success frees it. On
// failure it keeps its old value.
HRESULT GetPropertyStoreString(IPropertyStore* store, const PROPERTYKEY& key, wchar_t** out)
{
    PROPVARIANT value;
    PropVariantInit(&value);
    HRESULT hr = store->GetValue(key, &value);
    if (FAILED(hr)) {
        return hr;
    }
    // A property that is absent or of another type ends here; its value is released because nobody
    // takes it over.
    if (value.vt != VT_LPWSTR) {
        PropVariantClear(&value);
        return E_FAIL;
    }
    CoTaskMemFree(*out);
    *out = value.pwszVal;  // ownership passes to the caller
    return S_OK;
}

HFONT CreateUiFont(const wchar_t* face, int weight, bool clearType)
{
    LOGFONTW lf = {};
    HDC screen = GetDC(nullptr);
    // The size is in tenths of a point, of which an inch has 720: at 96 dpi, 90 * 96 / 720 gives
    // 12 pixels. The minus sign asks for character height rather than cell height.
    lf.lfHeight = -MulDiv(90, GetDeviceCaps(screen, LOGPIXELSY), 720);
    lf.lfCharSet = static_cast<BYTE>(GetTextCharset(screen));
    ReleaseDC(nullptr, screen);
    lf.lfWeight = weight;
    if (clearType) {
        lf.lfQuality = CLEARTYPE_QUALITY;
    }
    // Copies at most 31 characters and terminates them, so a longer face name is cut rather than
    // overrunning the field.
    lstrcpynW(lf.lfFaceName, face, LF_FACESIZE);
    return CreateFontIndirectW(&lf);
}

// Walks the children from the top of the Z order and returns the control id of the first that
// qualifies, filling info for it on the way.
INT_PTR ToolHitTestChildAt(HWND dialog, TOOLINFOW* info, POINT point)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const int id = GetDlgCtrlID(child);
        // Static labels commonly share the id -1, which is also the result for a miss, so such
        // children can't be told apart by id.
        if (!IsWindowVisible(child) || id == 0 || id == -1) {
            continue;
        }
        RECT r;
        GetWindowRect(child, &r);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
        if (!PtInRect(&r, point)) {
            continue;
        }
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // A group box covers the controls drawn inside it and could otherwise be hit in their
        // place.
        if (IsWindowOfClass(child, L"Button") && (style & BS_TYPEMASK) == BS_GROUPBOX) {
            continue;
        }
        // The info is optional: with null, or a cbSize below 40, the id is still returned but
        // nothing is filled in.
        if (info && info->cbSize >= 40) {
            info->hwnd = dialog;
            // The tool is identified by the child's handle, which the TTF_IDISHWND flag tells the
            // tooltip. The callback text makes it request the wording when it is about to show.
            info->uId = reinterpret_cast<UINT_PTR>(child);
            info->uFlags |= TTF_IDISHWND;
            info->uFlags &= ~TTF_CENTERTIP;
            info->lpszText = LPSTR_TEXTCALLBACKW;
            // The child itself is asked whether it acts as a button, so a custom class that
            // answers so counts too.
            if (!(SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
                info->uFlags |= kToolNotButton;
            }
            info->uFlags |= kToolAlwaysTip;
        }
        return id;
    }
    return -1;
}

// The old selection is cleared first because a multi-select list would otherwise keep it. The
// index must name a real item, since -1 addresses all items in this message.
void ListCtrlSelectOnly(HWND list, int index)
{
    ListCtrlClearSelection(list);
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&item));
    // The selection mark is the anchor for extending a range with Shift, so it moves along with
    // the selection.
    SendMessageW(list, LVM_SETSELECTIONMARK, 0, index);
    SendMessageW(list, LVM_ENSUREVISIBLE, WPARAM(index), FALSE);
}

void ListCtrlClearSelection(HWND list)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    // Index -1 applies the change to all items. The mask covers just the selected bit, so the
    // focused item keeps its focus.
    SendMessageW(list, LVM_SETITEMSTATE, WPARAM(-1), reinterpret_cast<LPARAM>(&item));
}

// Widens each spin control's edit field until it holds the given number of digits, and takes the
// same width from the spin control, so the pair keeps its outer edges.
void FitSpinBuddyWidths(HWND dialog, ...)
{
    TRACE_FUNCTION();
    HDC dc = GetDC(dialog);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0));
    INT widths[10] = {};
    {
        // The inner scope puts the old font back before the device context is released.
        const CSelectGuard select(dc, font);
        if (!GetCharWidth32W(dc, L'0', L'9', widths)) {
            GetCharWidthW(dc, L'0', L'9', widths);
        }
    }
    ReleaseDC(dialog, dc);
    int w = 0;
    for (int v : widths) {
        // Fitting uses the widest digit, so any number with that many digits has room.
        w = v > w ? v : w;
    }
    if (w < 1) {
        return;
    }
    va_list args;
    va_start(args, dialog);
    // Both values of a pair are read before any check, so skipping a missing control keeps the
    // list in step. The closing 0 is essential, as nothing else ends the loop.
    for (int id = va_arg(args, int); id != 0; id = va_arg(args, int)) {
        const int digits = va_arg(args, int);
        HWND spin = GetDlgItem(dialog, id);
        HWND buddy =
            spin ? reinterpret_cast<HWND>(SendMessageW(spin, UDM_GETBUDDY, 0, 0)) : nullptr;
        if (!buddy) {
            continue;
        }
        RECT format = {};
        SendMessageW(buddy, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
        // With 5 digits of 6 pixels and a text area 24 wide, 30 - 24 + 1 makes it grow by 7.
        int grow = digits * w - (format.right - format.left) + 1;
        if (grow <= 0) {
            continue;
        }
        RECT spinClient;
        GetClientRect(spin, &spinClient);
        // At least 11 pixels of the spin control remain: a client width of 40 allows a growth of
        // 29 at most.
        if (grow > spinClient.right - 11) {
            grow = spinClient.right - 11;
        }
        if (grow > 0) {
            MoveWindowBy(buddy, 0, 0, grow, 0);
            MoveWindowBy(spin, grow, 0, -grow, 0);
        }
    }
    va_end(args);
}

namespace {

// Handles no message, leaving the measuring dialog entirely to default processing.
INT_PTR CALLBACK EndAtOnce(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

}  // namespace

// Reads the size from the template in dialog units, then converts it through a short-lived dialog,
// since those units depend on the dialog's font.
SIZE GetDialogTemplateSize(HINSTANCE instance, const wchar_t* resource)
{
    TRACE_FUNCTION();
    SIZE size = {0, 0};
    HRSRC info = FindResourceW(instance, resource, MAKEINTRESOURCEW(5));
    HGLOBAL handle = info ? LoadResource(instance, info) : nullptr;
    const auto* data = handle ? static_cast<const WORD*>(LockResource(handle)) : nullptr;
    if (!data) {
        return size;
    }
    RECT r = {0, 0, 0, 0};
    if (data[0] == 1 && data[1] == 0xFFFF) {
        // Extended template: dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
        const auto* bytes = reinterpret_cast<const BYTE*>(data);
        // The fields before cx take 2 + 2 + 4 + 4 + 4 + 2 bytes, then x and y 2 each, which puts
        // cx at offset 22 and cy at 24.
        r.right = *reinterpret_cast<const short*>(bytes + 22);
        r.bottom = *reinterpret_cast<const short*>(bytes + 24);
    } else {
        // Classic: style, exStyle, cdit, x, y, cx, cy.
        const auto* bytes = reinterpret_cast<const BYTE*>(data);
        // Here 4 + 4 + 2 bytes precede x and y, so cx lies at offset 14 and cy at 16.
        r.right = *reinterpret_cast<const short*>(bytes + 14);
        r.bottom = *reinterpret_cast<const short*>(bytes + 16);
    }
    HWND dlg = CreateDialogParamW(instance, resource, GetDesktopWindow(), EndAtOnce, 0);
    if (dlg) {
        // Horizontal units are quarters of the font's average character width: 186 units at a
        // width of 6 become 279 pixels.
        MapDialogRect(dlg, &r);
        DestroyWindow(dlg);
    }
    size.cx = r.right;
    size.cy = r.bottom;
    return size;
}

BOOL RegisterMainWindowClass(HICON icon, WNDPROC frameworkWindowProc)
{
    TRACE_FUNCTION();
    // The background brush stays null, so the system doesn't erase the client area and the window
    // has to paint all of it.
    WNDCLASSW wc = {};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = frameworkWindowProc;
    // This is the program's own module, even when the code runs from a library.
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hIcon = icon;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kMainWindowClass;
    return RegisterClassW(&wc) != 0;
}

BOOL IsWindowsVistaOrLater()
{
    using RtlGetVersionFn = LONG(WINAPI*)(OSVERSIONINFOW*);
    // Worked out once, on the first call, and kept. RtlGetVersion reports the real system version,
    // without the adjustment GetVersionEx makes for programs that don't declare support for newer
    // systems. A failed lookup or query counts as an older system.
    static const BOOL result = [] {
        OSVERSIONINFOW info = {};
        info.dwOSVersionInfoSize = sizeof info;
        auto fn = reinterpret_cast<RtlGetVersionFn>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
        if (!fn || fn(&info) != 0) {
            return FALSE;
        }
        return info.dwPlatformId == VER_PLATFORM_WIN32_NT && info.dwMajorVersion >= 6 ? TRUE
                                                                                      : FALSE;
    }();
    return result;
}

// From Vista on the shell opens the applet. On older systems the applet library is loaded here and
// driven through its entry point, in the order init, inquire, double-click, stop, exit.
BOOL OpenSoundControlPanel(HWND dialog)
{
    TRACE_FUNCTION();
    const UINT style = MBX_SHOW_LOG | MB_ICONEXCLAMATION;
    if (IsWindowsVistaOrLater()) {
        const INT_PTR r = reinterpret_cast<INT_PTR>(
            ShellExecuteW(dialog, nullptr, L"MmSys.cpl", nullptr, nullptr, SW_SHOWNORMAL));
        const DWORD code = ShellExecuteResultToError(r);
        if (code) {
            DialogMessageBox(dialog, FormatSystemError(code, L"ShellExecute(MmSys.cpl)").c_str(),
                             style);
            return FALSE;
        }
        return TRUE;
    }
    HMODULE applet = LoadLibraryW(L"MmSys.cpl");
    if (!applet) {
        DialogMessageBox(
            dialog, FormatSystemError(GetLastError(), L"LoadLibrary(MmSys.cpl)").c_str(), style);
        return FALSE;
    }
    auto fn = reinterpret_cast<APPLET_PROC>(
        reinterpret_cast<void*>(GetProcAddress(applet, "CPlApplet")));
    BOOL ok = FALSE;
    if (!fn) {
        DialogMessageBox(
            dialog,
            FormatSystemError(GetLastError(), L"GetProcAddress(MmSys.cpl,CPlApplet)").c_str(),
            style);
    } else if (!fn(dialog, CPL_INIT, 0, 0)) {
        // The applet reports failure without a system error code, so a fixed 1 stands in for the
        // message.
        DialogMessageBox(dialog, FormatSystemError(1, L"MmSys.cpl.CPlApplet(CPL_INIT)").c_str(),
                         style);
    } else {
        CPLINFO info = {};
        // Unlike CPL_INIT, this request answers 0 on success. It asks about the applet's first
        // dialog, and the lData it fills in must accompany the later double-click and stop.
        if (fn(dialog, CPL_INQUIRE, 0, reinterpret_cast<LPARAM>(&info)) != 0) {
            // Once CPL_INIT has succeeded, CPL_EXIT is due on this path too, before the library is
            // freed.
            fn(dialog, CPL_EXIT, 0, 0);
            DialogMessageBox(dialog,
                             FormatSystemError(1, L"MmSys.cpl.CPlApplet(CPL_INQUIRE)").c_str(),
                             style);
        } else {
            fn(dialog, CPL_DBLCLK, 0, info.lData);
            fn(dialog, CPL_STOP, 0, info.lData);
            fn(dialog, CPL_EXIT, 0, 0);
            ok = TRUE;
        }
    }
    // The entry point lies inside this library, so it is released after the last call through it.
    FreeLibrary(applet);
    return ok;
}

std::wstring FormatMessageString(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_ALLOCATE_BUFFER,
                                   format, 0, 0, reinterpret_cast<wchar_t*>(&buffer), 0, &args);
    va_end(args);
    // An empty result also has length 0 and therefore throws, just like a failed call.
    if (n == 0 || !buffer) {
        AfxThrowResourceException();
    }
    // The text is copied before the buffer that FormatMessageW allocated is given back with
    // LocalFree.
    std::wstring s(buffer, n);
    LocalFree(buffer);
    return s;
}
