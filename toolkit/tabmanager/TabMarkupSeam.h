// The one place where tab strips reach the markup engine: captions are parsed, measured and
// rendered through the engine's entry functions.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"

class CUTKMarkupContext;
class CUTKMarkupUIElement;

// The parsed caption (one reference for the caller), or null without a context or when the
// text is no markup.
CUTKMarkupUIElement* TabMarkupParseText(CUTKMarkupContext* context, const CString& text);
// Releases the element and clears the pointer; nothing for null.
void TabMarkupReleaseElement(CUTKMarkupUIElement*& element);
// Releases the context and clears the pointer; nothing for null.
void TabMarkupReleaseContext(CUTKMarkupContext*& context);
CSize TabMarkupMeasureElement(CUTKMarkupUIElement* element, int width, int height);
void TabMarkupRenderElement(CUTKMarkupUIElement* element, CDC* dc, const RECT& rect);
void TabMarkupSetDefaultFont(CUTKMarkupContext* context, HFONT font, COLORREF textColor);
