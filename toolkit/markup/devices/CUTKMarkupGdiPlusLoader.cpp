// The GDI+ loader: one record for the process, used on the user-interface thread only (markup
// contexts are made and destroyed there), so it takes no lock.
#include "toolkit/markup/devices/CUTKMarkupGdiPlusLoader.h"

#include "toolkit/markup/devices/CUTKMarkupGdiPlusScratch.h"

#include <string>

namespace {

// Keeps one counted hold on GDI+ for the whole process and hands out its functions by slot number.
// The first AddRef loads the library, binds start-up and shutdown and stores the token; Bind then
// fills slots on demand, and Slot only reads what has been filled. The last Release frees the kept
// bitmap, shuts GDI+ down, unloads the library and empties the slots, in that order. This table
// and the record's slots are both indexed by Entry, so the names must stay in the enum's order.
constexpr const char* kEntryNames[CUTKMarkupGdiPlusLoader::entryCount] = {
    "GdiplusStartup",       "GdiplusShutdown",     "GdipSetPixelOffsetMode",
    "GdipSetSmoothingMode", "GdipDeleteBrush",     "GdipDeletePen",
    "GdipDeletePath",       "GdipDrawEllipse",     "GdipDrawPolygonI",
    "GdipDrawPath",         "GdipFillEllipse",     "GdipFillPolygonI",
    "GdipFillRectangleI",   "GdipFillPath",        "GdipCreateFromHDC",
    "GdipCreateFromHDC2",   "GdipSetPageUnit",     "GdipDeleteGraphics",
    "GdipCreateSolidFill",  "GdipCreateLineBrush", "GdipSetLinePresetBlend",
    "GdipCreatePen1",       "GdipCreatePen2",      "GdipCreatePath2",
    "GdipDrawLinesI",       "GdipDrawLineI",       "GdipResetWorldTransform",
    "GdipTranslateWorldTransform", "GdipCreateBitmapFromScan0", "GdipGetImageGraphicsContext",
    "GdipDisposeImage",
};

struct LoaderRecord {
    long refCount = 0;
    ULONG_PTR token = 0;
    // Goes up with each successful start and is never reset, so objects from an earlier start can
    // be told from current ones even after a restart.
    unsigned startCount = 0;
    HMODULE module = nullptr;
    FARPROC slots[CUTKMarkupGdiPlusLoader::entryCount] = {};
    std::wstring libraryName = L"GdiPlus.dll";
};

LoaderRecord& Record()
{
    static LoaderRecord record;
    return record;
}

void ClearSlots(LoaderRecord& record) noexcept
{
    for (FARPROC& slot : record.slots) {
        slot = nullptr;
    }
}

template <class Fn>
Fn BindOne(LoaderRecord& record, CUTKMarkupGdiPlusLoader::Entry entry) noexcept
{
    FARPROC& slot = record.slots[entry];
    // A name that was not found leaves the slot null, so it is looked up again at the next
    // request; a bound slot is returned without a lookup.
    if (slot == nullptr && record.module != nullptr) {
        slot = ::GetProcAddress(record.module, kEntryNames[entry]);
    }
    return reinterpret_cast<Fn>(reinterpret_cast<void*>(slot));
}

}  // namespace

void CUTKMarkupGdiPlusLoader::AddRef()
{
    LoaderRecord& record = Record();
    // The reference counts even when loading or starting fails below. Later references do not
    // retry: after a failed first one, the count must fall back to 0 before the next AddRef tries
    // again.
    if (++record.refCount != 1) {
        return;
    }
    ClearSlots(record);
    record.token = 0;
    record.module = ::LoadLibraryW(record.libraryName.c_str());
    if (record.module == nullptr) {
        return;
    }
    // Start-up and shutdown are checked like every other entry point: a library without them
    // is left unstarted and every drawing goes through GDI.
    auto startup = BindOne<gdip::StartupFn>(record, entryStartup);
    auto shutdown = BindOne<gdip::ShutdownFn>(record, entryShutdown);
    if (startup == nullptr || shutdown == nullptr) {
        return;
    }
    // Version 1 with the background thread left on, which is what allows the null output argument
    // in the call below.
    const gdip::StartupInput input = {1, nullptr, FALSE, FALSE};
    ULONG_PTR token = 0;
    if (startup(&token, &input, nullptr) == gdip::kOk) {
        record.token = token;
        ++record.startCount;
    }
}

void CUTKMarkupGdiPlusLoader::Release()
{
    LoaderRecord& record = Record();
    // A release without a matching AddRef is ignored, so the count cannot go below zero.
    if (record.refCount <= 0) {
        return;
    }
    if (--record.refCount != 0) {
        return;
    }
    // The memory bitmap kept between renders holds GDI+ objects: they go before GDI+ does.
    CUTKMarkupGdiPlusScratch::FreeKept();
    if (record.module != nullptr) {
        // The token is 0 when the library loaded but did not start; it is then only unloaded.
        if (record.token != 0) {
            if (auto shutdown = BindOne<gdip::ShutdownFn>(record, entryShutdown)) {
                shutdown(record.token);
            }
        }
        ::FreeLibrary(record.module);
    }
    // The addresses pointed into the unloaded library, and the next start may load it elsewhere.
    ClearSlots(record);
    record.module = nullptr;
    record.token = 0;
}

bool CUTKMarkupGdiPlusLoader::IsStarted() noexcept
{
    const LoaderRecord& record = Record();
    return record.module != nullptr && record.token != 0;
}

bool CUTKMarkupGdiPlusLoader::Bind(std::initializer_list<Entry> entries)
{
    if (!IsStarted()) {
        return false;
    }
    LoaderRecord& record = Record();
    bool all = true;
    // Goes on past a missing entry, so the others are still bound although the answer is false.
    for (Entry entry : entries) {
        if (entry < 0 || entry >= entryCount || BindOne<FARPROC>(record, entry) == nullptr) {
            all = false;
        }
    }
    return all;
}

FARPROC CUTKMarkupGdiPlusLoader::Slot(Entry entry) noexcept
{
    return entry >= 0 && entry < entryCount ? Record().slots[entry] : nullptr;
}

const char* CUTKMarkupGdiPlusLoader::GetEntryName(Entry entry) noexcept
{
    return entry >= 0 && entry < entryCount ? kEntryNames[entry] : "";
}

unsigned CUTKMarkupGdiPlusLoader::GetStartCount() noexcept
{
    return Record().startCount;
}

long CUTKMarkupGdiPlusLoader::GetRefCount() noexcept
{
    return Record().refCount;
}

HMODULE CUTKMarkupGdiPlusLoader::GetModule() noexcept
{
    return Record().module;
}

void CUTKMarkupGdiPlusLoader::SetLibraryName(const wchar_t* name)
{
    // Only stored here: a library already loaded stays in use until the count has gone to 0 and up
    // to 1 again.
    Record().libraryName = name != nullptr ? name : L"GdiPlus.dll";
}

void AddRefGdiPlus()
{
    CUTKMarkupGdiPlusLoader::AddRef();
}

void ReleaseGdiPlus()
{
    CUTKMarkupGdiPlusLoader::Release();
}
