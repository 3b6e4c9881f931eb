// The markup tokenizer. Line ends are counted once per CR, LF or CR LF; character references
// are decimal ("&#10;") or hexadecimal ("&#xA;"); attribute values and text runs longer than
// kMarkupMaxValueLength characters end the input with an error.
#include "toolkit/markup/builder/CUTKMarkupParser.h"

namespace {

// Splits a range of UTF-16 units into markup tokens, one per GetNextToken call, with m_state
// remembering between calls whether the input stands in text, inside a tag or in a comment, CDATA
// or instruction body. SetSource must come first. The reading functions take their input through
// Read, where 0 means the end and one unit can be pushed back. A token's text lies in m_value and
// its names in m_tagName and m_attributeName; later tokens overwrite them, so a consumer has to
// use or copy them before asking for the next token.
const char16_t kEndOfFile[] = u"Unexpected end of file has occurred.";
const char16_t kExpectedClose[] = u"Unexpected token. The expected token is '>'";
const char16_t kCloseBeforeEquals[] = u"'>' is an unexpected token. The expected token is '='";
const char16_t kOpenBeforeEquals[] = u"'<' is an unexpected token. The expected token is '='";
const char16_t kExpectedEquals[] = u"Unexpected token. The expected token is '='";
const char16_t kExpectedQuote[] = u"Unexpected token. The expected token is '\"' or '''";
const char16_t kValueTooLong[] = u"The attribute value or text is longer than 65536 characters";

// A reference name is given up after this many units, so a stray '&' cannot consume unlimited
// text.
constexpr int kMaxReferenceName = 31;
constexpr std::size_t kMaxErrorText = 1023;

}  // namespace

CUTKMarkupParser::CUTKMarkupParser()
{
    m_value.reserve(1024);
}

// The text is not copied, so the buffer must outlive the parsing. Only the range is set; state,
// line count and pushed-back unit keep their values.
void CUTKMarkupParser::SetSource(const char16_t* begin, const char16_t* end) noexcept
{
    m_pNext = begin;
    // A null begin, or an end before begin, gives an empty range.
    m_pEnd = begin != nullptr && end >= begin ? end : begin;
}

char16_t CUTKMarkupParser::Read() noexcept
{
    // A pushed-back unit was counted when it was first read, so it returns without touching the
    // line or position.
    if (m_pushedBack != 0) {
        const char16_t c = m_pushedBack;
        m_pushedBack = 0;
        return c;
    }
    if (m_pNext == nullptr || m_pNext >= m_pEnd) {
        return 0;
    }
    const char16_t c = *m_pNext++;
    // Moving to the end makes every later read return 0 too.
    if (c == 0) {
        // A NUL unit ends the input.
        m_pNext = m_pEnd;
        return 0;
    }
    ++m_position;
    // The line is counted at the CR, and the flag stops an LF right after it from counting again:
    // "a\r\nb" advances one line and leaves b at position 1.
    if (c == u'\r') {
        ++m_line;
        m_position = 0;
        m_bAfterReturn = true;
    } else if (c == u'\n') {
        if (!m_bAfterReturn) {
            ++m_line;
        }
        m_position = 0;
        m_bAfterReturn = false;
    } else {
        m_bAfterReturn = false;
    }
    return c;
}

// The unit returned is already consumed; a caller that wants it read again must push it back.
char16_t CUTKMarkupParser::SkipBlanks() noexcept
{
    char16_t c;
    do {
        c = Read();
    } while (c != 0 && MarkupIsBlank(c));
    return c;
}

// The message replaces whatever part of a value had been collected. The state is left alone.
MarkupToken CUTKMarkupParser::Fail(const char16_t* message)
{
    m_value.assign(message);
    if (m_value.size() > kMaxErrorText) {
        m_value.resize(kMaxErrorText);
    }
    return markupTokenError;
}

// A value of exactly kMarkupMaxValueLength units still fits; the next unit is refused and m_value
// stays unchanged.
bool CUTKMarkupParser::AppendBounded(char16_t c)
{
    if (m_value.size() >= kMarkupMaxValueLength) {
        return false;
    }
    m_value.push_back(c);
    return true;
}

// The '<' is put back so that the first GetNextToken sees it as the start of a tag. On false, the
// first non-blank unit has been consumed.
bool CUTKMarkupParser::SkipToFirstTag()
{
    const char16_t c = SkipBlanks();
    if (c == u'<') {
        PushBack(c);
        return true;
    }
    return false;
}

MarkupToken CUTKMarkupParser::GetNextToken()
{
    switch (m_state) {
    case State::CharData:
        return ReadCharData();
    case State::InTag:
        return ReadInTag();
    case State::Comment:
    case State::CData:
    case State::Instruction:
        return ReadBody();
    }
    return markupTokenEnd;
}

// A token is a run of units that are all blank or all non-blank: "a b" gives a word, a space and a
// word. A '&' also ends a run, so "a&amp;b" gives the words "a" and "&b".
MarkupToken CUTKMarkupParser::ReadCharData()
{
    m_value.clear();
    char16_t c = Read();
    if (c == 0) {
        return markupTokenEnd;
    }
    if (c == u'<') {
        return ReadTagStart();
    }
    // A run opened by a reference counts as a word even if it decodes to a blank, so "&#32;"
    // yields a word token rather than a space.
    bool blank = false;
    if (c == u'&') {
        c = ReadReference();
    } else {
        blank = MarkupIsBlank(c);
    }
    // 0 means the reference was not resolved and ReadReference has already put its raw text into
    // m_value.
    if (c != 0) {
        m_value.push_back(c);
    }
    for (;;) {
        c = Read();
        if (c == 0) {
            break;
        }
        if (c == u'<' || c == u'&' || MarkupIsBlank(c) != blank) {
            PushBack(c);
            break;
        }
        if (!AppendBounded(c)) {
            return Fail(kValueTooLong);
        }
    }
    return blank ? markupTokenSpace : markupTokenWord;
}

char16_t CUTKMarkupParser::ReadReference()
{
    char16_t name[kMaxReferenceName + 1] = {};
    int length = 0;
    bool ended = false;
    while (length < kMaxReferenceName) {
        const char16_t c = Read();
        if (c == 0) {
            break;
        }
        if (c == u';') {
            ended = true;
            break;
        }
        name[length++] = c;
    }
    char16_t result = 0;
    const std::u16string_view n(name, static_cast<std::size_t>(length));
    if (n == u"gt") {
        result = u'>';
    } else if (n == u"lt") {
        result = u'<';
    } else if (n == u"amp") {
        result = u'&';
    } else if (n == u"apos") {
        result = u'\'';
    } else if (n == u"quot") {
        result = u'"';
    } else {
        result = ResolveReference(name, length);
    }
    if (result == 0) {
        // Unknown references stay in the text as written.
        m_value.push_back(u'&');
        m_value.append(name, static_cast<std::size_t>(length));
        // The semicolon is restored only if it was read. After a name of 31 units it is still
        // waiting in the input, and the loop in ReadCharData appends it.
        if (ended) {
            m_value.push_back(u';');
        }
    }
    return result;
}

// Returns 0 for anything that is not a number, which the caller treats as unknown; a reference to
// character 0 ends up the same way. The hexadecimal marker is a lower-case x, while its digits may
// have either case.
char16_t CUTKMarkupParser::ResolveReference(const char16_t* name, int length)
{
    if (name == nullptr || length < 2 || name[0] != u'#') {
        return 0;
    }
    const bool hex = name[1] == u'x';
    int i = hex ? 2 : 1;
    if (i >= length) {
        return 0;
    }
    // The mask in the loop keeps 24 bits, so the next multiplication by 16 needs at most 28 and
    // cannot overflow, while the low 16 bits stay exact.
    unsigned long value = 0;
    for (; i < length; ++i) {
        const char16_t c = name[i];
        unsigned digit;
        if (c >= u'0' && c <= u'9') {
            digit = c - u'0';
        } else if (hex && c >= u'a' && c <= u'f') {
            digit = c - u'a' + 10u;
        } else if (hex && c >= u'A' && c <= u'F') {
            digit = c - u'A' + 10u;
        } else {
            return 0;
        }
        // Only the low 16 bits count; keep the sum small.
        value = ((value * (hex ? 16u : 10u)) + digit) & 0xFFFFFFu;
    }
    // Higher bits are dropped: "#x10041" gives 0x41, the letter A.
    return static_cast<char16_t>(value & 0xFFFFu);
}

// The '<' has already been read. An end tag leaves the state at character data, since its '>' is
// consumed here.
MarkupToken CUTKMarkupParser::ReadTagStart()
{
    m_tagName.clear();
    char16_t c = Read();
    bool endTag = false;
    if (c == u'/') {
        endTag = true;
        c = Read();
    } else if (c == u'?') {
        m_state = State::Instruction;
        m_terminatorMatched = 0;
        m_carry.clear();
        return markupTokenInstructionStart;
    }
    for (;;) {
        if (c == 0) {
            // A start tag's name that the input ends in is still reported: the builder then
            // names the element that is not closed.
            if (!endTag && !m_tagName.empty()) {
                m_state = State::InTag;
                return markupTokenTagStart;
            }
            return Fail(kEndOfFile);
        }
        // Here c becomes the first unit after the blanks. For a start tag it is pushed back below,
        // so in "<a b='1'>" ReadInTag begins at the b.
        if (MarkupIsBlank(c)) {
            c = SkipBlanks();
            if (c == 0) {
                return Fail(kEndOfFile);
            }
            break;
        }
        if (c == u'/' || c == u'>') {
            break;
        }
        // A longer name is cut without an error; its remaining units are read and dropped.
        if (static_cast<int>(m_tagName.size()) < kMaxName) {
            m_tagName.push_back(c);
        }
        // Tested after each unit because the body may follow directly, as in "<!--text", with no
        // blank to end the name.
        if (m_tagName == u"!--") {
            m_state = State::Comment;
            m_terminatorMatched = 0;
            m_carry.clear();
            return markupTokenCommentStart;
        }
        if (m_tagName == u"![CDATA[") {
            m_state = State::CData;
            m_terminatorMatched = 0;
            m_carry.clear();
            return markupTokenCDataStart;
        }
        c = Read();
    }
    // Between an end tag's name and its '>' only blanks are accepted, so "</a b>" fails.
    if (endTag) {
        return c == u'>' ? markupTokenTagEnd : Fail(kExpectedClose);
    }
    PushBack(c);
    m_state = State::InTag;
    return markupTokenTagStart;
}

MarkupToken CUTKMarkupParser::ReadInTag()
{
    char16_t c = SkipBlanks();
    if (c == 0) {
        return markupTokenEnd;
    }
    // The closing '>' has no token of its own; the call goes on to return the first token after
    // it.
    if (c == u'>') {
        m_state = State::CharData;
        return ReadCharData();
    }
    if (c == u'/') {
        c = Read();
        if (c == u'>') {
            // m_tagName still holds the start tag's name, so "<a/>" reports a start and an end
            // that both carry "a".
            m_state = State::CharData;
            return markupTokenTagEnd;
        }
        PushBack(c);
        return Fail(kExpectedClose);
    }
    m_attributeName.clear();
    m_value.clear();
    for (;;) {
        if (c == 0) {
            return markupTokenEnd;
        }
        if (c == u'=') {
            break;
        }
        if (c == u'>') {
            return Fail(kCloseBeforeEquals);
        }
        if (c == u'<') {
            return Fail(kOpenBeforeEquals);
        }
        if (MarkupIsBlank(c)) {
            c = SkipBlanks();
            if (c != u'=') {
                return Fail(kExpectedEquals);
            }
            break;
        }
        if (static_cast<int>(m_attributeName.size()) < kMaxName) {
            m_attributeName.push_back(c);
        }
        c = Read();
    }
    const char16_t quote = SkipBlanks();
    if (quote != u'"' && quote != u'\'') {
        return Fail(kExpectedQuote);
    }
    // The value is taken as written up to the same kind of quote that opened it. The other quote,
    // '<', '>' and line ends may occur in it, and references are not decoded here.
    for (;;) {
        c = Read();
        if (c == 0) {
            return Fail(kExpectedQuote);
        }
        if (c == quote) {
            break;
        }
        if (!AppendBounded(c)) {
            return Fail(kValueTooLong);
        }
    }
    return markupTokenAttribute;
}

// A finished body takes two calls: "<!--ab-->" gives its start token, then data "ab", then the end
// token. An empty comment still gives an empty data token.
MarkupToken CUTKMarkupParser::ReadBody()
{
    const char16_t* terminator =
        m_state == State::Comment ? u"-->" : (m_state == State::CData ? u"]]>" : u"?>");
    const int terminatorLength = m_state == State::Instruction ? 2 : 3;
    if (m_bTerminatorRead) {
        // The state is saved before it is reset because the kind of end token depends on it.
        const State state = m_state;
        m_bTerminatorRead = false;
        m_state = State::CharData;
        return state == State::Comment ? markupTokenCommentEnd
                                       : (state == State::CData ? markupTokenCDataEnd
                                                                : markupTokenInstructionEnd);
    }
    // The held-back units go in front again, and m_terminatorMatched still counts them, so the
    // match continues where the last chunk stopped.
    m_value = m_carry;
    m_carry.clear();
    for (;;) {
        const char16_t c = Read();
        // Text collected since the last chunk is not reported when the input ends inside the body.
        if (c == 0) {
            return markupTokenEnd;
        }
        if (m_state == State::Instruction && MarkupIsBlank(c)) {
            // Blanks are not stored; they also break a partial "?>".
            m_terminatorMatched = 0;
            continue;
        }
        m_value.push_back(c);
        // The terminators have no proper prefix that is also a suffix except repeated first
        // characters ("--" before "-->"), which this keeps matched.
        if (c == terminator[m_terminatorMatched]) {
            ++m_terminatorMatched;
        } else if (m_terminatorMatched == 2 && terminatorLength == 3 && c == terminator[1]) {
            // "---" or "]]]": still two matched.
        } else {
            // A unit that breaks a match may itself begin a new one.
            m_terminatorMatched = c == terminator[0] ? 1 : 0;
        }
        if (m_terminatorMatched == terminatorLength) {
            // The whole terminator is in m_value at this point, also when it began in the previous
            // chunk, so cutting its length leaves just the data: "--->" leaves "-".
            m_value.resize(m_value.size() - static_cast<std::size_t>(terminatorLength));
            m_terminatorMatched = 0;
            m_bTerminatorRead = true;
            return markupTokenData;
        }
        if (static_cast<int>(m_value.size()) >= kMaxChunk) {
            // Hold back a partial terminator, so that one straddling two chunks is found and
            // not handed out as data.
            const auto keep = static_cast<std::size_t>(m_terminatorMatched);
            // If a chunk fills up right after "--", both units move to m_carry and the chunk ends
            // before them. A '>' read next then completes the terminator, and the data token is
            // empty.
            m_carry.assign(m_value, m_value.size() - keep, keep);
            m_value.resize(m_value.size() - keep);
            return markupTokenData;
        }
    }
}
