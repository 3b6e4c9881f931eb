// The markup engine's entry points for the rest of the toolkit: a context for a host window,
// markup text parsed into an element tree, and the tree measured, arranged and rendered. The
// context and the trees come in holders (CUTKRef): the caller keeps them as long as it holds
// them; elements still alive keep their context.
#pragma once

#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"

#include <windows.h>

// A new context for the host window (null: none). The first one starts the engine: it
// registers every markup type (MarkupRegisterTypes).
CUTKRef<CUTKMarkupContext> MarkupCreateContext(HWND host);
// The parsed root element, or null when the text does not parse or there is no context.
CUTKRef<CUTKMarkupUIElement> MarkupParseText(CUTKMarkupContext* context, LPCWSTR text);
// The element's context (no reference added), or null.
CUTKMarkupContextBase* MarkupGetElementContext(CUTKMarkupUIElement* element);
// The context's default font (from the font's LOGFONT) when a font is given, and its text
// colour unless -1; nothing without a context.
void MarkupSetDefaultFont(CUTKMarkupContextBase* context, HFONT font, COLORREF textColor);
// The element's desired size within the available size (2147483647: unbounded), measured on
// a screen memory DC; (0, 0) for a null element.
SIZE MarkupMeasureElement(CUTKMarkupUIElement* element, int availableWidth, int availableHeight);
// Switches the context's drawing between GDI+ (the default) and plain GDI; nothing without a
// context.
void MarkupEnableGdiPlus(CUTKMarkupContext* context, BOOL enable);
// Arranges the element into the rectangle and renders it on the device context; 0 (and
// nothing drawn) when an argument is null.
int MarkupRenderElement(CUTKMarkupUIElement* element, HDC dc, const RECT* rect);
