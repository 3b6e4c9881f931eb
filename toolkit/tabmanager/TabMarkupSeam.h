// The one place where tab strips reach the markup engine: captions are parsed, measured and
// rendered through the engine's entry functions; the tab strips hold what they keep (the
// context, the captions' trees) in the engine's holders.
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/markup/elements/CUTKMarkupUIElement.h"
#include "toolkit/markup/host/CUTKMarkupContext.h"

// The parsed caption, or null without a context or when the text is no markup.
CUTKRef<CUTKMarkupUIElement> TabMarkupParseText(CUTKMarkupContext* context, const CString& text);
CSize TabMarkupMeasureElement(CUTKMarkupUIElement* element, int width, int height);
void TabMarkupRenderElement(CUTKMarkupUIElement* element, CDC* dc, const RECT& rect);
void TabMarkupSetDefaultFont(CUTKMarkupContext* context, HFONT font, COLORREF textColor);
