// The whole-layout check of a stored docking layout.
#include "toolkit/dockingpane/DockingLayoutCheck.h"

#include <algorithm>
#include <set>

namespace orvane::docking {

namespace {

// Checks a stored docking layout as a whole and builds the tree of its containers on the way. Run
// first records the type of each object, then checks each object's own values and links it to its
// children, and last walks the parent links to rule out cycles and to place the client container
// under the top one. Objects are known by number from 1, section 0 being the summary, so 0 can
// stand for "none" in links. The first failure stores its message in the shared result and ends
// the run.
class Checker {
public:
    Checker(const LayoutRecord& record, LayoutTree& tree, LayoutCheckResult& result)
        : m_record(record), m_tree(tree), m_result(result)
    {
    }

    bool Run(unsigned supportedTypes)
    {
        const int count = m_record.ObjectCount();
        // The smallest layout that can pass has two objects, a top splitter container and the
        // client container inside it.
        if (count < 2 || count > kMaxLayoutObjects)
            return Fail("object count out of range");
        // Section and Node index without a bounds check of their own, so this match, one section
        // per object plus the summary, must hold before either is used.
        if (m_record.sections.size() != static_cast<size_t>(count) + 1)
            return Fail("object sections do not match the object count");
        m_tree.nodes.assign(static_cast<size_t>(count) + 1, LayoutTree::Node());
        // Types get a pass of their own because links may point forward: object 2 may list object
        // 5, and IsType needs the type of 5 by then.
        for (int n = 1; n <= count; ++n) {
            const int type = Section(n).Number(u"Type", -1);
            // The range test comes first because shifting by a negative or too large type is
            // undefined. Bit t of supportedTypes admits type t.
            if (type < 0 || type > kLayoutSidePanel || !(supportedTypes & (1u << type)))
                return Fail(n, "type without a class");
            m_tree.nodes[static_cast<size_t>(n)].type = type;
        }
        std::set<int> paneIds;
        bool sides[4] = {};
        for (int n = 1; n <= count; ++n) {
            const LayoutSection& section = Section(n);
            if (!Size(n, u"DockingCX") || !Size(n, u"DockingCY"))
                return false;
            switch (Node(n).type) {
            case kLayoutPane: {
                const int id = section.Number(u"ID", 0);
                if (id <= 0)
                    return Fail(n, "pane id not positive");
                if (!paneIds.insert(id).second)
                    return Fail(n, "pane id used twice");
                // A holder of 0 means none. Only its type is checked here; the pane need not be
                // among that container's children.
                for (const char16_t* key : {u"DockingHolder", u"FloatingHolder", u"LastHolder"}) {
                    const int holder = section.Number(key, 0);
                    if (holder != 0 && !IsType(holder, 1u << kLayoutTabbed))
                        return Fail(n, "holder is not a tabbed container");
                }
                for (const char16_t* key : {u"MinTrackX", u"MinTrackY", u"MaxTrackX", u"MaxTrackY"})
                    if (!Size(n, key))
                        return false;
                break;
            }
            case kLayoutTabbed: {
                if (!Children(n, 1u << kLayoutPane))
                    return false;
                // The selected entry is an object number, not a position, and is looked up among
                // the children, so Children has to run before it.
                const int selected = section.Number(u"Selected", 0);
                if (selected != 0) {
                    const std::vector<int>& entries = Node(n).children;
                    if (std::find(entries.begin(), entries.end(), selected) == entries.end())
                        return Fail(n, "selected pane is not one of its own");
                }
                break;
            }
            case kLayoutSplitter:
                if (!Children(n, (1u << kLayoutTabbed) | (1u << kLayoutSplitter) |
                                     (1u << kLayoutClient)))
                    return false;
                break;
            case kLayoutMiniWnd:
                // Unlike the holders, this link is required: a missing or zero number fails in
                // Adopt, since IsType accepts no object 0.
                if (!Size(n, u"ExpandedHeight") || !FloatingRect(n) ||
                    !Adopt(n, section.Number(u"TopContaner", 0), 1u << kLayoutSplitter))
                    return false;
                break;
            case kLayoutAutoHidePanel: {
                const int side = section.Number(u"Direction", -1);
                if (side < 0 || side > 3)
                    return Fail(n, "direction out of range");
                // One auto-hide panel per side; side panels below are not counted here, so several
                // may share a side.
                if (sides[side])
                    return Fail(n, "second auto-hide panel on one side");
                sides[side] = true;
                if (!Children(n, 1u << kLayoutTabbed))
                    return false;
                break;
            }
            case kLayoutSidePanel: {
                const int side = section.Number(u"Direction", -1);
                if (side < 0 || side > 3)
                    return Fail(n, "direction out of range");
                if (!Adopt(n, section.Number(u"TopContaner", 0), 1u << kLayoutTabbed))
                    return false;
                break;
            }
            default:
                break;
            }
        }

        const LayoutSection& summary = m_record.sections[0];
        // Find tells a missing key from a stored 0, which Number with its default of 0 could not.
        if (!summary.Find(u"TopContainer") || !summary.Find(u"Client"))
            return Fail("\"TopContainer\" or \"Client\" missing");
        m_tree.top = summary.Number(u"TopContainer", 0);
        m_tree.client = summary.Number(u"Client", 0);
        if (!IsType(m_tree.top, 1u << kLayoutSplitter))
            return Fail("\"TopContainer\" is not a splitter container");
        if (Node(m_tree.top).parent != 0)
            return Fail("the top container has a parent");
        if (!IsType(m_tree.client, 1u << kLayoutClient))
            return Fail("\"Client\" is not a client container");
        for (int n = 1; n <= count; ++n)
            if (Node(n).type == kLayoutClient && n != m_tree.client)
                return Fail(n, "second client container");

        // One parent each is already sure; a walk longer than the object count is a cycle.
        for (int n = 1; n <= count; ++n) {
            // With three objects where 2 and 3 list each other, the walk from 2 goes 3, 2, 3, 2
            // and fails at the fourth step. A sound chain has fewer steps than there are objects.
            int steps = 0;
            for (int up = Node(n).parent; up != 0; up = Node(up).parent)
                if (++steps > count)
                    return Fail(n, "containers form a cycle");
        }
        // This walk has no step limit and ends only because cycles were ruled out above.
        int up = m_tree.client;
        while (up != 0 && up != m_tree.top)
            up = Node(up).parent;
        if (up != m_tree.top)
            return Fail("the client container is not inside the top container");
        // Reached only when no check failed; nothing else sets ok.
        m_result.ok = true;
        return true;
    }

private:
    const LayoutSection& Section(int n) const { return m_record.sections[static_cast<size_t>(n)]; }
    LayoutTree::Node& Node(int n) { return m_tree.nodes[static_cast<size_t>(n)]; }
    bool IsType(int n, unsigned types) const
    {
        // The lower bound is tested before the cast, which would turn a negative number into a
        // huge index.
        return n >= 1 && static_cast<size_t>(n) < m_tree.nodes.size() &&
               (types & (1u << m_tree.nodes[static_cast<size_t>(n)].type));
    }

    bool Size(int n, const char16_t* key)
    {
        // An absent size reads as 0 and passes.
        const int value = Section(n).Number(key, 0);
        if (value < 0 || value > kMaxLayoutSize)
            return Fail(n, "size out of range");
        return true;
    }

    // A floating frame's screen rectangle: each edge within the layout's size range of the
    // origin and a width and height of at least one pixel and at most that range; a frame off
    // every monitor is brought back when it is shown, an inverted or huge one is damage.
    bool FloatingRect(int n)
    {
        // Read as 64-bit so that the width and height below cannot overflow. If all four values
        // are absent, the rectangle is 0 wide and fails.
        const LayoutSection& section = Section(n);
        const int64_t left = section.Number(u"WindowRectLeftPos", 0);
        const int64_t top = section.Number(u"WindowRectTopPos", 0);
        const int64_t right = section.Number(u"WindowRectRightPos", 0);
        const int64_t bottom = section.Number(u"WindowRectBottomPos", 0);
        for (int64_t edge : {left, top, right, bottom})
            if (edge < -kMaxLayoutSize || edge > kMaxLayoutSize)
                return Fail(n, "floating rectangle out of range");
        // Edges within range can still lie too far apart: from -kMaxLayoutSize to kMaxLayoutSize
        // is twice the permitted width.
        if (right - left < 1 || bottom - top < 1 || right - left > kMaxLayoutSize ||
            bottom - top > kMaxLayoutSize)
            return Fail(n, "floating rectangle out of range");
        return true;
    }

    // Makes child a child of parent; the child must be of one of the given types.
    bool Adopt(int parent, int child, unsigned types)
    {
        if (!IsType(child, types))
            return Fail(parent, "refers to a missing object or one of the wrong type");
        // Can only happen where a container may hold its own type, as splitters do.
        if (child == parent)
            return Fail(parent, "lists itself");
        // Also catches a child listed twice by the same container, because the first listing has
        // already set its parent.
        if (Node(child).parent != 0)
            return Fail(child, "has two parents");
        Node(child).parent = parent;
        Node(parent).children.push_back(child);
        return true;
    }

    bool Children(int n, unsigned types)
    {
        const LayoutSection& section = Section(n);
        const int count = section.Number(u"Panes", 0);
        // As each object has at most one parent, a container cannot have more entries than there
        // are objects. The bound also keeps a damaged count from driving a long loop.
        if (count < 0 || count > static_cast<int>(m_tree.nodes.size()) - 1)
            return Fail(n, "entry count out of range");
        for (int i = 1; i <= count; ++i) {
            const LayoutValue* entry = section.Find(LayoutObjectSectionName(i));
            // When Adopt fails it has already stored its own message, so only a missing entry gets
            // one here.
            if (!entry || !Adopt(n, entry->number[0], types))
                return entry ? false : Fail(n, "entry missing");
        }
        return true;
    }

    // Returns false so that a check can report and leave in one statement.
    bool Fail(const std::string& text)
    {
        m_result.error = text;
        return false;
    }
    bool Fail(int n, const std::string& text)
    {
        return Fail("object " + std::to_string(n) + ": " + text);
    }

    // The checker holds references only, so record, tree and result must outlive it.
    const LayoutRecord& m_record;
    LayoutTree& m_tree;
    LayoutCheckResult& m_result;
};

}  // namespace

// The tree is emptied first and filled during the run, so after a failure it may hold a partly
// linked layout; use it only when ok is set.
LayoutCheckResult CheckLayoutRecord(const LayoutRecord& record, LayoutTree& tree,
                                    unsigned supportedTypes)
{
    LayoutCheckResult result;
    tree = LayoutTree();
    Checker(record, tree, result).Run(supportedTypes);
    return result;
}

}  // namespace orvane::docking
