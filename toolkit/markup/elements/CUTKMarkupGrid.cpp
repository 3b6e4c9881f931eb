// The grid: its properties, definitions and cell records, and the measure and arrange
// algorithms. Track sizes are doubles while shares are worked out and whole pixels where the
// algorithm says so; every double becomes a length by a saturating truncation, and sorts are
// stable so that equal keys keep their document order.
#include "toolkit/markup/elements/CUTKMarkupGrid.h"

#include "toolkit/markup/elements/CUTKMarkupDefinitionCollection.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupBuilderException.h"
#include "toolkit/markup/object/CUTKMarkupDependencyProperty.h"
#include "toolkit/markup/object/CUTKMarkupGridLength.h"
#include "toolkit/markup/object/CUTKMarkupInt.h"
#include "toolkit/markup/object/CUTKMarkupType.h"

#include <algorithm>
#include <cmath>

MARKUP_IMPLEMENT_TYPE(CUTKMarkupGrid, CUTKMarkupPanel, u"Grid", &CUTKMarkupGrid::RegisterProperties)

CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_columnDefinitionsProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_rowDefinitionsProperty = nullptr;
// The next four are attached properties: they are set on a child, and the grid reads them back
// through GetColumn, GetRow and the span getters.
CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_columnProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_rowProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_columnSpanProperty = nullptr;
CUTKMarkupDependencyProperty* CUTKMarkupGrid::s_rowSpanProperty = nullptr;

namespace {

using Definition = CUTKMarkupDefinitionBase;

// Available sizes above this make star tracks size to content.
constexpr int kSizeToContentLimit = 32000;
// Star weights above this count as this: the shares of any sensible weights are unchanged, and
// sums of many weights stay finite.
constexpr double kMaxStarWeight = 1e9;

// A child's cell changed: the grid it sits in measures again.
void OnCellChanged(CUTKMarkupObject* object, const CUTKMarkupPropertyChangedEventArgs& /*args*/)
{
    // An attached property can be set on an object that is not a UI element, so the kind is
    // checked before the cast. A child that has no parent yet, or sits in another panel, needs no
    // invalidation.
    if (!object->IsKindOf(CUTKMarkupUIElement::GetClassType())) {
        return;
    }
    CUTKMarkupVisual* parent = static_cast<CUTKMarkupUIElement*>(object)->GetVisualParent();
    if (parent != nullptr && parent->IsKindOf(CUTKMarkupGrid::GetClassType())) {
        static_cast<CUTKMarkupGrid*>(parent)->InvalidateMeasure();
    }
}

int ReadInt(const CUTKMarkupObject* child, const CUTKMarkupDependencyProperty* property, int unset)
{
    // The cast relies on the cell properties being registered with the integer type in
    // RegisterProperties. A null value means unset and gives the caller's fallback.
    const auto* value = static_cast<const CUTKMarkupInt*>(child->GetValue(property));
    return value != nullptr ? value->GetValue() : unset;
}

// The weight of a star definition: negative or not a number is 0.
double StarWeight(const Definition* d)
{
    const double w = d->GetUserLength()->GetValue();
    // Written as a negated test because comparisons with NaN are false: NaN ends here as 0, while
    // a plain w <= 0 would let it through into the sums.
    if (!(w > 0)) {
        return 0;
    }
    return w > kMaxStarWeight ? kMaxStarWeight : w;
}

bool IsUserStar(const Definition* d)
{
    return d->GetUserLength()->GetUnit() == CUTKMarkupGridLength::Star;
}

bool IsUserAuto(const Definition* d)
{
    return d->GetUserLength()->GetUnit() == CUTKMarkupGridLength::Auto;
}

// A pixel length as a double; not a number is 0.
double PixelValue(const Definition* d)
{
    const double v = d->GetUserLength()->GetValue();
    return std::isnan(v) ? 0 : v;
}

// The numerator of a star's sort key: its minimum, or its maximum when it has one.
double StarLimit(const Definition* d)
{
    const int userMax = d->GetUserMaxSize();
    return userMax == kMarkupUnbounded ? d->m_minSize : MarkupMax(d->m_minSize, userMax);
}

// Copies the definitions into a vector in document order, so callers can sort it without touching
// the collection. A null collection gives an empty vector. The pointers hold no reference, so the
// collection must outlive the result.
std::vector<Definition*> Items(CUTKMarkupDefinitionCollection* definitions)
{
    std::vector<Definition*> out;
    const int count = definitions != nullptr ? definitions->GetCount() : 0;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        out.push_back(definitions->GetDefinition(i));
    }
    return out;
}

// Shares the space left among star definitions already sorted by workSize (weight over
// limit): the running weight sums from the end go into workSize, then each takes its weight's
// part of what is left, within its maximum and not below its minimum. Each size is stored by
// the caller's store function and added to taken.
template <class Store>
void ShareStars(const std::vector<Definition*>& stars, double available, double* taken, Store store)
{
    // On entry m_measureSize holds the weight, not a size, and PrepareStar must have put it there.
    // The sums overwrite the sort keys in m_workSize, so sorting has to happen before this call.
    double sum = 0;
    for (auto it = stars.rbegin(); it != stars.rend(); ++it) {
        sum += (*it)->m_measureSize;
        (*it)->m_workSize = sum;
    }
    for (Definition* d : stars) {
        int size;
        // A weight of 0 gets just its minimum. It must not reach the division below, since its
        // running sum can be 0 as well.
        if (d->m_measureSize == 0) {
            size = d->m_minSize;
        } else {
            const double left = available - *taken > 0 ? available - *taken : 0;
            // Dividing by the weights still to come lets later stars pick up what truncation left.
            // With 100 for three stars of weight 1: 100/3 gives 33, then 67/2 gives 33, then the
            // last takes the remaining 34.
            size = MarkupLengthFromDouble(d->m_measureSize / d->m_workSize * left);
            // The maximum is applied first and the minimum second, so the minimum wins when the
            // two conflict.
            size = MarkupMin(size, d->GetUserMaxSize());
            size = MarkupMax(size, d->m_minSize);
        }
        // Stored last because the measure step's store function writes into m_measureSize, which
        // holds this star's weight until here. The running sums of later stars are already
        // computed and stay intact.
        store(d, size);
        *taken += size;
    }
}

// Sets weight and sort key of a star definition; false for weight 0.
void PrepareStar(Definition* d)
{
    // Borrows m_measureSize for the weight and m_workSize for the key; both get other meanings
    // once ShareStars has run. Returning early for weight 0 avoids the division and leaves a key
    // of 0, which sorts to the front.
    const double w = StarWeight(d);
    if (w == 0) {
        d->m_measureSize = 0;
        d->m_workSize = 0;
        return;
    }
    d->m_measureSize = w;
    d->m_workSize = StarLimit(d) / w;
}

void SortByWorkSize(std::vector<Definition*>::iterator begin,
                    std::vector<Definition*>::iterator end)
{
    std::stable_sort(begin, end, [](const Definition* a, const Definition* b) {
        return a->m_workSize < b->m_workSize;
    });
}

}  // namespace

void CUTKMarkupGrid::RegisterProperties()
{
    using Metadata = CUTKMarkupPropertyMetadata;
    using Property = CUTKMarkupDependencyProperty;
    CUTKMarkupType* const owner = GetClassType();
    s_columnDefinitionsProperty = Property::Register(
        u"ColumnDefinitions", CUTKMarkupColumnDefinitionCollection::GetClassType(), owner);
    s_rowDefinitionsProperty = Property::Register(
        u"RowDefinitions", CUTKMarkupRowDefinitionCollection::GetClassType(), owner);
    // Shared setup for the four cell properties. They have no default object, so an unset one
    // reads as null and ReadInt supplies 0 or 1. A change has to reach the parent grid rather than
    // the child, which OnCellChanged does.
    const auto cell = [&](const char16_t* name) {
        return Property::RegisterAttached(name, CUTKMarkupInt::GetClassType(), owner,
                                          new Metadata(nullptr, &OnCellChanged, 0));
    };
    s_columnProperty = cell(u"Column");
    s_rowProperty = cell(u"Row");
    s_columnSpanProperty = cell(u"ColumnSpan");
    s_rowSpanProperty = cell(u"RowSpan");
}

// Both collections exist from construction on, and SetPropertyObject refuses a null replacement,
// so the layout code calls GetCount on them without a null test.
CUTKMarkupGrid::CUTKMarkupGrid()
    : m_pRows(new CUTKMarkupRowDefinitionCollection(), kAdoptRef)
{
    m_pRows->SetLogicalParent(this);
    m_pColumns = UTKAdoptRef(new CUTKMarkupColumnDefinitionCollection());
    m_pColumns->SetLogicalParent(this);
}

CUTKMarkupGrid::~CUTKMarkupGrid()
{
    for (CUTKMarkupDefinitionCollection* user :
         {static_cast<CUTKMarkupDefinitionCollection*>(m_pColumns.Get()),
          static_cast<CUTKMarkupDefinitionCollection*>(m_pRows.Get())}) {
        // A collection can outlive the grid if someone else holds a reference, and would then keep
        // a dangling parent pointer. The test leaves alone a collection that has since been given
        // another parent.
        if (user->GetLogicalParent() == this) {
            user->SetLogicalParent(nullptr);
        }
    }
    // The user's definitions go first, then the cells, then the effective ones.
    m_pColumns.Reset();
    m_pRows.Reset();
    m_cells.clear();
    m_pEffectiveColumns.Reset();
    m_pEffectiveRows.Reset();
}

int CUTKMarkupGrid::GetColumn(const CUTKMarkupObject* child)
{
    // Negative indexes count as 0. The upper bound depends on the number of tracks, so it is
    // applied in BuildCellRecords and not here.
    return MarkupMax(0, ReadInt(child, s_columnProperty, 0));
}

int CUTKMarkupGrid::GetRow(const CUTKMarkupObject* child)
{
    return MarkupMax(0, ReadInt(child, s_rowProperty, 0));
}

int CUTKMarkupGrid::GetColumnSpan(const CUTKMarkupObject* child)
{
    // A span is at least 1, so a cell covers at least one track even when the property is 0 or
    // negative.
    return MarkupMax(1, ReadInt(child, s_columnSpanProperty, 1));
}

int CUTKMarkupGrid::GetRowSpan(const CUTKMarkupObject* child)
{
    return MarkupMax(1, ReadInt(child, s_rowSpanProperty, 1));
}

void CUTKMarkupGrid::SetPropertyObject(CUTKMarkupBuilder* builder,
                                       CUTKMarkupDependencyProperty* property,
                                       CUTKMarkupObject* value)
{
    // The two definition collections are kept in members of the grid; other properties go on to
    // the panel. The type check comes before anything is changed, so a wrong class leaves the
    // current collection in place.
    if (property == s_columnDefinitionsProperty) {
        auto* columns = MarkupCast<CUTKMarkupColumnDefinitionCollection>(value);
        if (columns == nullptr) {
            MarkupThrowError(u"CUTKMarkupColumnDefinitionCollection class expected");
        }
        // The outgoing collection is unlinked first, as it may live on elsewhere.
        // m_pEffectiveColumns can still refer to it, and keeps it alive until the next
        // ChooseDefinitions.
        if (m_pColumns->GetLogicalParent() == this) {
            m_pColumns->SetLogicalParent(nullptr);
        }
        m_pColumns = UTKAdoptRef(columns);
        m_pColumns->SetLogicalParent(this);
        return;
    }
    if (property == s_rowDefinitionsProperty) {
        auto* rows = MarkupCast<CUTKMarkupRowDefinitionCollection>(value);
        if (rows == nullptr) {
            MarkupThrowError(u"CUTKMarkupRowDefinitionCollection class expected");
        }
        if (m_pRows->GetLogicalParent() == this) {
            m_pRows->SetLogicalParent(nullptr);
        }
        m_pRows = UTKAdoptRef(rows);
        m_pRows->SetLogicalParent(this);
        return;
    }
    CUTKMarkupPanel::SetPropertyObject(builder, property, value);
}

// ---- measure ---------------------------------------------------------------------------------

MarkupSize CUTKMarkupGrid::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                           int availableHeight)
{
    CUTKMarkupUIElementCollection* children = GetChildren();
    // Without definitions the children all share one area: each is measured with the full
    // available size, and the largest width and height win. Cell records are not rebuilt here, so
    // ArrangeOverride checks the definition counts before it relies on them.
    if (m_pColumns->GetCount() == 0 && m_pRows->GetCount() == 0) {
        MarkupSize size;
        for (int i = 0; i < children->GetCount(); ++i) {
            if (CUTKMarkupUIElement* child = children->GetElement(i)) {
                child->Measure(dc, availableWidth, availableHeight);
                size.cx = MarkupMax(size.cx, child->GetDesiredSize().cx);
                size.cy = MarkupMax(size.cy, child->GetDesiredSize().cy);
            }
        }
        return size;
    }
    // Set only for the passes below, where MeasureCell hands it to the children.
    m_pMeasureDC = dc;
    // The order matters: tracks are chosen, then given their layout types, and only then can
    // BuildCellRecords sort the cells into groups by those types.
    ChooseDefinitions();
    PrepareDefinitions(m_pEffectiveColumns, availableWidth > kSizeToContentLimit);
    PrepareDefinitions(m_pEffectiveRows, availableHeight > kSizeToContentLimit);
    BuildCellRecords();

    // Group 1 touches no star track, so it can be measured before any star is resolved. Its
    // results feed the Auto minimums that ResolveStars subtracts from the available size.
    MeasureCellGroup(m_heads[Group1], false, false);
    // No Auto row waits for a group 3 cell, so the star rows can be resolved at once. Group 2 then
    // gets real heights and settles the Auto columns, after which the star columns can be resolved
    // for group 3.
    if (!m_bGroup3SpansAutoRow) {
        if (m_bAnyStarRowCell) {
            ResolveStars(m_pEffectiveRows, availableHeight);
        }
        MeasureCellGroup(m_heads[Group2], false, false);
        if (m_bAnyStarColumnCell) {
            ResolveStars(m_pEffectiveColumns, availableWidth);
        }
        MeasureCellGroup(m_heads[Group3], false, false);
    } else if (m_heads[Group2] == kNoCell) {
        // With group 2 empty, the Auto columns are already final after group 1. Star columns
        // therefore come first, group 3 settles the Auto rows, and the star rows follow.
        if (m_bAnyStarColumnCell) {
            ResolveStars(m_pEffectiveColumns, availableWidth);
        }
        MeasureCellGroup(m_heads[Group3], false, false);
        if (m_bAnyStarRowCell) {
            ResolveStars(m_pEffectiveRows, availableHeight);
        }
    } else {
        // Group 2 first with free heights for the widths it needs, then again, once the star
        // rows are known, for its heights.
        MeasureCellGroup(m_heads[Group2], false, true);
        if (m_bAnyStarColumnCell) {
            ResolveStars(m_pEffectiveColumns, availableWidth);
        }
        MeasureCellGroup(m_heads[Group3], false, false);
        if (m_bAnyStarRowCell) {
            ResolveStars(m_pEffectiveRows, availableHeight);
        }
        // The widths from this second pass are ignored, because the star columns were already
        // resolved from the first pass. Only the heights are recorded.
        MeasureCellGroup(m_heads[Group2], true, false);
    }
    // Group 4 comes last, as its cells lie in star rows and may also lie in star columns, so both
    // directions have to be resolved.
    MeasureCellGroup(m_heads[Group4], false, false);
    m_pMeasureDC = nullptr;

    // The desired size adds up minimums, not the resolved star sizes. With a 100 pixel column and
    // a star column holding a child 40 wide, the grid asks for 140 even if 500 is available; the
    // star gets its share of the surplus when arranged.
    MarkupSize size;
    for (const Definition* d : Items(m_pEffectiveColumns)) {
        size.cx = MarkupAdd(size.cx, d->m_minSize);
    }
    for (const Definition* d : Items(m_pEffectiveRows)) {
        size.cy = MarkupAdd(size.cy, d->m_minSize);
    }
    return size;
}

// Both effective collections hold at least one definition afterwards. BuildCellRecords depends on
// that when it clamps an index to count - 1.
void CUTKMarkupGrid::ChooseDefinitions()
{
    m_pEffectiveColumns.Reset();
    m_pEffectiveRows.Reset();
    if (m_pColumns->GetCount() > 0) {
        m_pEffectiveColumns = m_pColumns;
    } else {
        // Parentless: one star column of the grid's own, not part of the user's tree.
        m_pEffectiveColumns = UTKAdoptRef(new CUTKMarkupColumnDefinitionCollection());
        m_pEffectiveColumns->Add(new CUTKMarkupColumnDefinition());
    }
    if (m_pRows->GetCount() > 0) {
        m_pEffectiveRows = m_pRows;
    } else {
        m_pEffectiveRows = UTKAdoptRef(new CUTKMarkupRowDefinitionCollection());
        m_pEffectiveRows->Add(new CUTKMarkupRowDefinition());
    }
}

void CUTKMarkupGrid::PrepareDefinitions(CUTKMarkupDefinitionCollection* definitions,
                                        bool sizeToContent)
{
    // Clears what the previous measure left behind. Minimums grow from the children's desired
    // sizes, so without the reset a track could not shrink again when its content does.
    for (Definition* d : Items(definitions)) {
        d->m_minSize = 0;
        d->m_layoutType = Definition::LayoutNone;
        d->m_measureSize = 0;
        int userMin = d->GetUserMinSize();
        const int userMax = d->GetUserMaxSize();
        int userSize = kMarkupUnbounded;
        switch (d->GetUserLength()->GetUnit()) {
        case CUTKMarkupGridLength::Auto:
            d->m_layoutType = Definition::LayoutAuto;
            break;
        case CUTKMarkupGridLength::Pixel:
            d->m_layoutType = Definition::LayoutPixel;
            userSize = MarkupLengthFromDouble(PixelValue(d));
            // A pixel track's own size becomes its minimum, so later steps cannot push it lower.
            // For 200 with a maximum of 150 both the minimum and the measure size are 150; with a
            // user minimum of 180 both are 180, as the minimum beats the maximum.
            userMin = MarkupMax(userMin, MarkupMin(userSize, userMax));
            break;
        default:
            // There is no finite space to share when sizing to content, so a star track is
            // measured like an Auto one. Its user length still says star, which SetFinalSizes goes
            // by.
            d->m_layoutType = sizeToContent ? Definition::LayoutAuto : Definition::LayoutStar;
            break;
        }
        d->UpdateMinSize(userMin);
        d->m_measureSize = MarkupMax(userMin, MarkupMin(userSize, userMax));
    }
}

void CUTKMarkupGrid::BuildCellRecords()
{
    CUTKMarkupUIElementCollection* children = GetChildren();
    const int count = children->GetCount();
    // Records are indexed like the children, so a null child keeps an unused record and the later
    // indexes still match.
    m_cells.assign(static_cast<std::size_t>(count), Cell{0, 0, 1, 1, 0, 0, kNoCell});
    for (int& head : m_heads) {
        head = kNoCell;
    }
    m_bAnyStarColumnCell = false;
    m_bAnyStarRowCell = false;
    m_bGroup3SpansAutoRow = false;
    const int columnCount = m_pEffectiveColumns->GetCount();
    const int rowCount = m_pEffectiveRows->GetCount();
    // Runs backwards because cells are pushed at the head of their list; each list then reads in
    // document order.
    for (int i = count - 1; i >= 0; --i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        Cell& cell = m_cells[static_cast<std::size_t>(i)];
        // Clamps the cell into the grid. With 3 columns, a child at column 5 with span 2 lands in
        // column 2 with span 1. The index is clamped first because the room for the span depends
        // on it.
        cell.column = MarkupMin(GetColumn(child), columnCount - 1);
        cell.row = MarkupMin(GetRow(child), rowCount - 1);
        cell.columnSpan = MarkupMin(GetColumnSpan(child), columnCount - cell.column);
        cell.rowSpan = MarkupMin(GetRowSpan(child), rowCount - cell.row);
        cell.columnTypes = 0;
        // The layout types are bit flags, so the union tells which kinds of track the cell spans.
        // MeasureCell uses it again to choose between a bounded and an unbounded size.
        for (int c = cell.column; c < cell.column + cell.columnSpan; ++c) {
            cell.columnTypes |= m_pEffectiveColumns->GetDefinition(c)->m_layoutType;
        }
        cell.rowTypes = 0;
        for (int r = cell.row; r < cell.row + cell.rowSpan; ++r) {
            cell.rowTypes |= m_pEffectiveRows->GetDefinition(r)->m_layoutType;
        }
        const bool starColumns = (cell.columnTypes & Definition::LayoutStar) != 0;
        const bool starRows = (cell.rowTypes & Definition::LayoutStar) != 0;
        m_bAnyStarColumnCell |= starColumns;
        m_bAnyStarRowCell |= starRows;
        int group;
        if (!starRows) {
            if (starColumns) {
                group = Group3;
                // One such cell is enough to change the order of passes in MeasureOverride: its
                // height feeds an Auto row, but it can be measured only once the star columns are
                // known.
                m_bGroup3SpansAutoRow |= (cell.rowTypes & Definition::LayoutAuto) != 0;
            } else {
                group = Group1;
            }
        } else {
            // Pixel columns may be in the span too; the condition is at least one Auto column and
            // no star. Star rows over plain pixel columns go to group 4, since no Auto column
            // depends on their width.
            const bool autoColumnsOnly =
                (cell.columnTypes & Definition::LayoutAuto) != 0 && !starColumns;
            group = autoColumnsOnly ? Group2 : Group4;
        }
        cell.next = m_heads[group];
        m_heads[group] = i;
    }
}

void CUTKMarkupGrid::MeasureCell(int index, bool unboundedHeight)
{
    const Cell& cell = m_cells[static_cast<std::size_t>(index)];
    // Adds up the tracks a cell covers. An Auto track counts with the minimum reached so far, the
    // others with their measure size: an Auto column at 30 plus a star resolved to 170 offers the
    // child 200.
    const auto span = [](CUTKMarkupDefinitionCollection* definitions, int start, int count) {
        double sum = 0;
        for (int i = start; i < start + count; ++i) {
            const Definition* d = definitions->GetDefinition(i);
            sum += d->m_layoutType == Definition::LayoutAuto ? d->m_minSize : d->m_measureSize;
        }
        return MarkupLengthFromDouble(sum);
    };
    // A span with an Auto track and no star is measured unbounded, so the child reports the size
    // it would like. A star in the span makes it bounded, since the star's share limits the space.
    const bool autoColumns = (cell.columnTypes & Definition::LayoutAuto) != 0 &&
                             (cell.columnTypes & Definition::LayoutStar) == 0;
    const bool autoRows = (cell.rowTypes & Definition::LayoutAuto) != 0 &&
                          (cell.rowTypes & Definition::LayoutStar) == 0;
    const int width =
        autoColumns ? kMarkupUnbounded : span(m_pEffectiveColumns, cell.column, cell.columnSpan);
    const int height = unboundedHeight || autoRows ? kMarkupUnbounded
                                                   : span(m_pEffectiveRows, cell.row, cell.rowSpan);
    if (CUTKMarkupUIElement* child = GetChildren()->GetElement(index)) {
        child->Measure(m_pMeasureDC, width, height);
    }
}

void CUTKMarkupGrid::MeasureCellGroup(int head, bool ignoreWidths, bool unboundedHeights)
{
    const int count = static_cast<int>(m_cells.size());
    std::vector<SPANKEY> spans;
    // A list holds each cell once; the bound only guards against a broken link.
    int visited = 0;
    for (int i = head; i != kNoCell && i >= 0 && i < count && visited < count;
         i = m_cells[static_cast<std::size_t>(i)].next, ++visited) {
        CUTKMarkupUIElement* child = GetChildren()->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        MeasureCell(i, unboundedHeights);
        const Cell& cell = m_cells[static_cast<std::size_t>(i)];
        const MarkupSize& desired = child->GetDesiredSize();
        // The flags drop a direction whose result must not count: widths in the repeated pass over
        // group 2, heights when they were measured without a bound and would inflate the rows.
        if (!ignoreWidths) {
            if (cell.columnSpan == 1) {
                m_pEffectiveColumns->GetDefinition(cell.column)->UpdateMinSize(desired.cx);
            } else {
                // Spanning requests wait until the whole group is measured. The tracks then
                // already have the minimums of their single cells, and EnsureMinSizeInRange adds
                // only what is still lacking.
                spans.push_back(SPANKEY{cell.columnSpan, cell.column, 1, desired.cx});
            }
        }
        if (!unboundedHeights) {
            if (cell.rowSpan == 1) {
                m_pEffectiveRows->GetDefinition(cell.row)->UpdateMinSize(desired.cy);
            } else {
                spans.push_back(SPANKEY{cell.rowSpan, cell.row, 0, desired.cy});
            }
        }
    }
    for (const SPANKEY& key : spans) {
        EnsureMinSizeInRange(key.isColumn ? m_pEffectiveColumns : m_pEffectiveRows, key.start,
                             key.count, key.size);
    }
}

// Raises the minimums of a run of tracks until together they hold a spanning child. It picks one
// of three schemes, depending on whether the request fits within the preferred sizes, within the
// maximums, or exceeds both.
void CUTKMarkupGrid::EnsureMinSizeInRange(CUTKMarkupDefinitionCollection* definitions, int start,
                                          int count, int requested)
{
    if (requested == 0 || count <= 0) {
        return;
    }
    std::vector<Definition*> range;
    range.reserve(static_cast<std::size_t>(count));
    double rangeMin = 0;
    double rangePreferred = 0;
    double rangeMax = 0;
    double maxMaxSize = 0;
    int autoCount = 0;
    for (int i = start; i < start + count; ++i) {
        Definition* d = definitions->GetDefinition(i);
        const int minSize = d->m_minSize;
        const double preferred = d->GetPreferredSize();
        const int userMax = d->GetUserMaxSize();
        // A track without a maximum counts with its current minimum here, which keeps the
        // unbounded value out of the sums. The result stays in m_workSize as sort key and cap for
        // the branches below.
        const int maxSize = userMax == kMarkupUnbounded ? minSize : MarkupMax(minSize, userMax);
        d->m_workSize = maxSize;
        rangeMin += minSize;
        rangePreferred += preferred;
        rangeMax += maxSize;
        maxMaxSize = maxSize > maxMaxSize ? maxSize : maxMaxSize;
        autoCount += IsUserAuto(d) ? 1 : 0;
        range.push_back(d);
    }
    if (!(requested > rangeMin)) {
        return;
    }
    if (requested <= rangePreferred) {
        // Auto tracks first (smallest minimum first), then the others by preferred size.
        std::stable_sort(range.begin(), range.end(), [](const Definition* a, const Definition* b) {
            const bool autoA = IsUserAuto(a);
            const bool autoB = IsUserAuto(b);
            if (autoA != autoB) {
                return autoA;
            }
            return autoA ? a->m_minSize < b->m_minSize
                         : a->GetPreferredSize() < b->GetPreferredSize();
        });
        // Auto tracks keep their minimums in this branch, so those come off the request before the
        // other tracks share the rest.
        double toDistribute = requested;
        for (int i = 0; i < autoCount; ++i) {
            toDistribute -= range[static_cast<std::size_t>(i)]->m_minSize;
        }
        for (int i = autoCount; i < count; ++i) {
            Definition* d = range[static_cast<std::size_t>(i)];
            const double preferred = d->GetPreferredSize();
            // Tracks with a small preferred size come first, and what they cannot take passes on.
            // For a request of 120 over preferred sizes 40 and 100, the first share of 60 is cut
            // to 40 and the second track gets the remaining 80.
            const double share = toDistribute / (count - i);
            const double newMin = share < preferred ? share : preferred;
            if (newMin > d->m_minSize) {
                d->UpdateMinSize(MarkupLengthFromDouble(newMin));
            }
            toDistribute -= newMin;
        }
        return;
    }
    if (requested <= rangeMax) {
        // The others first, then the Auto tracks, each part by its maximum.
        std::stable_sort(range.begin(), range.end(), [](const Definition* a, const Definition* b) {
            const bool autoA = IsUserAuto(a);
            const bool autoB = IsUserAuto(b);
            if (autoA != autoB) {
                return autoB;
            }
            return a->m_workSize < b->m_workSize;
        });
        // Starts from the preferred sizes and hands out the excess. For a request of 150 over two
        // tracks that prefer 50, with maximums 60 and 200, the first is capped at 60 and the
        // second rises to 90.
        double toDistribute = requested - rangePreferred;
        const int others = count - autoCount;
        for (int i = 0; i < others; ++i) {
            Definition* d = range[static_cast<std::size_t>(i)];
            const double p = d->GetPreferredSize();
            const double target = p + toDistribute / (others - i);
            d->UpdateMinSize(
                MarkupLengthFromDouble(target < d->m_workSize ? target : d->m_workSize));
            // Subtracts the growth the track really got, so a cap or a truncated fraction is
            // passed to the tracks after it.
            toDistribute -= d->m_minSize - p;
        }
        // Auto tracks grow only by what the others could not absorb.
        for (int i = others; i < count; ++i) {
            Definition* d = range[static_cast<std::size_t>(i)];
            const double p = d->m_minSize;
            const double target = p + toDistribute / (count - i);
            d->UpdateMinSize(
                MarkupLengthFromDouble(target < d->m_workSize ? target : d->m_workSize));
            toDistribute -= d->m_minSize - p;
        }
        return;
    }
    const double equal = static_cast<double>(requested) / count;
    if (equal < maxMaxSize) {
        // The divisor is positive here: the request exceeds rangeMax, yet an equal split stays
        // below maxMaxSize. Tracks far below the largest gain most. With maximums 10 and 90 and a
        // request of 120, the 20 extra all go to the first, giving 30 and 90.
        const double totalRemaining = maxMaxSize * count - rangeMax;
        for (Definition* d : range) {
            d->UpdateMinSize(MarkupLengthFromDouble(
                d->m_workSize +
                (requested - rangeMax) * (maxMaxSize - d->m_workSize) / totalRemaining));
        }
    } else {
        // An equal split reaches at least the largest maximum, so the tracks all get the same
        // size, even beyond their own maximums.
        for (Definition* d : range) {
            d->UpdateMinSize(MarkupLengthFromDouble(equal));
        }
    }
}

void CUTKMarkupGrid::ResolveStars(CUTKMarkupDefinitionCollection* definitions, int available)
{
    // Expects the Auto minimums to be settled by the groups measured before, as they reduce what
    // the stars share. Afterwards m_measureSize of a star is a pixel size, which MeasureCell
    // reads.
    double taken = 0;
    std::vector<Definition*> stars;
    for (Definition* d : Items(definitions)) {
        switch (d->m_layoutType) {
        case Definition::LayoutPixel:
            taken += d->m_measureSize;
            break;
        case Definition::LayoutAuto:
            taken += d->m_minSize;
            break;
        case Definition::LayoutStar:
            PrepareStar(d);
            stars.push_back(d);
            break;
        default:
            break;
        }
    }
    if (stars.empty()) {
        return;
    }
    SortByWorkSize(stars.begin(), stars.end());
    ShareStars(stars, available, &taken, [](Definition* d, int size) { d->m_measureSize = size; });
}

// ---- arrange ---------------------------------------------------------------------------------

MarkupSize CUTKMarkupGrid::ArrangeOverride(int finalWidth, int finalHeight)
{
    CUTKMarkupUIElementCollection* children = GetChildren();
    // False when both collections are empty or no measure has built cell records yet. The children
    // then get the whole final area.
    const bool tracks = (m_pColumns->GetCount() > 0 || m_pRows->GetCount() > 0) &&
                        !m_cells.empty() && m_pEffectiveColumns != nullptr &&
                        m_pEffectiveRows != nullptr && m_pEffectiveColumns->GetCount() > 0 &&
                        m_pEffectiveRows->GetCount() > 0;
    if (tracks) {
        SetFinalSizes(m_pEffectiveColumns, finalWidth);
        SetFinalSizes(m_pEffectiveRows, finalHeight);
    }
    // Definitions removed from a collection since the measure shrink the ranges here.
    const auto extent = [](CUTKMarkupDefinitionCollection* definitions, int start, int span,
                           int* offset, int* length) {
        const int count = definitions->GetCount();
        // The counts tested for tracks guarantee at least one definition, so the clamped start is
        // a valid index and the span stays at 1 or more.
        start = MarkupMin(start, count - 1);
        span = MarkupMin(span, count - start);
        *offset = definitions->GetDefinition(start)->m_finalOffset;
        *length = 0;
        // Each track is truncated before it is added, just as SetFinalSizes does for the offsets.
        // A cell's far edge then meets the offset of the next track: two tracks of 33.5 give 66,
        // not 67.
        for (int i = start; i < start + span; ++i) {
            *length = MarkupAdd(*length,
                                MarkupLengthFromDouble(definitions->GetDefinition(i)->m_workSize));
        }
    };
    for (int i = 0; i < children->GetCount(); ++i) {
        CUTKMarkupUIElement* child = children->GetElement(i);
        if (child == nullptr) {
            continue;
        }
        // A child added since the last measure has no cell record, so it gets the whole area
        // instead of reading past the end.
        if (!tracks || i >= static_cast<int>(m_cells.size())) {
            child->Arrange(MarkupRect{0, 0, finalWidth, finalHeight});
            continue;
        }
        const Cell& cell = m_cells[static_cast<std::size_t>(i)];
        int left, width, top, height;
        extent(m_pEffectiveColumns, cell.column, cell.columnSpan, &left, &width);
        extent(m_pEffectiveRows, cell.row, cell.rowSpan, &top, &height);
        // The rectangle takes edges, not a size, so the right and bottom are the offset plus the
        // length.
        child->Arrange(MarkupRect{left, top, MarkupAdd(left, width), MarkupAdd(top, height)});
    }
    return MarkupSize{finalWidth, finalHeight};
}

void CUTKMarkupGrid::SetFinalSizes(CUTKMarkupDefinitionCollection* definitions, int final)
{
    const std::vector<Definition*> items = Items(definitions);
    const std::size_t n = items.size();
    // Stars at the front in order, the others at the back in reverse order.
    std::vector<Definition*> work(n);
    std::size_t starCount = 0;
    std::size_t back = n;
    double total = 0;
    for (Definition* d : items) {
        // Goes by the user's length and not by m_layoutType: a star that was measured as Auto to
        // size to content still shares the final space as a star.
        if (IsUserStar(d)) {
            PrepareStar(d);
            work[starCount++] = d;
            continue;
        }
        const double u = IsUserAuto(d) ? d->m_minSize : PixelValue(d);
        const double capped = u < d->GetUserMaxSize() ? u : d->GetUserMaxSize();
        // The measured minimum wins over both the length and the maximum, so a track does not end
        // up smaller than its content needs.
        d->m_workSize = capped > d->m_minSize ? capped : d->m_minSize;
        total += d->m_workSize;
        work[--back] = d;
    }
    const auto starEnd = work.begin() + static_cast<std::ptrdiff_t>(starCount);
    if (starCount > 0) {
        // ShareStars takes a vector of stars alone, so they are sorted in a copy and written back
        // to the front of work.
        std::vector<Definition*> stars(work.begin(), starEnd);
        SortByWorkSize(stars.begin(), stars.end());
        std::copy(stars.begin(), stars.end(), work.begin());
        ShareStars(stars, final, &total, [](Definition* d, int size) { d->m_workSize = size; });
    }
    // Minimums can push the total past the final size. Three stars of weight 1 with minimums 0, 10
    // and 80 in 120 get 40, 40 and 80, which is 40 too much.
    if (final < total) {
        // Shrink: the stars with the most room above their minimum last, then the others from
        // the last one back, none below its minimum.
        std::stable_sort(work.begin(), starEnd, [](const Definition* a, const Definition* b) {
            return a->m_workSize - a->m_minSize < b->m_workSize - b->m_minSize;
        });
        double toDistribute = final - total;
        for (std::size_t j = 0; j < n; ++j) {
            Definition* d = work[j];
            // The amount left is negative, and each track takes an equal part of it down to its
            // minimum. In that example the track at 80 has no room and stays, then the other two
            // drop by 20 each, for a total of 120.
            const double candidate = d->m_workSize + toDistribute / static_cast<double>(n - j);
            const double atLeast = candidate > d->m_minSize ? candidate : d->m_minSize;
            const double newSize = atLeast < d->m_workSize ? atLeast : d->m_workSize;
            toDistribute -= newSize - d->m_workSize;
            d->m_workSize = newSize;
        }
    }
    // Offsets follow document order, so this walks items and not the reordered work list.
    // Truncating each size keeps every track on a whole pixel.
    int offset = 0;
    for (Definition* d : items) {
        d->m_finalOffset = offset;
        offset = MarkupAdd(offset, MarkupLengthFromDouble(d->m_workSize));
    }
}
