// Drawing contexts over a device context of the window system: the makers the host, themes,
// bars and tests call where they used to build a drawing context from an HDC. The core only
// sees the device each one is handed.
#pragma once

#include <windows.h>

#include <memory>

class CUTKMarkupDrawingContext;
class CUTKMarkupContextBase;

// Over a device context the caller keeps; the attribute DC defaults to the same one. With
// GDI+ unless the markup context has it switched off.
std::unique_ptr<CUTKMarkupDrawingContext> MarkupCreateDrawingContext(
    CUTKMarkupContextBase* context, HDC dc, HDC attributeDC = nullptr);
// Over a memory DC compatible with the screen, made here and deleted with the drawing context:
// for measuring outside of painting.
std::unique_ptr<CUTKMarkupDrawingContext> MarkupCreateScreenDrawingContext(
    CUTKMarkupContextBase* context);
