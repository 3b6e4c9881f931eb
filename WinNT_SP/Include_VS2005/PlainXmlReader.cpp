// Plain XML documents read straight into the text form (see PlainXmlReader.h). Every rule of
// well-formedness the documents could break is checked here, so that a document read here is
// one the DOM would read too; what is not checked is not accepted.
#include "WinNT_SP/Include_VS2005/PlainXmlReader.h"

#include "WinNT_SP/Include_VS2005/XMLCommon.h"

#include <cstring>
#include <cwchar>
#include <string_view>
#include <vector>

namespace {

// Nesting is refused well before the parser's own limit and XmlNodeToText's.
constexpr int kMaxDepth = 200;
// Reads a restricted form of XML in one forward pass and writes the text form of one element
// straight into the output string. Document() takes the declaration and the root's start tag, then
// Content() recurses through the elements while Char() and Reference() check the characters; all
// of them move the shared cursor m_p. A failed check may leave the cursor midway and the output
// half written, so it ends the whole read and the output is emptied. Reading goes on to the end of
// the document even after the wanted element was found, because a later error must still refuse
// it.
constexpr wchar_t kDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

bool IsSpace(wchar_t c)
{
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r';
}

// ASCII letters only and no colon, so a document with prefixed or accented names comes out as
// Unsupported.
bool IsNameStart(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_';
}

bool IsNameChar(wchar_t c)
{
    return IsNameStart(c) || (c >= L'0' && c <= L'9') || c == L'-' || c == L'.';
}

// A character XML allows in text (surrogate pairs are checked by the caller).
bool IsXmlChar(unsigned c)
{
    // The surrogate range is left out. The parameter is wider than a UTF-16 unit because decoded
    // character references are tested here too.
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

class Reader {
public:
    Reader(const wchar_t* text, size_t length) : m_p(text), m_end(text + length) {}

    PlainXmlResult Document(std::wstring_view rootName, std::wstring_view childName,
                            std::wstring* out)
    {
        const size_t declLength = std::wcslen(kDeclaration);
        // Only this exact spelling is skipped. Any other declaration stays in place and fails in
        // Name(), since '?' cannot start a name.
        if (Left() >= declLength && std::wmemcmp(m_p, kDeclaration, declLength) == 0) {
            m_p += declLength;
        }
        SkipSpaces();
        std::wstring_view name;
        if (!Take(L'<') || !Name(&name) || !RootAttributes()) {
            return PlainXmlResult::Unsupported;
        }
        m_childName = childName;
        m_out = out;
        // A different root does not end the read: RootDiffers is returned only for a document that
        // passed every check.
        m_match = name == rootName;
        m_found = false;
        if (!Content(name, 0, Role::Root)) {
            return PlainXmlResult::Unsupported;
        }
        SkipSpaces();
        // Only white space may follow the root, so even a trailing comment makes the document
        // Unsupported.
        if (m_p != m_end) {
            return PlainXmlResult::Unsupported;
        }
        if (!m_match) {
            out->clear();
            return PlainXmlResult::RootDiffers;
        }
        return m_found ? PlainXmlResult::Read : PlainXmlResult::NoElement;
    }

private:
    // Root looks for the wanted child, Skipped checks a subtree without writing it, and Emitted
    // checks and writes it.
    enum class Role { Root, Skipped, Emitted };

    size_t Left() const { return size_t(m_end - m_p); }

    void SkipSpaces()
    {
        while (m_p < m_end && IsSpace(*m_p)) {
            ++m_p;
        }
    }

    // The cursor moves only on a match, so a failed Take() can be followed by another test at the
    // same place.
    bool Take(wchar_t c)
    {
        if (m_p < m_end && *m_p == c) {
            ++m_p;
            return true;
        }
        return false;
    }

    // The name is a view into the source text, valid only as long as that buffer is.
    bool Name(std::wstring_view* name)
    {
        const wchar_t* start = m_p;
        if (m_p >= m_end || !IsNameStart(*m_p)) {
            return false;
        }
        while (m_p < m_end && IsNameChar(*m_p)) {
            ++m_p;
        }
        *name = std::wstring_view(start, size_t(m_p - start));
        return true;
    }

    // The attributes of the document element (checked, not kept), up to its '>'; a document
    // element without content ("/>") is left to the DOM.
    bool RootAttributes()
    {
        std::vector<std::wstring_view> seen;
        for (;;) {
            // Must be noted before the spaces are skipped: a="1"b="2" is refused for the missing
            // blank, while '>' needs none before it.
            const bool spaced = m_p < m_end && IsSpace(*m_p);
            SkipSpaces();
            if (Take(L'>')) {
                return true;
            }
            std::wstring_view name;
            if (!spaced || !Name(&name)) {
                return false;
            }
            for (std::wstring_view s : seen) {
                if (s == name) {
                    return false;
                }
            }
            seen.push_back(name);
            SkipSpaces();
            if (!Take(L'=')) {
                return false;
            }
            SkipSpaces();
            if (m_p >= m_end || (*m_p != L'"' && *m_p != L'\'')) {
                return false;
            }
            const wchar_t quote = *m_p++;
            for (;;) {
                if (m_p >= m_end || *m_p == L'<') {
                    return false;
                }
                if (*m_p == quote) {
                    ++m_p;
                    break;
                }
                // The other kind of quote passes here as an ordinary character. The check for
                // "]]>" applies to values as well as to text.
                if (!Char(nullptr)) {
                    return false;
                }
            }
        }
    }

    // One character of text or attribute value at m_p (a reference, a line end, a surrogate
    // pair), appended to text when given.
    bool Char(std::wstring* text)
    {
        // The caller has made sure that m_p is before m_end.
        const wchar_t c = *m_p;
        if (c == L'&') {
            return Reference(text);
        }
        if (c == L'\r') {
            // The parser turns CR LF and a lone CR into LF.
            ++m_p;
            Take(L'\n');
            if (text) {
                *text += L'\n';
            }
            return true;
        }
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (Left() < 2 || m_p[1] < 0xDC00 || m_p[1] > 0xDFFF) {
                return false;
            }
            if (text) {
                text->append(m_p, 2);
            }
            m_p += 2;
            return true;
        }
        if (!IsXmlChar(c) || (c >= 0xDC00 && c <= 0xDFFF)) {
            return false;
        }
        // The distance from m_begin keeps the look back inside the buffer. A ">" written as a
        // reference was handled above and is allowed after "]]".
        if (c == L'>' && m_p - m_begin >= 2 && m_p[-1] == L']' && m_p[-2] == L']') {
            return false;  // "]]>" may not appear in text
        }
        if (text) {
            *text += c;
        }
        ++m_p;
        return true;
    }

    bool Reference(std::wstring* text)
    {
        const wchar_t* semi = m_p + 1;
        // The search is bounded, so a stray '&' does not scan the rest of the document; at most 12
        // characters can stand before the semicolon.
        while (semi < m_end && semi - m_p <= 12 && *semi != L';') {
            ++semi;
        }
        if (semi >= m_end || *semi != L';') {
            return false;
        }
        const std::wstring_view ref(m_p + 1, size_t(semi - m_p - 1));
        unsigned value = 0;
        if (ref == L"amp") {
            value = L'&';
        } else if (ref == L"lt") {
            value = L'<';
        } else if (ref == L"gt") {
            value = L'>';
        } else if (ref == L"quot") {
            value = L'"';
        } else if (ref == L"apos") {
            value = L'\'';
        } else if (ref.size() >= 2 && ref[0] == L'#') {
            const bool hex = ref[1] == L'x';
            const size_t first = hex ? 2 : 1;
            if (first >= ref.size()) {
                return false;
            }
            for (size_t i = first; i < ref.size(); ++i) {
                const wchar_t d = ref[i];
                unsigned digit = 0;
                if (d >= L'0' && d <= L'9') {
                    digit = unsigned(d - L'0');
                } else if (hex && d >= L'a' && d <= L'f') {
                    digit = unsigned(d - L'a' + 10);
                } else if (hex && d >= L'A' && d <= L'F') {
                    digit = unsigned(d - L'A' + 10);
                } else {
                    return false;
                }
                value = value * (hex ? 16 : 10) + digit;
                // Testing after every digit keeps value small enough that the next multiplication
                // cannot overflow.
                if (value > 0x10FFFF) {
                    return false;
                }
            }
            // Refuses references such as &#0; and &#xD800;, which name no permitted character.
            if (!IsXmlChar(value)) {
                return false;
            }
        } else {
            return false;
        }
        m_p = semi + 1;
        if (text) {
            // U+1F600 becomes 0xF600 after the subtraction, which gives the pair 0xD83D 0xDE00.
            if (value >= 0x10000) {
                value -= 0x10000;
                *text += wchar_t(0xD800 + (value >> 10));
                *text += wchar_t(0xDC00 + (value & 0x3FF));
            } else {
                *text += wchar_t(value);
            }
        }
        return true;
    }

    // The content of the element `name` after its start tag, through its end tag. depth counts
    // from the element whose text form is written (0).
    bool Content(std::wstring_view name, int depth, Role role)
    {
        // Bounds the recursion, in skipped subtrees too.
        if (depth > kMaxDepth) {
            return false;
        }
        const bool emit = role == Role::Emitted;
        std::wstring text;
        bool children = false;
        for (;;) {
            if (m_p >= m_end) {
                return false;
            }
            if (*m_p != L'<') {
                // Text is collected only until the first child appears, and is written only for an
                // element without children. Text beside children is checked and then dropped.
                if (!Char(emit && !children ? &text : nullptr)) {
                    return false;
                }
                continue;
            }
            ++m_p;
            if (Take(L'/')) {
                std::wstring_view end;
                if (!Name(&end) || end != name) {
                    return false;
                }
                SkipSpaces();
                if (!Take(L'>')) {
                    return false;
                }
                break;
            }
            std::wstring_view child;
            if (!Name(&child)) {
                return false;  // comments, sections, instructions: the DOM's to read
            }
            SkipSpaces();
            // The slash must be followed directly by '>', so "<a / >" is refused.
            const bool empty = Take(L'/');
            if (!Take(L'>')) {
                return false;  // attributes below the document element
            }
            Role childRole = Role::Skipped;
            if (role == Role::Root) {
                // Only the first child with this name is written; later ones are skipped but still
                // checked.
                if (m_match && !m_found && child == m_childName) {
                    m_found = true;
                    childRole = Role::Emitted;
                }
            } else if (emit) {
                // If the wanted element holds <a><b>1</b><c>2</c></a>, the output grows as "(",
                // then "(a=(", the leaf b, a comma, the leaf c, and "))".
                childRole = Role::Emitted;
                *m_out += children ? L',' : L'(';
                // The wanted element itself (depth 0) and elements called "el" get no name.
                if (!children && depth != 0 && name != L"el") {
                    // The name goes before the parenthesis: put it there now that the element
                    // is known to have children.
                    m_out->insert(m_out->size() - 1, std::wstring(name) + L'=');
                }
                children = true;
            }
            // Children of the root start again at 0, so the wanted element has the depth its text
            // form expects.
            const int childDepth = role == Role::Root ? 0 : depth + 1;
            if (empty) {
                if (childRole == Role::Emitted) {
                    AppendLeafTextForm(m_out, std::wstring(child), std::wstring(), childDepth);
                }
            } else if (!Content(child, childDepth, childRole)) {
                return false;
            }
        }
        // Whether the element is a leaf is known only here, at its end tag, which is why its name
        // and text are held back until now.
        if (emit) {
            if (children) {
                *m_out += L')';
            } else {
                AppendLeafTextForm(m_out, std::wstring(name), text, depth);
            }
        }
        return true;
    }

    const wchar_t* m_p;
    const wchar_t* const m_end;
    // Takes its value from m_p and must stay declared after it, because members are initialized in
    // the order of declaration.
    const wchar_t* const m_begin = m_p;
    std::wstring_view m_childName;
    std::wstring* m_out = nullptr;
    bool m_match = false;
    bool m_found = false;
};

}  // namespace

// The reader compares against the given length, so xml needs no terminator. The output holds text
// only when the result is Read.
PlainXmlResult ReadPlainXmlElement(const wchar_t* xml, size_t length, const wchar_t* rootName,
                                   const wchar_t* childName, std::wstring* out)
{
    out->clear();
    out->reserve(length);
    Reader reader(xml, length);
    const PlainXmlResult result = reader.Document(rootName, childName, out);
    if (result != PlainXmlResult::Read) {
        out->clear();
    }
    return result;
}
