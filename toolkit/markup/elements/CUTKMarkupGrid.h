// CUTKMarkupGrid: the table panel. Children name their cell by the attached "Column", "Row",
// "ColumnSpan" and "RowSpan"; rows and columns are pixel lengths, sized to content ("Auto") or
// star shares of the space left. Measuring goes in groups of cells so that Auto tracks know
// their content before star tracks share what is left; arranging resolves the final sizes.
#pragma once

#include "toolkit/markup/elements/CUTKMarkupPanel.h"

#include <vector>

class CUTKMarkupDefinitionBase;
class CUTKMarkupDefinitionCollection;
class CUTKMarkupColumnDefinitionCollection;
class CUTKMarkupRowDefinitionCollection;

class CUTKMarkupGrid : public CUTKMarkupPanel {
    MARKUP_DECLARE_TYPE()
public:
    // A request that a range of several rows or columns be at least a size.
    struct SPANKEY {
        int count;
        int start;
        int isColumn;
        int size;
    };

    CUTKMarkupGrid();
    ~CUTKMarkupGrid() override;

    // ColumnDefinitions and RowDefinitions take collections of their kind only.
    void SetPropertyObject(CUTKMarkupBuilder* builder, CUTKMarkupDependencyProperty* property,
                           CUTKMarkupObject* value) override;
    MarkupSize MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                               int availableHeight) override;
    MarkupSize ArrangeOverride(int finalWidth, int finalHeight) override;

    CUTKMarkupColumnDefinitionCollection* GetColumnDefinitions() const noexcept
    {
        return m_pColumns.Get();
    }
    CUTKMarkupRowDefinitionCollection* GetRowDefinitions() const noexcept { return m_pRows.Get(); }
    // The definitions the last measure used (the user's, or one star track), or null.
    CUTKMarkupDefinitionCollection* GetEffectiveColumns() const noexcept
    {
        return m_pEffectiveColumns.Get();
    }
    CUTKMarkupDefinitionCollection* GetEffectiveRows() const noexcept
    {
        return m_pEffectiveRows.Get();
    }

    // The attached values as the layout reads them: a negative index is 0, a span below 1 is 1.
    static int GetColumn(const CUTKMarkupObject* child);
    static int GetRow(const CUTKMarkupObject* child);
    static int GetColumnSpan(const CUTKMarkupObject* child);
    static int GetRowSpan(const CUTKMarkupObject* child);

    static void RegisterProperties();
    static CUTKMarkupDependencyProperty* s_columnDefinitionsProperty;
    static CUTKMarkupDependencyProperty* s_rowDefinitionsProperty;
    static CUTKMarkupDependencyProperty* s_columnProperty;
    static CUTKMarkupDependencyProperty* s_rowProperty;
    static CUTKMarkupDependencyProperty* s_columnSpanProperty;
    static CUTKMarkupDependencyProperty* s_rowSpanProperty;

private:
    struct Cell {
        int column;
        int row;
        int columnSpan;
        int rowSpan;
        int columnTypes;
        int rowTypes;
        int next;
    };
    static constexpr int kNoCell = 2147483647;
    enum Group { Group1, Group2, Group3, Group4 };

    void ChooseDefinitions();
    static void PrepareDefinitions(CUTKMarkupDefinitionCollection* definitions, bool sizeToContent);
    void BuildCellRecords();
    void MeasureCellGroup(int head, bool ignoreWidths, bool unboundedHeights);
    void MeasureCell(int index, bool unboundedHeight);
    static void EnsureMinSizeInRange(CUTKMarkupDefinitionCollection* definitions, int start,
                                     int count, int requested);
    static void ResolveStars(CUTKMarkupDefinitionCollection* definitions, int available);
    static void SetFinalSizes(CUTKMarkupDefinitionCollection* definitions, int final);

    CUTKRef<CUTKMarkupColumnDefinitionCollection> m_pColumns;
    CUTKRef<CUTKMarkupRowDefinitionCollection> m_pRows;
    CUTKRef<CUTKMarkupDefinitionCollection> m_pEffectiveColumns;
    CUTKRef<CUTKMarkupDefinitionCollection> m_pEffectiveRows;
    std::vector<Cell> m_cells;
    int m_heads[4] = {kNoCell, kNoCell, kNoCell, kNoCell};
    bool m_bAnyStarColumnCell = false;
    bool m_bAnyStarRowCell = false;
    bool m_bGroup3SpansAutoRow = false;
    // The drawing context of the measure in progress.
    CUTKMarkupDrawingContext* m_pMeasureDC = nullptr;
};
