// The markup tokenizer: token streams of small texts, bodies in chunks, references, errors
// with their lines and positions, the limits on untrusted text, and well-formed documents
// against Python's expat (the expected events are written at build time).
#include "tests/toolkit/markup/MarkupTestTypes.h"
#include "toolkit/markup/builder/CUTKMarkupParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The tokens of a text, one per line: kind, then the name or text that goes with it.
std::u16string Tokens(const std::u16string& text, int maxTokens = 64)
{
    // The text goes in as a begin and an end pointer, so a zero character inside it reaches the
    // parser; NulEndsTheInput depends on that.
    CUTKMarkupParser parser;
    parser.SetSource(text.data(), text.data() + text.size());
    std::u16string out;
    // This comes before the first GetNextToken. Leading blanks are passed over ("  <a/>" goes on
    // to its tag), while "x<a/>" and an empty text return false here and give "no tag".
    if (!parser.SkipToFirstTag()) {
        return u"no tag";
    }
    // The bound turns a parser that never reaches its end into a failed comparison instead of a
    // hang: after maxTokens tokens the result ends in "...", which no row expects.
    for (int i = 0; i < maxTokens; ++i) {
        const MarkupToken token = parser.GetNextToken();
        switch (token) {
        case markupTokenError:
            // For an error token the token text is the message. The stream stops here, so the
            // expected string of a failing row ends with the closing bracket and no blank.
            out += u"error(" + std::u16string(parser.GetTokenText()) + u")";
            return out;
        case markupTokenEnd:
            return out + u"end";
        case markupTokenTagStart:
            out += u"<" + std::u16string(parser.GetTagName()) + u"> ";
            break;
        case markupTokenTagEnd:
            out += u"</" + std::u16string(parser.GetTagName()) + u"> ";
            break;
        case markupTokenAttribute:
            // An attribute token carries both its name and its value. The value is shown as the
            // parser gives it, with references left alone: b='x<y&amp;' stays x<y&amp;.
            out += std::u16string(parser.GetAttributeName()) + u"=[" + parser.GetTokenText() +
                   u"] ";
            break;
        case markupTokenWord:
            // Words and spaces are shown as separate tokens so that the rows fix where the text is
            // split. A reference starts a new word and the text behind it joins that word: "x
            // &lt;y&gt;" gives x, a space, <y and >.
            out += u"w[" + std::u16string(parser.GetTokenText()) + u"] ";
            break;
        case markupTokenSpace:
            out += u"s[" + std::u16string(parser.GetTokenText()) + u"] ";
            break;
        case markupTokenData:
            out += u"d[" + std::u16string(parser.GetTokenText()) + u"] ";
            break;
        case markupTokenCommentStart:
            out += u"<!-- ";
            break;
        case markupTokenCommentEnd:
            out += u"--> ";
            break;
        case markupTokenCDataStart:
            out += u"<![ ";
            break;
        case markupTokenCDataEnd:
            out += u"]]> ";
            break;
        case markupTokenInstructionStart:
            out += u"<? ";
            break;
        case markupTokenInstructionEnd:
            out += u"?> ";
            break;
        }
    }
    return out + u"...";
}

TEST(MarkupParser, TokenStreams)
{
    struct Case {
        const char16_t* text;
        const char16_t* tokens;
    };
    // The rows compare whole streams, so the split counts as much as the text. "a&amp;b" is the
    // two words a and &b, and the blank made by &#32; belongs to the word " x" and is not a space
    // token. Tags are not matched here: "<a b='1'c='2'>" reaches the end without a closing tag and
    // without an error.
    const Case cases[] = {
        {u"  <a/>", u"<a> </a> end"},
        {u"<a b='1'c='2'>", u"<a> b=[1] c=[2] end"},
        {u"<a>x &lt;y&gt;</a>", u"<a> w[x] s[ ] w[<y] w[>] </a> end"},
        {u"<a>&#65;&#x41;&#X41;&foo;</a>", u"<a> w[A] w[A] w[&#X41;] w[&foo;] </a> end"},
        // Decimal, not octal; a hexadecimal reference needs "x" and at least one digit.
        {u"<a>&#010;&#x;&#;&#1a;</a>", u"<a> w[\n] w[&#x;] w[&#;] w[&#1a;] </a> end"},
        {u"<a>a&amp;b</a>", u"<a> w[a] w[&b] </a> end"},
        {u"<a>&#32;x</a>", u"<a> w[ x] </a> end"},
        {u"<a>&quot;&apos;&AMP;</a>", u"<a> w[\"] w['] w[&AMP;] </a> end"},
        {u"<a>&abcdefghijklmnopqrstuvwxyz0123456789;</a>",
         u"<a> w[&abcdefghijklmnopqrstuvwxyz0123456789;] </a> end"},
        {u"<a>&lt</a>", u"<a> w[&lt</a>] end"},
        {u"<!---->", u"<!-- d[] --> end"},
        {u"<!-- a -- b --->", u"<!-- d[ a -- b -] --> end"},
        {u"<![CDATA[x]]y]]]>", u"<![ d[x]]y]] ]]> end"},
        {u"<?xml version=\"1.0\" ?>", u"<? d[xmlversion=\"1.0\"] ?> end"},
        {u"<? a ? > ?>", u"<? d[a?>] ?> end"},
        {u"<a", u"<a> end"},
        {u"<a b", u"<a> end"},
        {u"<a b='x<y&amp;'/>", u"<a> b=[x<y&amp;] </a> end"},
        {u"<a b = \"1\" >t</a >", u"<a> b=[1] w[t] </a> end"},
        {u"<>", u"<> end"},
        {u"<a>\t\n x</a>", u"<a> s[\t\n ] w[x] </a> end"},
        {u"<a><!--c", u"<a> <!-- end"},
        {u"<a><b:c.d e:f='1'/></a>", u"<a> <b:c.d> e:f=[1] </b:c.d> </a> end"},
        // Errors.
        {u"<a></a", u"<a> error(Unexpected end of file has occurred.)"},
        {u"<a></a b>", u"<a> error(Unexpected token. The expected token is '>')"},
        {u"<a/b>", u"<a> error(Unexpected token. The expected token is '>')"},
        {u"<a b>", u"<a> error('>' is an unexpected token. The expected token is '=')"},
        {u"<a b<", u"<a> error('<' is an unexpected token. The expected token is '=')"},
        {u"<a b c='1'>", u"<a> error(Unexpected token. The expected token is '=')"},
        {u"<a b=1>", u"<a> error(Unexpected token. The expected token is '\"' or ''')"},
        {u"<a b='1>", u"<a> error(Unexpected token. The expected token is '\"' or ''')"},
        {u"x<a/>", u"no tag"},
        {u"", u"no tag"},
    };
    for (const Case& c : cases) {
        const std::u16string text(c.text);
        // Both sides are narrowed before they are compared, and the source text is printed with a
        // failure, since the rows have no names.
        EXPECT_EQ(MarkupNarrow(Tokens(text)), MarkupNarrow(c.tokens)) << MarkupNarrow(text);
    }
}

TEST(MarkupParser, NulEndsTheInput)
{
    const char16_t text[] = {u'<', u'a', u'>', u'x', 0, u'y', u'<', u'/', u'a', u'>'};
    // The length 10 is passed explicitly because a string built from the bare pointer would stop
    // at the zero. The tokens end after x with a plain end, not with an error about the unclosed
    // tag.
    EXPECT_EQ(MarkupNarrow(Tokens(std::u16string(text, 10))), "<a> w[x] end");
}

TEST(MarkupParser, LongBodiesComeInChunks)
{
    struct Case {
        std::u16string body;
        std::vector<std::size_t> chunks;
    };
    std::u16string straddle(1022, u'x');
    straddle += u"-->";  // the terminator straddles the first chunk's end
    // 1021 + 2 = 1023 puts the two dashes at the very end of a full chunk; only the z, character
    // 1024, shows that they did not begin a terminator.
    std::u16string dashes(1021, u'y');
    dashes += u"--z";  // two dashes at the chunk's end that are data after all
    // A chunk holds at most 1023 characters. A body that fits into one together with its
    // three-character terminator comes as a single chunk (1020 + 3 = 1023); from 1021 on a second
    // data token follows, even when it is empty. Longer bodies fill chunk after chunk: 3000 = 1023
    // + 1023 + 954.
    const Case cases[] = {
        {std::u16string(1500, u'c'), {1023, 477}},
        {std::u16string(1023, u'c'), {1023, 0}},
        // The first dash is held back with the chunk full: it may begin the terminator.
        {std::u16string(1022, u'x'), {1022, 0}},
        {std::u16string(1021, u'x'), {1021, 0}},
        {std::u16string(1020, u'x'), {1020}},
        {std::u16string(3000, u'q'), {1023, 1023, 954}},
    };
    for (const Case& c : cases) {
        const std::u16string text = u"<!--" + c.body + u"-->";
        CUTKMarkupParser parser;
        parser.SetSource(text.data(), text.data() + text.size());
        ASSERT_TRUE(parser.SkipToFirstTag());
        ASSERT_EQ(parser.GetNextToken(), markupTokenCommentStart);
        std::u16string joined;
        // The loop takes exactly the expected number of data tokens, and the comment end must come
        // right after it, so one chunk too many fails as surely as one too few. Joining the chunks
        // shows that nothing is lost or doubled at their borders.
        for (std::size_t expected : c.chunks) {
            ASSERT_EQ(parser.GetNextToken(), markupTokenData);
            EXPECT_EQ(static_cast<std::size_t>(parser.GetTokenTextLength()), expected)
                << c.body.size();
            joined += parser.GetTokenText();
        }
        EXPECT_EQ(parser.GetNextToken(), markupTokenCommentEnd);
        EXPECT_EQ(parser.GetNextToken(), markupTokenEnd);
        EXPECT_EQ(joined, c.body);
    }
    for (const std::u16string& body : {straddle, dashes}) {
        const std::u16string text = u"<!--" + body + u"-->";
        CUTKMarkupParser parser;
        parser.SetSource(text.data(), text.data() + text.size());
        ASSERT_TRUE(parser.SkipToFirstTag());
        ASSERT_EQ(parser.GetNextToken(), markupTokenCommentStart);
        std::u16string joined;
        MarkupToken t;
        // For these two bodies only the size limit of a chunk and the joined text are checked, not
        // the exact split. The token that ends the loop stays in t for the check below.
        while ((t = parser.GetNextToken()) == markupTokenData) {
            EXPECT_LE(parser.GetTokenTextLength(), CUTKMarkupParser::kMaxChunk);
            joined += parser.GetTokenText();
        }
        EXPECT_EQ(t, markupTokenCommentEnd);
        // The first "-->" ends the comment; the rest is character data.
        const std::size_t end = body.find(u"-->");
        // For the first body the terminator is found at 1022, so only the x's are expected; the
        // second body has none and must come back whole, all 1024 characters.
        EXPECT_EQ(joined, body.substr(0, end == std::u16string::npos ? body.size() : end));
    }
}

TEST(MarkupParser, NamesAreCutAt127Characters)
{
    // Both names are longer than the limit. What lies beyond 127 characters has to be skipped, not
    // read as a new token: the 73 extra n's must not become an attribute, and the 3 extra v's must
    // not bring up the error about a missing '='.
    const std::u16string name(200, u'n');
    const std::u16string attribute(130, u'v');
    const std::u16string text = u"<" + name + u" " + attribute + u"='1'>";
    CUTKMarkupParser parser;
    parser.SetSource(text.data(), text.data() + text.size());
    ASSERT_TRUE(parser.SkipToFirstTag());
    ASSERT_EQ(parser.GetNextToken(), markupTokenTagStart);
    EXPECT_EQ(std::u16string(parser.GetTagName()), name.substr(0, 127));
    ASSERT_EQ(parser.GetNextToken(), markupTokenAttribute);
    EXPECT_EQ(std::u16string(parser.GetAttributeName()), attribute.substr(0, 127));
}

TEST(MarkupParser, LinesAndPositionsCountCrLfOnce)
{
    struct Case {
        const char16_t* text;
        int line;      // of the error, shown as counters + 1
        int position;
    };
    // The position is the column just behind the offending character. In "<b c>" the '>' is the
    // fifth character, which gives 6; in "<a b c='1'>" the c is the sixth, which gives 7. A lone
    // CR or LF ends a line and CR LF ends one, but LF CR counts as two.
    const Case cases[] = {
        {u"<a>\r\n<b c>", 2, 6},
        {u"<a>\n<b c>", 2, 6},
        {u"<a>\r<b c>", 2, 6},
        {u"<a>\r\n\r\n<b c>", 3, 6},
        {u"<a>\n\r<b c>", 3, 6},
        {u"<a b c='1'>", 1, 7},
    };
    for (const Case& c : cases) {
        const std::u16string text = c.text;
        CUTKMarkupParser parser;
        parser.SetSource(text.data(), text.data() + text.size());
        ASSERT_TRUE(parser.SkipToFirstTag());
        MarkupToken t;
        // The loop stops at the end token as well, so a text that is accepted after all fails the
        // check below instead of looping on.
        while ((t = parser.GetNextToken()) != markupTokenError && t != markupTokenEnd) {
        }
        EXPECT_EQ(t, markupTokenError);
        EXPECT_EQ(parser.GetLine() + 1, c.line) << MarkupNarrow(text);
        EXPECT_EQ(parser.GetPosition() + 1, c.position) << MarkupNarrow(text);
    }
}

TEST(MarkupParser, LongValuesAndRunsEndWithAnError)
{
    const std::u16string limit(65536, u'v');
    const std::u16string over(65537, u'v');
    struct Case {
        std::u16string text;
        bool fails;
    };
    // The limit itself, 65536 characters, is still accepted and one more is not, for attribute
    // values and for words alike. The last row shows that a run of blanks has a limit too.
    const Case cases[] = {
        {u"<a b='" + limit + u"'/>", false},
        {u"<a b='" + over + u"'/>", true},
        {u"<a>" + limit + u"</a>", false},
        {u"<a>" + over + u"</a>", true},
        {u"<a>" + std::u16string(70000, u' ') + u"</a>", true},
    };
    for (const Case& c : cases) {
        CUTKMarkupParser parser;
        parser.SetSource(c.text.data(), c.text.data() + c.text.size());
        ASSERT_TRUE(parser.SkipToFirstTag());
        bool failed = false;
        // The loop condition knows only the end token, so an error has to leave the loop by its
        // own break; reading on after an error is not part of what is tested.
        for (MarkupToken t; (t = parser.GetNextToken()) != markupTokenEnd;) {
            if (t == markupTokenError) {
                failed = true;
                EXPECT_EQ(std::u16string(parser.GetTokenText()),
                          u"The attribute value or text is longer than 65536 characters");
                break;
            }
        }
        EXPECT_EQ(failed, c.fails) << c.text.size();
    }
}

// ---- against expat --------------------------------------------------------------------------

std::u16string FromUtf8(const std::string& s)
{
    // Converts UTF-8 to UTF-16 without validating it, so the input must be well formed. The lead
    // byte gives the number of continuation bytes and the top bits of the code point.
    std::u16string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        unsigned cp;
        int extra;
        if (c < 0x80) {
            cp = c;
            extra = 0;
        } else if (c < 0xE0) {
            cp = c & 0x1F;
            extra = 1;
        } else if (c < 0xF0) {
            cp = c & 0x0F;
            extra = 2;
        } else {
            cp = c & 0x07;
            extra = 3;
        }
        ++i;
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) {
            // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
            // The bound on i in the loop keeps a sequence cut off at the end from reading past the
            // string.
            cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        }
        if (cp >= 0x10000) {
            // Code points above the 16-bit range become a surrogate pair. For 0x1F600 the rest is
            // 0xF600, its upper ten bits are 0x3D and its lower ten 0x200, so the pair is D83D
            // DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Keeps an event on one line by writing line feeds and tabs as two characters. The backslash is
// doubled so that a backslash followed by n in the document differs from a real line feed.
std::string Escape(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c == u'\n') {
            out += "\\n";
        } else if (c == u'\t') {
            out += "\\t";
        } else if (c == u'\\') {
            out += "\\\\";
        } else {
            out += MarkupNarrow(std::u16string(1, c));
        }
    }
    return out;
}

// The document's events as the expat script writes them: one per line.
std::string Events(const std::u16string& text)
{
    CUTKMarkupParser parser;
    parser.SetSource(text.data(), text.data() + text.size());
    std::ostringstream out;
    std::u16string pending;  // character data, merged across tokens
    std::u16string body;
    // Writes the collected text as one TEXT line, or nothing when there is none. The tokenizer
    // splits text at blanks and references, so "x &lt;y&gt;" comes as four tokens but must be the
    // single line "TEXT x <y>". Each case that writes or begins another event calls this first, to
    // keep the document's order.
    auto flush = [&] {
        if (!pending.empty()) {
            out << "TEXT " << Escape(pending) << "\n";
            pending.clear();
        }
    };
    if (!parser.SkipToFirstTag()) {
        return "no tag";
    }
    for (;;) {
        const MarkupToken t = parser.GetNextToken();
        switch (t) {
        case markupTokenError:
            // The events so far are kept in front of the error, so a mismatch shows how far the
            // parser came. Text still pending is not written.
            return out.str() + "ERROR " + MarkupNarrow(parser.GetTokenText()) + "\n";
        case markupTokenEnd:
            flush();
            return out.str();
        case markupTokenTagStart:
            flush();
            out << "START " << MarkupNarrow(parser.GetTagName()) << "\n";
            break;
        case markupTokenAttribute:
            // No flush is needed: attributes follow their start tag, whose case has just flushed,
            // and no text can come between them.
            out << "ATTR " << MarkupNarrow(parser.GetAttributeName()) << "="
                << Escape(parser.GetTokenText()) << "\n";
            break;
        case markupTokenTagEnd:
            flush();
            out << "END " << MarkupNarrow(parser.GetTagName()) << "\n";
            break;
        case markupTokenWord:
        case markupTokenSpace:
            pending += parser.GetTokenText();
            break;
        case markupTokenData:
            // Long bodies arrive in several data tokens; they are joined here and written when the
            // matching end token comes.
            body += parser.GetTokenText();
            break;
        case markupTokenCommentStart:
        case markupTokenCDataStart:
        case markupTokenInstructionStart:
            flush();
            // Clearing at the start keeps the body of an earlier comment, section or instruction
            // out of this one, also when this one turns out to be empty.
            body.clear();
            break;
        case markupTokenCommentEnd:
            out << "COMMENT " << Escape(body) << "\n";
            break;
        case markupTokenCDataEnd:
            out << "CDATA " << Escape(body) << "\n";
            break;
        case markupTokenInstructionEnd:
            out << "PI " << Escape(body) << "\n";
            break;
        }
    }
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are in the file. A file that cannot be opened gives
    // an empty string, which the test catches with its own check.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Splits at lines that are exactly "----".
std::vector<std::string> Split(const std::string& all)
{
    // There is one part from the start, so n separators give n + 1 parts and a text without any
    // gives one. Each line gets its line feed back, the last one too even if the file had none
    // there.
    std::vector<std::string> parts(1);
    std::istringstream in(all);
    for (std::string line; std::getline(in, line);) {
        if (line == "----") {
            parts.emplace_back();
        } else {
            parts.back() += line + "\n";
        }
    }
    return parts;
}

TEST(MarkupParser, WellFormedDocumentsReadAsExpatReadsThem)
{
    // Both files are put beside the test at build time (natively, the variables name them).
    const char* documentsPath = std::getenv("MARKUP_WELLFORMED");
    const std::string documents =
        ReadFile(documentsPath ? documentsPath : "markup-wellformed.txt");
    const char* expectedPath = std::getenv("MARKUP_EXPAT_EVENTS");
    const std::string expectedAll = ReadFile(expectedPath ? expectedPath : "markup-expat-events.txt");
    ASSERT_FALSE(documents.empty());
    ASSERT_FALSE(expectedAll.empty());
    const std::vector<std::string> docs = Split(documents);
    const std::vector<std::string> expected = Split(expectedAll);
    // Documents and expected events are paired by index, so the counts must agree before
    // expected[i] may be read.
    ASSERT_EQ(docs.size(), expected.size());
    for (std::size_t i = 0; i < docs.size(); ++i) {
        // The script strips each document's last line end; so does this.
        std::string doc = docs[i];
        if (!doc.empty() && doc.back() == '\n') {
            doc.pop_back();
        }
        EXPECT_EQ(Events(FromUtf8(doc)), expected[i]) << "document " << i << ":\n" << doc;
    }
}

}  // namespace
