// CUTKControls: the collection itself: ownership, the index/collection/parent invariant,
// insertion and removal, look-ups, keyboard order, comparison and the snapshot before
// customisation. The factory and the menu import are in CUTKControlsFactory.cpp.
#include "toolkit/controls/CUTKControls.h"

#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControl.h"
#include "toolkit/controls/CUTKOriginalControls.h"

#include <utility>

// Holds the controls in an ordered array with one reference each. Insertions pass through InsertAt
// and OnControlAdded, removals through TakeAt and normally OnControlRemoved; both hooks end in
// RefreshIndexes, which rewrites the back links and tells the parent bar. Copies, comparisons and
// snapshots leave temporary controls out, so items generated during layout do not count as a
// change. IsChanged relies on a snapshot stored beforehand by CreateOriginalControls or
// SetOriginalControls.
IMPLEMENT_DYNCREATE(CUTKControls, CCmdTarget)

CUTKControls::CUTKControls()
{
    EnableAutomation();
}

CUTKControls::~CUTKControls()
{
    RemoveAll();
    // Vetoed controls stay through RemoveAll; the collection still owns their references.
    for (INT_PTR i = m_controls.GetSize() - 1; i >= 0; --i) {
        const CUTKRef<CUTKControl> control = TakeAt(i);
        // The same steps as OnControlRemoved but without RefreshIndexes, so this loop does not
        // call the parent bar.
        control->m_controls = nullptr;
        control->OnRemoved();
        control->SetParent(nullptr);
    }
    SetOriginalControls(nullptr);
}

IUTKControlBarsSite* CUTKControls::GetBarsSite() const
{
    // The parent's answer wins; the stored pointer serves collections without a parent, such as
    // the snapshots and duplicates made below.
    if (m_parent) {
        if (IUTKControlBarsSite* bars = m_parent->GetBarsSite()) {
            return bars;
        }
    }
    return m_commandBars;
}

void CUTKControls::SetParent(IUTKControlSite* parent)
{
    m_parent = parent;
    // An empty collection changes parent silently, without OnControlsChanged.
    if (GetCount() > 0) {
        RefreshIndexes();
    }
}

CUTKControl* CUTKControls::GetAt(int index) const
{
    if (index < 0 || index >= m_controls.GetSize()) {
        return nullptr;
    }
    return m_controls[index];
}

void CUTKControls::RefreshIndexes()
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        CUTKControl* control = m_controls[i];
        control->m_index = static_cast<int>(i);
        control->m_controls = this;
        control->SetParent(m_parent);
    }
    // Told only after the loop, when all indexes and links are consistent again.
    if (m_parent) {
        m_parent->OnControlsChanged();
    }
}

void CUTKControls::OnControlAdded(CUTKControl*)
{
    RefreshIndexes();
}

void CUTKControls::OnControlRemoved(CUTKControl* control)
{
    // The link to the collection is cut before OnRemoved runs, while the parent bar is still set
    // until the next step. The control's old index is not reset, so it means nothing once the
    // collection link is null.
    control->m_controls = nullptr;
    control->OnRemoved();
    control->SetParent(nullptr);
    RefreshIndexes();
}

BOOL CUTKControls::IsRemoveVetoed(CUTKControl*)
{
    return FALSE;
}

BOOL CUTKControls::ShouldSerializeControl(CUTKControl* control)
{
    return control && !control->m_temporary;
}

CUTKControl* CUTKControls::InsertAt(CUTKControl* control, int index)
{
    // Adopts the caller's reference instead of adding one: right for a newly created control, but
    // a borrowed pointer needs a reference of its own first.
    return InsertAt(UTKAdoptRef(control), index);
}

CUTKControl* CUTKControls::Append(CUTKRef<CUTKControl> control)
{
    return InsertAt(std::move(control), -1);
}

CUTKControl* CUTKControls::InsertAt(CUTKRef<CUTKControl> held, int index)
{
    // Taken before the move below, which leaves the holder empty.
    CUTKControl* control = held;
    if (!control) {
        return nullptr;
    }
    // An index equal to the count is valid and appends, just as -1 does.
    if (index < 0 || index > m_controls.GetSize()) {
        index = static_cast<int>(m_controls.GetSize());
    }
    m_controls.InsertAt(index, std::move(held));
    OnControlAdded(control);
    return control;
}

CUTKControl* CUTKControls::AddClone(CUTKControl* control, int index, BOOL recursive)
{
    if (!control) {
        return nullptr;
    }
    CObject* object = control->GetRuntimeClass()->CreateObject();
    auto* clone = dynamic_cast<CUTKControl*>(object);
    if (!clone) {
        delete object;
        return nullptr;
    }
    // Inserted before Copy, so the clone already has its index, collection and parent while the
    // contents are copied. The collection owns it; the returned pointer is borrowed.
    InsertAt(clone, index);
    clone->Copy(control, recursive);
    return clone;
}

void CUTKControls::Remove(CUTKControl* control)
{
    if (!control || control->m_controls != this) {
        return;
    }
    // The selection must be cleared while the control is still in the array, or the parent would
    // keep a selection that points to a removed control.
    if (m_parent && control->GetSelected() && m_parent->GetSelectedControl() == control) {
        m_parent->SetSelected(-1);
    }
    const int index = control->m_index;
    // Guards against an index that no longer matches the array, which would take out a different
    // control.
    if (index < 0 || index >= m_controls.GetSize() || m_controls[index] != control) {
        return;
    }
    if (IsRemoveVetoed(control)) {
        return;
    }
    // Keeps the control alive through the notifications. The reference is dropped on return, so a
    // caller without its own must not use the pointer afterwards.
    const CUTKRef<CUTKControl> held = TakeAt(index);
    OnControlRemoved(control);
    // OnControlRemoved is virtual; this clears the parent even if an override does not.
    control->SetParent(nullptr);
}

CUTKRef<CUTKControl> CUTKControls::TakeAt(INT_PTR index)
{
    CUTKRef<CUTKControl> control = std::move(m_controls[index]);
    m_controls.RemoveAt(index);
    return control;
}

void CUTKControls::RemoveAt(int index)
{
    if (CUTKControl* control = GetAt(index)) {
        Remove(control);
    }
}

void CUTKControls::RemoveAll()
{
    // Runs backwards so that a removal does not shift the entries still to be visited, and vetoed
    // ones can simply be passed over.
    for (INT_PTR i = m_controls.GetSize() - 1; i >= 0; --i) {
        if (IsRemoveVetoed(m_controls[i])) {
            continue;
        }
        const CUTKRef<CUTKControl> control = TakeAt(i);
        OnControlRemoved(control);
        control->SetParent(nullptr);
    }
}

CUTKControl* CUTKControls::FindControl(int type, int id, BOOL visibleOnly, BOOL recursive) const
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        CUTKControl* control = m_controls[i];
        // Type 0 and id -1 match anything. A control is tested before the contents of its own bar,
        // so the result is the first match in depth-first order.
        if ((type == 0 || control->GetType() == type) && (id == -1 || control->GetID() == id) &&
            (!visibleOnly || control->IsVisible())) {
            return control;
        }
        if (recursive) {
            IUTKControlSite* bar = control->GetCommandBarSite();
            // A bar that leads back to this collection is skipped, as searching it would recurse
            // without end.
            if (bar && bar->GetControls() && bar->GetControls() != this) {
                if (CUTKControl* found =
                        bar->GetControls()->FindControl(type, id, visibleOnly, recursive)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

CUTKControl* CUTKControls::HitTest(CPoint point) const
{
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        CUTKControl* control = m_controls[i];
        if (control->IsVisible() && control->GetRect().PtInRect(point)) {
            return control;
        }
    }
    return nullptr;
}

int CUTKControls::GetVisibleCount(BOOL strict) const
{
    // The same mask as in GetVisibleAt, so with equal strict values the positions 0 to count - 1
    // are the ones that method can answer.
    const DWORD mask = strict ? 0u : static_cast<DWORD>(utkHideWrap);
    int count = 0;
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (m_controls[i]->IsVisible(mask)) {
            ++count;
        }
    }
    return count;
}

CUTKControl* CUTKControls::GetVisibleAt(int n, BOOL strict) const
{
    const DWORD mask = strict ? 0u : static_cast<DWORD>(utkHideWrap);
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (m_controls[i]->IsVisible(mask)) {
            if (n == 0) {
                return m_controls[i];
            }
            --n;
        }
    }
    return nullptr;
}

int CUTKControls::GetNext(int start, int step, BOOL keyboard, BOOL skipTemporary,
                          BOOL strict) const
{
    const int count = GetCount();
    if (count == 0) {
        return -1;
    }
    if (step == 0) {
        return start;
    }
    // Only the direction counts: a step of 5 moves by one, like a step of 1.
    step = step > 0 ? 1 : -1;
    const DWORD mask = strict ? utkHideDynamic : (utkHideDynamic | utkHideExpand);
    const BOOL fromNowhere = start < 0 || start >= count;
    // Going back from -1 starts at the last control; going forward from -1 starts at 0.
    int candidate = (start == -1 && step < 0) ? count - 1 : start + step;
    int wraps = 0;
    // At most two passes over the controls plus the wraps: the loop always ends.
    for (int guard = 0; guard <= 2 * count + 2; ++guard) {
        if (candidate >= count || candidate < 0) {
            // A search from outside the range ends at the edge with -1, while one from a real
            // control may wrap once. With four controls, start 3 and step 1, the candidates are 0,
            // 1, 2 and then 3 again.
            if (fromNowhere || ++wraps > 1) {
                return -1;
            }
            candidate = candidate >= count ? 0 : count - 1;
        }
        // Back at the start nothing else qualified, so start is returned without being tested
        // itself.
        if (candidate == start) {
            return start;
        }
        const CUTKControl* control = m_controls[candidate];
        if (control->IsVisible(mask) && !(keyboard && (control->GetFlags() & utkFlagSkipFocus)) &&
            !(skipTemporary && control->IsTemporary())) {
            return candidate;
        }
        candidate += step;
    }
    return fromNowhere ? -1 : start;
}

BOOL CUTKControls::Compare(const CUTKControls* other) const
{
    if (!other) {
        return FALSE;
    }
    INT_PTR i = 0;
    INT_PTR j = 0;
    for (;;) {
        // Both sides skip temporary controls separately, so A, temporary, B can equal A, B
        // although the indexes differ.
        while (i < m_controls.GetSize() && m_controls[i]->IsTemporary()) {
            ++i;
        }
        while (j < other->m_controls.GetSize() && other->m_controls[j]->IsTemporary()) {
            ++j;
        }
        const BOOL endHere = i >= m_controls.GetSize();
        const BOOL endThere = j >= other->m_controls.GetSize();
        if (endHere || endThere) {
            // Equal only if both lists run out together; a leftover permanent control on either
            // side is a difference.
            return endHere && endThere;
        }
        if (!m_controls[i]->Compare(other->m_controls[j])) {
            return FALSE;
        }
        ++i;
        ++j;
    }
}

BOOL CUTKControls::IsChanged() const
{
    // Without a snapshot the collection counts as changed.
    return !m_originalControls || !m_originalControls->Compare(this);
}

void CUTKControls::SetOriginalControls(CUTKRef<CUTKControls> controls)
{
    m_originalControls = std::move(controls);
}

CUTKControls* CUTKControls::CreateOriginalControls()
{
    auto* original = new CUTKOriginalControls();
    // The snapshot gets no parent bar, so this is its only way to the command bars.
    original->SetCommandBars(GetBarsSite());
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (!m_controls[i]->IsTemporary()) {
            original->AddClone(m_controls[i], -1, TRUE);
        }
    }
    // Replaces any earlier snapshot and takes the new one's first reference; the returned pointer
    // is therefore borrowed, unlike Duplicate's, whose reference goes to the caller.
    SetOriginalControls(UTKAdoptRef<CUTKControls>(original));
    return original;
}

CUTKControls* CUTKControls::Duplicate(BOOL recursive)
{
    CObject* object = GetRuntimeClass()->CreateObject();
    auto* duplicate = dynamic_cast<CUTKControls*>(object);
    if (!duplicate) {
        delete object;
        return nullptr;
    }
    duplicate->SetCommandBars(GetBarsSite());
    for (INT_PTR i = 0; i < m_controls.GetSize(); ++i) {
        if (!m_controls[i]->IsTemporary()) {
            duplicate->AddClone(m_controls[i], -1, recursive);
        }
    }
    if (m_originalControls) {
        // Duplicates the snapshot's own snapshot as well, through the same call, down the whole
        // chain.
        duplicate->SetOriginalControls(UTKAdoptRef(m_originalControls->Duplicate(recursive)));
    }
    return duplicate;
}

void CUTKControls::Copy(CUTKControls* source, BOOL recursive)
{
    // Copying from itself must stop here, because RemoveAll would empty the source first.
    if (!source || source == this) {
        return;
    }
    // Vetoed controls stay, and the clones are appended after them.
    RemoveAll();
    for (INT_PTR i = 0; i < source->m_controls.GetSize(); ++i) {
        if (!source->m_controls[i]->IsTemporary()) {
            AddClone(source->m_controls[i], -1, recursive);
        }
    }
    SetOriginalControls(source->m_originalControls
                            ? UTKAdoptRef(source->m_originalControls->Duplicate(recursive))
                            : nullptr);
}

void CUTKControls::GenerateCommandBarList(DWORD& nextId, CUTKCommandBarList* list,
                                          UTK_COMMANDBARS_PROPEXCHANGE_PARAM* param)
{
    // Bounded by the snapshot chain's length; a snapshot never refers back to its owner.
    int depth = 0;
    // The live controls come first, then the snapshots if the parameter record asks for them;
    // nextId runs on through all of them. Without a record only the live controls are listed.
    for (CUTKControls* controls = this; controls && depth < 64;
         controls = (param && param->bSaveOriginalControls) ? controls->m_originalControls.Get()
                                                           : nullptr,
                      ++depth) {
        for (INT_PTR i = 0; i < controls->m_controls.GetSize(); ++i) {
            CUTKControl* control = controls->m_controls[i];
            if (!control->IsTemporary()) {
                control->GenerateCommandBarList(nextId, list, param);
            }
        }
    }
}

void CUTKControls::RestoreCommandBarList(CUTKCommandBarList* list)
{
    int depth = 0;
    // Unlike the generating walk, this one follows the snapshots unconditionally and includes
    // temporary controls.
    for (CUTKControls* controls = this; controls && depth < 64;
         controls = controls->m_originalControls, ++depth) {
        for (INT_PTR i = 0; i < controls->m_controls.GetSize(); ++i) {
            controls->m_controls[i]->RestoreCommandBarList(list);
        }
    }
}
