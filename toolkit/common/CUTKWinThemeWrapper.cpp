// Late-bound visual styles and composition. g++ has no structured exception handling, so the
// catch-all around each call covers C++ exceptions only; calls are guarded by their checks.
#include "toolkit/common/CUTKWinThemeWrapper.h"

namespace {

// Get uses a Slot value as the index here, so the names must stand in the order of the Slot
// enumerators. The array is sized by slotCount: a name too few still compiles and leaves a null
// pointer at the end, which would go to GetProcAddress as a name.
const char* const kSlotNames[CUTKWinThemeWrapper::EntryTable::slotCount] = {
    "OpenThemeData",    "CloseThemeData",       "DrawThemeBackground", "DrawThemeTextEx",
    "GetThemeColor",    "GetThemeInt",          "GetThemeSysBool",     "IsAppThemed",
    "IsThemeActive",    "GetCurrentThemeName", "BeginBufferedPaint",  "EndBufferedPaint",
};

using OpenThemeDataFn = HTHEME(WINAPI*)(HWND, LPCWSTR);
using CloseThemeDataFn = HRESULT(WINAPI*)(HTHEME);
using DrawThemeBackgroundFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, const RECT*, const RECT*);
using DrawThemeTextExFn = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCWSTR, int, DWORD, LPRECT,
                                           const DTTOPTS*);
using GetThemeColorFn = HRESULT(WINAPI*)(HTHEME, int, int, int, COLORREF*);
using GetThemeIntFn = HRESULT(WINAPI*)(HTHEME, int, int, int, int*);
using GetThemeSysBoolFn = BOOL(WINAPI*)(HTHEME, int);
using IsAppThemedFn = BOOL(WINAPI*)();
using IsThemeActiveFn = BOOL(WINAPI*)();
using GetCurrentThemeNameFn = HRESULT(WINAPI*)(LPWSTR, int, LPWSTR, int, LPWSTR, int);
using BeginBufferedPaintFn = HPAINTBUFFER(WINAPI*)(HDC, const RECT*, BP_BUFFERFORMAT,
                                                   BP_PAINTPARAMS*, HDC*);
using EndBufferedPaintFn = HRESULT(WINAPI*)(HPAINTBUFFER, BOOL);
using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
using DwmDefWindowProcFn = BOOL(WINAPI*)(HWND, UINT, WPARAM, LPARAM, LRESULT*);
using DwmExtendFrameFn = HRESULT(WINAPI*)(HWND, const MARGINS*);

// T must match the export's real signature and calling convention, since nothing checks it. A null
// proc stays null, which is why callers can test the converted pointer before calling. The step
// through void* avoids the warning g++ can give for a direct cast between unlike function types.
template <class T>
T As(FARPROC proc) noexcept
{
    return reinterpret_cast<T>(reinterpret_cast<void*>(proc));
}

// The composition entry points, one set per process, never freed.
struct CompositionTable {
    // If the load fails this stays null, and Get then returns only pointers set through
    // SetCompositionEntry.
    HMODULE module = ::LoadLibraryW(L"dwmapi.dll");
    FARPROC isEnabled = nullptr;
    FARPROC defWindowProc = nullptr;
    FARPROC extendFrame = nullptr;

    // The cached argument is one of this table's own fields, filled on the first successful
    // lookup. A pointer already set is returned without asking the module, even if the module is
    // null. A failed lookup leaves null and is tried again on the next call.
    FARPROC Get(FARPROC& cached, const char* name) noexcept
    {
        if (!cached && module) {
            cached = ::GetProcAddress(module, name);
        }
        return cached;
    }
};

CompositionTable& Composition()
{
    // Held by pointer so that no destructor runs at exit; wrappers that live in static objects can
    // still use the table during shutdown.
    static CompositionTable* table = new CompositionTable;
    return *table;
}

}  // namespace

// ---- Entry table ----------------------------------------------------------------------------

CUTKWinThemeWrapper::EntryTable::EntryTable(LPCWSTR moduleName) noexcept
    : m_hModule(moduleName ? ::LoadLibraryW(moduleName) : nullptr)
{
}

// Takes the handle as it is, neither loading the new module nor freeing the old one. The cached
// pointers must go with the change, because they point into the previous module.
void CUTKWinThemeWrapper::EntryTable::Reset(HMODULE module) noexcept
{
    m_hModule = module;
    for (FARPROC& proc : m_procs) {
        proc = nullptr;
    }
}

// A successful lookup is kept until Reset, while a missing export is looked up again each time.
// Without a module the slot is returned as it stands, which is null after a Reset.
FARPROC CUTKWinThemeWrapper::EntryTable::Get(Slot slot) noexcept
{
    if (m_hModule && !m_procs[slot]) {
        m_procs[slot] = ::GetProcAddress(m_hModule, kSlotNames[slot]);
    }
    return m_procs[slot];
}

// ---- Wrapper --------------------------------------------------------------------------------

CUTKWinThemeWrapper::CUTKWinThemeWrapper(BOOL refreshFlag) noexcept : m_bRefreshFlag(refreshFlag)
{
}

CUTKWinThemeWrapper::~CUTKWinThemeWrapper()
{
    // The members are still alive in the destructor body, so the lookup of the close function can
    // still go through m_pOwnTable.
    CloseThemeData();
}

CUTKWinThemeWrapper::EntryTable& CUTKWinThemeWrapper::SetOwnTable(HMODULE module)
{
    // Must come before the table is replaced, so that an open theme is closed through the same
    // table that opened it.
    CloseThemeData();
    // The null name loads nothing; Reset then supplies the caller's module. A later SetOwnTable
    // replaces this object, so a reference returned earlier does not outlive that call.
    m_pOwnTable = std::make_unique<EntryTable>(nullptr);
    m_pOwnTable->Reset(module);
    return *m_pOwnTable;
}

CUTKWinThemeWrapper::EntryTable* CUTKWinThemeWrapper::GetTable() noexcept
{
    if (m_pOwnTable) {
        return m_pOwnTable.get();
    }
    // Two shared tables, by refresh flag; built on first use and kept for the process.
    static EntryTable* plain = new EntryTable(L"UXTHEME.DLL");
    // Kept apart from the plain table because RefreshModule may reset it. All refreshing wrappers
    // without their own table share it, so one wrapper's reset changes the entries for the others
    // too.
    static EntryTable* refreshing = new EntryTable(L"UXTHEME.DLL");
    return m_bRefreshFlag ? refreshing : plain;
}

void CUTKWinThemeWrapper::RefreshModule() noexcept
{
    if (!m_bRefreshFlag) {
        return;
    }
    EntryTable* table = GetTable();
    // GetModuleHandleA adds no reference and gives null when the module is not loaded. In that
    // case a table that held a module is emptied, and later calls take their failure paths.
    HMODULE loaded = ::GetModuleHandleA("UXTHEME.DLL");
    if (loaded != table->GetModule()) {
        table->Reset(loaded);
    }
}

template <class Fn>
Fn CUTKWinThemeWrapper::Entry(EntryTable::Slot slot) noexcept
{
    return As<Fn>(GetTable()->Get(slot));
}

HTHEME CUTKWinThemeWrapper::OpenThemeData(HWND window, LPCWSTR classList)
{
    // Close before refreshing: RefreshModule may reset the table, and the old handle would then go
    // to a different module's close function. Closing also leaves m_hTheme null, which is the
    // result when the entry is missing.
    CloseThemeData();
    RefreshModule();
    try {
        if (auto open = Entry<OpenThemeDataFn>(EntryTable::slotOpenThemeData)) {
            m_hTheme = open(window, classList);
        }
    } catch (...) {
        m_hTheme = nullptr;
    }
    return m_hTheme;
}

void CUTKWinThemeWrapper::CloseThemeData()
{
    HTHEME theme = m_hTheme;
    // Cleared before the call, so a repeated close does nothing and a throwing close leaves no
    // stale handle.
    m_hTheme = nullptr;
    if (!theme) {
        return;
    }
    try {
        if (auto close = Entry<CloseThemeDataFn>(EntryTable::slotCloseThemeData)) {
            close(theme);
        }
    } catch (...) {
    }
}

// E_FAIL covers both a missing entry and an exception; otherwise the theme function's own result
// is passed on. The handle is not checked here, so a null m_hTheme reaches the function.
HRESULT CUTKWinThemeWrapper::DrawThemeBackground(HDC dc, int partId, int stateId,
                                                 const RECT* rect, const RECT* clipRect)
{
    try {
        if (auto draw = Entry<DrawThemeBackgroundFn>(EntryTable::slotDrawThemeBackground)) {
            return draw(m_hTheme, dc, partId, stateId, rect, clipRect);
        }
    } catch (...) {
    }
    return E_FAIL;
}

HRESULT CUTKWinThemeWrapper::DrawThemeTextEx(HDC dc, int partId, int stateId, LPCWSTR text,
                                             int charCount, DWORD flags, LPRECT rect,
                                             const DTTOPTS* options)
{
    try {
        if (auto draw = Entry<DrawThemeTextExFn>(EntryTable::slotDrawThemeTextEx)) {
            return draw(m_hTheme, dc, partId, stateId, text, charCount, flags, rect, options);
        }
    } catch (...) {
    }
    return E_FAIL;
}

// When the entry is missing, color is not written, so read it only after a success code.
// GetThemeInt treats value the same way.
HRESULT CUTKWinThemeWrapper::GetThemeColor(int partId, int stateId, int propId,
                                           COLORREF* color)
{
    try {
        if (auto get = Entry<GetThemeColorFn>(EntryTable::slotGetThemeColor)) {
            return get(m_hTheme, partId, stateId, propId, color);
        }
    } catch (...) {
    }
    return E_FAIL;
}

HRESULT CUTKWinThemeWrapper::GetThemeInt(int partId, int stateId, int propId, int* value)
{
    try {
        if (auto get = Entry<GetThemeIntFn>(EntryTable::slotGetThemeInt)) {
            return get(m_hTheme, partId, stateId, propId, value);
        }
    } catch (...) {
    }
    return E_FAIL;
}

BOOL CUTKWinThemeWrapper::GetThemeSysBool(int boolId)
{
    try {
        if (auto get = Entry<GetThemeSysBoolFn>(EntryTable::slotGetThemeSysBool)) {
            return get(m_hTheme, boolId);
        }
    } catch (...) {
    }
    return FALSE;
}

// Without an open theme the answer is FALSE and the system is not asked, so call this after a
// successful OpenThemeData.
BOOL CUTKWinThemeWrapper::IsAppThemed()
{
    if (!m_hTheme) {
        return FALSE;
    }
    try {
        if (auto themed = Entry<IsAppThemedFn>(EntryTable::slotIsAppThemed)) {
            return themed();
        }
    } catch (...) {
    }
    return FALSE;
}

BOOL CUTKWinThemeWrapper::IsThemeActive()
{
    // The module is refreshed only while no theme is open, since an open handle belongs to the
    // module that the table holds now.
    if (!m_hTheme) {
        RefreshModule();
    }
    try {
        if (auto active = Entry<IsThemeActiveFn>(EntryTable::slotIsThemeActive)) {
            return active();
        }
    } catch (...) {
    }
    return FALSE;
}

HRESULT CUTKWinThemeWrapper::GetCurrentThemeName(LPWSTR fileName, int fileNameSize,
                                                 LPWSTR colorName, int colorNameSize,
                                                 LPWSTR sizeName, int sizeNameSize)
{
    RefreshModule();
    try {
        if (auto get = Entry<GetCurrentThemeNameFn>(EntryTable::slotGetCurrentThemeName)) {
            return get(fileName, fileNameSize, colorName, colorNameSize, sizeName, sizeNameSize);
        }
    } catch (...) {
    }
    return E_FAIL;
}

// A null return means no buffer was started, and paintDC may then be unset. A buffer that was
// returned has to be handed to EndBufferedPaint.
HPAINTBUFFER CUTKWinThemeWrapper::BeginBufferedPaint(HDC target, const RECT* targetRect,
                                                     BP_BUFFERFORMAT format,
                                                     BP_PAINTPARAMS* paintParams, HDC* paintDC)
{
    try {
        if (auto begin = Entry<BeginBufferedPaintFn>(EntryTable::slotBeginBufferedPaint)) {
            return begin(target, targetRect, format, paintParams, paintDC);
        }
    } catch (...) {
    }
    return nullptr;
}

void CUTKWinThemeWrapper::EndBufferedPaint(HPAINTBUFFER buffer, BOOL updateTarget)
{
    try {
        if (auto end = Entry<EndBufferedPaintFn>(EntryTable::slotEndBufferedPaint)) {
            end(buffer, updateTarget);
        }
    } catch (...) {
    }
}

// ---- Composition ----------------------------------------------------------------------------

void CUTKWinThemeWrapper::SetCompositionEntry(CompositionSlot slot, FARPROC proc) noexcept
{
    CompositionTable& table = Composition();
    // The reference selects the field itself, so the assignment below changes the process-wide
    // table for every wrapper. Any slot other than the first two falls to extendFrame.
    FARPROC& cached = slot == compositionIsEnabled       ? table.isEnabled
                      : slot == compositionDefWindowProc ? table.defWindowProc
                                                         : table.extendFrame;
    // Null is looked up again on the next use.
    cached = proc;
}

BOOL CUTKWinThemeWrapper::IsCompositionEnabled()
{
    CompositionTable& table = Composition();
    auto proc =
        As<DwmIsCompositionEnabledFn>(table.Get(table.isEnabled, "DwmIsCompositionEnabled"));
    BOOL enabled = FALSE;
    // TRUE needs all three: an entry, a successful call and a set flag. A missing entry or a
    // failed call counts as composition off.
    return proc != nullptr && SUCCEEDED(proc(&enabled)) && enabled;
}

HRESULT CUTKWinThemeWrapper::DwmDefWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam, LRESULT* result)
{
    CompositionTable& table = Composition();
    if (auto proc = As<DwmDefWindowProcFn>(table.Get(table.defWindowProc, "DwmDefWindowProc"))) {
        // Turns the BOOL into an HRESULT: S_OK when the message was handled, S_FALSE when it was
        // not. Both pass SUCCEEDED, so a caller has to compare with S_OK before using result.
        return proc(window, message, wParam, lParam, result) ? S_OK : S_FALSE;
    }
    return E_FAIL;
}

MARGINS CUTKWinThemeWrapper::MakeMargins(int left, int top, int right, int bottom) noexcept
{
    // MARGINS stores both widths before both heights, unlike the parameter order. MakeMargins(1,
    // 2, 3, 4) therefore gives {1, 3, 2, 4}: left 1, right 3, top 2, bottom 4.
    return MARGINS{left, right, top, bottom};
}

HRESULT CUTKWinThemeWrapper::DwmExtendFrameIntoClientArea(HWND window, int left, int top,
                                                          int right, int bottom)
{
    CompositionTable& table = Composition();
    auto extend =
        As<DwmExtendFrameFn>(table.Get(table.extendFrame, "DwmExtendFrameIntoClientArea"));
    if (!extend) {
        return E_FAIL;
    }
    const MARGINS margins = MakeMargins(left, top, right, bottom);
    return extend(window, &margins);
}
