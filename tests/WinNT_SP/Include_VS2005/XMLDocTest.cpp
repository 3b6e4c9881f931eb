// XML document layer: element trees <-> text form, escapes, file loading limits and parse
// errors, indentation and saving.
#include "WinNT_SP/Include_VS2005/BstrText.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"
#include "platform/base/CComPtr.h"

#include <gtest/gtest.h>

#include <string>

using orvane::test::ReadFileBytes;
using orvane::test::TempFolder;
using orvane::test::WriteFileBytes;

namespace {

// Builds <R> from a text and turns it back into text.
std::wstring RoundTrip(const wchar_t* text, XMLDoc* keep = nullptr)
{
    // A caller that wants to inspect the tree passes its own document; otherwise a local one lives
    // just for the conversion.
    XMLDoc local;
    XMLDoc& doc = keep ? *keep : local;
    CComPtr<IXMLDOMElement> root;
    // EXPECT and not ASSERT, because a fatal assertion returns no value and can't be used in a
    // function that returns a string.
    EXPECT_EQ(doc.CreateRoot(&root, L"R", nullptr, nullptr), L"");
    CComPtr<IXMLDOMElement> element;
    // Attach takes over the reference that AddElement returns without adding another. A malformed
    // text gives null, reported below as "<failed>".
    element.Attach(doc.AddElement(L"Settings", text));
    if (!element) {
        return L"<failed>";
    }
    CComPtr<IXMLDOMNode> added;
    root->appendChild(element.p, &added);
    return XmlNodeToText(element.p, false);
}

}  // namespace

TEST(XmlText, TextToElementsAndBack)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* back;
    };
    // Most texts come back as they went in. The exceptions are \Y, the escape for an empty value,
    // which comes back as nothing after the equals sign, and the empty list position.
    const Case cases[] = {
        {L"(PlayVol=0.8)", L"(PlayVol=0.8)"},
        {L"(a=1,b=(x=1,y=2))", L"(a=1,b=(x=1,y=2))"},
        {L"(k=(a,b))", L"(k=(a,b))"},
        {L"(k=((x=1),(x=2)))", L"(k=((x=1),(x=2)))"},
        {L"(Name=a\\Sb)", L"(Name=a\\Sb)"},
        {L"(Name=\\Y)", L"(Name=)"},
        {L"(k=)", L"(k=)"},
        {L"(List=((a=1),,x))", L"(List=((a=1),x))"},  // empty positions are not kept
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundTrip(c.text), c.back) << c.text;
    }
}

TEST(XmlText, ElementShapes)
{
    XMLDoc doc;
    RoundTrip(L"(a=1,b)", &doc);
    // Paths start below the root element, so R is not named.
    ASSERT_TRUE(doc.SelectPath(L"Settings\\a"));
    std::wstring text;
    XmlNodeText(doc.Current(), &text);
    EXPECT_EQ(text, L"1");
    // The plain value b is the parent's own text, after its child a.
    ASSERT_TRUE(doc.SelectPath(L"Settings"));
    CComPtr<IXMLDOMNode> last;
    doc.Current()->get_lastChild(&last);
    EXPECT_EQ(XmlNodeType(last.p), NODE_TEXT);
    XmlNodeText(last.p, &text);
    EXPECT_EQ(text, L"b");

    XMLDoc list;
    RoundTrip(L"(k=(1,2))", &list);
    // Plain list items become child elements named el, and the path selects the first of them.
    // Turned back into text, the names disappear and the list is (1,2) again.
    ASSERT_TRUE(list.SelectPath(L"Settings\\k\\el"));
    XmlNodeText(list.Current(), &text);
    EXPECT_EQ(text, L"1");
    ASSERT_TRUE(list.SelectPath(L"Settings\\k"));
    EXPECT_EQ(XmlNodeToText(list.Current(), false), L"(1,2)");
}

TEST(XmlText, MalformedTextsFail)
{
    // In order: a trailing comma, a missing and a surplus parenthesis, two equals signs, no name,
    // an unknown escape, and a list where a name belongs. An empty position inside a list is
    // dropped, but the one after a=1 here is an error.
    for (const wchar_t* text : {L"(a=1,)", L"(a=(1)", L"(a=1))", L"(a=b=c)", L"(=1)",
                                L"(a=\\Z)", L"((a)=1)"}) {
        EXPECT_EQ(RoundTrip(text), L"<failed>") << text;
    }
}

TEST(XmlText, Escapes)
{
    struct Case {
        const wchar_t* text;
        bool needed;
        const wchar_t* escaped;
    };
    // Space and the five characters of the text syntax have letter escapes: \S for space, \L and
    // \R for the parentheses, \M for the comma, \Q for the equals sign and \H for the backslash.
    // Control characters become two hex digits, so a tab is \09. A lone line feed is written as
    // the pair \0D\0A, just like a full line end.
    const Case cases[] = {
        {L"plain", false, L""},
        {L"a b", true, L"a\\Sb"},
        {L"x\ny", true, L"x\\0D\\0Ay"},
        {L"x\r\ny", true, L"x\\0D\\0Ay"},
        {L"(,=\\)", true, L"\\L\\M\\Q\\H\\R"},
        {L"\t\x7f", true, L"\\09\\7F"},
    };
    for (const Case& c : cases) {
        std::wstring out;
        EXPECT_EQ(EscapeForText(c.text, &out), c.needed) << c.text;
        if (c.needed) {
            EXPECT_EQ(out, c.escaped);
            std::wstring back = out;
            // Only success is checked, because "x\ny" comes back with a carriage return added and
            // would not equal its source.
            ASSERT_TRUE(UnescapeInPlace(back));
        }
    }
    // \Y adds no character, even after other text.
    std::wstring crlf = L"x\\0D\\0Ay\\Y";
    ASSERT_TRUE(UnescapeInPlace(crlf));
    EXPECT_EQ(crlf, L"x\r\ny");
    // A backslash at the end, a letter that is no escape, and a single hex digit where two are
    // needed.
    for (const wchar_t* bad : {L"a\\", L"a\\G1", L"\\0"}) {
        std::wstring s = bad;
        EXPECT_FALSE(UnescapeInPlace(s)) << bad;
    }
}

TEST(XmlFile, SaveLoadKeepsStringsAndLineEnds)
{
    TempFolder dir(L"xml");
    const std::wstring path = dir / L"doc.xml";
    {
        // The block ends the first document before the file is read, so the second one can only
        // know what was saved.
        XMLDoc doc;
        CComPtr<IXMLDOMElement> root;
        ASSERT_EQ(doc.CreateRoot(&root, L"QVRSettRoot", L"Vers", L"1.0"), L"");
        CComPtr<IXMLDOMElement> element;
        element.Attach(doc.AddElement(L"Settings", L"(Name=a\\Sb,Multi=one\\0D\\0Atwo,E=\\Y)"));
        ASSERT_TRUE(element);
        CComPtr<IXMLDOMNode> added;
        root->appendChild(element.p, &added);
        doc.Indent();
        ASSERT_EQ(doc.SaveToFile(path.c_str(), false), L"");
    }
    const std::string bytes = ReadFileBytes(path);
    // The file is written without a byte order mark and, as checked below, without a line break at
    // its end.
    EXPECT_NE(bytes.substr(0, 3), "\xEF\xBB\xBF");
    // The escapes belong to the text form only: \S is stored as a real space. Indentation is two
    // spaces per level, so Settings has two and Name four.
    EXPECT_NE(bytes.find("<Name>a b</Name>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\n  <Settings>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("\n    <Name>a b</Name>"), std::string::npos) << bytes;
    EXPECT_NE(bytes.substr(bytes.size() - 2), "\r\n");
    // The temporary file beside the target must not be left behind with content.
    EXPECT_FALSE(orvane::test::ReadFileBytes(path + L".tmp").size());

    XMLDoc doc;
    ASSERT_EQ(doc.Load(path.c_str()), L"");
    EXPECT_EQ(doc.RootName(), L"QVRSettRoot");
    ASSERT_TRUE(doc.SelectPath(L"Settings"));
    // XML parsers read a literal CR LF as a single LF, yet the text form must give the full pair
    // again. The empty value E keeps its element and comes back as "E=".
    EXPECT_EQ(XmlNodeToText(doc.Current(), false), L"(Name=a\\Sb,Multi=one\\0D\\0Atwo,E=)");
}

TEST(XmlFile, BackupCopyOnlyWhenAsked)
{
    TempFolder dir(L"xmlbak");
    const std::wstring path = dir / L"doc.xml";
    WriteFileBytes(path, "<old/>");
    XMLDoc doc;
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(doc.CreateRoot(&root, L"New", nullptr, nullptr), L"");
    ASSERT_EQ(doc.SaveToFile(path.c_str(), true), L"");
    EXPECT_EQ(ReadFileBytes(path + L".bak"), "<old/>");
    WriteFileBytes(path, "<older/>");
    // The earlier backup must stay as it was: a save without the flag neither refreshes it with
    // "<older/>" nor removes it.
    ASSERT_EQ(doc.SaveToFile(path.c_str(), false), L"");
    EXPECT_EQ(ReadFileBytes(path + L".bak"), "<old/>");
}

// A reader holding the file for a moment (as one reads a debug-information file the moment it
// appears, with what a C runtime's fopen(path, "rb") holds) delays the save instead of failing it.
static DWORD WINAPI CloseAfterAMoment(void* handle)
{
    // The thread owns the handle it is given and closes it after 300 ms; the test must not close
    // it as well.
    Sleep(300);
    CloseHandle(static_cast<HANDLE>(handle));
    return 0;
}

TEST(XmlFile, AReaderHoldingTheFileDelaysTheSaveInsteadOfFailingIt)
{
    TempFolder dir(L"xmlheld");
    const std::wstring path = dir / L"doc.xml";
    WriteFileBytes(path, "<old/>");
    XMLDoc doc;
    CComPtr<IXMLDOMElement> root;
    ASSERT_EQ(doc.CreateRoot(&root, L"New", nullptr, nullptr), L"");
    // Reading and writing are shared but deleting is not, so the file can't be deleted or renamed
    // away while this handle is open.
    HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    HANDLE release = CreateThread(nullptr, 0, CloseAfterAMoment, held, 0, nullptr);
    ASSERT_NE(release, nullptr);
    // Called while the handle is normally still open, so the save has to keep trying until the
    // thread lets go.
    EXPECT_EQ(doc.SaveToFile(path.c_str(), false), L"");
    WaitForSingleObject(release, INFINITE);
    CloseHandle(release);
    EXPECT_NE(ReadFileBytes(path).find("<New"), std::string::npos);
    EXPECT_FALSE(orvane::test::ReadFileBytes(path + L".tmp").size());
}

TEST(XmlFile, LoadLimitsAndErrors)
{
    TempFolder dir(L"xmlload");
    struct Case {
        const char* content;
        bool ok;
        bool damaged;
        const wchar_t* errorPart;
    };
    // An empty file and one with nothing but a byte order mark count as damaged, but fail at
    // different steps: the size check and the parser. The mark is optional, and without it the
    // bytes are read as UTF-8.
    const Case cases[] = {
        {"", false, true, L"GetFileSize"},
        {"\xEF\xBB\xBF<R><a>1</a></R>", true, false, L""},
        {"\xEF\xBB\xBF", false, true, L"Parsing the file"},
        {"<R><a>\xC3\xA9\xE2\x82\xAC</a></R>", true, false, L""},
        {"<R>\n<a>1</a>\n<b></R>", false, true, L"Parsing the file"},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::wstring path = dir / (L"f" + std::to_wstring(i++) + L".xml");
        WriteFileBytes(path, c.content);
        XMLDoc doc;
        bool damaged = false;
        const std::wstring error = doc.Load(path.c_str(), &damaged);
        EXPECT_EQ(error.empty(), c.ok) << error;
        EXPECT_EQ(damaged, c.damaged) << error;
        // The empty errorPart of the good files is found in any string, so this line tests only
        // the failing ones.
        EXPECT_NE(error.find(c.errorPart), std::wstring::npos) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(path), std::wstring::npos) << error;
        }
    }
    XMLDoc doc;
    // Starts as true to show that Load resets it: a file that can't be opened is missing, not
    // damaged.
    bool damaged = true;
    const std::wstring missing = doc.Load((dir / L"none.xml").c_str(), &damaged);
    EXPECT_NE(missing.find(L"CreateFile"), std::wstring::npos);
    EXPECT_FALSE(damaged);
}

TEST(XmlFile, OverFiftyMegabytesIsRefused)
{
    TempFolder dir(L"xmlbig");
    const std::wstring path = dir / L"big.xml";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    LARGE_INTEGER size;
    // One byte over the limit. Moving the end of the file gives it that size without writing the
    // content.
    size.QuadPart = LONGLONG(kMaxXmlFileBytes) + 1;
    SetFilePointerEx(h, size, nullptr, FILE_BEGIN);
    SetEndOfFile(h);
    // The file was opened without sharing, so Load could not open it while this handle lives.
    CloseHandle(h);
    XMLDoc doc;
    bool damaged = false;
    const std::wstring error = doc.Load(path.c_str(), &damaged);
    // Refused at the same step as an empty file, before any parsing.
    EXPECT_NE(error.find(L"GetFileSize"), std::wstring::npos);
    EXPECT_TRUE(damaged);
}

TEST(XmlText, DirectXmlTextMatchesTheDomTree)
{
    // TextToXmlText writes markup without building a tree, so it must itself escape characters
    // such as < and &. Parsing its output has to give the same text form as the DOM route in
    // RoundTrip.
    const wchar_t* texts[] = {L"(PlayVol=0.8,Name=a\\Sb\\Q<&>)",
                              L"(k=((x=1),(x=2)),l=(a,b),e=,m=one\\0D\\0Atwo)",
                              L"(W=(M=(P=1,Q=x),N=(P=2)))"};
    for (const wchar_t* text : texts) {
        std::wstring element;
        ASSERT_TRUE(TextToXmlText(L"Settings", text, 1, &element)) << text;
        // The element brings its own leading line break but none after it, hence the one added
        // before the closing tag.
        const std::wstring xml = L"<R>" + element + L"\n</R>";
        XMLDoc doc;
        ASSERT_EQ(doc.Create(), L"");
        BstrText b(xml.c_str());
        VARIANT_BOOL ok = VARIANT_FALSE;
        ASSERT_EQ(doc.Document()->loadXML(b.Get(), &ok), S_OK);
        // The parser reports malformed markup through this flag as well as through the result
        // code.
        ASSERT_EQ(ok, VARIANT_TRUE) << xml;
        ASSERT_TRUE(doc.SelectPath(L"Settings"));
        EXPECT_EQ(XmlNodeToText(doc.Current(), false), RoundTrip(text)) << xml;
    }
    std::wstring element;
    ASSERT_TRUE(TextToXmlText(L"Settings", L"(a=1,b=(c=2))", 1, &element));
    // The third argument is the depth: at 1, Settings is indented by two spaces, its children by
    // four and c by six.
    EXPECT_EQ(element, L"\n  <Settings>\n    <a>1</a>\n    <b>\n      <c>2</c>\n    </b>\n  "
                       L"</Settings>");
    EXPECT_FALSE(TextToXmlText(L"Settings", L"(a=1,)", 1, &element));
    // The outer parentheses are required, even for a single pair.
    EXPECT_FALSE(TextToXmlText(L"Settings", L"a=1", 1, &element));
}
