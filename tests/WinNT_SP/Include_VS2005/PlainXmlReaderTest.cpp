// The plain reader against the DOM: for every document it reads, the same answer (root, child,
// text form) as the DOM and XmlNodeToText give; what it leaves to the DOM, the DOM reads or
// refuses. Hand-made documents for each rule, then bounded mutations of a saved file.
#include "WinNT_SP/Include_VS2005/PlainXmlReader.h"
#include "WinNT_SP/Include_VS2005/XMLDoc.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Holds the plain XML reader to the DOM's answers. Compare runs both on the same text and demands
// equal result codes and equal text, unless the plain reader reports Unsupported, which hands the
// document to the DOM. Its return value tells which of the two happened, so the tests can also
// state which documents must be read directly and which must be left. Fixed documents come first,
// then a deeply nested one, then pseudo-random edits of a generated document.
constexpr wchar_t kRoot[] = L"QVRSettRoot";

// The DOM's answer in the plain reader's terms: Unsupported when the DOM refuses the text.
PlainXmlResult DomRead(const std::wstring& xml, std::wstring* text)
{
    // Stays empty on each early return, so Compare also requires the plain reader to give no text
    // when it finds no element.
    text->clear();
    XMLDoc doc;
    // LoadText returns a message on failure and an empty string on success.
    if (!doc.LoadText(xml, L"case.xml").empty()) {
        return PlainXmlResult::Unsupported;
    }
    // The root is checked before the child, so a document with a wrong root gives RootDiffers
    // whether or not it has Settings.
    if (doc.RootName() != kRoot) {
        return PlainXmlResult::RootDiffers;
    }
    if (!doc.SelectPath(L"Settings")) {
        return PlainXmlResult::NoElement;
    }
    *text = XmlNodeToText(doc.Current(), false);
    return PlainXmlResult::Read;
}

// Checks one document; true when the plain reader read it rather than leaving it to the DOM.
bool Compare(const std::wstring& xml)
{
    std::wstring plain;
    const PlainXmlResult result =
        ReadPlainXmlElement(xml.data(), xml.size(), kRoot, L"Settings", &plain);
    std::wstring dom;
    const PlainXmlResult expected = DomRead(xml, &dom);
    // Leaving a document to the DOM is allowed for any input, so nothing is compared. The reverse
    // is an error: if the DOM refuses a text that the plain reader accepts, the result codes below
    // differ.
    if (result == PlainXmlResult::Unsupported) {
        return false;
    }
    EXPECT_EQ(int(result), int(expected)) << xml;
    EXPECT_EQ(plain, dom) << xml;
    return true;
}

const wchar_t kDecl[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

std::wstring Doc(const wchar_t* settings)
{
    return std::wstring(kDecl) + L"<QVRSettRoot Vers=\"1.0\">\n  <Settings>" + settings +
           L"</Settings>\n</QVRSettRoot>";
}

}  // namespace

TEST(PlainXmlReader, ReadsWhatTheDomReads)
{
    // Read here means answered without the DOM, which includes negative answers: the document
    // whose root is Other has to end as RootDiffers in both.
    const std::wstring read[] = {
        Doc(L"\n    <PlayVol>0.8</PlayVol>\n    <LastUsedDir>C:\\a b</LastUsedDir>\n  "),
        Doc(L"<s>one&#13;\ntwo</s><t>lone\nfeed</t><u>cr\r\nlf</u><v>cr\ronly</v>"),
        Doc(L"<s>&lt;&amp;&gt;&quot;&apos;</s><t>&#65;&#x42;&#x1F600;</t><u> </u>"),
        Doc(L"<s>\x00e9\x4e2d\xd83d\xde00</s><t>a]b]]c&gt;</t>"),
        Doc(L"<k><el><x>1</x></el><el><x>2</x></el><el>plain</el></k>"),
        Doc(L"<e/><f></f><el/><g >x</g ><h\n/>"),
        Doc(L"text before<a>1</a>text after"),
        Doc(L"only text, (with) = signs\\"),
        Doc(L""),
        Doc(L"<W><M><P>1</P><Q>x</Q></M><N><P>2</P></N></W>"),
        std::wstring(kDecl) + L"<QVRSettRoot><Settings><a>1</a></Settings>"
                              L"<Settings><a>2</a></Settings></QVRSettRoot>",
        std::wstring(kDecl) + L"<QVRSettRoot><x><Settings><a>1</a></Settings></x></QVRSettRoot>",
        std::wstring(kDecl) + L"<QVRSettRoot a='1' b = \"&amp;2\"><Other/></QVRSettRoot>\n\n",
        L"<QVRSettRoot><Settings><a>1</a></Settings></QVRSettRoot>",
        L"  \n<QVRSettRoot>\n<Settings>\t<a>1</a></Settings></QVRSettRoot>",
        std::wstring(kDecl) + L"<Other><Settings><a>1</a></Settings></Other>",
    };
    for (const std::wstring& xml : read) {
        EXPECT_TRUE(Compare(xml)) << "left to the DOM: " << xml;
    }
    // Faults and forms the plain reader leaves to the DOM (which reads some and refuses most).
    const std::wstring left[] = {
        Doc(L"<!-- note --><a>1</a>"),
        Doc(L"<a><![CDATA[x<y]]></a>"),
        Doc(L"<?pi x?><a>1</a>"),
        Doc(L"<a b=\"1\">1</a>"),
        Doc(L"<n:a>1</n:a>"),
        Doc(L"<a>1</b>"),
        Doc(L"<a>1"),
        Doc(L"<a>x]]>y</a>"),
        Doc(L"<a>&unknown;</a>"),
        Doc(L"<a>&#1;</a>"),
        Doc(L"<a>&#xD800;</a>"),
        Doc(L"<a>&amp</a>"),
        Doc(L"<a>\x0001</a>"),
        Doc(L"<a>\xd83d</a>"),
        Doc(L"<a>\xfffe</a>"),
        Doc(L"<\x00e9>1</\x00e9>"),
        std::wstring(kDecl) + L"<QVRSettRoot a='1' a='2'><Settings/></QVRSettRoot>",
        std::wstring(kDecl) + L"<QVRSettRoot/>",
        std::wstring(kDecl) + L"<QVRSettRoot><Settings/></QVRSettRoot><!-- after -->",
        std::wstring(kDecl) + L"<QVRSettRoot><Settings/></QVRSettRoot>x",
        L"<?xml version=\"1.0\"?><QVRSettRoot><Settings/></QVRSettRoot>",
        L" <?xml version=\"1.0\" encoding=\"UTF-8\"?><QVRSettRoot/>",
        L"<!DOCTYPE QVRSettRoot><QVRSettRoot><Settings/></QVRSettRoot>",
        L"",
    };
    // Checks only that the plain reader steps back; the DOM's own verdict on these is not
    // compared.
    for (const std::wstring& xml : left) {
        EXPECT_FALSE(Compare(xml)) << "read: " << xml;
    }
}

TEST(PlainXmlReader, NestingBeyondTheLimitIsLeftToTheDom)
{
    std::wstring deep;
    // The tags are balanced and the document is otherwise plain, so the depth is the only reason
    // to leave it.
    for (int i = 0; i < 300; ++i) {
        deep += L"<a>";
    }
    deep += L"1";
    for (int i = 0; i < 300; ++i) {
        deep += L"</a>";
    }
    EXPECT_FALSE(Compare(Doc(deep.c_str())));
}

// Mutations of a saved document: every one the plain reader reads, the DOM reads the same.
TEST(PlainXmlReader, MutatedDocumentsReadAsTheDomReadsThem)
{
    std::wstring element;
    ASSERT_TRUE(TextToXmlText(L"Settings",
                              L"(PlayVol=0.8,LastUsedDir=C:\\HTalks\\S&\\S<notes>\\S\\L2026\\R,"
                              L"Shortcuts=((k=1,c=2),(k=3)),Text=one\\0D\\0Atwo,Empty=,"
                              L"WndStates=(MainWnd=(PosX=-20,WndPls=1\\M2)))",
                              1, &element));
    const std::wstring seed = std::wstring(kDecl) + L"<QVRSettRoot Vers=\"1.0\">" + element +
                              L"\n</QVRSettRoot>";
    // The unedited document has to be read directly, otherwise the edits would start from a form
    // that is never compared.
    ASSERT_TRUE(Compare(seed));
    const wchar_t* pieces[] = {L"<", L">", L"/", L"&", L"&amp;", L"&#13;", L"\r", L"\n", L" ",
                               L"<el>", L"</el>", L"<x/>", L"]]>", L"\"", L"=", L"\x00e9",
                               L"<!--c-->", L"&#x10000;", L"\xd83d"};
    // A fixed start value gives the same edits on every run, so a failure can be repeated.
    uint32_t state = 0x5EED37u;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which repeat after short periods in a generator that wraps at a
        // power of two. n must not be 0.
        return (state >> 8) % n;
    };
    int read = 0;
    for (int i = 0; i < 600; ++i) {
        std::wstring s = seed;
        for (uint32_t k = 1 + next(3); k > 0; --k) {
            // Below the current length, so the position is valid for each edit. Up to three edits
            // erase at most 48 characters, far fewer than the seed has, so the length never
            // reaches 0.
            const size_t at = next(uint32_t(s.size()));
            switch (next(4)) {
            // An erase that runs past the end is clipped by the string.
            case 0: s.erase(at, 1 + next(16)); break;
            case 1: s.insert(at, pieces[next(sizeof pieces / sizeof pieces[0])]); break;
            // substr makes a copy first, so the string can be inserted into itself.
            case 2: s.insert(at, s.substr(at, 1 + next(48))); break;
            default: s[at] = wchar_t(0x20 + next(0x60)); break;
            }
        }
        read += Compare(s) ? 1 : 0;
    }
    // Guards against an empty pass: if nearly all edits were left to the DOM, the loop would have
    // compared almost nothing.
    EXPECT_GT(read, 30);
}
