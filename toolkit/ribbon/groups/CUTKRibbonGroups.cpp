// CUTKRibbonGroups: the groups of a tab, their layout across the groups area (the reduction
// driver and the placement come from GroupReduction.h) and their saved state.
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"

#include "toolkit/commandbars/CUTKCommandBar.h"
#include "toolkit/common/CUTKPropExchange.h"
#include "toolkit/common/CUTKPropExchangeEnumerator.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/groups/GroupReduction.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupPainter.h"
#include "toolkit/ribbon/site/IUTKRibbonGroupsSite.h"
#include "toolkit/ribbon/site/RibbonPopupPainter.h"

#include <memory>

// Holds a tab's groups by counted reference and renumbers them after insertions and removals.
// CalcLayout measures the visible groups, shrinks them to the available width, places them and
// tells the bar that shows the tab which scroll buttons it needs. Links to the collection, ribbon
// and bar are set when a group is inserted, and OnRemoved is called before its reference is
// released. DoPropExchange stores one section per group and, when loading, replaces the whole list
// from those sections.
IMPLEMENT_DYNCREATE(CUTKRibbonGroups, CCmdTarget)

namespace {

// Loaded state names its own count; more groups than this in one tab is no saved tab.
constexpr DWORD kMaxLoadedGroups = 1024;
// Without a ribbon paint manager: the spacing it has by default.
constexpr int kDefaultGroupSpacing = 2;

}  // namespace

CUTKRibbonGroups::CUTKRibbonGroups() = default;

// Going through RemoveAll gives each remaining group its OnRemoved call.
CUTKRibbonGroups::~CUTKRibbonGroups() { RemoveAll(); }

CUTKRibbonGroup* CUTKRibbonGroups::GetAt(int index) const
{
    // An index out of range gives null, which RemoveAt relies on for its own check.
    return index >= 0 && index < GetCount() ? m_groups[static_cast<size_t>(index)].Get()
                                            : nullptr;
}

IUTKRibbonGroupsSite* CUTKRibbonGroups::GetRibbonBar() const
{
    return m_tab != nullptr ? m_tab->GetRibbonBar() : nullptr;
}

void CUTKRibbonGroups::RefreshIndexes()
{
    for (size_t i = 0; i < m_groups.size(); ++i) {
        m_groups[i]->SetIndex(static_cast<int>(i));
    }
}

CUTKRibbonGroup* CUTKRibbonGroups::InsertAt(int index, CUTKRibbonGroup* group)
{
    if (group == nullptr) {
        return nullptr;
    }
    // Any index outside the list means append: with three groups, -1 and 4 both become 3.
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    // The links, the place in the list and the index are all set before OnAdded, so the group can
    // use them there.
    group->SetGroups(this);
    group->SetRibbonBar(GetRibbonBar());
    group->SetOwnerBar(m_tab != nullptr ? m_tab->GetParent() : nullptr);
    m_groups.insert(m_groups.begin() + index, UTKAdoptRef(group));
    RefreshIndexes();
    group->OnAdded();
    return group;
}

CUTKRibbonGroup* CUTKRibbonGroups::Add(LPCWSTR caption, int id, int index)
{
    auto* group = new CUTKRibbonGroup();
    // Caption and id are set before the insertion so that they are already in place when OnAdded
    // runs.
    group->SetCaption(caption);
    group->SetID(id);
    return InsertAt(index, group);
}

void CUTKRibbonGroups::RemoveAt(int index)
{
    CUTKRibbonGroup* group = GetAt(index);
    if (group == nullptr) {
        return;
    }
    // OnRemoved runs while the group is still in the list. The held reference then keeps it alive
    // until the list is closed up and renumbered, so releasing it cannot meet a half-changed
    // vector.
    group->OnRemoved();
    const CUTKRef<CUTKRibbonGroup> held = std::move(m_groups[static_cast<size_t>(index)]);
    m_groups.erase(m_groups.begin() + index);
    RefreshIndexes();
}

void CUTKRibbonGroups::RemoveAll()
{
    std::vector<CUTKRef<CUTKRibbonGroup>> groups;
    // Swapping first means that code reached from OnRemoved finds an empty collection and cannot
    // disturb the vector being walked.
    groups.swap(m_groups);
    for (CUTKRef<CUTKRibbonGroup>& group : groups) {
        group->OnRemoved();
        group.Reset();
    }
}

void CUTKRibbonGroups::Copy(CUTKRibbonGroups* source)
{
    // Copying from itself would remove the groups before they could be read.
    if (source == nullptr || source == this) {
        return;
    }
    RemoveAll();
    for (CUTKRibbonGroup* from : source->m_groups) {
        CObject* object = from->GetRuntimeClass()->CreateObject();
        auto* group = dynamic_cast<CUTKRibbonGroup*>(object);
        // A group whose class cannot be created, or creates something else, is skipped, so the
        // copy may hold fewer groups than the source.
        if (group == nullptr) {
            delete object;
            continue;
        }
        // The group is inserted before its contents are copied, so Copy runs on a group that
        // already has its ribbon and bar.
        InsertAt(-1, group);
        group->Copy(from);
    }
}

CUTKRibbonGroup* CUTKRibbonGroups::HitTest(CPoint pt) const
{
    for (CUTKRibbonGroup* group : m_groups) {
        if (group->IsVisible() && group->GetRect().PtInRect(pt)) {
            return group;
        }
    }
    return nullptr;
}

int CUTKRibbonGroups::GetGroupsWidth(const std::vector<int>& widths)
{
    return GroupsNeededWidth(widths);
}

void CUTKRibbonGroups::ReduceGroups(CDC* pDC, std::vector<int>& widths, int available)
{
    // The reduction driver works on indexes alone, and these callbacks turn them into calls on the
    // groups. They use GetAt without a null check, so widths is resized to the group count to keep
    // the indexes in step.
    GroupReductionOps ops;
    ops.visible = [this](int i) { return GetAt(i)->IsVisible() != FALSE; };
    ops.reduce = [this](int i, int level, int excess) {
        return GetAt(i)->ReduceSize(level, excess) != FALSE;
    };
    ops.calcWidth = [this, pDC](int i) { return GetAt(i)->CalcWidth(pDC); };
    ops.expand = [this](int i, int extra) { return GetAt(i)->ExpandSize(extra) != FALSE; };
    widths.resize(m_groups.size(), 0);
    ReduceGroupsToFit(widths, available, ops);
}

void CUTKRibbonGroups::CalcLayout(CDC* pDC, int width, CRect margins)
{
    if (m_groups.empty()) {
        ShowScrollButtons(FALSE, FALSE);
        return;
    }
    // Hidden groups keep a width of 0 and get neither BeginLayout nor EndLayout, but they hold
    // their slot so that all the vectors share one index.
    std::vector<int> widths(m_groups.size(), 0);
    std::vector<bool> visible(m_groups.size(), false);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        CUTKRibbonGroup* group = m_groups[i];
        visible[i] = group->IsVisible() != FALSE;
        if (visible[i]) {
            group->BeginLayout(pDC);
            widths[i] = group->CalcWidth(pDC);
        }
    }
    // A width of 600 with side margins of 4 and 6 leaves 590 for the groups.
    const int available = width - margins.right - margins.left;
    ReduceGroups(pDC, widths, available);
    IUTKRibbonGroupsSite* ribbon = GetRibbonBar();
    const IUTKRibbonGroupPainter* painter =
        ribbon != nullptr ? RibbonPopupPainter::GroupPainter(ribbon->GetPaintManager()) : nullptr;
    const int spacing = painter != nullptr ? painter->GetGroupSpacing() : kDefaultGroupSpacing;
    const GroupsPlacement placement = PlaceGroups(widths, visible, margins.left, available,
                                                  GetRequestedScrollOffset(), spacing);
    // The bar's requested offset is only a wish; the one kept is the offset PlaceGroups actually
    // used.
    m_scrollOffset = placement.offset;
    ShowScrollButtons(placement.scrollLeft, placement.scrollRight);
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (visible[i]) {
            m_groups[i]->Reposition(widths[i], placement.lefts[i], margins.top);
        }
    }
    // EndLayout waits for a second pass, so no group finishes its layout before all the visible
    // ones are placed.
    for (size_t i = 0; i < m_groups.size(); ++i) {
        if (visible[i]) {
            m_groups[i]->EndLayout();
        }
    }
}

// The tab's parent is the bar that shows the groups: the ribbon, or a tab popup with a copy.
int CUTKRibbonGroups::GetRequestedScrollOffset() const
{
    const CUTKRibbonScrollableBar* bar = CUTKRibbonScrollableBar::GetScrollableBar(
        m_tab != nullptr ? m_tab->GetParent() : nullptr);
    // A parent that is not a scrollable bar means no scrolling, hence offset 0.
    return bar != nullptr ? bar->GetGroupsScrollOffset() : 0;
}

void CUTKRibbonGroups::ShowScrollButtons(BOOL left, BOOL right)
{
    CUTKRibbonScrollableBar* bar = CUTKRibbonScrollableBar::GetScrollableBar(
        m_tab != nullptr ? m_tab->GetParent() : nullptr);
    if (bar != nullptr) {
        bar->ShowScrollButtons(left, right);
    }
}

void CUTKRibbonGroups::DoPropExchange(CUTKPropExchange* px)
{
    if (px == nullptr) {
        return;
    }
    const std::unique_ptr<CUTKPropExchangeEnumerator> enumerator(px->GetEnumerator(L"Group"));
    if (px->IsStoring()) {
        // Storing passes the group count to the enumerator; loading passes 0 and takes the count
        // from the saved data.
        POSITION pos = enumerator->GetPosition(static_cast<DWORD>(m_groups.size()));
        for (size_t i = 0; i < m_groups.size() && pos != nullptr; ++i) {
            const auto section = UTKAdoptRef(enumerator->GetNext(pos));
            CObject* object = m_groups[i];
            // The class is exchanged ahead of the group's own data, because loading must create
            // the object before it can read into it.
            if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKRibbonGroup))) {
                AfxThrowArchiveException(CArchiveException::badClass);
            }
            m_groups[i]->DoPropExchange(section.Get());
        }
        return;
    }
    // Loading replaces the current groups. If a later section throws, the groups read before it
    // stay in the list.
    RemoveAll();
    POSITION pos = enumerator->GetPosition(0);
    // The limit is inclusive: 1024 groups load, while 1025 throw before the first one is created.
    if (enumerator->GetCount() > kMaxLoadedGroups) {
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    while (pos != nullptr) {
        const auto section = UTKAdoptRef(enumerator->GetNext(pos));
        if (!section->SectionExists()) {
            AfxThrowArchiveException(CArchiveException::badIndex);
        }
        section->m_pOwner = this;
        CObject* object = nullptr;
        if (!section->ExchangeObjectInstance(object, RUNTIME_CLASS(CUTKRibbonGroup)) ||
            object == nullptr) {
            delete object;
            AfxThrowArchiveException(CArchiveException::badClass);
        }
        // Adopting the object before reading its data means an exception releases it during
        // unwinding.
        auto group = UTKAdoptRef(static_cast<CUTKRibbonGroup*>(object));
        try {
            group->DoPropExchange(section.Get());
        } catch (...) {
            // It may already have put its buttons and some controls into the bar.
            group->OnRemoved();
            throw;
        }
        // A group joins the list only once it has loaded completely.
        m_groups.push_back(std::move(group));
        RefreshIndexes();
    }
}
