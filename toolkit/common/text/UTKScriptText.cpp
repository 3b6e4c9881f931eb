// DrawText for texts in any script (UTKScriptText.h).
#include "toolkit/common/text/UTKScriptText.h"

#include "platform/base/CSelectGuard.h"
#include "platform/framework/CCriticalSection.h"
#include "platform/framework/CSingleLock.h"
#include "toolkit/common/text/CUTKScriptLine.h"
#include "toolkit/common/text/UTKTextPrefix.h"

#include <usp10.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace {

// What DrawText does that a line laid out by script does not: tabs, a changed string, the
// underline alone.
constexpr UINT kPlainOnly = DT_TABSTOP | DT_MODIFYSTRING | DT_PREFIXONLY;
constexpr wchar_t kEllipsis[] = L"...";

// Latin letters of every kind, with their accents as separate marks, need nothing but DrawText.
constexpr wchar_t kFirstScriptCharacter = 0x0300;

// The lock of the font sets' shape caches, which Uniscribe fills as it goes.
CCriticalSection* Lock()
{
    static CCriticalSection lock;
    return &lock;
}

// A line of the shown text: where it starts and how many characters it draws (the spaces at a
// wrapped line's end are left out), laid out.
struct Line {
    int first = 0;
    int length = 0;
    CUTKScriptLine layout;
};

bool LaidOut(HDC dc, const std::wstring& text, BOOL rightToLeft, CUTKScriptLine& line)
{
    return line.Layout(dc, text, rightToLeft) != FALSE;
}

// The longest start of the text, cut at a cluster, that fits the width with an ellipsis after
// it, laid out; the ellipsis alone when nothing fits.
bool FitWithEllipsis(HDC dc, const std::wstring& text, int width, BOOL rightToLeft,
                     CUTKScriptLine& line, int* kept)
{
    CUTKScriptLine whole;
    if (!LaidOut(dc, text, rightToLeft, whole)) {
        return false;
    }
    std::vector<int> cuts;
    for (int i = 1; i < static_cast<int>(text.size()); ++i) {
        if (whole.ClusterStart(i)) {
            cuts.push_back(i);
        }
    }
    // Widths grow with the cut, but for shaping at the cut: the longest cut that fits by a
    // halving search, then a step back while shaping made it too wide.
    int low = 0;
    int high = static_cast<int>(cuts.size());
    CUTKScriptLine trial;
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        const int cut = cuts[static_cast<size_t>(middle) - 1];
        if (!LaidOut(dc, text.substr(0, static_cast<size_t>(cut)) + kEllipsis, rightToLeft,
                     trial)) {
            return false;
        }
        if (trial.Width() <= width) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const int cut = low > 0 ? cuts[static_cast<size_t>(low) - 1] : 0;
    *kept = cut;
    return LaidOut(dc, text.substr(0, static_cast<size_t>(cut)) + kEllipsis, rightToLeft, line);
}

// The shown text cut into lines: at line feeds, and with DT_WORDBREAK where a line would be
// wider than the rectangle, at the last break before that (a word wider than the line stays
// whole).
bool BreakLines(HDC dc, const std::wstring& text, UINT format, int width, BOOL rightToLeft,
                std::vector<Line>& lines)
{
    const bool single = (format & DT_SINGLELINE) != 0;
    size_t start = 0;
    while (true) {
        size_t end = single ? text.size() : text.find_first_of(L"\r\n", start);
        if (end == std::wstring::npos) {
            end = text.size();
        }
        const std::wstring paragraph = text.substr(start, end - start);
        CUTKScriptLine whole;
        if (!LaidOut(dc, paragraph, rightToLeft, whole)) {
            return false;
        }
        const int length = static_cast<int>(paragraph.size());
        if ((format & DT_WORDBREAK) == 0 || single || whole.Width() <= width || length == 0) {
            lines.push_back(Line{static_cast<int>(start), length, std::move(whole)});
        } else {
            int first = 0;
            while (first < length) {
                // Each break after the line's first character, the paragraph's end last: the
                // line takes the last that fits, or the first when none does.
                std::vector<int> breaks;
                for (int i = first + 1; i < length; ++i) {
                    if (whole.BreakBefore(i)) {
                        breaks.push_back(i);
                    }
                }
                breaks.push_back(length);
                Line line;
                int taken = -1;
                for (int b : breaks) {
                    int drawn = b;
                    while (drawn > first && whole.IsSpace(drawn - 1)) {
                        --drawn;
                    }
                    CUTKScriptLine trial;
                    if (!LaidOut(dc,
                                 paragraph.substr(static_cast<size_t>(first),
                                                  static_cast<size_t>(drawn - first)),
                                 rightToLeft, trial)) {
                        return false;
                    }
                    const int trialWidth = trial.Width();
                    if (taken >= 0 && trialWidth > width) {
                        break;
                    }
                    taken = b;
                    line = Line{static_cast<int>(start) + first, drawn - first, std::move(trial)};
                    if (trialWidth > width) {
                        break;
                    }
                }
                lines.push_back(std::move(line));
                first = taken;
                while (first < length && whole.IsSpace(first)) {
                    ++first;
                }
            }
        }
        if (end >= text.size()) {
            break;
        }
        // "\r\n" is one break.
        start =
            end + (text[end] == L'\r' && end + 1 < text.size() && text[end + 1] == L'\n' ? 2 : 1);
    }
    return true;
}

void DrawUnderline(HDC dc, int left, int right, int y, const RECT* clip)
{
    if (right <= left) {
        return;
    }
    HPEN pen = ::CreatePen(PS_SOLID, 1, ::GetTextColor(dc));
    if (pen == nullptr) {
        return;
    }
    {
        CSelectGuard select(dc, pen);
        if (clip != nullptr) {
            // A line below the rectangle is not drawn, one on its bottom edge is, as DrawText
            // does.
            if (y < clip->top || y > clip->bottom) {
                return;
            }
            left = std::max<int>(left, clip->left);
            right = std::min<int>(right, clip->right);
        }
        if (right > left) {
            POINT old{};
            ::MoveToEx(dc, left, y, &old);
            ::LineTo(dc, right, y);
            ::MoveToEx(dc, old.x, old.y, nullptr);
        }
    }
    ::DeleteObject(pen);
}

}  // namespace

bool UTKScriptText::NeedsScripts(HDC dc, const wchar_t* text, int length)
{
    if (text == nullptr || length <= 0) {
        return false;
    }
    bool plain = true;
    for (int i = 0; i < length; ++i) {
        if (text[i] >= kFirstScriptCharacter) {
            plain = false;
        }
        if (IS_HIGH_SURROGATE(text[i]) || IS_LOW_SURROGATE(text[i])) {
            return true;
        }
    }
    if (plain) {
        return false;
    }
    if (::ScriptIsComplex(text, length, SIC_COMPLEX) == S_OK) {
        return true;
    }
    std::vector<WORD> glyphs(static_cast<size_t>(length), 0);
    if (::GetGlyphIndicesW(dc, text, length, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) ==
        GDI_ERROR) {
        return false;
    }
    for (int i = 0; i < length; ++i) {
        if (glyphs[static_cast<size_t>(i)] == 0xFFFF && text[i] >= L' ' &&
            !CUTKScriptFontSet::IsIgnorable(text[i])) {
            return true;
        }
    }
    return false;
}

POINT UTKScriptText::LineOrigin(const RECT& rect, SIZE line, UINT format)
{
    POINT origin{rect.left, rect.top};
    if ((format & DT_CENTER) != 0) {
        origin.x = (rect.left + rect.right - line.cx) / 2;
    } else if ((format & DT_RIGHT) != 0) {
        origin.x = rect.right - line.cx;
    }
    if ((format & DT_SINGLELINE) != 0) {
        if ((format & DT_VCENTER) != 0) {
            origin.y = rect.top + (rect.bottom - rect.top) / 2 - line.cy / 2;
        } else if ((format & DT_BOTTOM) != 0) {
            origin.y = rect.bottom - line.cy;
        }
    }
    return origin;
}

CSize UTKScriptText::Extent(CDC* dc, const CString& text)
{
    if (dc == nullptr) {
        return CSize(0, 0);
    }
    const HDC hdc = dc->GetSafeHdc();
    if (NeedsScripts(hdc, text, text.GetLength())) {
        CSingleLock hold(Lock(), TRUE);
        CUTKScriptLine line;
        if (line.Layout(hdc, std::wstring(text, static_cast<size_t>(text.GetLength())), FALSE)) {
            TEXTMETRICW metrics{};
            ::GetTextMetricsW(hdc, &metrics);
            return CSize(line.Width(), metrics.tmHeight);
        }
    }
    return dc->GetTextExtent(text);
}

int UTKScriptText::Draw(CDC* dc, const CString& text, LPRECT rect, UINT format)
{
    if (dc == nullptr) {
        return 0;
    }
    return Draw(dc->GetSafeHdc(), text, text.GetLength(), rect, format);
}

int UTKScriptText::Draw(HDC dc, const wchar_t* text, int length, RECT* rect, UINT format)
{
    if (text != nullptr && length < 0) {
        length = static_cast<int>(std::wcslen(text));
    }
    const bool tabs = text != nullptr && (format & DT_EXPANDTABS) != 0 &&
                      std::wmemchr(text, L'\t', static_cast<size_t>(length)) != nullptr;
    if (dc == nullptr || rect == nullptr || (format & kPlainOnly) != 0 || tabs ||
        !NeedsScripts(dc, text, length)) {
        return ::DrawTextW(dc, text, length, rect, format);
    }
    CSingleLock hold(Lock(), TRUE);
    const UTKTextPrefix prefix = UTKTextPrefix::Parse(text, length, format);
    const BOOL rightToLeft = (format & DT_RTLREADING) != 0;
    TEXTMETRICW metrics{};
    ::GetTextMetricsW(dc, &metrics);
    const int lineHeight =
        metrics.tmHeight + ((format & DT_EXTERNALLEADING) != 0 ? metrics.tmExternalLeading : 0);
    const int width = rect->right - rect->left;
    std::vector<Line> lines;
    if (!BreakLines(dc, prefix.shown, format, width, rightToLeft, lines)) {
        return ::DrawTextW(dc, text, length, rect, format);
    }
    int underline = prefix.underline;
    // As DrawText, a measure with an ellipsis flag measures the text as cut to the rectangle.
    if (lines.size() == 1 &&
        (format & (DT_END_ELLIPSIS | DT_WORD_ELLIPSIS | DT_PATH_ELLIPSIS)) != 0 &&
        lines[0].layout.Width() > width) {
        int kept = 0;
        CUTKScriptLine cut;
        if (!FitWithEllipsis(dc, prefix.shown, width, rightToLeft, cut, &kept)) {
            return ::DrawTextW(dc, text, length, rect, format);
        }
        lines[0].layout = std::move(cut);
        if (underline >= kept) {
            underline = -1;
        }
    }
    if ((format & DT_CALCRECT) != 0) {
        // The rectangle the lines take, from where DrawText would put the first: a centred or
        // bottom line moves the bottom with it.
        int widest = 0;
        for (const Line& line : lines) {
            widest = std::max(widest, line.layout.Width());
        }
        const SIZE size{widest, lineHeight};
        const int top = LineOrigin(*rect, size, format).y;
        rect->right = rect->left + widest;
        rect->bottom = top + lineHeight * static_cast<int>(lines.size());
        return rect->bottom - rect->top;
    }
    const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : rect;
    // An opaque background mode fills behind the glyphs as it does for DrawText; ETO_OPAQUE
    // would fill the whole rectangle.
    const UINT options = clip != nullptr ? ETO_CLIPPED : 0;
    int y = rect->top;
    for (const Line& line : lines) {
        const SIZE size{line.layout.Width(), lineHeight};
        const POINT origin =
            LineOrigin(RECT{rect->left, y, rect->right, rect->bottom}, size, format);
        y = origin.y;
        line.layout.Draw(dc, origin.x, y + metrics.tmAscent, options, clip);
        const int index = underline - line.first;
        int left = 0;
        int right = 0;
        if (underline >= 0 && index >= 0 && index < line.length &&
            line.layout.CharEdges(index, &left, &right)) {
            DrawUnderline(dc, origin.x + left, origin.x + right - 1, y + metrics.tmAscent + 1,
                          clip);
        }
        y += lineHeight;
    }
    return y - rect->top;
}
