// CUTKMarkupGdiPlusLoader: the process-wide hold on GDI+, which is not linked. The first markup
// context loads "GdiPlus.dll" and starts it, the last one shuts it down and unloads it; flat-API
// entry points are bound by name on first use and forgotten at shutdown. A drawing operation
// asks for every entry point it may call at once: one that is missing means GDI instead.
#pragma once

#include <windows.h>

#include <initializer_list>

// GDI+ flat-API types used by the markup devices, as the flat API declares them.
namespace gdip {

using Status = int;
using ARGB = DWORD;
using REAL = float;
struct Graphics;
struct Brush;
struct Pen;
struct Path;
struct Image;
struct PointF {
    REAL x;
    REAL y;
};
struct Point {
    INT x;
    INT y;
};
struct StartupInput {
    UINT32 version;
    void* debugEventCallback;
    BOOL suppressBackgroundThread;
    BOOL suppressExternalCodecs;
};

constexpr Status kOk = 0;
constexpr int kUnitPixel = 2;
constexpr int kUnitWorld = 0;
constexpr int kSmoothingHighSpeed = 1;
constexpr int kSmoothingHighQuality = 2;
constexpr int kPixelOffsetDefault = 0;
constexpr int kPixelOffsetHalf = 4;
constexpr int kFillModeAlternate = 0;
constexpr int kWrapModeTileFlipXY = 3;
constexpr int kMatrixOrderPrepend = 0;
// 32 bits a pixel, alpha premultiplied.
constexpr int kPixelFormat32bppPARGB = 0x000E200B;

using StartupFn = Status(WINAPI*)(ULONG_PTR*, const StartupInput*, void*);
using ShutdownFn = void(WINAPI*)(ULONG_PTR);
using SetPixelOffsetModeFn = Status(WINAPI*)(Graphics*, int);
using SetSmoothingModeFn = Status(WINAPI*)(Graphics*, int);
using DeleteBrushFn = Status(WINAPI*)(Brush*);
using DeletePenFn = Status(WINAPI*)(Pen*);
using DeletePathFn = Status(WINAPI*)(Path*);
using DrawEllipseFn = Status(WINAPI*)(Graphics*, Pen*, REAL, REAL, REAL, REAL);
using DrawPolygonIFn = Status(WINAPI*)(Graphics*, Pen*, const Point*, INT);
using DrawPathFn = Status(WINAPI*)(Graphics*, Pen*, Path*);
using FillEllipseFn = Status(WINAPI*)(Graphics*, Brush*, REAL, REAL, REAL, REAL);
using FillPolygonIFn = Status(WINAPI*)(Graphics*, Brush*, const Point*, INT, int);
using FillRectangleIFn = Status(WINAPI*)(Graphics*, Brush*, INT, INT, INT, INT);
using FillPathFn = Status(WINAPI*)(Graphics*, Brush*, Path*);
using CreateFromHDCFn = Status(WINAPI*)(HDC, Graphics**);
using CreateFromHDC2Fn = Status(WINAPI*)(HDC, HANDLE, Graphics**);
using SetPageUnitFn = Status(WINAPI*)(Graphics*, int);
using DeleteGraphicsFn = Status(WINAPI*)(Graphics*);
using CreateSolidFillFn = Status(WINAPI*)(ARGB, Brush**);
using CreateLineBrushFn = Status(WINAPI*)(const PointF*, const PointF*, ARGB, ARGB, int,
                                          Brush**);
using SetLinePresetBlendFn = Status(WINAPI*)(Brush*, const ARGB*, const REAL*, INT);
using CreatePen1Fn = Status(WINAPI*)(ARGB, REAL, int, Pen**);
using CreatePen2Fn = Status(WINAPI*)(Brush*, REAL, int, Pen**);
using CreatePath2Fn = Status(WINAPI*)(const PointF*, const BYTE*, INT, int, Path**);
using DrawLinesIFn = Status(WINAPI*)(Graphics*, Pen*, const Point*, INT);
using DrawLineIFn = Status(WINAPI*)(Graphics*, Pen*, INT, INT, INT, INT);
using ResetWorldTransformFn = Status(WINAPI*)(Graphics*);
using TranslateWorldTransformFn = Status(WINAPI*)(Graphics*, REAL, REAL, int);
using CreateBitmapFromScan0Fn = Status(WINAPI*)(INT, INT, INT, int, BYTE*, Image**);
using GetImageGraphicsContextFn = Status(WINAPI*)(Image*, Graphics**);
using DisposeImageFn = Status(WINAPI*)(Image*);

}  // namespace gdip

class CUTKMarkupGdiPlusLoader {
public:
    // The entry points, in the order of the loader's slots.
    enum Entry {
        entryStartup,
        entryShutdown,
        entrySetPixelOffsetMode,
        entrySetSmoothingMode,
        entryDeleteBrush,
        entryDeletePen,
        entryDeletePath,
        entryDrawEllipse,
        entryDrawPolygonI,
        entryDrawPath,
        entryFillEllipse,
        entryFillPolygonI,
        entryFillRectangleI,
        entryFillPath,
        entryCreateFromHDC,
        entryCreateFromHDC2,
        entrySetPageUnit,
        entryDeleteGraphics,
        entryCreateSolidFill,
        entryCreateLineBrush,
        entrySetLinePresetBlend,
        entryCreatePen1,
        entryCreatePen2,
        entryCreatePath2,
        entryDrawLinesI,
        entryDrawLineI,
        // The half-pixel offset as a translation, and the memory bitmap the device draws a
        // render's shapes into before it blends them onto the device.
        entryResetWorldTransform,
        entryTranslateWorldTransform,
        entryCreateBitmapFromScan0,
        entryGetImageGraphicsContext,
        entryDisposeImage,
        entryCount
    };

    // The first reference loads the library and starts GDI+; the last shuts it down and
    // unloads it. Markup contexts hold one each.
    static void AddRef();
    static void Release();

    // Started: the library loaded, its start-up and shutdown bound and the start-up answered
    // with a token.
    static bool IsStarted() noexcept;
    // How many times GDI+ was started in this process: the objects made through it belong to
    // that start and die at its shutdown.
    static unsigned GetStartCount() noexcept;
    // Binds every entry point given (those already bound stay); false when GDI+ is not started
    // or one of them is missing from the library.
    static bool Bind(std::initializer_list<Entry> entries);
    // A bound entry point (null before Bind succeeded for it).
    template <class Fn>
    static Fn Get(Entry entry) noexcept
    {
        return reinterpret_cast<Fn>(reinterpret_cast<void*>(Slot(entry)));
    }
    static const char* GetEntryName(Entry entry) noexcept;

    static long GetRefCount() noexcept;
    static HMODULE GetModule() noexcept;

    // The library loaded by the next first reference: "GdiPlus.dll" unless a test names a
    // stand-in (null goes back to the system's).
    static void SetLibraryName(const wchar_t* name);

private:
    static FARPROC Slot(Entry entry) noexcept;
};

// What the markup contexts call when they are made and destroyed.
void AddRefGdiPlus();
void ReleaseGdiPlus();
