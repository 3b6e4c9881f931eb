// The test ribbon's frame: creation, the loop, the events it records and the ribbon's state in
// an XML file. The ribbon itself is built in RibbonTestRibbonBuild.cpp.
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "tests/toolkit/ribbon/RibbonStateText.h"
#include "tests/toolkit/commandbars/FrameLoop.h"

#include "platform/framework/frame/AfxFrameDefs.h"
#include "platform/framework/window/CWinThread.h"
#include "toolkit/commandbars/CUTKCommandBars.h"
#include "toolkit/common/CUTKPropExchangeXMLNode.h"
#include "toolkit/common/CUTKRef.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonControlTab.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroup.h"
#include "toolkit/ribbon/groups/CUTKRibbonGroups.h"
#include "toolkit/ribbon/groups/CUTKRibbonScrollableBar.h"
#include "toolkit/ribbon/groups/CUTKRibbonTab.h"
#include "toolkit/ribbon/site/RibbonIds.h"

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>

namespace ribbontest {

namespace {

// Saving and loading create the same document class, so a state is written and read back by one
// XML implementation.
const CLSID kDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// The word returned opens a printed event line, so changing one changes the output format. A value
// outside the enumerators gives "?".
const char* KindName(Event::Kind kind)
{
    switch (kind) {
    case Event::command:
        return "command";
    case Event::notify:
        return "notify";
    case Event::reset:
        return "reset";
    case Event::minimized:
        return "minimized";
    }
    return "?";
}

// Callers may pass null when they do not want the reason; the text is then dropped.
void SetError(std::wstring* error, const wchar_t* text)
{
    if (error != nullptr) {
        *error = text;
    }
}

}  // namespace

// Runs at least one pass, even for 0 ms, and each pass may wait up to 10 ms for input, so the time
// is a lower bound unless Pump returns false, which ends the loop early.
void PumpMessages(DWORD ms)
{
    // The elapsed time is an unsigned difference, so it survives the wrap of the tick count: a
    // start of 0xFFFFFFF0 and a present count of 0x10 give 0x20, that is 32 ms.
    const DWORD start = ::GetTickCount();
    do {
        if (!frametest::Pump()) {
            return;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount() - start < ms);
}

RibbonTestFrame::RibbonTestFrame() = default;
RibbonTestFrame::~RibbonTestFrame() = default;

// The steps build on each other: the frame window is the parent of the view, the command bars must
// exist before the ribbon is built into them, and the layout comes last, when there is something
// to place.
BOOL RibbonTestFrame::CreateHost(const Options& options)
{
    // Set before any window is made, so that events arriving while the ribbon is being built are
    // printed too.
    m_bPrintEvents = options.printEvents;
    // Options give an origin and a size, CRect wants edges: left 100 and width 900 make a right
    // edge of 1000. This is the outer window size, so the ribbon's client width comes out smaller.
    const CRect rc(options.left, options.top, options.left + options.width,
                   options.top + options.height);
    if (!Create(nullptr, L"Ribbon host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                rc, nullptr, nullptr)) {
        return FALSE;
    }
    // The pane id makes the frame's layout give this window the area the bars leave free; the 10
    // by 10 rectangle lasts until RecalcLayout.
    if (!m_view.CreateEx(WS_EX_CLIENTEDGE, L"STATIC", L"", WS_CHILD | WS_VISIBLE,
                         CRect(0, 0, 10, 10), this, AFX_IDW_PANE_FIRST)) {
        return FALSE;
    }
    if (!InitCommandBars()) {
        return FALSE;
    }
    if (!BuildRibbon(options)) {
        return FALSE;
    }
    RecalcLayout();
    Idle();
    return TRUE;
}

void RibbonTestFrame::Idle()
{
    if (m_hWnd != nullptr) {
        // The message goes to the frame itself first and then to its descendants, since
        // SendMessageToDescendants does not include the sender.
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        if (m_nIdleFlags & idleLayout) {
            RecalcLayout();
        }
        // Printed after any delayed layout, so that the row shows the final arrangement and not
        // the one about to be replaced.
        PrintWidthRow();
    }
}

void RibbonTestFrame::PrintWidthRow()
{
    if (!m_bPrintEvents || m_pRibbon == nullptr || m_pRibbon->GetSafeHwnd() == nullptr) {
        return;
    }
    CRect rc;
    m_pRibbon->GetClientRect(&rc);
    const std::string row = std::to_string(rc.Width()) + " " + WidthTableRow(m_pRibbon);
    // The row starts with the ribbon's client width, so a resize from 900 to 880 prints a new line
    // even when no group changes its letters.
    if (row != m_printedRow) {
        m_printedRow = row;
        std::printf("row %s\n", row.c_str());
        // Flushed at once, because output to a pipe or file is buffered and a program waiting for
        // the row would not see it yet.
        std::fflush(stdout);
    }
}

void RibbonTestFrame::PumpFor(DWORD ms)
{
    const DWORD start = ::GetTickCount();
    do {
        // With 0 ms this is one pass over the queue, so idle work runs again after each batch of
        // messages, as in an application loop.
        PumpMessages(0);
        if (::IsWindow(m_hWnd)) {
            Idle();
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    } while (::GetTickCount() - start < ms);
}

// The condition is tested before the time, so one that already holds returns TRUE without pumping,
// even with a limit of 0. The limit is checked between passes, so a slow message handler can
// overrun it.
BOOL RibbonTestFrame::WaitFor(const std::function<bool()>& done, DWORD limitMs)
{
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > limitMs) {
            return FALSE;
        }
        PumpFor(0);
    }
    return TRUE;
}

void RibbonTestFrame::ShowNotice(const std::wstring& text)
{
    m_view.SetWindowText(text.c_str());
}

CUTKRibbonControlTab* RibbonTestFrame::GetTabControl() const
{
    return m_pRibbon != nullptr ? m_pRibbon->GetTabControl() : nullptr;
}

CUTKRibbonTab* RibbonTestFrame::GetTabById(int id) const
{
    CUTKRibbonControlTab* strip = GetTabControl();
    return strip != nullptr ? strip->FindTab(id) : nullptr;
}

CUTKControl* RibbonTestFrame::FindControl(int id) const
{
    if (m_pRibbon == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < m_pRibbon->GetControlCount(); ++i) {
        if (CUTKControl* control = m_pRibbon->GetControl(i); control->GetID() == id) {
            return control;
        }
    }
    return nullptr;
}

// Takes a position in the tab strip, not a tab id such as kTabHome. An index without an item gives
// an empty rectangle.
CRect RibbonTestFrame::TabScreenRect(int index) const
{
    CUTKRibbonControlTab* strip = GetTabControl();
    CUTKTabManagerItem* item = strip != nullptr ? strip->GetItem(index) : nullptr;
    if (item == nullptr) {
        return CRect(0, 0, 0, 0);
    }
    CRect rc = item->GetRect();
    // Item rectangles are in the ribbon's client coordinates. The ribbon cannot be null here,
    // because an item was found through its tab control.
    m_pRibbon->ClientToScreen(&rc);
    return rc;
}

CRect RibbonTestFrame::ControlScreenRect(const CUTKControl* control) const
{
    if (control == nullptr || m_pRibbon == nullptr) {
        return CRect(0, 0, 0, 0);
    }
    // The rectangle is converted with the ribbon's window, so the control must be one laid out in
    // that window; a control shown in another window would get a wrong position.
    CRect rc = control->GetRect();
    m_pRibbon->ClientToScreen(&rc);
    return rc;
}

// Storing comes before printing and does not depend on it, so the event list is filled in silent
// runs as well. A click on kPaste prints "command 1201 0".
void RibbonTestFrame::Record(Event::Kind kind, int id, int code)
{
    m_events.push_back(Event{kind, id, code});
    if (m_bPrintEvents) {
        std::printf("%s %d %d\n", KindName(kind), id, code);
        std::fflush(stdout);
    }
}

int RibbonTestFrame::CountEvents(Event::Kind kind, int id, int code) const
{
    int count = 0;
    for (const Event& e : m_events) {
        // Zero for id or code matches any value. As minimized events carry their state in id,
        // CountEvents(Event::minimized, 0) counts both minimizing and restoring, while an id of 1
        // counts minimizing alone.
        if (e.kind == kind && (id == 0 || e.id == id) && (code == 0 || e.code == code)) {
            ++count;
        }
    }
    return count;
}

// Keeps the order of arrival and repeated commands: two clicks on kBold give 1205 twice.
std::vector<UINT> RibbonTestFrame::GetCommands() const
{
    std::vector<UINT> commands;
    for (const Event& e : m_events) {
        if (e.kind == Event::command) {
            commands.push_back(static_cast<UINT>(e.id));
        }
    }
    return commands;
}

BOOL RibbonTestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word is 0 for a menu and 1 for an accelerator, and lParam is the window of a
    // control that notifies its parent. Commands without such a window are recorded and end here;
    // control notifications go on to the base class.
    if (HIWORD(wParam) <= 1 && lParam == 0) {
        Record(Event::command, LOWORD(wParam), 0);
        return TRUE;
    }
    return CUTKFrameWnd::OnCommand(wParam, lParam);
}

BOOL RibbonTestFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The base class routes first, so a real handler or update handler takes precedence over the
    // blanket answers below.
    if (CUTKFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) {
        return TRUE;
    }
    // Every command of the ribbon is enabled: the frame handles them all (by recording).
    if (nCode == CN_UPDATE_COMMAND_UI && pExtra != nullptr && pHandlerInfo == nullptr && nID != 0) {
        static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
        return TRUE;
    }
    // With handler information passed, this is a question whether a handler exists, not a command
    // to run. The range covers the ids of the test ribbon, 1001 to 1410; a new id outside it would
    // be reported as having no handler.
    if (nCode == CN_COMMAND && pHandlerInfo != nullptr && nID >= 1000 && nID < 2000) {
        return TRUE;  // a handler exists
    }
    return FALSE;
}

BOOL RibbonTestFrame::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_DESTROY && m_onDestroy) {
        // Once only: what it does may pump messages.
        const std::function<void()> onDestroy = std::move(m_onDestroy);
        // A moved-from std::function is left in an unspecified state, so it is cleared explicitly;
        // otherwise a nested WM_DESTROY could pass the test above and call it again.
        m_onDestroy = nullptr;
        onDestroy();
    }
    if (message == kRibbonMsgExecute && lParam != 0) {
        const auto* record = reinterpret_cast<const NMHDR*>(lParam);
        const int code = static_cast<int>(record->code);
        Record(Event::notify, static_cast<int>(wParam), code);
        // TCN_SELCHANGING is an unsigned constant while the recorded code is an int, hence the
        // cast; it is recorded as -552. This is the one notification answered here: returning TRUE
        // keeps the base class from replacing the answer, and the others are recorded and passed
        // on.
        if (code == static_cast<int>(TCN_SELCHANGING)) {
            *pResult = m_tabChangingAnswer;
            return TRUE;
        }
    } else if (message == kRibbonMsgMinimized) {
        // The id field holds the state after the change, 1 for minimized and 0 for restored,
        // rather than a command id.
        Record(Event::minimized, m_pRibbon != nullptr && m_pRibbon->IsMinimized() ? 1 : 0, 0);
    } else if (message == kRibbonMsgReset) {
        Record(Event::reset, 0, 0);
    }
    return CUTKFrameWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void RibbonTestFrame::PostNcDestroy()
{
    // Off by default, so a frame living on the stack or as a member outlives its window and its
    // events can still be read. Set it just for a frame made with new, and do not touch that frame
    // after its window is gone.
    if (m_bDeleteOnDestroy) {
        delete this;
    }
}

// ---- saved state ----

BOOL RibbonTestFrame::SaveRibbonState(const wchar_t* path, std::wstring* error)
{
    if (m_pRibbon == nullptr) {
        SetError(error, L"no ribbon");
        return FALSE;
    }
    CComPtr<IXMLDOMDocument> doc;
    if (FAILED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  reinterpret_cast<void**>(&doc))) ||
        doc == nullptr) {
        SetError(error, L"no XML document object");
        return FALSE;
    }
    CComPtr<IXMLDOMNode> node;
    doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    // The exchange holds the address of this structure in m_dwData, so it is declared outside the
    // try block and outlives px.
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = GetCommandBars();
    try {
        // The FALSE selects storing; LoadRibbonState passes TRUE with the same section name, and
        // the two names must stay equal for a saved file to load.
        const auto px = UTKAdoptRef<CUTKPropExchange>(
            new CUTKPropExchangeXMLNode(FALSE, node, L"Ribbon"));
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        px->ExchangeLatestSchema();
        m_pRibbon->DoPropExchange(px.Get());
    } catch (CException* e) {
        // The framework throws exceptions by pointer, and the catcher has to release them with
        // Delete.
        e->Delete();
        SetError(error, L"the ribbon could not be stored");
        return FALSE;
    }
    BSTR xml = nullptr;
    doc->get_xml(&xml);
    const std::wstring text = xml != nullptr ? xml : L"";
    ::SysFreeString(xml);
    // UTF-8 without a byte order mark.
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                            nullptr, 0, nullptr, nullptr);
    // The length was passed explicitly, so the count has no terminating zero and the file gets
    // none. An empty text gives a count of 0 and an empty string.
    std::string utf8(static_cast<size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), utf8.data(),
                          bytes, nullptr, nullptr);
    // Opened after the state has been turned into text, so a failed exchange leaves an existing
    // file as it was. Binary mode keeps the bytes from newline translation.
    FILE* file = _wfopen(path, L"wb");
    if (file == nullptr) {
        SetError(error, L"the file could not be written");
        return FALSE;
    }
    const bool written = std::fwrite(utf8.data(), 1, utf8.size(), file) == utf8.size();
    // Buffered bytes may reach the disk as late as fclose, so its result counts as part of the
    // write. It is called before either result is tested, so the file is closed after a short
    // write too.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        SetError(error, L"the file could not be written");
        return FALSE;
    }
    return TRUE;
}

BOOL RibbonTestFrame::LoadRibbonState(const wchar_t* path, std::wstring* error)
{
    if (m_pRibbon == nullptr) {
        SetError(error, L"no ribbon");
        return FALSE;
    }
    FILE* file = _wfopen(path, L"rb");
    if (file == nullptr) {
        SetError(error, L"the file could not be read");
        return FALSE;
    }
    std::string bytes;
    char buffer[4096];
    size_t got = 0;
    // Appends by the count read, since the last block is usually short: a file of 10000 bytes
    // arrives as 4096, 4096 and 1808.
    while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
        bytes.append(buffer, got);
    }
    std::fclose(file);
    std::wstring text;
    std::wstring decodeError;
    if (!DecodeXmlText(bytes, &text, &decodeError)) {
        SetError(error, decodeError.c_str());
        return FALSE;
    }
    // A document type declaration may define entities (which may grow without end, or name
    // files and servers to read); no ribbon state has one.
    if (HasDocumentTypeDeclaration(text)) {
        SetError(error, L"the file is no ribbon state: a document type declaration is not allowed");
        return FALSE;
    }

    CComPtr<IXMLDOMDocument> doc;
    if (FAILED(::CoCreateInstance(kDomDocument, nullptr, CLSCTX_INPROC_SERVER, IID_IXMLDOMDocument,
                                  reinterpret_cast<void**>(&doc))) ||
        doc == nullptr) {
        SetError(error, L"no XML document object");
        return FALSE;
    }
    // Nothing outside the text is read, whatever it names.
    doc->put_resolveExternals(VARIANT_FALSE);
    doc->put_validateOnParse(VARIANT_FALSE);
    BSTR source = ::SysAllocStringLen(text.c_str(), static_cast<UINT>(text.size()));
    VARIANT_BOOL parsed = VARIANT_FALSE;
    doc->loadXML(source, &parsed);
    ::SysFreeString(source);
    // An undefined entity is looked for after the parser has refused the text; it serves to give a
    // clearer reason and does not decide the outcome.
    if (parsed != VARIANT_TRUE) {
        const std::wstring entity = FirstUndefinedEntity(text);
        const std::wstring refusal =
            entity.empty() ? std::wstring(L"the file is no XML document")
                           : L"the file is no XML document: it refers to the entity " + entity +
                                 L", which it does not define";
        SetError(error, refusal.c_str());
        return FALSE;
    }
    // The exchange adds a section it does not find and reads its defaults: a document of
    // something else would load as an empty ribbon.
    CComPtr<IXMLDOMElement> root;
    BSTR rootName = nullptr;
    if (SUCCEEDED(doc->get_documentElement(&root)) && root != nullptr) {
        root->get_nodeName(&rootName);
    }
    // Compared before the string is freed, and case-sensitively, so a root named "ribbon" is
    // refused. A document without a root leaves the name null and is refused as well.
    const bool isRibbon = rootName != nullptr && std::wcscmp(rootName, L"Ribbon") == 0;
    ::SysFreeString(rootName);
    if (!isRibbon) {
        SetError(error, L"the file holds no ribbon");
        return FALSE;
    }
    CComPtr<IXMLDOMNode> node;
    doc->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&node));
    UTK_COMMANDBARS_PROPEXCHANGE_PARAM param;
    param.pCommandBars = GetCommandBars();
    param.bLoadSilent = TRUE;
    try {
        const auto px = UTKAdoptRef<CUTKPropExchange>(
            new CUTKPropExchangeXMLNode(TRUE, node, L"Ribbon"));
        px->m_dwData = reinterpret_cast<DWORD_PTR>(&param);
        // The root element found where the reader looks for it, not made empty for it.
        if (!px->OpenStorage() || !px->SectionExists()) {
            SetError(error, L"the file holds no ribbon");
            return FALSE;
        }
        px->ExchangeLatestSchema();
        m_pRibbon->DoPropExchange(px.Get());
    } catch (CException* e) {
        // The ribbon says what is wrong in the exception's message.
        std::wstring refusal = L"the ribbon state is damaged";
        wchar_t reason[512] = {};
        // The message is copied into the refusal before Delete, because the exception is gone
        // afterwards. Without a message the general text stands alone.
        if (e->GetErrorMessage(reason, 512) && reason[0] != L'\0') {
            refusal += L": ";
            refusal += reason;
        }
        e->Delete();
        SetError(error, refusal.c_str());
        return FALSE;
    }
    // The loaded state may change what the ribbon shows and how high it is, so the ribbon is laid
    // out anew before the frame divides its area again.
    m_pRibbon->OnRecalcLayout();
    RecalcLayout();
    return TRUE;
}

namespace {

// A group's letters in the width table.
std::string GroupState(CUTKRibbonGroup* group)
{
    // A collapsed group shows one button in place of its controls, so it gets a single letter
    // however many controls it holds.
    if (group->IsCollapsed()) {
        return "C";
    }
    std::string s;
    for (int i = 0; i < group->GetCount(); ++i) {
        switch (group->GetAt(i)->GetStyle()) {
        case utkButtonIconAndCaptionBelow:
            s += 'L';
            break;
        case utkButtonIconAndCaption:
            s += 'M';
            break;
        case utkButtonIcon:
            s += 'S';
            break;
        default:
            s += '-';
            break;
        }
    }
    return s;
}

}  // namespace

// Every part is optional except the scroll letters and the height: with no selected tab or no
// groups the row is just something like "-- 142".
std::string WidthTableRow(CUTKRibbonBar* ribbon)
{
    std::string row;
    CUTKRibbonTab* tab = ribbon->GetSelectedTab();
    CUTKRibbonGroups* groups = tab != nullptr ? tab->GetGroups() : nullptr;
    for (int i = 0; groups != nullptr && i < groups->GetCount(); ++i) {
        row += GroupState(groups->GetAt(i)) + " ";
    }
    CUTKRibbonScrollableBar* scroll = CUTKRibbonScrollableBar::GetScrollableBar(ribbon);
    const bool left = scroll != nullptr && scroll->GetScrollButton(TRUE) != nullptr &&
                      scroll->GetScrollButton(TRUE)->IsVisible();
    const bool right = scroll != nullptr && scroll->GetScrollButton(FALSE) != nullptr &&
                       scroll->GetScrollButton(FALSE)->IsVisible();
    // The first operand is made a std::string because two character pointers cannot be added. With
    // just the right button showing, this appends "-r ".
    row += std::string(left ? "l" : "-") + (right ? "r" : "-") + " ";
    CRect rc;
    ::GetClientRect(ribbon->GetSafeHwnd(), &rc);
    row += std::to_string(rc.Height());
    return row;
}

}  // namespace ribbontest
