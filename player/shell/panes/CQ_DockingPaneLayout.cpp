// The player's docking layout and its home in the settings file.
#include "player/shell/panes/CQ_DockingPaneLayout.h"

#include "player/core/settings/Sett.h"
#include "toolkit/dockingpane/CUTKDockingPane.h"
#include "toolkit/dockingpane/CUTKDockingPaneManager.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/TraceScope.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/base/CComPtr.h"

// Carries the docking layout between the toolkit's XML form and one named text in the settings.
// Loading rebuilds an element from that text in a temporary document, lets the layout read itself
// from it, and then checks its panes against the manager. Saving has the layout write itself into
// a fresh document and stores that document's text. Both directions must use the same two names,
// or a saved layout will not be found again.
IMPLEMENT_DYNCREATE(CQ_DockingPaneLayout, CUTKDockingPaneLayout)

CQ_DockingPaneLayout::CQ_DockingPaneLayout(CUTKDockingPaneManager* manager)
    : CUTKDockingPaneLayout(manager)
{
}

CQ_DockingPaneLayout::~CQ_DockingPaneLayout() = default;

namespace {

constexpr wchar_t kEntryName[] = L"Main";
constexpr wchar_t kLayoutChild[] = L"layout";

// The panes of a loaded layout whose ids its manager has not made.
int ForeignPaneCount(CUTKDockingPaneLayout* layout)
{
    CUTKDockingPaneManager* manager = layout->GetManager();
    int count = 0;
    CUTKDockingPaneInfoList& panes = layout->GetPaneList();
    for (POSITION at = panes.GetHeadPosition(); at != nullptr;) {
        const UTK_DOCKINGPANE_INFO& info = panes.GetNext(at);
        // An entry without a pane counts as foreign. Without a manager every entry does, so a
        // layout that has panes is then refused.
        if (info.pPane == nullptr || manager == nullptr ||
            manager->FindPane(info.pPane->GetID()) == nullptr) {
            ++count;
        }
    }
    return count;
}

}  // namespace

BOOL LoadMainDockingLayout(CUTKDockingPaneLayout* layout, TypedValue& layouts)
{
    if (layout == nullptr) {
        return FALSE;
    }
    const std::wstring text = GetMainLayoutText(layouts);
    XMLDoc doc;
    IXMLDOMElement* rawRoot = nullptr;
    // CreateRoot returns an error text, so an empty result means success.
    if (!doc.CreateRoot(&rawRoot, kEntryName, nullptr, nullptr).empty()) {
        return FALSE;
    }
    CComPtr<IXMLDOMElement> root;
    // Attach takes over the reference already held, without adding another, so the pointer
    // releases it exactly once.
    root.Attach(rawRoot);
    CComPtr<IXMLDOMElement> main;
    main.Attach(doc.AddElement(kEntryName, text.c_str()));
    CComPtr<IXMLDOMNode> node;
    if (main) {
        main->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    }
    // No node (a text that is not the element's text form) is refused by the layout like a
    // damaged one: nothing is taken from it.
    const BOOL loaded = layout->LoadFromXmlNode(node, kLayoutChild);
    // An empty text is refused too, but without a log entry, since it only means that no layout is
    // stored.
    if (!loaded && !text.empty()) {
        LogPrintf(&TraceLog(), 0, L"Stored docking layout refused: %hs",
                  layout->GetLoadError().c_str());
    }
    if (!loaded) {
        return FALSE;
    }
    const int foreign = ForeignPaneCount(layout);
    // One unknown pane is enough to refuse the whole layout; it is not loaded in part.
    if (foreign > 0) {
        LogPrintf(&TraceLog(), 0, L"Stored docking layout refused: %i panes the player has not",
                  foreign);
        // The layout was already filled by the load, so it is emptied before failure is reported.
        layout->Free();
        return FALSE;
    }
    return TRUE;
}

void SaveMainDockingLayout(CUTKDockingPaneLayout* layout, TypedValue& layouts)
{
    if (layout == nullptr) {
        return;
    }
    XMLDoc doc;
    IXMLDOMElement* rawRoot = nullptr;
    if (!doc.CreateRoot(&rawRoot, kEntryName, nullptr, nullptr).empty() || rawRoot == nullptr) {
        return;
    }
    CComPtr<IXMLDOMElement> root;
    root.Attach(rawRoot);
    CComPtr<IXMLDOMNode> node;
    // Every early return comes before the settings are touched, so a failed save keeps the layout
    // stored earlier.
    if (FAILED(root->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node))) || !node) {
        return;
    }
    layout->SaveToXmlNode(node, kLayoutChild);
    // The text is taken from the root element, after the layout has written its child into it.
    const std::wstring text = XmlNodeToText(node, true);
    SetNamedText(layouts, kEntryName, text.c_str());
}
