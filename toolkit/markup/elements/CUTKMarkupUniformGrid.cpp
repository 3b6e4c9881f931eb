// The uniform grid.
#include "toolkit/markup/elements/CUTKMarkupUniformGrid.h"

#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

// Lays children out in equal cells whose counts are settled once per measure. MeasureOverride
// calls ComputeCells, offers each child one cell and asks for the largest child size times the
// counts. ArrangeOverride divides the final size by those stored counts, so it depends on the last
// measure, and moves one cell rectangle across and down. Collapsed children use up no cell in
// either pass, while hidden ones do.
MARKUP_IMPLEMENT_TYPE(CUTKMarkupUniformGrid, CUTKMarkupPanel, u"UniformGrid",
                      &CUTKMarkupUniformGrid::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupUniformGrid::s_firstColumnProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupUniformGrid::s_columnsProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupUniformGrid::s_rowsProperty = nullptr;

void CUTKMarkupUniformGrid::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    s_firstColumnProperty = CUTKMarkupDependencyProperty::Register(
        u"FirstColumn", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsMeasure));
    s_columnsProperty = CUTKMarkupDependencyProperty::Register(
        u"Columns", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsMeasure));
    s_rowsProperty = CUTKMarkupDependencyProperty::Register(
        u"Rows", CUTKMarkupInt::GetClassType(), GetClassType(),
        new Metadata(nullptr, Metadata::AffectsMeasure));
}

namespace {

int IntOr(const CUTKMarkupObject* object, CUTKMarkupDependencyProperty* property, int fallback)
{
    // The cast is unchecked, so the property passed in has to be one registered with the integer
    // type.
    const auto* value = static_cast<const CUTKMarkupInt*>(object->GetValue(property));
    return value != nullptr ? value->GetValue() : fallback;
}

}  // namespace

void CUTKMarkupUniformGrid::ComputeCells()
{
    // Counts below 1 would divide by zero or lay out backwards: they count as not given.
    int columns = MarkupMax(0, IntOr(this, s_columnsProperty, 0));
    int rows = MarkupMax(0, IntOr(this, s_rowsProperty, 0));
    int first = MarkupMax(0, IntOr(this, s_firstColumnProperty, 0));
    // Without a column count, columns is still 0 here, so any first column is dropped: FirstColumn
    // 2 with only Rows given becomes 0.
    if (first >= columns) {
        first = 0;
    }
    // When both counts are given, children are not counted and the grid does not grow to fit them.
    if (rows == 0 || columns == 0) {
        long long visible = 0;
        CUTKMarkupUIElementCollection* children = GetChildren();
        for (int i = 0; i < children->GetCount(); ++i) {
            CUTKMarkupUIElement* child = children->GetElement(i);
            if (child != nullptr && child->GetVisibility() != Collapsed) {
                ++visible;
            }
        }
        // An empty grid counts as one child, which keeps the derived counts at 1 or more.
        const long long n = visible == 0 ? 1 : visible;
        if (rows > 0) {
            // Division rounded up: 2 rows and 5 children give (2 + 5 - 1) / 2 = 3 columns. The sum
            // is formed in long long because n is one.
            columns = MarkupSaturate((rows + n - 1) / rows);
        } else if (columns > 0) {
            // The cells skipped in the first row count as used: 3 columns, 5 children and first
            // column 2 give (3 + 5 + 2 - 1) / 3 = 3 rows.
            rows = MarkupSaturate((columns + n + first - 1) / columns);
        } else {
            long long root = 0;
            // Finds the largest whole root not above n; the next line but one rounds it up to the
            // smallest square that holds all children. 4 children give 2x2, and 5 give 3x3.
            while ((root + 1) * (root + 1) <= n) {
                ++root;
            }
            rows = static_cast<int>(root * root < n ? root + 1 : root);
            columns = rows;
        }
    }
    m_columns = MarkupMax(1, columns);
    m_rows = MarkupMax(1, rows);
    m_firstColumn = first;
}

MarkupSize CUTKMarkupUniformGrid::MeasureOverride(CUTKMarkupDrawingContext* dc,
                                                  int availableWidth, int availableHeight)
{
    ComputeCells();
    // Whole division: 100 across 3 columns offers 33 to each child, and the remaining 1 goes to no
    // cell.
    const int cellWidth = availableWidth / m_columns;
    const int cellHeight = availableHeight / m_rows;
    int widest = 0;
    int highest = 0;
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        child->Measure(dc, cellWidth, cellHeight);
        widest = MarkupMax(widest, child->GetDesiredSize().cx);
        highest = MarkupMax(highest, child->GetDesiredSize().cy);
    }
    // All cells take the size of the widest and highest child: 3 columns with a widest child of 40
    // ask for 120. The product is formed in long long so that it cannot overflow before it is
    // saturated.
    return MarkupSize{MarkupSaturate(static_cast<long long>(m_columns) * widest),
                      MarkupSaturate(static_cast<long long>(m_rows) * highest)};
}

MarkupSize CUTKMarkupUniformGrid::ArrangeOverride(int finalWidth, int finalHeight)
{
    const int cellWidth = finalWidth / m_columns;
    const int cellHeight = finalHeight / m_rows;
    // Only the first row starts at the first column; a wrap below puts the left edge back to 0.
    const int x0 = MarkupSaturate(static_cast<long long>(cellWidth) * m_firstColumn);
    MarkupRect cell{x0, 0, MarkupAdd(x0, cellWidth), cellHeight};
    CUTKMarkupUIElementCollection* children = GetChildren();
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        child->Arrange(cell);
        // The collapsed child has recorded this rectangle, but the cell does not advance, so the
        // next child gets the same one.
        if (child->GetVisibility() == Collapsed) {
            continue;
        }
        cell.left = MarkupAdd(cell.left, cellWidth);
        cell.right = MarkupAdd(cell.right, cellWidth);
        // The wrap is decided by width, not by a column count. With width 90, 3 columns and first
        // column 1, the cells are 30 to 60 and 60 to 90; the next would end at 120, so it becomes
        // 0 to 30 one row down.
        if (cell.right > finalWidth) {
            cell = MarkupRect{0, cell.bottom, cellWidth, MarkupAdd(cell.bottom, cellHeight)};
        }
    }
    return MarkupSize{finalWidth, finalHeight};
}
