// How the ribbon host reads a state file's text: encodings told or refused, a document type
// declaration found whatever stands before it, an undefined entity named; and how it tells that
// a save names the loaded file.
#include "tests/toolkit/common/ProgramRun.h"
#include "tests/toolkit/ribbon/PathSpellings.h"
#include "tests/toolkit/ribbon/RibbonStateFile.h"
#include "tests/toolkit/ribbon/RibbonStateText.h"
#include "tests/toolkit/ribbon/SavedStateEdits.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

using ribbonhosttest::Utf16;

// How the host reads a state file's text, before the parser: the encoding from its mark or,
// without one, from where the zero bytes of XML's first character lie; a document type
// declaration in any form; an entity reference of a text that does not parse.
TEST(RibbonStateText, TheEncodingIsToldOrRefusedInWords)
{
    const std::wstring state = L"<Ribbon CompactMode=\"1\"/>";
    const wchar_t* const kUtf32 = L"the file is UTF-32 text, which a ribbon state is never saved as";
    struct Row {
        const char* what;
        std::string bytes;
        const wchar_t* error;  // null: read as the state
    };
    const Row rows[] = {
        {"UTF-8", "<Ribbon CompactMode=\"1\"/>", nullptr},
        {"UTF-8 with its mark", "\xEF\xBB\xBF<Ribbon CompactMode=\"1\"/>", nullptr},
        {"UTF-16 little-endian with its mark", Utf16(state, false, true), nullptr},
        {"UTF-16 big-endian with its mark", Utf16(state, true, true), nullptr},
        // A user's editor may leave the mark out: "<\0" and "\0<" tell the order.
        {"UTF-16 little-endian without a mark", Utf16(state, false, false), nullptr},
        {"UTF-16 big-endian without a mark", Utf16(state, true, false), nullptr},
        {"UTF-16 without a mark after white space", Utf16(L"\r\n" + state, false, false),
         nullptr},
        {"UTF-16 without a mark ending in half a character",
         Utf16(state, false, false) + std::string(1, '>'),
         L"the file's UTF-16 text ends in half a character"},
        {"UTF-32 little-endian", std::string("<\0\0\0R\0\0\0", 8), kUtf32},
        {"UTF-32 big-endian", std::string("\0\0\0<\0\0\0R", 8), kUtf32},
        // The little-endian mark starts as UTF-16's does: read so, every other character of
        // the state is a zero, which the parser refuses for a reason that is not the file's.
        {"UTF-32 little-endian with its mark", std::string("\xFF\xFE\0\0<\0\0\0R\0\0\0", 12),
         kUtf32},
        {"UTF-32 big-endian with its mark", std::string("\0\0\xFE\xFF\0\0\0<\0\0\0R", 12),
         kUtf32},
        {"UTF-16 with a zero character", Utf16(L"<R a=\"&amp;\"", false, true) + std::string(2, '\0') +
                                             Utf16(L"/>", false, false),
         L"the file's text holds a zero character, which no XML text holds"},
        {"two zero bytes", std::string("\0\0", 2), L"the file is in an encoding it cannot tell"},
        {"UTF-16 without a mark whose first character is no '<'",
         std::string("\0\x4E\0\x2D", 4), L"the file is in an encoding it cannot tell"},
        {"Latin-1", "<Ribbon Caption=\"R\xE9" "do\"/>", L"the file is no UTF-8 or UTF-16 text"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::wstring text;
        std::wstring error;
        const BOOL read = ribbontest::DecodeXmlText(row.bytes, &text, &error);
        EXPECT_EQ(read != FALSE, row.error == nullptr) << std::string(error.begin(), error.end());
        if (row.error == nullptr) {
            EXPECT_NE(text.find(state), std::wstring::npos);
        } else {
            EXPECT_EQ(error, row.error);
        }
    }
}

TEST(RibbonStateText, ADocumentTypeDeclarationIsFoundOutsideCommentsSectionsAndInstructions)
{
    const struct {
        const char* what;
        const wchar_t* text;
        bool declared;
    } rows[] = {
        {"none", L"<Ribbon/>", false},
        {"a line of its own", L"<!DOCTYPE Ribbon>\n<Ribbon/>", true},
        {"after the XML declaration and white space",
         L"<?xml version=\"1.0\"?>\r\n  <!DOCTYPE Ribbon><Ribbon/>", true},
        {"after a comment and a processing instruction",
         L"<!-- saved --><?app x?><!DOCTYPE Ribbon SYSTEM \"ribbon.dtd\"><Ribbon/>", true},
        {"an internal entity",
         L"<!DOCTYPE Ribbon [<!ENTITY app \"Ribbon host\">]><Ribbon Caption=\"&app;\"/>", true},
        {"a parameter entity", L"<!DOCTYPE Ribbon [<!ENTITY % p \"\"> %p;]><Ribbon/>", true},
        {"the words in a comment", L"<!-- <!DOCTYPE Ribbon> --><Ribbon/>", false},
        {"the words in the root's text", L"<Ribbon>&lt;!DOCTYPE x&gt;<![CDATA[<!DOCTYPE y>]]>"
                                         L"</Ribbon>", false},
        {"the words in a processing instruction", L"<?app <!DOCTYPE Ribbon>?><Ribbon/>", false},
        {"an entity without a document type", L"<!ENTITY paste \"x\"><Ribbon/>", true},
        {"after the root", L"<Ribbon/><!DOCTYPE Ribbon>", true},
        // "<!-->" opens a comment that "-->" alone ends for a parser: the declaration after it
        // is taken as one all the same.
        {"after a comment that closes itself early", L"<!--> <!DOCTYPE Ribbon> --><Ribbon/>",
         true},
        {"an unended comment", L"<!-- <!DOCTYPE Ribbon><Ribbon/>", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ribbontest::HasDocumentTypeDeclaration(row.text) != FALSE, row.declared)
            << row.what;
    }
}

// Whatever a parser may skip before a declaration, up to three pieces of it (byte order marks,
// white space of XML's and others', a comment, the XML declaration, a processing instruction):
// the declaration is found. The same declaration inside a comment, a processing instruction or
// a CDATA section is text.
TEST(RibbonStateText, ADeclarationIsFoundWhateverStandsBeforeIt)
{
    const std::wstring pieces[] = {L"",        L"\xFEFF",  L"\xFFFE", L"\xA0",
                                   L" ",       L"\r\n",    L"\t",     L"\x200B",
                                   L"\x3000",  L"<!-- saved -->", L"<?xml version=\"1.0\"?>",
                                   L"<?app x?>"};
    const std::wstring declarations[] = {
        L"<!DOCTYPE Ribbon>",
        L"<!DOCTYPE Ribbon [<!ENTITY paste \"EntityPaste\">]>",
        L"<!DOCTYPE Ribbon SYSTEM \"ribbon.dtd\">",
        L"<!ENTITY paste \"EntityPaste\">",
    };
    const std::wstring root = L"<Ribbon Caption=\"&paste;\"/>";
    int checked = 0;
    std::wstring missed;
    const auto expect = [&](const std::wstring& text, bool declared) {
        ++checked;
        if ((ribbontest::HasDocumentTypeDeclaration(text) != FALSE) != declared &&
            missed.empty()) {
            missed = text;
        }
    };
    for (const std::wstring& a : pieces) {
        for (const std::wstring& b : pieces) {
            for (const std::wstring& c : pieces) {
                const std::wstring before = a + b + c;
                for (const std::wstring& declaration : declarations) {
                    expect(before + declaration + root, true);
                    expect(before + L"<!-- " + declaration + L" -->" + root, false);
                    expect(before + L"<?app " + declaration + L"?>" + root, false);
                    expect(before + L"<Ribbon><![CDATA[" + declaration + L"]]></Ribbon>", false);
                }
            }
        }
    }
    EXPECT_EQ(checked, 12 * 12 * 12 * 4 * 4);
    std::string shown;
    for (const wchar_t ch : missed) {
        char code[12];
        std::snprintf(code, sizeof(code), ch < 0x80 ? "%c" : "\\u%04X", static_cast<unsigned>(ch));
        shown += code;
    }
    EXPECT_EQ(shown, "");
}

TEST(RibbonStateText, TheEntityAnUnparsedTextRefersToIsNamed)
{
    const struct {
        const wchar_t* text;
        const wchar_t* entity;
    } rows[] = {
        {L"<Ribbon Caption=\"&amp;Paste &lt;&gt;&quot;&apos;&#233;&#xE9;\"/>", L""},
        {L"<Ribbon Caption=\"&clip;\"/>", L"&clip;"},
        {L"<Ribbon><!-- &no; --><![CDATA[&none;]]><Tab Caption=\"&amp;&app;\"/></Ribbon>",
         L"&app;"},
        {L"<Ribbon Caption=\"Tom & Jerry\"/>", L""},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ribbontest::FirstUndefinedEntity(row.text), row.entity)
            << std::string(row.text, row.text + std::wcslen(row.text));
    }
}

namespace {

std::string Narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

}  // namespace

// Whether the close would save over the loaded file, on real files: the same file under every
// spelling of its path (the "\\?\" prefix, the Z: path of the same file, its 8.3 short name,
// letter case, "..", '/', a hard link) is one file; another file of the same bytes, a missing
// one and the folder are not.
TEST(RibbonStateFile, OneFileIsToldByItsIdentityWhateverItsPathSpells)
{
    const std::wstring folder = orvane::test::TestFolder(L"ribbon-state-file-");
    const std::wstring file = folder + L"Ribbon state of the host.xml";
    const std::wstring other = folder + L"Another state.xml";
    const std::wstring link = folder + L"Linked state.xml";
    for (const std::wstring& each : {file, other, link}) {
        ::DeleteFileW(each.c_str());
    }
    for (const std::wstring& each : {file, other}) {
        FILE* out = _wfopen(each.c_str(), L"wb");
        ASSERT_NE(out, nullptr);
        std::fputs("<Ribbon CompactMode=\"1\"/>", out);
        std::fclose(out);
    }
    ASSERT_TRUE(::CreateHardLinkW(link.c_str(), file.c_str(), nullptr));
    std::vector<std::wstring> same = {file, link};
    for (const ribbontest::PathSpelling& spelling : ribbontest::OtherSpellings(file)) {
        ASSERT_FALSE(spelling.path.empty()) << "no " << Narrow(spelling.name) << " to test";
        same.push_back(spelling.path);
    }
    for (const std::wstring& spelling : same) {
        SCOPED_TRACE(Narrow(spelling));
        EXPECT_TRUE(ribbontest::IsSameFile(file.c_str(), spelling.c_str()));
        EXPECT_TRUE(ribbontest::IsSameFile(spelling.c_str(), file.c_str()));
    }
    const std::wstring others[] = {other, folder + L"missing.xml", folder};
    for (const std::wstring& path : others) {
        SCOPED_TRACE(Narrow(path));
        EXPECT_FALSE(ribbontest::IsSameFile(file.c_str(), path.c_str()));
        EXPECT_FALSE(ribbontest::IsSameFile(path.c_str(), file.c_str()));
    }
    EXPECT_FALSE(ribbontest::IsSameFile((folder + L"missing.xml").c_str(),
                                        (folder + L"missing.xml").c_str()));
}
