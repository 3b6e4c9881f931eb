// CUTKMarkupParser: the pull tokenizer of markup text, a small XML subset (elements with
// attributes, character data, entity and character references, comments, CDATA sections,
// processing instructions). It reports one token per call with its name or text and counts
// lines and positions for the builder's messages; it builds no tree and checks no nesting.
// The source is not copied and must outlive the tokenizer.
#pragma once

#include "toolkit/markup/object/MarkupCore.h"

#include <string>

enum MarkupToken {
    markupTokenError = -1,
    markupTokenEnd = 0,
    markupTokenTagStart = 1,
    markupTokenTagEnd = 2,
    markupTokenAttribute = 3,
    markupTokenWord = 4,
    markupTokenSpace = 5,
    markupTokenData = 6,
    markupTokenCommentStart = 7,
    markupTokenCommentEnd = 8,
    markupTokenCDataStart = 9,
    markupTokenCDataEnd = 10,
    markupTokenInstructionStart = 11,
    markupTokenInstructionEnd = 12,
};

class CUTKMarkupParser {
public:
    // Names keep at most this many characters; the rest is dropped.
    static constexpr int kMaxName = 127;
    // Comment, CDATA and instruction bodies arrive in chunks of at most this many characters.
    static constexpr int kMaxChunk = 1023;

    CUTKMarkupParser();
    CUTKMarkupParser(const CUTKMarkupParser&) = delete;
    CUTKMarkupParser& operator=(const CUTKMarkupParser&) = delete;
    virtual ~CUTKMarkupParser() = default;

    void SetSource(const char16_t* begin, const char16_t* end) noexcept;
    // Reads on from where the last call stopped; after the end it keeps returning the end.
    MarkupToken GetNextToken();
    // The value buffer: text of words, blanks, attribute values, body chunks, error messages.
    const char16_t* GetTokenText() const noexcept { return m_value.c_str(); }
    int GetTokenTextLength() const noexcept { return static_cast<int>(m_value.size()); }
    const char16_t* GetTagName() const noexcept { return m_tagName.c_str(); }
    const char16_t* GetAttributeName() const noexcept { return m_attributeName.c_str(); }
    // Skips blanks up to the first "<" (true) or another character or the end (false).
    bool SkipToFirstTag();
    // Zero-based line and position of the last character read. A CR LF pair is one line end.
    int GetLine() const noexcept { return m_line; }
    int GetPosition() const noexcept { return m_position; }

    // The character for a reference name that is not one of the five named entities, or 0:
    // "#" and decimal digits, or "#x" and hexadecimal digits (low 16 bits).
    virtual char16_t ResolveReference(const char16_t* name, int length);

private:
    enum class State { CharData, InTag, Comment, CData, Instruction };

    char16_t Read() noexcept;
    void PushBack(char16_t c) noexcept { m_pushedBack = c; }
    char16_t SkipBlanks() noexcept;
    MarkupToken Fail(const char16_t* message);
    MarkupToken ReadCharData();
    MarkupToken ReadTagStart();
    MarkupToken ReadInTag();
    MarkupToken ReadBody();
    // After "&": the referenced character, or 0 after placing the reference's own text.
    char16_t ReadReference();
    // Appends to a text run or attribute value; false (with the error set) beyond the limit.
    bool AppendBounded(char16_t c);

    const char16_t* m_pNext = nullptr;
    const char16_t* m_pEnd = nullptr;
    State m_state = State::CharData;
    std::u16string m_value;
    std::u16string m_tagName;
    std::u16string m_attributeName;
    char16_t m_pushedBack = 0;
    bool m_bTerminatorRead = false;
    // Body terminator matching across chunks: characters matched so far, and the partial
    // terminator held back from the last chunk.
    int m_terminatorMatched = 0;
    std::u16string m_carry;
    bool m_bAfterReturn = false;
    int m_line = 0;
    int m_position = 0;
};
