// XML documents as UTF-8 files (see XMLDoc.h).
#include "WinNT_SP/Include_VS2005/XMLDoc.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "WinNT_SP/Include_VS2005/BstrText.h"
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "platform/base/CComPtr.h"
#include "platform/base/CHandle.h"

#include <vector>

namespace {

// An empty string counts as blank. Only the four white space characters of XML are tested, so a
// non-breaking space is content and is kept.
bool IsBlankText(const std::wstring& s)
{
    for (wchar_t c : s) {
        if (c != L' ' && c != L'\t' && c != L'\n' && c != L'\r') {
            return false;
        }
    }
    return true;
}

// The caller receives the reference and must release it; the callers here use Attach, which takes
// it over without adding another. Null means the node could not be made.
IXMLDOMText* NewText(IXMLDOMDocument* doc, const std::wstring& text)
{
    IXMLDOMText* node = nullptr;
    BstrText b(text.c_str());
    if (FAILED(doc->createTextNode(b.Get(), &node))) {
        return nullptr;
    }
    return node;
}

// One pass over the original children of element: blank text nodes go, every element child
// gets "\n" and two spaces per level before it, and an element with element children gets
// its closing indent. Equivalent to removing all blank text first and indenting after, since
// the inserted nodes are never visited. (The DOM builds a wrapper object per visited node, so
// the single walk halves the cost.)
void IndentElement(IXMLDOMDocument* doc, IXMLDOMNode* element, int level)
{
    // level is that of element itself, so its children stand one deeper: two spaces for the
    // children of the root at level 0.
    const std::wstring indent = L"\n" + std::wstring(size_t(2 * (level + 1)), L' ');
    bool hasElementChild = false;
    CComPtr<IXMLDOMNode> child;
    element->get_firstChild(&child);
    while (child) {
        CComPtr<IXMLDOMNode> next;
        // Taken before anything changes, because a removed child no longer has a sibling to go on
        // to.
        child->get_nextSibling(&next);
        const DOMNodeType t = XmlNodeType(child.p);
        if (t == NODE_TEXT) {
            std::wstring text;
            // Text with other characters in it stays where it is. Since blank nodes go, calling
            // this again replaces the earlier indents instead of adding to them.
            if (XmlNodeText(child.p, &text) && IsBlankText(text)) {
                element->removeChild(child.p, nullptr);
            }
        } else if (t == NODE_ELEMENT) {
            hasElementChild = true;
            CComPtr<IXMLDOMText> ws;
            ws.Attach(NewText(doc, indent));
            if (ws) {
                VARIANT ref;
                VariantInit(&ref);
                ref.vt = VT_UNKNOWN;
                // The VARIANT only borrows the pointer, without a reference of its own, so it must
                // not be cleared with VariantClear.
                ref.punkVal = child.p;
                element->insertBefore(ws.p, ref, nullptr);
            }
            IndentElement(doc, child.p, level + 1);
        }
        child = std::move(next);
    }
    // The last line break goes before the closing tag, at the element's own level. An element
    // without element children gets none and stays on one line.
    if (hasElementChild) {
        CComPtr<IXMLDOMText> ws;
        ws.Attach(NewText(doc, L"\n" + std::wstring(size_t(2 * level), L' ')));
        if (ws) {
            element->appendChild(ws.p, nullptr);
        }
    }
}

}  // namespace

// Returns an empty string on success and the error text otherwise, as the other string-returning
// methods of this class do.
std::wstring XMLDoc::Create()
{
    ERR_INFO info;
    if (XMLCommon::Create(&info)) {
        return std::wstring();
    }
    return GetErrInfoText(info);
}

// The file is read completely before the parse starts, so a file that cannot be read leaves the
// content of an existing document as it was.
std::wstring XMLDoc::Load(const wchar_t* path, bool* contentDamaged)
{
    TRACE_FUNCTION();
    if (contentDamaged) {
        *contentDamaged = false;
    }
    // A document is created only when there is none; a later load reuses it.
    if (!m_document) {
        const std::wstring err = Create();
        if (!err.empty()) {
            return err;
        }
    }
    std::wstring text;
    const std::wstring err = ReadText(path, &text, contentDamaged);
    return err.empty() ? LoadText(text, path, contentDamaged) : err;
}

namespace {

// The error of a failed read or parse, and whether it lies in the file's content (empty, over
// 50 MB, not UTF-8, not well formed) rather than in reaching the file.
std::wstring LoadError(const ERR_INFO& info, bool* contentDamaged)
{
    if (contentDamaged) {
        // The call names and the code are those XMLCommon puts into info, so renaming one there
        // changes the answer here. An empty file arrives as GetFileSize with ERROR_INVALID_DATA
        // and counts as damaged; a failure to query the size carries the system's code and does
        // not.
        const std::wstring fn = info.function;
        *contentDamaged = fn == L"IXMLDOMDocument::load" || fn == L"MultiByteToWideChar" ||
                          (fn == L"GetFileSize" && info.code == ERROR_INVALID_DATA);
    }
    return GetErrInfoText(info);
}

}  // namespace

// Works without a document, since it only reads and decodes. The text can be passed to LoadText
// later.
std::wstring XMLDoc::ReadText(const wchar_t* path, std::wstring* text, bool* contentDamaged)
{
    if (contentDamaged) {
        *contentDamaged = false;
    }
    ERR_INFO info;
    ClearErrInfo(&info);
    return ReadFileText(path, &info, text) ? std::wstring() : LoadError(info, contentDamaged);
}

std::wstring XMLDoc::LoadText(const std::wstring& text, const wchar_t* path,
                              bool* contentDamaged)
{
    TRACE_FUNCTION();
    if (contentDamaged) {
        *contentDamaged = false;
    }
    if (!m_document) {
        const std::wstring err = Create();
        if (!err.empty()) {
            return err;
        }
    }
    ERR_INFO info;
    ClearErrInfo(&info);
    // Both strings are held in variables because the parse below is given pointers into them.
    const std::wstring withLine = LoadResText(IDS_XML_PARSE_LINE);
    const std::wstring withoutLine = LoadResText(IDS_XML_PARSE);
    if (XMLCommon::LoadText(text, path, &info, withLine.c_str(), withoutLine.c_str())) {
        return std::wstring();
    }
    return LoadError(info, contentDamaged);
}

// Starts a new document each time, dropping the one held before. On success the caller owns a
// reference to *root; on failure *root is null.
std::wstring XMLDoc::CreateRoot(IXMLDOMElement** root, const wchar_t* rootName,
                                const wchar_t* attributeName, const wchar_t* attributeValue)
{
    TRACE_FUNCTION();
    *root = nullptr;
    std::wstring err = Create();
    if (!err.empty()) {
        return err;
    }
    CComPtr<IXMLDOMElement> element;
    BstrText name(rootName);
    HRESULT hr = m_document->createElement(name.Get(), &element);
    if (FAILED(hr) || !element) {
        return FormatSystemError(
            DWORD(hr), FormatNewString(L"IXMLDOMDocument::createElement(%s)", rootName).c_str());
    }
    if (attributeName && *attributeName) {
        BstrText attr(attributeName);
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        // The VARIANT owns this string, and VariantClear frees it after the attribute is set.
        value.bstrVal = SysAllocString(attributeValue ? attributeValue : L"");
        element->setAttribute(attr.Get(), value);
        VariantClear(&value);
    }
    CComPtr<IXMLDOMProcessingInstruction> pi;
    BstrText target(L"xml");
    // The encoding named here has to agree with SaveTextToFile, which writes UTF-8.
    BstrText data(L"version=\"1.0\" encoding=\"UTF-8\"");
    // The declaration must precede the root element, so it is appended first. If it cannot be
    // made, the document is still built without it.
    if (SUCCEEDED(m_document->createProcessingInstruction(target.Get(), data.Get(), &pi)) &&
        pi) {
        CComPtr<IXMLDOMNode> added;
        m_document->appendChild(pi.p, &added);
    }
    CComPtr<IXMLDOMNode> added;
    hr = m_document->appendChild(element.p, &added);
    if (FAILED(hr)) {
        return FormatSystemError(DWORD(hr), L"IXMLDOMDocument::appendChild()");
    }
    *root = element.Detach();
    return std::wstring();
}

// With a name, the new element belongs to the document but is not yet placed in the tree; the
// caller has to insert it. With a null name the document element itself is filled. The caller owns
// the returned reference.
IXMLDOMElement* XMLDoc::AddElement(const wchar_t* name, const wchar_t* text)
{
    TRACE_FUNCTION();
    if (!m_document) {
        return nullptr;
    }
    CComPtr<IXMLDOMElement> element;
    if (name) {
        BstrText bname(name);
        if (FAILED(m_document->createElement(bname.Get(), &element)) || !element) {
            return nullptr;
        }
    } else if (FAILED(m_document->get_documentElement(&element)) || !element) {
        return nullptr;
    }
    const std::wstring t = text ? text : L"";
    if (t.empty()) {
        return element.Detach();
    }
    // Plain text without parentheses gives null. "(5)" sets the text 5, "(a=5)" makes a child, and
    // "()" leaves the element empty.
    if (t.size() >= 2 && t.front() == L'(' && t.back() == L')') {
        const wchar_t* first = t.c_str() + 1;
        const wchar_t* last = t.c_str() + t.size() - 2;
        if (TextToElements(element.p, first, last, false)) {
            return element.Detach();
        }
    }
    return nullptr;
}

void XMLDoc::Indent()
{
    TRACE_FUNCTION();
    if (!m_document) {
        return;
    }
    CComPtr<IXMLDOMElement> root;
    if (FAILED(m_document->get_documentElement(&root)) || !root) {
        return;
    }
    IndentElement(m_document, root.p, 0);
}

std::wstring XMLDoc::SaveToFile(const wchar_t* path, bool backupCopy)
{
    TRACE_FUNCTION();
    BSTR xmlB = nullptr;
    // Without a document the save fails with E_POINTER and the file is not touched.
    const HRESULT hr = m_document ? m_document->get_xml(&xmlB) : E_POINTER;
    if (FAILED(hr) || !xmlB) {
        return FormatSystemError(DWORD(hr), L"IXMLDOMDocument::get_xml");
    }
    std::wstring xml(xmlB, SysStringLen(xmlB));
    SysFreeString(xmlB);
    return SaveTextToFile(path, std::move(xml), backupCopy);
}

namespace {

// Moves the written file over the target. A reader that has the target open for a moment (a
// user's viewer, a scanner, a test reading it) refuses the replacement until it lets go: the
// move is tried again for about a second before the save fails.
bool MoveOver(const wchar_t* from, const wchar_t* to)
{
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            return true;
        }
        const DWORD code = GetLastError();
        // Attempts 0 to 20 make 21 tries with 20 pauses of 50 ms between them, one second in all.
        // Other error codes would not go away by waiting and end the loop at once.
        if (attempt == 20 || (code != ERROR_ACCESS_DENIED && code != ERROR_SHARING_VIOLATION &&
                              code != ERROR_LOCK_VIOLATION)) {
            // The caller reads the reason with GetLastError, so the code of the move is set again
            // as the last step.
            SetLastError(code);
            return false;
        }
        Sleep(50);
    }
}

}  // namespace

std::wstring XMLDoc::SaveTextToFile(const wchar_t* path, std::wstring xml, bool backupCopy,
                                    DWORD* failureCode)
{
    TRACE_FUNCTION();
    DWORD ignored = 0;
    // With a null failureCode the code goes to a local, so the rest can write it without a check.
    // It stays 0 when the save succeeds.
    DWORD& code = failureCode ? *failureCode : ignored;
    code = 0;
    // The code is taken before the call's name is formatted, which may set another.
    auto failed = [&code](const wchar_t* call, const wchar_t* a = L"", const wchar_t* b = L"") {
        code = GetLastError();
        return FormatSystemError(code, FormatNewString(call, a, b).c_str());
    };
    // The backup is a copy, so the target stays in place meanwhile; an older ".bak" is
    // overwritten. If the copy fails, the save stops before anything is written.
    if (backupCopy && path && *path && FileExists(path)) {
        const std::wstring bak = std::wstring(path) + L".bak";
        if (!CopyFileW(path, bak.c_str(), FALSE)) {
            return failed(L"CopyFile(%s, %s)", path, bak.c_str());
        }
    }
    if (xml.size() >= 2 && xml.compare(xml.size() - 2, 2, L"\r\n") == 0) {
        xml.resize(xml.size() - 2);
    }
    std::string bytes;
    // The conversion call rejects a length of 0, so empty text skips it and gives an empty file.
    if (!xml.empty()) {
        const int n = WideCharToMultiByte(CP_UTF8, 0, xml.data(), int(xml.size()), nullptr, 0,
                                          nullptr, nullptr);
        if (n <= 0) {
            return failed(L"WideCharToMultiByte()");
        }
        bytes.resize(size_t(n));
        WideCharToMultiByte(CP_UTF8, 0, xml.data(), int(xml.size()), bytes.data(), n, nullptr,
                            nullptr);
    }
    // Written to a temporary file beside the target, then moved over it: an interrupted save
    // leaves the previous file whole.
    const std::wstring temp = std::wstring(path) + L".tmp";
    // No sharing while it is written, and a temporary file left from an earlier save is
    // overwritten.
    CHandle h(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!h) {
        return failed(L"CreateFile(%s)", temp.c_str());
    }
    std::wstring error;
    DWORD written = 0;
    if (!WriteFile(h, bytes.data(), DWORD(bytes.size()), &written, nullptr) ||
        written != bytes.size()) {
        error = failed(L"WriteFile(%s)", temp.c_str());
    } else if (!SetEndOfFile(h)) {
        // Flushed before the move, so that the new name does not come to stand for data that has
        // not reached the disk.
        error = failed(L"SetEndOfFile");
    } else if (!FlushFileBuffers(h)) {
        error = failed(L"FlushFileBuffers");
    }
    h.Close();  // before the move
    if (error.empty() && !MoveOver(temp.c_str(), path)) {
        error = failed(L"MoveFileEx(%s, %s)", temp.c_str(), path);
    }
    if (!error.empty()) {
        // The error text and code were taken earlier, so a failure of this deletion does not
        // replace them.
        DeleteFileW(temp.c_str());
    }
    return error;
}
