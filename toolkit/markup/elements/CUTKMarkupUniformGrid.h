// CUTKMarkupUniformGrid: children in cells of equal size, row by row, with the first row
// starting at "FirstColumn". Counts that are not given follow from the number of visible
// children; "Rows" and "Columns" below 1 count as not given.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

class CUTKMarkupUniformGrid : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    // The counts of the last measure (at least 1 each) and its first column.
    int GetComputedColumns() const noexcept { return m_columns; }
    int GetComputedRows() const noexcept { return m_rows; }
    int GetComputedFirstColumn() const noexcept { return m_firstColumn; }

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_firstColumnProperty;
    static CUTKMarkupDependencyProperty* s_columnsProperty;
    static CUTKMarkupDependencyProperty* s_rowsProperty;

private:
    void ComputeCells();

    int m_columns = 1;
    int m_rows = 1;
    int m_firstColumn = 0;
};
