// CUTKControls' two layouts: fills layout records from the controls (measured once through
// the paint manager), runs the window-free ControlLayout and writes rectangles, bands, wrap
// marks and hide flags back into the controls.
#include "toolkit/controls/CUTKControls.h"

#include "platform/framework/window/CDC.h"
#include "toolkit/common/CUTKFontDC.h"
#include "toolkit/common/CUTKImageManager.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/ControlLayout.h"
#include "toolkit/themes/CUTKPaintManager.h"

#include <windows.h>

#include <vector>

namespace {

// Measures a control again at the style the large-button layout gives it. The style is the
// control's own field: the bar shows it at that style afterwards.
class ControlMeasure : public IControlLayoutMeasure {
public:
    ControlMeasure(CDC* dc, IUTKControlSite* bar) : m_dc(dc), m_bar(bar) {}

    SIZE MeasureAtStyle(const ControlLayoutRecord& record, int style) override
    {
        auto* control = static_cast<CUTKControl*>(record.control);
        // The style must be set before GetSize, which is to measure the control in its new form.
        control->SetStyle(style);
        return control->GetSize(m_dc);
    }

    bool HasLargeImage(const ControlLayoutRecord& record) override
    {
        // Without a bar there is no image manager to ask, so the answer is no. An icon id of 0 or
        // below also counts as having no large image.
        if (m_bar == nullptr) {
            return false;
        }
        auto* control = static_cast<CUTKControl*>(record.control);
        CUTKImageManager* images = m_bar->GetImageManager();
        const int iconId = control->GetIconId();
        return images != nullptr && iconId > 0 &&
               images->IsImageAvailable(static_cast<UINT>(iconId),
                                        m_bar->GetLargeIconSize(TRUE).cx) != FALSE;
    }

private:
    CDC* m_dc;
    IUTKControlSite* m_bar;
};

// The paint manager measures with the bar as it draws it.
SIZE SeparatorSize(CUTKPaintManager* paint, CDC* dc, IUTKControlSite* bar)
{
    // Both are needed to measure; lacking either, separators take up no room.
    if (paint == nullptr || bar == nullptr) {
        return SIZE{0, 0};
    }
    const CSize size = paint->DrawCommandBarSeparator(dc, bar->GetPaintedBar(), nullptr, FALSE);
    return SIZE{size.cx, size.cy};
}

} // namespace

// Works in passes: placeholders are refreshed, one record per control is filled, ControlLayout
// computes, and the result is written back. The write-back of rectangles, bands, wrap marks and
// hide flags happens only with kLayoutCommit, so a caller can ask for the size at some length
// without moving the controls. layoutFlags is both input and output.
CSize CUTKControls::CalcToolBarLayout(CDC* pDC, int length, DWORD& layoutFlags, CRect rcBorder,
                                      int minExtent)
{
    IUTKControlSite* bar = m_parent;
    CUTKPaintManager* paint = bar != nullptr ? bar->GetPaintManager() : nullptr;
    // Placeholders add or remove their generated controls here, after their own index.
    for (int i = GetCount() - 1; i >= 0; --i) {
        if (CUTKControl* control = GetAt(i)) {
            control->OnCalcDynamicSize(layoutFlags);
        }
    }
    // Read only now, since the loop above can change the number of controls; the records are sized
    // by it.
    const int count = GetCount();

    ControlLayout::ToolBarParams params;
    params.length = length;
    params.flags = layoutFlags;
    params.borders = rcBorder;
    params.minExtent = minExtent;
    params.separator = SeparatorSize(paint, pDC, bar);
    // Without a bar these parameters keep the defaults of ToolBarParams.
    if (bar != nullptr) {
        params.rememberedWidth = bar->GetWidth();
        const CSize spacing = bar->GetControlSpacing();
        params.spacing = SIZE{spacing.cx, spacing.cy};
        params.largeButtons = (bar->GetBarStyle() & utkBarStyleLargeUncentred) != 0;
        if (params.largeButtons) {
            const CSize large = bar->GetLargeIconSize(TRUE);
            params.largeIcon = SIZE{large.cx, large.cy};
        }
    }
    if (paint != nullptr) {
        params.splitDropDownHeight = paint->GetSplitDropDownHeight();
    }
    ControlMeasure measure(pDC, bar);
    // Points at a local object, which must outlive the CalcToolBar call below.
    params.measure = &measure;

    // One allocation per run; a control is measured once (large buttons re-measure on change).
    std::vector<ControlLayoutRecord> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CUTKControl* control = GetAt(i);
        ControlLayoutRecord& record = records[static_cast<size_t>(i)];
        // Record i stands for control i. An empty slot still gets its record, with a null control
        // that the write-back skips.
        record.control = control;
        if (control == nullptr) {
            continue;
        }
        record.rect = control->GetRect();
        record.visible = control->IsVisible(utkHideWrap) != FALSE;
        record.beginGroup = control->GetBeginGroup() != FALSE;
        record.flags = control->GetFlags();
        // Hidden controls are not measured; their record keeps the initial size and style.
        if (record.visible) {
            record.style = control->GetStyle();
            const CSize size = control->GetSize(pDC);
            record.size = SIZE{size.cx, size.cy};
        }
    }

    const SIZE size = ControlLayout::CalcToolBar(records, params);
    // Only the did-not-fit bit goes back to the caller; other changes to params.flags stay here.
    // The bit is added and not cleared, so a caller that reuses its flags must reset it before the
    // next run.
    layoutFlags |= params.flags & kLayoutResultDidNotFit;

    if ((layoutFlags & kLayoutCommit) != 0) {
        for (const ControlLayoutRecord& record : records) {
            auto* control = static_cast<CUTKControl*>(record.control);
            if (control == nullptr) {
                continue;
            }
            // Only utkHideWrap is switched on or off. The other hide flags have other causes and
            // must survive the layout.
            const DWORD hide = record.hidden ? (control->GetHideFlags() | utkHideWrap)
                                             : (control->GetHideFlags() & ~DWORD{utkHideWrap});
            if (hide != control->GetHideFlags()) {
                control->SetHideFlags(hide);
            }
            control->SetRowRect(CRect(record.band));
            // A control that found no place keeps its former rectangle, though its band and wrap
            // mark are still updated.
            if (!record.hidden) {
                control->SetRect(CRect(record.rect));
            }
            control->SetWrap(record.wrap ? TRUE : FALSE);
        }
    }
    return CSize(size.cx, size.cy);
}

// Unlike the toolbar layout this has no trial mode: each call writes its result into the visible
// controls. It handles only controls whose parent site is this bar.
CSize CUTKControls::CalcPopupLayout(CDC* pDC, int heightLimit, int fixedWidth, CRect rcBorder)
{
    IUTKControlSite* bar = m_parent;
    CUTKPaintManager* paint = bar != nullptr ? bar->GetPaintManager() : nullptr;
    // Placeholders of menus too (the recent files of a File menu) add or remove their generated
    // controls before the controls are placed.
    for (int i = GetCount() - 1; i >= 0; --i) {
        // Backwards for the same reason as in CalcToolBarLayout. Controls of another bar are not
        // asked to refresh.
        if (CUTKControl* control = GetAt(i); control != nullptr && control->GetParentSite() == bar) {
            control->OnCalcDynamicSize(0);
        }
    }

    ControlLayout::PopupParams params;
    params.heightLimit = heightLimit;
    params.fixedWidth = fixedWidth;
    params.borders = rcBorder;
    params.limitWidth = bar == nullptr || bar->IsWidthLimited();
    if (bar != nullptr) {
        // Cleared before measuring, so that the result of an earlier layout does not linger; it is
        // set again below only if CalcPopup needed several columns.
        bar->SetSeveralColumns(FALSE);
    }
    RECT work{};
    // If the call fails, params.workArea keeps its default.
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
        params.workArea = work;
    }
    // Must be created before the separator and the controls are measured, and stays in scope until
    // the method ends, so the sizes are taken with the bar's font.
    CUTKFontDC font(pDC, paint != nullptr && bar != nullptr
                             ? paint->GetCommandBarFont(bar->GetPaintedBar())
                             : nullptr);
    params.separator = SeparatorSize(paint, pDC, bar);

    const int count = GetCount();
    std::vector<ControlLayoutRecord> records(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        CUTKControl* control = GetAt(i);
        ControlLayoutRecord& record = records[static_cast<size_t>(i)];
        record.control = control;
        // A snapshot or shared collection may hold controls of another bar: they stay out.
        if (control == nullptr || control->GetParentSite() != bar) {
            // The record stays unmeasured, and the write-back passes over records that are not
            // visible, so a foreign control keeps its own place.
            continue;
        }
        // Has to come before IsVisible, or a control hidden dynamically earlier would be left out
        // of this layout as well.
        control->m_hideFlags &= ~DWORD{utkHideDynamic};
        record.visible = control->IsVisible() != FALSE;
        record.beginGroup = control->GetBeginGroup() != FALSE;
        record.flags = control->GetFlags();
        if (record.visible) {
            const CSize size = control->GetSize(pDC);
            record.size = SIZE{size.cx, size.cy};
        }
    }

    const ControlLayout::PopupResult result = ControlLayout::CalcPopup(records, params);
    if (bar != nullptr && result.severalColumns) {
        bar->SetSeveralColumns(TRUE);
    }
    for (const ControlLayoutRecord& record : records) {
        auto* control = static_cast<CUTKControl*>(record.control);
        // Hidden controls keep their old rectangle, band and wrap mark.
        if (control == nullptr || !record.visible) {
            continue;
        }
        control->SetWrap(record.wrap ? TRUE : FALSE);
        control->SetRect(CRect(record.rect));
        control->SetRowRect(CRect(record.band));
    }
    return CSize(result.size.cx, result.size.cy);
}
