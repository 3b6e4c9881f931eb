// XML DOM wrapper, element tree <-> text form, and the element-text escapes.
#include "WinNT_SP/Include_VS2005/XMLCommon.h"

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include "WinNT_SP/Include_VS2005/BstrText.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "platform/base/CComPtr.h"
#include "platform/base/CHandle.h"

#include <cstdio>
#include <string>
#include <cwchar>
#include <vector>

namespace {

// {2933BF90-7B36-11D2-B20E-00C04F983E60}
const CLSID kClsidDomDocument = {
    0x2933BF90, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Takes ownership of b: the characters are copied and the BSTR is freed, so callers must not free
// or use it afterwards. A null b gives an empty string, which lets callers pass on whatever a
// failed getter left behind. The length comes from SysStringLen, so embedded zero characters
// survive.
std::wstring TakeBstr(BSTR b)
{
    std::wstring s = b ? std::wstring(b, SysStringLen(b)) : std::wstring();
    SysFreeString(b);
    return s;
}

// Returns -1 for a character that is no hex digit. UnescapeInPlace relies on that to refuse
// unknown escapes; both letter cases are accepted, though EscapeForText writes capitals.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9') {
        return c - L'0';
    }
    if (c >= L'A' && c <= L'F') {
        return c - L'A' + 10;
    }
    if (c >= L'a' && c <= L'f') {
        return c - L'a' + 10;
    }
    return -1;
}

// Recursive writer behind XmlNodeToText. An element with element children becomes a parenthesised
// list and its own text is left out; a leaf becomes "name=text". For example
// <r><a>1</a><el>2</el></r> gives "(a=1,2)", since the name "el" marks a positional entry and is
// not written.
void NodeToText(IXMLDOMNode* node, bool withAttributes, int depth, std::wstring& out)
{
    if (depth > 256) {
        return;  // deeper than the parser itself nests documents
    }
    const std::wstring name = XmlNodeName(node);
    // The element children are collected first, because the form to write depends on whether there
    // are any. Text and comment nodes between them must not produce commas.
    std::vector<CComPtr<IXMLDOMNode>> elements;
    {
        CComPtr<IXMLDOMNode> child;
        node->get_firstChild(&child);
        while (child) {
            CComPtr<IXMLDOMNode> next;
            // The sibling is fetched before child may be moved into the vector, as the move leaves
            // child empty.
            child->get_nextSibling(&next);
            if (XmlNodeType(child.p) == NODE_ELEMENT) {
                elements.push_back(std::move(child));
            }
            child = std::move(next);
        }
    }
    if (!elements.empty()) {
        // The top element's own name is not written when it has element children, so the caller
        // has to know it. Deeper ones get "name=", as in "(p=(a=1))".
        if (depth != 0 && name != L"el") {
            out += name;
            out += L'=';
        }
        out += L'(';
        for (size_t i = 0; i < elements.size(); ++i) {
            if (i > 0) {
                out += L',';
            }
            NodeToText(elements[i].p, withAttributes, depth + 1, out);
        }
        out += L')';
        return;
    }
    std::wstring text;
    if (!XmlNodeText(node, &text)) {
        return;
    }
    if (!withAttributes) {
        AppendLeafTextForm(&out, name, text, depth);
        return;
    }
    const size_t start = out.size();
    if (name != L"el") {
        out += name;
        out += L'=';
    }
    {
        // Attributes go between the name and the text, so <a x="1">5</a> below the top gives
        // "a=(x=1)5". ElementBuilder refuses that shape, because the value opens with "(" but does
        // not end with ")"; text meant for reading back has to be made without attributes.
        CComPtr<IXMLDOMNamedNodeMap> attrs;
        long count = 0;
        if (SUCCEEDED(node->get_attributes(&attrs)) && attrs &&
            SUCCEEDED(attrs->get_length(&count)) && count > 0) {
            out += L'(';
            for (long i = 0; i < count; ++i) {
                CComPtr<IXMLDOMNode> attr;
                if (FAILED(attrs->get_item(i, &attr)) || !attr) {
                    continue;
                }
                if (i > 0) {
                    out += L',';
                }
                out += XmlNodeName(attr.p);
                out += L'=';
                std::wstring value;
                XmlNodeText(attr.p, &value);
                std::wstring escaped;
                out += EscapeForText(value, &escaped) ? escaped : value;
            }
            out += L')';
        }
    }
    std::wstring escaped;
    const bool needed = EscapeForText(text, &escaped);
    out += needed ? escaped : text;
    if (depth == 0 && !needed) {
        out.insert(start, 1, L'(');
        out += L')';
    }
}

// Here end is the last character itself, not one past it. When only spaces are left the result is
// end + 1, and an empty range returns p unread; callers test for both by comparing with end.
const wchar_t* SkipSpaces(const wchar_t* p, const wchar_t* end)
{
    while (p <= end && *p == L' ') {
        ++p;
    }
    return p;
}


// The code page of the byte encoding a file's declaration names (UTF-8 where it names none, or
// one this reader does not know: the markup is ASCII in either).
UINT DeclaredCodePage(const std::string& bytes)
{
    if (bytes.compare(0, 5, "<?xml") != 0) {
        return CP_UTF8;
    }
    // If "?>" is not found, find gives npos and the whole input is searched.
    const std::string declaration = bytes.substr(0, bytes.find("?>"));
    const size_t name = declaration.find("encoding");
    const size_t open = declaration.find_first_of("\"'", name == std::string::npos ? 0 : name);
    if (name == std::string::npos || open == std::string::npos) {
        return CP_UTF8;
    }
    // The closing quote must be of the same kind as the opening one, so both encoding="big5" and
    // encoding='big5' work.
    const size_t close = declaration.find(declaration[open], open + 1);
    std::string encoding = declaration.substr(open + 1, close - open - 1);
    // The names in the table are lower case, so the declared one is folded before the comparison.
    // Only ASCII letters are changed, independent of the locale.
    for (char& c : encoding) {
        c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    }
    static const struct {
        const char* name;
        UINT codePage;
    } kKnown[] = {
        {"us-ascii", 20127},      {"ascii", 20127},         {"iso-8859-1", 28591},
        {"latin1", 28591},        {"iso-8859-2", 28592},    {"iso-8859-5", 28595},
        {"iso-8859-7", 28597},    {"iso-8859-9", 28599},    {"iso-8859-15", 28605},
        {"windows-1250", 1250},   {"windows-1251", 1251},   {"windows-1252", 1252},
        {"windows-1253", 1253},   {"windows-1254", 1254},   {"windows-1257", 1257},
        {"shift_jis", 932},       {"gb2312", 936},          {"big5", 950},
        {"koi8-r", 20866},
    };
    for (const auto& known : kKnown) {
        if (encoding == known.name) {
            return known.codePage;
        }
    }
    return CP_UTF8;
}

}  // namespace

// ---- XMLCommon ------------------------------------------------------------------------------

void XMLCommon::Release()
{
    m_current.Release();
    m_document.Release();
}

// Any document and selection held before are dropped first, so after a failure the object has no
// document at all. LoadText uses m_document without a check and therefore needs a successful
// Create before it.
bool XMLCommon::Create(ERR_INFO* info)
{
    TRACE_FUNCTION();
    Release();
    // Never undone: the thread keeps COM for the process's lifetime.
    const HRESULT init = CoInitialize(nullptr);
    (void)init;
    const HRESULT hr = CoCreateInstance(kClsidDomDocument, nullptr, CLSCTX_INPROC_SERVER,
                                        IID_IXMLDOMDocument, reinterpret_cast<void**>(&m_document));
    if (FAILED(hr) || !m_document) {
        m_document = nullptr;
        SetErrInfo(info, DWORD(hr), L"CoCreateInstance(CLSID_DOMDocument)", nullptr,
                   L"XMLCommon", __LINE__, 0, nullptr);
        return false;
    }
    m_document->put_async(VARIANT_FALSE);
    // This has to be set before a parse to have effect. Blank text between tags then stays in the
    // tree as nodes, which is why the child walks here test for NODE_ELEMENT and why XMLDoc's
    // indenting removes blank text.
    m_document->put_preserveWhiteSpace(VARIANT_TRUE);
    return true;
}

// Both formats are printf patterns. The one with a line receives path, error code, line number,
// source text and reason, in that order; the other receives path, code and reason. A changed
// pattern must keep these arguments.
bool XMLCommon::LoadFile(const wchar_t* path, ERR_INFO* info, const wchar_t* formatWithLine,
                         const wchar_t* formatWithoutLine)
{
    TRACE_FUNCTION();
    std::wstring text;
    return ReadFileText(path, info, &text) &&
           LoadText(text, path, info, formatWithLine, formatWithoutLine);
}

bool XMLCommon::ReadFileText(const wchar_t* path, ERR_INFO* info, std::wstring* text)
{
    TRACE_FUNCTION();
    // Sharing for writing is allowed so that a file which another program holds open for writing
    // can still be read.
    CHandle h(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!h) {
        SetErrInfo(info, GetLastError(), L"CreateFile", path, ORV_SRCFILE, __LINE__, 0, nullptr);
        return false;
    }
    LARGE_INTEGER size = {};
    const BOOL gotSize = GetFileSizeEx(h, &size);
    // An empty file is refused here. The upper limit also keeps the later casts of the size to
    // DWORD and int lossless.
    if (!gotSize || size.QuadPart <= 0 || size.QuadPart > LONGLONG(kMaxXmlFileBytes)) {
        // A size out of range is content, not access: it is reported as invalid data.
        const DWORD code = gotSize ? ERROR_INVALID_DATA : GetLastError();
        h.Close();
        // XMLDoc's LoadError recognises this call name together with ERROR_INVALID_DATA as damaged
        // content, so the two must change together.
        SetErrInfo(info, code, L"GetFileSize", path, ORV_SRCFILE, __LINE__, 0, nullptr);
        return false;
    }
    std::string bytes(size_t(size.QuadPart), '\0');
    DWORD read = 0;
    if (!ReadFile(h, bytes.data(), DWORD(bytes.size()), &read, nullptr) || read != bytes.size()) {
        // The code is taken before Close, which may set another. A read that ends early can
        // succeed without setting an error, so a zero code is reported as ERROR_HANDLE_EOF.
        const DWORD code = GetLastError();
        h.Close();
        SetErrInfo(info, code ? code : ERROR_HANDLE_EOF, L"ReadFile", path, ORV_SRCFILE, __LINE__,
                   0, nullptr);
        return false;
    }
    h.Close();
    if (!DecodeFileBytes(bytes, text)) {
        SetErrInfo(info, ERROR_NO_UNICODE_TRANSLATION, L"MultiByteToWideChar", path, ORV_SRCFILE,
                   __LINE__, 0, nullptr);
        return false;
    }
    return true;
}

// The tests run from certain to guessed: byte-order marks first, then a zero in one of the first
// two bytes, then the declaration. Text already in 16-bit units never reaches the declaration
// test, whose byte search would not match it.
bool XMLCommon::DecodeFileBytes(const std::string& bytes, std::wstring* text)
{
    text->clear();
    // char may be signed, in which case 0xEF would compare as a negative number; the cast keeps
    // the comparisons and shifts below in the range 0 to 255.
    const auto at = [&bytes](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    int order = 0;  // 16-bit units: 1 little-endian, 2 big-endian
    size_t start = 0;
    if (bytes.size() >= 3 && at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) {
        start = 3;
    } else if (bytes.size() >= 2 && at(0) == 0xFF && at(1) == 0xFE) {
        order = 1;
        start = 2;
    } else if (bytes.size() >= 2 && at(0) == 0xFE && at(1) == 0xFF) {
        order = 2;
        start = 2;
    } else if (bytes.size() >= 2 && at(0) != 0 && at(1) == 0) {
        order = 1;  // without a mark, the markup's first character in 16 bits
    } else if (bytes.size() >= 2 && at(0) == 0 && at(1) != 0) {
        order = 2;
    }
    if (order != 0) {
        if ((bytes.size() - start) % 2 != 0) {
            return false;  // a unit cut in half
        }
        text->reserve((bytes.size() - start) / 2);
        // Units are copied one by one, surrogates included, without validation. The bytes FF FE 3C
        // 00 give order 1 and start 2, and then 0x3C | (0x00 << 8), which is "<".
        for (size_t i = start; i + 1 < bytes.size(); i += 2) {
            text->push_back(static_cast<wchar_t>(order == 1 ? at(i) | (at(i + 1) << 8)
                                                            : (at(i) << 8) | at(i + 1)));
        }
        return true;
    }
    // A UTF-8 mark overrides whatever the declaration names.
    const UINT codePage = start == 3 ? CP_UTF8 : DeclaredCodePage(bytes);
    const char* first = bytes.data() + start;
    const int length = int(bytes.size() - start);
    // The first call only measures and the second converts into a buffer of that size. A file that
    // holds nothing but a mark has length 0 and yields empty text, without calling the API, which
    // rejects a zero length.
    const int n = length > 0 ? MultiByteToWideChar(codePage, 0, first, length, nullptr, 0) : 0;
    if (length > 0 && n <= 0) {
        return false;
    }
    text->resize(size_t(n));
    if (n > 0) {
        MultiByteToWideChar(codePage, 0, first, length, text->data(), n);
    }
    return true;
}

bool XMLCommon::LoadText(const std::wstring& text, const wchar_t* path, ERR_INFO* info,
                         const wchar_t* formatWithLine, const wchar_t* formatWithoutLine)
{
    TRACE_FUNCTION();
    BstrText xml(text.data(), text.size());
    if (xml.Get() == nullptr) {
        SetErrInfo(info, ERROR_NOT_ENOUGH_MEMORY, L"SysAllocStringLen", path, ORV_SRCFILE,
                   __LINE__, 0, nullptr);
        return false;
    }
    VARIANT_BOOL ok = VARIANT_FALSE;
    const HRESULT hr = m_document->loadXML(xml.Get(), &ok);
    // loadXML reports a document that is not well formed with S_FALSE, which passes SUCCEEDED, so
    // the flag has to be checked too.
    if (SUCCEEDED(hr) && ok == VARIANT_TRUE) {
        return true;
    }
    CComPtr<IXMLDOMParseError> parseError;
    if (FAILED(m_document->get_parseError(&parseError)) || !parseError) {
        SetErrInfo(info, 1, L"IXMLDOMDocument::load", path, ORV_SRCFILE, __LINE__, 0, nullptr);
        return false;
    }
    long code = 0;
    parseError->get_errorCode(&code);
    BSTR reasonB = nullptr;
    // The getter may succeed and still give no string. Both conditions are needed before the
    // reason is used as one.
    const bool haveReason = SUCCEEDED(parseError->get_reason(&reasonB)) && reasonB;
    const std::wstring reason = TakeBstr(reasonB);
    long line = 0;
    BSTR srcB = nullptr;
    const bool haveLine = SUCCEEDED(parseError->get_line(&line));
    const bool haveSrc = SUCCEEDED(parseError->get_srcText(&srcB));
    const std::wstring src = TakeBstr(srcB);
    // A source line can be of any length, so the message may be cut. _snwprintf does not terminate
    // a cut string, which is why the last element is set to zero after the formatting.
    wchar_t message[1040];
    if (!haveReason) {
        _snwprintf(message, 1040, formatWithoutLine, path, unsigned(code), L"");
    } else if (!haveLine || !haveSrc) {
        _snwprintf(message, 1040, formatWithoutLine, path, unsigned(code), reason.c_str());
    } else {
        _snwprintf(message, 1040, formatWithLine, path, unsigned(code), int(line), src.c_str(),
                   reason.c_str());
    }
    message[1039] = 0;
    // XMLDoc's LoadError compares this call name to tell damaged content from a file that could
    // not be reached, so it is more than text for the message.
    SetErrInfo(info, DWORD(code), L"IXMLDOMDocument::load", message, ORV_SRCFILE, __LINE__, 0,
               nullptr);
    return false;
}

// An empty string stands for no document, no root element, or a name that could not be read.
std::wstring XMLCommon::RootName() const
{
    if (!m_document) {
        return std::wstring();
    }
    CComPtr<IXMLDOMElement> root;
    if (FAILED(m_document->get_documentElement(&root)) || !root) {
        return std::wstring();
    }
    return XmlNodeName(root.p);
}

// The path is relative to the document element: "a\b" selects b below a below the root, and a null
// or empty path selects the root itself. Among children of the same name the first one wins. When
// a part is not found, m_current stays on the last element that matched, so Current is meaningful
// only after true.
bool XMLCommon::SelectPath(const wchar_t* path)
{
    TRACE_FUNCTION();
    m_current.Release();
    if (!m_document) {
        return false;
    }
    CComPtr<IXMLDOMElement> root;
    if (FAILED(m_document->get_documentElement(&root)) || !root) {
        return false;
    }
    root->QueryInterface(IID_IXMLDOMNode, reinterpret_cast<void**>(&m_current));
    std::wstring rest = path ? path : L"";
    while (!rest.empty()) {
        const size_t sep = rest.find(L'\\');
        const std::wstring part = rest.substr(0, sep);
        // Without a further separator rest becomes empty and ends the loop. A trailing "\"
        // therefore changes nothing: "a\" selects the same element as "a".
        rest = sep == std::wstring::npos ? std::wstring() : rest.substr(sep + 1);
        CComPtr<IXMLDOMNode> child;
        m_current->get_firstChild(&child);
        bool found = false;
        while (child) {
            if (XmlNodeType(child.p) == NODE_ELEMENT && XmlNodeName(child.p) == part) {
                // The search goes down one level by replacing the current node; the next part is
                // looked up among this child's children.
                m_current = std::move(child);
                found = true;
                break;
            }
            CComPtr<IXMLDOMNode> next;
            child->get_nextSibling(&next);
            child = std::move(next);
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

// ---- node accessors -------------------------------------------------------------------------

DOMNodeType XmlNodeType(IXMLDOMNode* node)
{
    DOMNodeType t = NODE_INVALID;
    if (!node || FAILED(node->get_nodeType(&t))) {
        return NODE_INVALID;
    }
    return t;
}

std::wstring XmlNodeName(IXMLDOMNode* node)
{
    BSTR b = nullptr;
    if (!node || FAILED(node->get_nodeName(&b))) {
        return std::wstring();
    }
    return TakeBstr(b);
}

// On failure *text is left as it was. The DOM joins the text of all descendants, so for an element
// with element children this is more than its own text.
bool XmlNodeText(IXMLDOMNode* node, std::wstring* text)
{
    BSTR b = nullptr;
    if (!node || FAILED(node->get_text(&b))) {
        return false;
    }
    *text = TakeBstr(b);
    return true;
}

bool XmlHasElementChildren(IXMLDOMNode* node)
{
    // Having child nodes is not enough, since text counts as one; the quick test only spares the
    // walk for an element without any.
    VARIANT_BOOL has = VARIANT_FALSE;
    if (!node || FAILED(node->hasChildNodes(&has)) || has != VARIANT_TRUE) {
        return false;
    }
    CComPtr<IXMLDOMNode> child;
    node->get_firstChild(&child);
    while (child) {
        if (XmlNodeType(child.p) == NODE_ELEMENT) {
            return true;
        }
        CComPtr<IXMLDOMNode> next;
        child->get_nextSibling(&next);
        child = std::move(next);
    }
    return false;
}

// ---- text form ------------------------------------------------------------------------------

std::wstring XmlNodeToText(IXMLDOMNode* element, bool withAttributes)
{
    TRACE_FUNCTION();
    std::wstring out;
    // Depth 0 marks the top element, whose name and parentheses are handled differently from those
    // below it.
    NodeToText(element, withAttributes, 0, out);
    return out;
}

void AppendLeafTextForm(std::wstring* out, const std::wstring& name, const std::wstring& text,
                        int depth)
{
    // The output may already hold other text, so the place where this leaf begins is remembered
    // for the "(" that is inserted later. At depth 0 a leaf r with text 5 gives "(r=5)"; deeper it
    // gives "r=5", and an "el" gives just "5".
    const size_t start = out->size();
    if (name != L"el") {
        *out += name;
        *out += L'=';
    }
    std::wstring escaped;
    const bool needed = EscapeForText(text, &escaped);
    *out += needed ? escaped : text;
    if (depth == 0 && !needed) {
        out->insert(start, 1, L'(');
        *out += L')';
    }
}

// When nothing needs escaping, *escaped is not touched and callers use the original text, which
// saves a copy in the common case. The characters escaped are those that structure the text form,
// the space, and the control characters.
bool EscapeForText(const std::wstring& text, std::wstring* escaped)
{
    bool needed = false;
    for (wchar_t c : text) {
        if ((c >= 1 && c <= 31) || c == 127 || c == L' ' || c == L'(' || c == L')' ||
            c == L',' || c == L'=' || c == L'\\') {
            needed = true;
            break;
        }
    }
    if (!needed) {
        return false;
    }
    // The letters used for named escapes (S, L, R, M, Q, H) are not hex digits, so the reader can
    // tell "\S" from a two-digit code such as "\09".
    static const char kHex[] = "0123456789ABCDEF";
    std::wstring out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        switch (c) {
        case L' ': out += L"\\S"; break;
        case L'(': out += L"\\L"; break;
        case L')': out += L"\\R"; break;
        case L',': out += L"\\M"; break;
        case L'=': out += L"\\Q"; break;
        case L'\\': out += L"\\H"; break;
        default:
            if (c == L'\n' && (i == 0 || text[i - 1] != L'\r')) {
                // A CR LF pair gives the same result by way of the next branch, one character at a
                // time: "\0D" and then "\0A". A lone LF thus comes back from UnescapeInPlace as CR
                // LF.
                out += L"\\0D\\0A";  // the DOM gives lone LFs for the file's line ends
            } else if ((c >= 1 && c <= 31) || c == 127) {
                out += L'\\';
                // High digit first: a tab, 9, gives 9 >> 4 = 0 and 9 & 15 = 9, so "\09".
                out += wchar_t(kHex[c >> 4]);
                out += wchar_t(kHex[c & 15]);
            } else {
                out += c;
            }
        }
    }
    *escaped = out;
    return true;
}

// The result is built separately, so text is unchanged when false is returned. A backslash at the
// end, an unknown letter or a single hex digit is refused.
bool UnescapeInPlace(std::wstring& text)
{
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c != L'\\') {
            out += c;
            continue;
        }
        if (i + 1 >= text.size()) {
            return false;
        }
        const wchar_t n = text[++i];
        switch (n) {
        case L'H': out += L'\\'; break;
        case L'L': out += L'('; break;
        case L'M': out += L','; break;
        case L'Q': out += L'='; break;
        case L'R': out += L')'; break;
        case L'S': out += L' '; break;
        // This escape adds no character to the result.
        case L'Y': break;
        default: {
            const int hi = HexDigit(n);
            const int lo = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
            if (hi < 0 || lo < 0) {
                return false;
            }
            ++i;
            // For example "\7F" gives 7 * 16 + 15 = 127. Two digits reach no higher than 255.
            out += wchar_t(hi * 16 + lo);
        }
        }
    }
    text = out;
    return true;
}

namespace {

// Receives the elements that the text form describes: a DOM (DomSink) or XML text (TextSink).
// Open starts a child element of the current one, Text sets the current element's text
// (`fresh`: it has no children yet), Close ends the current element.
struct DomSink {
    // Not owned; TextToElements holds the document for as long as the sink is used.
    IXMLDOMDocument* doc;
    // The last entry is the current element. The parent lies at the bottom and is not popped,
    // because Close is called once per successful Open.
    std::vector<CComPtr<IXMLDOMNode>> stack;

    bool Open(const std::wstring& name)
    {
        CComPtr<IXMLDOMElement> element;
        BstrText bname(name.c_str());
        if (FAILED(doc->createElement(bname.Get(), &element)) || !element) {
            return false;
        }
        // The element is attached to its parent before its content is built. If a later part
        // fails, the elements made so far stay under the parent.
        if (FAILED(stack.back()->appendChild(element.p, nullptr))) {
            return false;
        }
        CComPtr<IXMLDOMNode> node;
        if (FAILED(element->QueryInterface(IID_IXMLDOMNode,
                                           reinterpret_cast<void**>(&node)))) {
            return false;
        }
        stack.push_back(std::move(node));
        return true;
    }

    bool Text(const std::wstring& value, bool fresh)
    {
        if (value.empty()) {
            return true;
        }
        BstrText b(value.c_str());
        if (fresh) {
            return SUCCEEDED(stack.back()->put_text(b.Get()));
        }
        // A text node of its own: put_text would replace element children made before it.
        CComPtr<IXMLDOMText> textNode;
        if (FAILED(doc->createTextNode(b.Get(), &textNode)) || !textNode) {
            return false;
        }
        return SUCCEEDED(stack.back()->appendChild(textNode.p, nullptr));
    }

    void Close() { stack.pop_back(); }
};

// Writes the elements as XML text indented as XMLDoc::Indent does it (two spaces per level).
struct TextSink {
    struct Frame {
        std::wstring name;
        // Decides where the closing tag goes: on a line of its own after child elements, directly
        // behind the text otherwise.
        bool hasElementChild;
    };
    std::wstring out;
    std::vector<Frame> stack;
    int baseLevel;

    void Indent(size_t level)
    {
        out += L'\n';
        out.append(2 * level, L' ');
    }

    bool Open(const std::wstring& name)
    {
        if (!stack.empty()) {
            stack.back().hasElementChild = true;
        }
        // The outermost element at level 0 starts without a line break. At a higher level it
        // begins with one, so it can be placed inside text that is already indented.
        if (!stack.empty() || baseLevel > 0) {
            Indent(size_t(baseLevel) + stack.size());
        }
        out += L'<';
        out += name;
        out += L'>';
        stack.push_back({name, false});
        return true;
    }

    bool Text(const std::wstring& value, bool)
    {
        for (wchar_t c : value) {
            switch (c) {
            case L'&': out += L"&amp;"; break;
            case L'<': out += L"&lt;"; break;
            case L'>': out += L"&gt;"; break;
            // A parser turns a literal CR LF into a lone LF, so the CR is written as a character
            // reference to survive reading.
            case L'\r': out += L"&#13;"; break;
            default: out += c;
            }
        }
        return true;
    }

    void Close()
    {
        if (stack.back().hasElementChild) {
            Indent(size_t(baseLevel) + stack.size() - 1);
        }
        out += L"</";
        out += stack.back().name;
        out += L'>';
        stack.pop_back();
    }
};

// Nesting deeper than any value of the program has is refused rather than recursed into.
constexpr int kMaxElementDepth = 256;

template <class Sink>
struct ElementBuilder {
    Sink& sink;
    // Number of Child calls in progress, that is, how deep the elements are nested.
    int depth = 0;

    // Handles the characters q to e, e included; e < q means empty content, which is valid.
    // positional makes a part without "=" an "el" element instead of text. fresh tells the sink
    // that the current element has no children yet.
    bool Build(const wchar_t* q, const wchar_t* e, bool positional, bool fresh)
    {
        // Parts split at top-level commas are handled in turn here rather than by recursion,
        // so long lists do not nest calls.
        for (;;) {
            if (e < q) {
                return true;
            }
            // Counts open parentheses within this part and hides the member of the same name,
            // which counts elements.
            int depth = 0;
            const wchar_t* split = nullptr;
            const wchar_t* equals = nullptr;
            bool sawParen = false;
            for (const wchar_t* p = q; p <= e; ++p) {
                const wchar_t c = *p;
                if (c == L'(') {
                    ++depth;
                    sawParen = true;
                } else if (c == L')') {
                    if (--depth < 0) {
                        return false;
                    }
                } else if (c == L',' && depth == 0) {
                    if (p == e) {
                        return false;
                    }
                    split = p;
                    // Only "=" before the first parenthesis separates a name from a value, so in
                    // "a=(b=1)" the second one belongs to the inner content. Two of them, as in
                    // "a=b=c", are refused; a literal one has to be written "\Q".
                    break;
                } else if (c == L'=' && !sawParen) {
                    if (equals) {
                        return false;
                    }
                    equals = p;
                }
            }
            if (!split && depth != 0) {
                return false;
            }
            if (split) {
                // A comma shows that this is a list, so a part without a name before it is an
                // entry: "1,2" gives two "el" elements. The kind of this part carries over to the
                // next, so that the last part, which has no comma after it, is treated alike.
                // After "a=1" a final "x" is therefore text.
                const bool flag = equals == nullptr;
                if (!BuildOne(q, split - 1, flag, fresh, equals)) {
                    return false;
                }
                q = split + 1;
                positional = flag;
                fresh = false;
                continue;
            }
            return BuildOne(q, e, positional, fresh, equals);
        }
    }

    // A child element whose content is [q, e].
    bool Child(const std::wstring& name, const wchar_t* q, const wchar_t* e, bool positional)
    {
        if (depth >= kMaxElementDepth || !sink.Open(name)) {
            return false;
        }
        ++depth;
        // Content starts fresh in a new element. Close follows even if Build fails, which keeps
        // the sink's stack and depth balanced.
        const bool ok = Build(q, e, positional, true);
        --depth;
        sink.Close();
        return ok;
    }

    // One part without a top-level comma; equals is its "=" before any "(" (or null).
    bool BuildOne(const wchar_t* q, const wchar_t* e, bool positional, bool fresh,
                  const wchar_t* equals)
    {
        if (e < q) {
            return true;
        }
        if (equals) {
            if (*q == L'(') {
                return false;
            }
            // Spaces before the name are dropped. A part such as "=5", with nothing or only spaces
            // before the "=", is refused.
            const wchar_t* nameStart = SkipSpaces(q, equals - 1);
            if (nameStart >= equals) {
                return false;
            }
            const std::wstring name(nameStart, equals);
            const wchar_t* v = SkipSpaces(equals + 1, e);
            // "a=" gives an empty element: the range from v to v - 1 is empty, and Build accepts
            // it.
            if (v > e) {
                return Child(name, v, v - 1, false);
            }
            if (*v == L'(') {
                const wchar_t* last = e;
                while (last > v && *last == L' ') {
                    --last;
                }
                if (*last != L')' || last == v) {
                    return false;
                }
                // Parentheses make the content a list even with a single entry: "a=(1)" gives
                // <a><el>1</el></a>, while "a=1" gives <a>1</a>. NodeToText writes the two
                // differently for the same reason.
                return Child(name, v + 1, last - 1, true);
            }
            return Child(name, v, e, false);
        }
        if (*q == L'(' || positional) {
            if (*q == L'(') {
                if (*e != L')' || e == q) {
                    return false;
                }
                return Child(L"el", q + 1, e - 1, positional);
            }
            // Passing false makes the inner call store the entry as text; with true it would open
            // another "el" around the same characters again and again.
            return Child(L"el", q, e, false);
        }
        // e is the last character, while the constructor wants one past it. Escapes are resolved
        // only now, after splitting, so an escaped comma or parenthesis is never taken for
        // structure.
        std::wstring value(q, e + 1);
        if (!UnescapeInPlace(value)) {
            return false;
        }
        return sink.Text(value, fresh);
    }
};

}  // namespace

bool TextToElements(IXMLDOMNode* parent, const wchar_t* q, const wchar_t* e, bool positional)
{
    TRACE_FUNCTION();
    CComPtr<IXMLDOMDocument> doc;
    if (FAILED(parent->get_ownerDocument(&doc)) || !doc) {
        return false;
    }
    VARIANT_BOOL hasChildren = VARIANT_FALSE;
    // Existing children mean that text must be appended rather than set, as setting it would
    // replace them.
    parent->hasChildNodes(&hasChildren);
    DomSink sink{doc.p, {}};
    sink.stack.push_back(CComPtr<IXMLDOMNode>(parent));
    ElementBuilder<DomSink> builder{sink, 0};
    return builder.Build(q, e, positional, hasChildren != VARIANT_TRUE);
}

// Produces the text directly, without a DOM. At level 0, name "a" with "(b=1)" gives <a>, a new
// line with two spaces and <b>1</b>, then a new line and </a>. An empty text gives an element
// without content. *out is written only on success.
bool TextToXmlText(const wchar_t* name, const std::wstring& text, int level, std::wstring* out)
{
    TRACE_FUNCTION();
    // The element text is about twice the text form (names open and close, indents): one
    // buffer of that size instead of growing through copies of a large list.
    TextSink sink{std::wstring(), {}, level};
    sink.out.reserve(text.size() * 2 + 64);
    ElementBuilder<TextSink> builder{sink, 0};
    sink.Open(name);
    if (!text.empty()) {
        if (text.size() < 2 || text.front() != L'(' || text.back() != L')') {
            return false;
        }
        // The outer parentheses are stripped: in "(b=1)", of size 5, the content is characters 1
        // to 3. For "()" the range is empty.
        if (!builder.Build(text.c_str() + 1, text.c_str() + text.size() - 2, false, true)) {
            return false;
        }
    }
    sink.Close();
    *out = std::move(sink.out);
    return true;
}
