// CUTKMarkupToolTip: the tooltip window of the tooltip context's markup kind. The common
// services sit below the markup engine, so a tooltip context makes this window through the
// maker that Install gives it; the host of a context that shows markup tips installs it (every
// markup context does for the tips of its elements).
#pragma once

#include "platform/framework/Framework.h"
#include "platform/framework/window/FrameworkWindows.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/common/CUTKToolTipContext.h"
#include "toolkit/common/CUTKToolTipContextToolTip.h"

class CUTKMarkupContext;
class CUTKMarkupUIElement;

// Markup text; a text that does not parse shows as plain text.
class CUTKMarkupToolTip : public CUTKToolTipContextToolTip {
public:
    explicit CUTKMarkupToolTip(CUTKToolTipContext* context);
    ~CUTKMarkupToolTip() override;
    CUTKMarkupToolTip(const CUTKMarkupToolTip&) = delete;
    CUTKMarkupToolTip& operator=(const CUTKMarkupToolTip&) = delete;

    // Makes the tooltip context show this window for its markup kind (idempotent).
    static void Install(CUTKToolTipContext* context) noexcept;

    SIZE CalcToolTipSize(TOOLITEM* tool) override;
    void DrawContent(CDC* dc, TOOLITEM* tool, CRect rect) override;
    // The element of the tip shown last, or null when its text was no markup.
    CUTKMarkupUIElement* GetUIElement() const noexcept { return m_pUIElement; }

private:
    CUTKRef<CUTKMarkupContext> m_pMarkupContext;
    CUTKRef<CUTKMarkupUIElement> m_pUIElement;
};
