// The text block's line building (measure) and piece placing (arrange). Widths are summed
// with saturation, so huge inline UI elements or paddings never wrap around.
#include "toolkit/markup/text/CUTKMarkupTextBlock.h"

#include "toolkit/markup/drawing/CUTKMarkupDrawingContext.h"
#include "toolkit/markup/elements/MarkupLayoutMath.h"
#include "toolkit/markup/object/CUTKMarkupThickness.h"
#include "toolkit/markup/text/CUTKMarkupInline.h"
#include "toolkit/markup/text/CUTKMarkupRun.h"

#include <deque>

// Breaks a text block's inlines into measured lines, then shifts the pieces of those lines into
// place. BuildLines walks each inline position by position and collects text in a pending piece;
// Flush passes finished pieces through a queue onto the current line, wrapping or splitting them,
// and FinishLine sizes the line and appends it to m_lines. This struct carries the state of one
// such run between the steps. ArrangeOverride works on the lines kept in m_lines, so a measure has
// to come first.
struct CUTKMarkupTextBlock::LayoutState {
    CUTKMarkupDrawingContext* dc = nullptr;
    int width = 0;
    int wrapping = NoWrap;
    int trimming = None;
    bool justify = false;
    Line current;
    // Measured pieces not yet on a line. When wrapping, they make up one word, which may span
    // several inlines.
    std::deque<Piece> queue;
    Piece pending;
    int x = 0;
    int totalHeight = 0;
    int widest = 0;
};

namespace {

int QueueWidth(const std::deque<CUTKMarkupTextBlock::Piece>& queue)
{
    int total = 0;
    for (const auto& piece : queue) {
        total = MarkupAdd(total, piece.width);
    }
    return total;
}

}  // namespace

void CUTKMarkupTextBlock::Hold(CUTKMarkupInline* inl)
{
    m_held.push_back(UTKHoldRef(inl));
}

void CUTKMarkupTextBlock::DropLayout()
{
    m_lines.clear();
    m_held.clear();
    // A negative width means there is no layout; BuildLines reuses lines only when the stored
    // width is zero or more.
    m_layoutWidth = -1;
    m_width = 0;
    m_height = 0;
}

CUTKMarkupRun* CUTKMarkupTextBlock::MakeLayoutRun(CUTKMarkupDrawingContext* dc,
                                                  const char16_t* text)
{
    auto run = UTKAdoptRef(static_cast<CUTKMarkupRun*>(
        CUTKMarkupInlineCollection::CreateThrough(this, CUTKMarkupRun::GetClassType())));
    run->SetLogicalParent(this);
    run->SetText(text);
    run->PrepareLayout(dc);
    CUTKMarkupRun* made = run.Get();
    // m_held takes over the reference, so the returned pointer stays valid until DropLayout clears
    // the list.
    m_held.push_back(std::move(run));
    return made;
}

void CUTKMarkupTextBlock::MeasurePiece(CUTKMarkupDrawingContext* dc, Piece* piece)
{
    const MarkupSize size = piece->inl->MeasurePiece(dc, piece->start, piece->end);
    piece->width = size.cx;
    piece->height = size.cy;
    piece->descent = piece->inl->GetDescent();
}

void CUTKMarkupTextBlock::AddBlankPiece(LayoutState* state)
{
    CUTKMarkupRun* blank = MakeLayoutRun(state->dc, u" ");
    Piece piece;
    piece.inl = blank;
    piece.start = 0;
    piece.end = 1;
    MeasurePiece(state->dc, &piece);
    state->queue.push_back(piece);
}

void CUTKMarkupTextBlock::Place(LayoutState* state, Piece piece)
{
    piece.x = state->x;
    piece.y = state->totalHeight;
    state->x = MarkupAdd(state->x, piece.width);
    state->current.pieces.push_back(piece);
}

void CUTKMarkupTextBlock::Flush(LayoutState* state)
{
    Piece& pending = state->pending;
    // An empty piece is queued only if it opens a line after a break. It then gives an empty line
    // something to hold, as FinishLine ignores a line without pieces.
    if (!pending.IsEmpty() || pending.newLine) {
        state->queue.push_back(pending);
        Piece next;
        // The next piece starts at the position that ended this one, so a blank travels with the
        // word after it: "ab cd" becomes "ab" and " cd".
        next.inl = pending.inl;
        next.start = next.end = pending.end;
        pending = next;
    }
    const bool wrapping = state->wrapping != NoWrap;
    // With 80 used of 100 and 25 queued, 105 does not fit and the line ends here. At x 0 a new
    // line would gain nothing, so a word that is too wide stays for the loop below.
    if (wrapping && state->x > 0 &&
        MarkupAdd(state->x, QueueWidth(state->queue)) > state->width) {
        // The queued pieces form one word: they move to the next line together.
        state->current.wrapped = true;
        FinishLine(state);
    }
    while (!state->queue.empty()) {
        Piece piece = state->queue.front();
        state->queue.pop_front();
        // The blank that separated two words would indent the second one on its new line, so
        // leading spaces are dropped. The first line keeps its own, as totalHeight is still 0. A
        // piece of nothing but spaces disappears; a shortened one is measured again.
        if (state->x == 0 && state->totalHeight > 0) {
            bool skipped = false;
            while (piece.start != piece.end && piece.inl->IsSpaceAt(piece.start)) {
                piece.inl->NextPosition(&piece.start);
                skipped = true;
            }
            if (skipped) {
                if (piece.start < 0 || piece.start == piece.end) {
                    continue;
                }
                MeasurePiece(state->dc, &piece);
            }
        }
        if (state->wrapping == Wrap && MarkupAdd(state->x, piece.width) > state->width &&
            !piece.IsEmpty()) {
            // Split by characters: the longest beginning that fits, at least one character.
            int cut = piece.start;
            // The first character is taken unmeasured, so each split moves forward even on a line
            // narrower than one character. With characters 20 wide, a width of 50 and a piece of
            // five at x 0, the cut falls after two, and the rest follows as two and one.
            piece.inl->NextPosition(&cut);
            for (int next = cut; next != piece.end && next >= 0;) {
                piece.inl->NextPosition(&next);
                if (next < 0) {
                    break;
                }
                const MarkupSize size = piece.inl->MeasurePiece(state->dc, piece.start, next);
                if (MarkupAdd(state->x, size.cx) > state->width) {
                    break;
                }
                cut = next;
            }
            if (cut < 0 || cut == piece.end) {
                Place(state, piece);
                continue;
            }
            Piece head = piece;
            head.end = cut;
            MeasurePiece(state->dc, &head);
            Place(state, head);
            state->current.wrapped = true;
            FinishLine(state);
            Piece rest = piece;
            rest.start = cut;
            rest.newLine = false;
            MeasurePiece(state->dc, &rest);
            state->queue.push_front(rest);
            continue;
        }
        // A piece that continues the last one in the same inline extends it, and the joined text
        // is measured as a whole. If "ab" was 20 wide and "ab cd" is 55, x grows by 35. Justified
        // text keeps its pieces apart because ArrangeOverride puts the extra space between them.
        if (!state->justify && !state->current.pieces.empty()) {
            Piece& last = state->current.pieces.back();
            if (last.inl == piece.inl && last.end == piece.start && !piece.newLine) {
                const int before = last.width;
                last.end = piece.end;
                MeasurePiece(state->dc, &last);
                state->x = MarkupAdd(state->x, MarkupSub(last.width, before));
                continue;
            }
        }
        Place(state, piece);
    }
}

// Keeps the pieces that fit beside the dots, shortens the first that does not and drops those
// after it. FinishLine sums the line's width again afterwards.
void CUTKMarkupTextBlock::ApplyEllipsis(LayoutState* state)
{
    CUTKMarkupRun* dots = MakeLayoutRun(state->dc, u"...");
    Piece ellipsis;
    ellipsis.inl = dots;
    ellipsis.start = 0;
    ellipsis.end = 3;
    MeasurePiece(state->dc, &ellipsis);
    const int limit = MarkupSub(state->width, ellipsis.width);
    std::vector<Piece>& pieces = state->current.pieces;
    int before = 0;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Piece& piece = pieces[i];
        if (MarkupAdd(before, piece.width) <= limit) {
            before = MarkupAdd(before, piece.width);
            continue;
        }
        int fitEnd = piece.start;
        int blankFit = -1;
        for (int end = piece.start; end != piece.end;) {
            int next = end;
            piece.inl->NextPosition(&next);
            if (next < 0) {
                break;
            }
            const MarkupSize size = piece.inl->MeasurePiece(state->dc, piece.start, next);
            if (MarkupAdd(before, size.cx) > limit) {
                break;
            }
            if (piece.inl->IsBlankAt(end)) {
                blankFit = end;
            }
            fitEnd = end = next;
        }
        int cut = fitEnd;
        // At 10 per character, "hello world" in a width of 100 with dots 12 wide has a limit of
        // 88. Eight characters fit, giving "hello wo..."; word trimming goes back to the blank at
        // 5 and gives "hello...". Without such a blank a later piece is emptied, while the first
        // piece is still cut by characters.
        if (state->trimming == WordEllipsis) {
            if (blankFit >= 0) {
                cut = blankFit;
            } else if (i > 0) {
                cut = piece.start;
            }
        }
        piece.end = cut;
        MeasurePiece(state->dc, &piece);
        before = MarkupAdd(before, piece.width);
        pieces.resize(i + 1);
        break;
    }
    ellipsis.x = before;
    ellipsis.y = state->totalHeight;
    pieces.push_back(ellipsis);
}

void CUTKMarkupTextBlock::FinishLine(LayoutState* state)
{
    Line& line = state->current;
    if (line.pieces.empty()) {
        return;
    }
    if (state->trimming != None && state->x > state->width) {
        ApplyEllipsis(state);
    }
    line.width = 0;
    line.descent = 0;
    for (const Piece& piece : line.pieces) {
        line.width = MarkupAdd(line.width, piece.width);
        line.descent = MarkupMax(line.descent, piece.descent);
    }
    // Pieces share a baseline, so the largest descent must be known before any height counts.
    // Heights 20 and 18 with descents 4 and 8 give a line descent of 8 and a height of 24, the
    // larger of 8 + 16 and 8 + 10, which is more than either piece.
    line.height = 0;
    for (const Piece& piece : line.pieces) {
        line.height = MarkupMax(line.height,
                                MarkupSub(MarkupAdd(line.descent, piece.height), piece.descent));
    }
    state->widest = MarkupMax(state->widest, line.width);
    state->x = 0;
    state->totalHeight = MarkupAdd(state->totalHeight, line.height);
    m_lines.push_back(std::move(line));
    state->current = Line();
}

void CUTKMarkupTextBlock::BuildLines(CUTKMarkupDrawingContext* dc, int width)
{
    LayoutState state;
    state.dc = dc;
    state.width = width;
    state.wrapping = GetEnumValue(s_textWrappingProperty);
    if (state.wrapping != NoWrap) {
        state.justify = GetEnumValue(s_textAlignmentProperty) == Justify;
    } else {
        state.trimming = GetEnumValue(s_textTrimmingProperty);
    }
    // Without wrapping and trimming the width has no effect on the lines, so an earlier layout
    // serves for any width. Only widths are compared here: a change of text or properties leads to
    // new lines only after m_layoutWidth has been reset, as DropLayout does.
    if (m_layoutWidth >= 0 &&
        (width == m_layoutWidth || (state.wrapping == NoWrap && state.trimming == None))) {
        return;
    }
    DropLayout();

    CUTKMarkupInline* first = m_pInlines->GetInline(0);
    // A block without inlines is laid out as a single space, so it still gets one line with a
    // height.
    if (first == nullptr) {
        AddBlankPiece(&state);
    }
    for (CUTKMarkupInline* inl = first != nullptr ? first->GetFirstInline() : nullptr;
         inl != nullptr; inl = inl->GetNextInline()) {
        Hold(inl);
        inl->PrepareLayout(dc);
        int position = inl->GetFirstPosition();
        state.pending = Piece();
        state.pending.inl = inl;
        state.pending.start = state.pending.end = position;
        while (position != kMarkupNoPosition) {
            state.pending.end = position;
            if (state.wrapping != NoWrap && inl->IsBlankAt(position)) {
                MeasurePiece(dc, &state.pending);
                Flush(&state);
            }
            if (inl->IsLineBreakAt(position)) {
                MeasurePiece(dc, &state.pending);
                Flush(&state);
                // A break at the very start of the text leaves no piece on the line, and
                // FinishLine would skip it; the blank keeps that line.
                if (state.current.pieces.empty()) {
                    AddBlankPiece(&state);
                    Flush(&state);
                }
                FinishLine(&state);
                inl->NextPosition(&position);
                state.pending = Piece();
                state.pending.inl = inl;
                state.pending.start = state.pending.end = position;
                state.pending.newLine = true;
                continue;
            }
            inl->NextPosition(&position);
        }
        // The end of an inline is not the end of a word, so the piece is queued without a flush.
        // "ab" followed by "cd" in another inline thus wraps as one word, and the Flush after the
        // loop places whatever is left.
        if (!state.pending.IsEmpty() || state.pending.newLine) {
            MeasurePiece(dc, &state.pending);
            state.queue.push_back(state.pending);
        }
        state.pending = Piece();
        state.pending.inl = inl;
    }
    state.pending = Piece();
    Flush(&state);
    FinishLine(&state);
    m_layoutWidth = width;
    m_width = state.widest;
    m_height = state.totalHeight;
}

MarkupSize CUTKMarkupTextBlock::MeasureOverride(CUTKMarkupDrawingContext* dc, int availableWidth,
                                                int /*availableHeight*/)
{
    const auto* padding = static_cast<const CUTKMarkupThickness*>(GetValue(s_paddingProperty));
    const int left = padding != nullptr ? padding->GetLeft() : 0;
    const int top = padding != nullptr ? padding->GetTop() : 0;
    const int right = padding != nullptr ? padding->GetRight() : 0;
    const int bottom = padding != nullptr ? padding->GetBottom() : 0;
    // Clamped at 0 because a negative value would read as "no layout" once stored in
    // m_layoutWidth.
    const int width = MarkupMax(MarkupSub(MarkupSub(availableWidth, left), right), 0);
    BuildLines(dc, width);
    return MarkupSize{MarkupAdd(MarkupAdd(left, right), m_width),
                      MarkupAdd(MarkupAdd(top, bottom), m_height)};
}

MarkupSize CUTKMarkupTextBlock::ArrangeOverride(int finalWidth, int finalHeight)
{
    const auto* padding = static_cast<const CUTKMarkupThickness*>(GetValue(s_paddingProperty));
    const int left = padding != nullptr ? padding->GetLeft() : 0;
    const int top = padding != nullptr ? padding->GetTop() : 0;
    const int right = padding != nullptr ? padding->GetRight() : 0;
    const int alignment = GetEnumValue(s_textAlignmentProperty);
    for (Line& line : m_lines) {
        int spare = MarkupSub(MarkupSub(MarkupSub(finalWidth, line.width), right), left);
        int offset = alignment == Right ? spare : alignment == Center ? spare / 2 : 0;
        int gaps = 0;
        // Only lines ended by wrapping are stretched; a line ended by a break or by the end of the
        // text stays at the left.
        if (alignment == Justify && line.wrapped && MarkupSub(finalWidth, line.width) > 0) {
            for (const Piece& piece : line.pieces) {
                gaps += piece.newLine ? 0 : 1;
            }
            --gaps;
        }
        bool firstWord = true;
        for (Piece& piece : line.pieces) {
            if (gaps > 0 && spare > 0 && !piece.newLine) {
                if (!firstWord) {
                    // Dividing what is left by the gaps that are left spreads the rounding: 10
                    // over 3 gaps gives 3, 3 and 4. The minimum of 1 uses up a spare smaller than
                    // the number of gaps, 2 over 3 giving 1, 1 and nothing.
                    const int share = MarkupMax(spare / gaps, 1);
                    offset = MarkupAdd(offset, share);
                    --gaps;
                    spare -= share;
                }
                firstWord = false;
            }
            piece.dx = MarkupAdd(left, offset);
            int dy = MarkupAdd(MarkupSub(line.height, piece.height), top);
            const int lh = line.height;
            const int ld = line.descent;
            const int ph = piece.height;
            const int pd = piece.descent;
            switch (piece.inl->GetBaselineAlignment()) {
            case CUTKMarkupInline::Top:
            case CUTKMarkupInline::TextTop:
                dy = MarkupAdd(dy, MarkupSub(ph, lh));
                break;
            case CUTKMarkupInline::Center:
                dy = MarkupAdd(dy, MarkupSub(ph, lh) / 2);
                break;
            case CUTKMarkupInline::Subscript:
                dy = MarkupAdd(dy, MarkupSub(pd, ld / 2));
                break;
            case CUTKMarkupInline::Superscript:
                dy = MarkupAdd(dy, MarkupAdd(MarkupSub(MarkupSub(ld / 2, pd), lh), ph));
                break;
            case CUTKMarkupInline::Bottom:
            case CUTKMarkupInline::TextBottom:
                break;
            default:
                dy = MarkupAdd(dy, MarkupSub(pd, ld));
                break;
            }
            piece.dy = dy;
            piece.inl->ArrangePiece(piece.GetRect(), piece.start, piece.end);
        }
    }
    return MarkupSize{finalWidth, finalHeight};
}
