// One line of text laid out as the system lays out a text of any script (CUTKScriptLine.h).
#include "toolkit/common/text/CUTKScriptLine.h"

#include "platform/base/CSelectGuard.h"
#include "toolkit/common/text/UTKKhmerClusters.h"
#include "toolkit/common/text/UTKKhmerShape.h"
#include "toolkit/common/text/UTKTextInk.h"

#include <algorithm>

namespace {

// Arabic, whose dots a face may draw away at small sizes.
bool HasArabic(const std::wstring& text, int first, int end)
{
    // The test goes by UTF-16 unit within [first, end), so one Arabic letter in an item is enough
    // to send the whole item through the dots check in ChooseFonts.
    for (int k = first; k < end; ++k) {
        const wchar_t c = text[static_cast<size_t>(k)];
        // The last range stops at 0xFEFE because the next unit, 0xFEFF, is the zero width no-break
        // space (the byte order mark), which is no Arabic letter.
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
            (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
            (c >= 0xFE70 && c <= 0xFEFE)) {
            return true;
        }
    }
    return false;
}

// ChooseFonts takes these characters as present in whatever font is asked, so a space or a joiner
// that a face lacks neither splits a word nor moves it to another face. IsSpace uses the same
// test.
bool IsBlank(wchar_t c)
{
    return c == L' ' || c == 0x00A0 || c == 0x3000 || c == L'\t' ||
           CUTKScriptFontSet::IsIgnorable(c);
}

}  // namespace

// The order of the steps matters: breaks and cluster starts are found first, because ChooseFonts
// cuts runs at clusters; the runs are then shaped, which gives their widths; the visual order
// comes last. Failures clear m_text, and since the index queries check against its size, they then
// answer as for an empty line.
BOOL CUTKScriptLine::Layout(HDC dc, const std::wstring& text, BOOL rightToLeft)
{
    m_runs.clear();
    m_visual.clear();
    m_width = 0;
    m_text = text;
    const int length = static_cast<int>(text.size());
    // Both arrays hold one entry for each UTF-16 unit of the text, so a character index reaches
    // them directly.
    m_breaks.assign(static_cast<size_t>(length), SCRIPT_LOGATTR{});
    m_clusterStarts.assign(static_cast<size_t>(length), true);
    m_fonts = CUTKScriptFontSet::Of(dc);
    if (m_fonts == nullptr) {
        m_text.clear();
        return FALSE;
    }
    // An empty text is a success with no runs. It has to leave here, since ScriptItemize refuses a
    // length of zero.
    if (length == 0) {
        return TRUE;
    }
    SCRIPT_CONTROL control{};
    SCRIPT_STATE state{};
    // The base level sets the direction of the paragraph: 1 makes odd, right-to-left levels the
    // ground, and a number inside such text gets level 2, so it still reads left to right.
    state.uBidiLevel = rightToLeft ? 1 : 0;
    // An item holds one character at least; one more closes the list.
    std::vector<SCRIPT_ITEM> items(static_cast<size_t>(length) + 2);
    int itemCount = 0;
    // The call is told one item fewer than the buffer holds, to leave room for the closing one:
    // for a text of 3 characters, 4 of the 5.
    if (FAILED(::ScriptItemize(text.c_str(), length, length + 1, &control, &state, items.data(),
                               &itemCount)) ||
        itemCount < 1) {
        m_text.clear();
        return FALSE;
    }
    for (int i = 0; i < itemCount; ++i) {
        const int first = items[static_cast<size_t>(i)].iCharPos;
        // This also holds for the last item, because the closing entry carries the length of the
        // text as its position.
        const int end = items[static_cast<size_t>(i) + 1].iCharPos;
        SCRIPT_LOGATTR* breaks = m_breaks.data() + first;
        if (FAILED(::ScriptBreak(text.c_str() + first, end - first,
                                 &items[static_cast<size_t>(i)].a, breaks))) {
            // Without Uniscribe's answer each unit is a caret stop, and a line may break after a
            // space: in "a b" index 2 gets fSoftBreak, index 1 gets fWhiteSpace.
            for (int k = first; k < end; ++k) {
                SCRIPT_LOGATTR& attribute = m_breaks[static_cast<size_t>(k)];
                attribute = SCRIPT_LOGATTR{};
                attribute.fCharStop = 1;
                attribute.fWhiteSpace = text[static_cast<size_t>(k)] == L' ' ? 1 : 0;
                attribute.fSoftBreak = k > 0 && text[static_cast<size_t>(k) - 1] == L' ' ? 1 : 0;
            }
        }
        for (int k = first; k < end; ++k) {
            // A cluster never starts on the second half of a surrogate pair, whatever the
            // item's rules say.
            const bool pairTail = k > 0 && IS_LOW_SURROGATE(text[static_cast<size_t>(k)]) &&
                                  IS_HIGH_SURROGATE(text[static_cast<size_t>(k) - 1]);
            // The first character of an item starts a cluster whatever its attributes say, so no
            // cluster spans two items and each item can be given fonts by itself.
            m_clusterStarts[static_cast<size_t>(k)] =
                k == first || (m_breaks[static_cast<size_t>(k)].fCharStop != 0 && !pairTail);
        }
        // Khmer clusters as the face's shaping draws them: a subscript or a vowel sign never
        // stands apart from its base.
        if (UTKKhmerShape::HasKhmer(text.c_str() + first, end - first)) {
            // The answer replaces the starts set just above for the whole item. It is indexed from
            // the start of the substring, hence k - first.
            const std::vector<bool> starts = UTKKhmerClusters::ClusterStarts(
                text.substr(static_cast<size_t>(first), static_cast<size_t>(end - first)));
            for (int k = first; k < end; ++k) {
                m_clusterStarts[static_cast<size_t>(k)] = starts[static_cast<size_t>(k - first)];
            }
        }
    }
    // This must come after the loop over all items, as it reads m_clusterStarts, and before
    // shaping, which works on the runs it makes.
    if (!ChooseFonts(dc, items, itemCount)) {
        m_runs.clear();
        m_text.clear();
        return FALSE;
    }
    // Shaping may still clear entries of m_clusterStarts (ShapeKhmer), so the caret stops are
    // final only after this loop.
    for (Run& run : m_runs) {
        if (!Shape(dc, run)) {
            m_runs.clear();
            m_text.clear();
            return FALSE;
        }
        m_width += run.width;
    }
    std::vector<BYTE> levels;
    // Runs cut from one item share its level, so ScriptLayout keeps them in the proper order among
    // themselves too.
    for (const Run& run : m_runs) {
        levels.push_back(static_cast<BYTE>(run.analysis.s.uBidiLevel));
    }
    m_visual.assign(m_runs.size(), 0);
    // m_visual receives, for each place from the left, the index of the run that stands there: two
    // runs at level 1 give {1, 0}. On failure the runs stay in text order, so the line can still
    // be drawn.
    if (FAILED(::ScriptLayout(static_cast<int>(m_runs.size()), levels.data(), m_visual.data(),
                              nullptr))) {
        for (size_t i = 0; i < m_visual.size(); ++i) {
            m_visual[i] = static_cast<int>(i);
        }
    }
    return TRUE;
}

BOOL CUTKScriptLine::ChooseFonts(HDC dc, const std::vector<SCRIPT_ITEM>& items, int itemCount)
{
    const int fontCount = m_fonts->Count();
    const int length = static_cast<int>(m_text.size());
    // Which characters each font has, asked of a font only when a run needs it.
    std::vector<std::vector<bool>> present(static_cast<size_t>(fontCount));
    // The whole text is asked of a font once and the answer kept. An empty vector means "not asked
    // yet", which works because Layout has already returned for an empty text.
    const auto has = [&](int font, int first, int end) {
        std::vector<bool>& glyphs = present[static_cast<size_t>(font)];
        if (glyphs.empty()) {
            glyphs = m_fonts->Present(dc, font, m_text.c_str(), length);
        }
        for (int k = first; k < end; ++k) {
            if (!glyphs[static_cast<size_t>(k)] && !IsBlank(m_text[static_cast<size_t>(k)])) {
                return false;
            }
        }
        return true;
    };
    for (int i = 0; i < itemCount; ++i) {
        const SCRIPT_ANALYSIS& analysis = items[static_cast<size_t>(i)].a;
        const int first = items[static_cast<size_t>(i)].iCharPos;
        const int end = items[static_cast<size_t>(i) + 1].iCharPos;
        // The whole item in one font where one has it all: a word never changes its face.
        int whole = -1;
        // The search starts at 0, so the DC's own font wins over the linked faces whenever it has
        // the whole item.
        for (int font = 0; font < fontCount && whole < 0; ++font) {
            if (has(font, first, end)) {
                whole = font;
            }
        }
        // Arabic goes to a later face that has it and draws its dots where the first loses
        // them at this size.
        if (whole >= 0 && HasArabic(m_text, first, end) && !m_fonts->DrawsArabicDots(whole)) {
            // Only faces after the chosen one are tried, since the earlier ones lack some
            // character of the item. If none qualifies, the first choice stays: letters without
            // dots are preferred to missing glyphs.
            for (int font = whole + 1; font < fontCount; ++font) {
                if (has(font, first, end) && m_fonts->DrawsArabicDots(font)) {
                    whole = font;
                    break;
                }
            }
        }
        // Khmer goes to the first face that has it and the tables that shape it: Wine answers
        // for an interface face with the glyphs of a face linked to it, which it draws
        // unshaped.
        if (whole >= 0 && UTKKhmerShape::HasKhmer(m_text.c_str() + first, end - first) &&
            !UTKKhmerShape::Shapes(m_fonts->Layout(dc, whole))) {
            // When no face has both the characters and the tables, the earlier choice stands, and
            // Shape falls back to Uniscribe for the run.
            for (int font = 0; font < fontCount; ++font) {
                if (has(font, first, end) && UTKKhmerShape::Shapes(m_fonts->Layout(dc, font))) {
                    whole = font;
                    break;
                }
            }
        }
        if (whole >= 0) {
            AddRun(first, end, whole, analysis);
            continue;
        }
        // Else cluster by cluster: the font of the cluster before while it has the next one,
        // then the first that has it; the DC's font (its missing glyph) when none has it.
        int current = -1;
        int runStart = first;
        int cluster = first;
        while (cluster < end) {
            int next = cluster + 1;
            // Steps over the rest of the cluster, so that a letter and its marks, or both halves
            // of a surrogate pair, are asked for and drawn in one font.
            while (next < end && !m_clusterStarts[static_cast<size_t>(next)]) {
                ++next;
            }
            int font = -1;
            if (current >= 0 && has(current, cluster, next)) {
                font = current;
            }
            for (int f = 0; f < fontCount && font < 0; ++f) {
                if (has(f, cluster, next)) {
                    font = f;
                }
            }
            if (font < 0) {
                font = 0;
            }
            // A change of font closes the run before this cluster; the cluster itself opens the
            // next one.
            if (current >= 0 && font != current) {
                AddRun(runStart, cluster, current, analysis);
                runStart = cluster;
            }
            current = font;
            cluster = next;
        }
        // The loop adds a run only when the font changes, so the last one is still open here. An
        // empty item leaves current at -1, and AddRun then drops the empty range.
        AddRun(runStart, end, current < 0 ? 0 : current, analysis);
    }
    return !m_runs.empty();
}

void CUTKScriptLine::AddRun(int first, int end, int font, const SCRIPT_ANALYSIS& analysis)
{
    if (end <= first) {
        return;
    }
    Run run;
    run.first = first;
    run.length = end - first;
    run.font = font;
    // Each run has its own copy of the item's analysis, because shaping may change eScript for one
    // run and must not affect the others of the item.
    run.analysis = analysis;
    m_runs.push_back(std::move(run));
}

// Fills the run's glyphs, clusters, advances, offsets and width. A FALSE from here fails the whole
// line in Layout.
BOOL CUTKScriptLine::Shape(HDC dc, Run& run)
{
    HFONT font = m_fonts->Font(run.font);
    if (font == nullptr) {
        return FALSE;
    }
    // A FALSE from ShapeKhmer is no failure of the run: it goes on to Uniscribe like any other
    // script.
    if (UTKKhmerShape::HasKhmer(m_text.c_str() + run.first, run.length) && ShapeKhmer(dc, run)) {
        return TRUE;
    }
    CSelectGuard select(dc, font);
    SCRIPT_CACHE* cache = m_fonts->Cache(run.font);
    const wchar_t* chars = m_text.c_str() + run.first;
    run.clusters.assign(static_cast<size_t>(run.length), 0);
    // Uniscribe's own estimate of the glyphs a run may need, grown while it asks for more.
    int capacity = run.length * 3 / 2 + 16;
    int count = 0;
    HRESULT shaped = E_FAIL;
    for (int attempt = 0; attempt < 4; ++attempt) {
        run.glyphs.assign(static_cast<size_t>(capacity), 0);
        run.attributes.assign(static_cast<size_t>(capacity), SCRIPT_VISATTR{});
        shaped =
            ::ScriptShape(dc, cache, chars, run.length, capacity, &run.analysis, run.glyphs.data(),
                          run.clusters.data(), run.attributes.data(), &count);
        // The second condition keeps a run that is already SCRIPT_UNDEFINED from being retried in
        // vain; it leaves the loop and fails below.
        if (shaped == USP_E_SCRIPT_NOT_IN_FONT && run.analysis.eScript != SCRIPT_UNDEFINED) {
            // The font has none of the script's shaping: its glyphs as they stand.
            run.analysis.eScript = SCRIPT_UNDEFINED;
            continue;
        }
        if (shaped == E_OUTOFMEMORY) {
            capacity *= 2;
            continue;
        }
        break;
    }
    if (FAILED(shaped) || count <= 0) {
        return FALSE;
    }
    // The arrays are cut to the real count because their size is later passed to Uniscribe as the
    // number of glyphs, in CharEdges and DrawRuns.
    run.glyphs.resize(static_cast<size_t>(count));
    run.attributes.resize(static_cast<size_t>(count));
    run.advances.assign(static_cast<size_t>(count), 0);
    run.offsets.assign(static_cast<size_t>(count), GOFFSET{});
    ABC abc{};
    if (FAILED(::ScriptPlace(dc, cache, run.glyphs.data(), count, run.attributes.data(),
                             &run.analysis, run.advances.data(), run.offsets.data(), &abc))) {
        return FALSE;
    }
    // The width is the sum of the advances, not the ABC width, so it matches the steps by which
    // RunLeft and DrawRuns place the next run.
    run.width = 0;
    for (int advance : run.advances) {
        run.width += advance;
    }
    return TRUE;
}

BOOL CUTKScriptLine::ShapeKhmer(HDC dc, Run& run)
{
    const CUTKOpenTypeLayout& layout = m_fonts->Layout(dc, run.font);
    // The run's font is selected for the shaping and for the rest of this method; Shape calls this
    // before it selects the font itself.
    CSelectGuard select(dc, m_fonts->Font(run.font));
    UTKShapedRun shaped;
    if (!UTKKhmerShape::Shape(dc, layout,
                              m_text.substr(static_cast<size_t>(run.first),
                                            static_cast<size_t>(run.length)),
                              shaped)) {
        return FALSE;
    }
    // Tells CharEdges to measure from the advances and clusters here instead of asking
    // ScriptCPtoX.
    run.own = true;
    // Drawn as the glyphs stand: nothing for Uniscribe to shape again.
    run.analysis.eScript = SCRIPT_UNDEFINED;
    run.glyphs = std::move(shaped.glyphs);
    run.advances = std::move(shaped.advances);
    run.offsets = std::move(shaped.offsets);
    run.clusters = std::move(shaped.clusters);
    run.attributes.assign(run.glyphs.size(), SCRIPT_VISATTR{});
    run.width = 0;
    for (size_t g = 0; g < run.glyphs.size(); ++g) {
        // glyphClusters is still whole at this point, as it is not among the vectors moved out
        // above. Values 0, 0, 1 mark the first and third glyphs as cluster starts.
        const bool start = g == 0 || shaped.glyphClusters[g] != shaped.glyphClusters[g - 1];
        run.attributes[g].fClusterStart = start ? 1 : 0;
        run.attributes[g].fZeroWidth = run.advances[g] == 0 ? 1 : 0;
        run.width += run.advances[g];
    }
    // A ligature across clusters joined them: the caret steps over the whole.
    for (int k = 1; k < run.length; ++k) {
        const size_t at = static_cast<size_t>(run.first + k);
        m_clusterStarts[at] = m_clusterStarts[at] &&
                              run.clusters[static_cast<size_t>(k)] !=
                                  run.clusters[static_cast<size_t>(k) - 1];
    }
    return TRUE;
}

bool CUTKScriptLine::ClusterStart(int index) const
{
    // Both ends of the text count as starts, and so does an index outside it, so a caller stepping
    // from cluster to cluster stops at the ends.
    if (index <= 0 || index >= static_cast<int>(m_text.size())) {
        return true;
    }
    return m_clusterStarts[static_cast<size_t>(index)];
}

bool CUTKScriptLine::BreakBefore(int index) const
{
    if (index <= 0 || index >= static_cast<int>(m_text.size())) {
        return true;
    }
    // A soft break inside a cluster is refused, so wrapping cannot part what the caret treats as
    // one, such as clusters joined by a Khmer ligature.
    return m_breaks[static_cast<size_t>(index)].fSoftBreak != 0 && ClusterStart(index);
}

bool CUTKScriptLine::IsSpace(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_text.size())) {
        return false;
    }
    return m_breaks[static_cast<size_t>(index)].fWhiteSpace != 0 ||
           IsBlank(m_text[static_cast<size_t>(index)]);
}

// Adds up the widths of the runs standing to the left. With widths 30 and 20 and m_visual {1, 0},
// run 0 starts at 20 and run 1 at 0.
int CUTKScriptLine::RunLeft(size_t run) const
{
    int x = 0;
    for (int visual : m_visual) {
        if (static_cast<size_t>(visual) == run) {
            return x;
        }
        x += m_runs[static_cast<size_t>(visual)].width;
    }
    return x;
}

// Finds the run that holds the index, measures inside it, then adds the run's place in the line.
// The outputs are written only when TRUE is returned.
BOOL CUTKScriptLine::CharEdges(int index, int* left, int* right) const
{
    for (size_t i = 0; i < m_runs.size(); ++i) {
        const Run& run = m_runs[i];
        if (index < run.first || index >= run.first + run.length) {
            continue;
        }
        const int cp = index - run.first;
        if (run.own) {
            // The cluster's glyphs stand together, from its first glyph to the next
            // cluster's.
            const size_t firstGlyph = run.clusters[static_cast<size_t>(cp)];
            // The last cluster of the run has no next one to end it, so it reaches to the last
            // glyph. With clusters 0, 0, 2 and three glyphs, either of the first two characters
            // gives glyphs 0 to 2, the end excluded.
            size_t endGlyph = run.glyphs.size();
            for (int k = cp + 1; k < run.length; ++k) {
                if (run.clusters[static_cast<size_t>(k)] != firstGlyph) {
                    endGlyph = run.clusters[static_cast<size_t>(k)];
                    break;
                }
            }
            // The run's glyphs are stored left to right, so the advances before the cluster give
            // its distance from the run's left edge.
            int x = RunLeft(i);
            for (size_t g = 0; g < firstGlyph; ++g) {
                x += run.advances[g];
            }
            int width = 0;
            for (size_t g = firstGlyph; g < endGlyph; ++g) {
                width += run.advances[g];
            }
            *left = x;
            *right = x + width;
            return TRUE;
        }
        // In a right-to-left run the leading edge of a character is its right one, so the two are
        // sorted before they are returned as left and right.
        int lead = 0;
        int trail = 0;
        const int glyphs = static_cast<int>(run.glyphs.size());
        if (FAILED(::ScriptCPtoX(cp, FALSE, run.length, glyphs, run.clusters.data(),
                                 run.attributes.data(), run.advances.data(), &run.analysis,
                                 &lead)) ||
            FAILED(::ScriptCPtoX(cp, TRUE, run.length, glyphs, run.clusters.data(),
                                 run.attributes.data(), run.advances.data(), &run.analysis,
                                 &trail))) {
            return FALSE;
        }
        const int x = RunLeft(i);
        *left = x + std::min(lead, trail);
        *right = x + std::max(lead, trail);
        return TRUE;
    }
    return FALSE;
}

std::vector<std::wstring> CUTKScriptLine::RunFaces() const
{
    std::vector<std::wstring> faces;
    for (int visual : m_visual) {
        faces.push_back(m_fonts->Face(m_runs[static_cast<size_t>(visual)].font));
    }
    return faces;
}

// Draws the runs either straight into the DC or, when at least one needs stronger ink, the whole
// line through UTKTextInk within a box that must hold all its glyphs.
void CUTKScriptLine::Draw(HDC dc, int x, int baseline, UINT options, const RECT* clip) const
{
    if (m_fonts == nullptr) {
        return;
    }
    bool strengthen = false;
    // The box every run's glyphs may reach: the tallest face's ascent and descent, and half
    // its height either side for overhangs.
    RECT box{x, baseline, x + m_width, baseline};
    for (const Run& run : m_runs) {
        strengthen = strengthen || m_fonts->StrengthensInk(dc, run.font);
        CSelectGuard select(dc, m_fonts->Font(run.font));
        TEXTMETRICW metrics{};
        if (::GetTextMetricsW(dc, &metrics)) {
            // Example: height 16, ascent 13, descent 3 and baseline 100 give a pad of 8 and a box
            // from 79 to 111.
            const int pad = metrics.tmHeight / 2;
            box.left = std::min<LONG>(box.left, x - pad);
            box.right = std::max<LONG>(box.right, x + m_width + pad);
            box.top = std::min<LONG>(box.top, baseline - metrics.tmAscent - pad);
            box.bottom = std::max<LONG>(box.bottom, baseline + metrics.tmDescent + pad);
        }
    }
    // An opaque fill paints the whole clip rectangle, so the box has to grow to cover it. With
    // clipping alone nothing shows outside the rectangle, so the box shrinks to it, and an empty
    // result means there is nothing to draw.
    if (strengthen && clip != nullptr) {
        if ((options & ETO_OPAQUE) != 0) {
            ::UnionRect(&box, &box, clip);
        } else if ((options & ETO_CLIPPED) != 0 && !::IntersectRect(&box, &box, clip)) {
            return;
        }
    }
    // If UTKTextInk::Draw answers false, the line is drawn below in the plain way.
    if (strengthen && UTKTextInk::Draw(dc, box, [&](HDC target) {
            DrawRuns(target, x, baseline, options, clip);
        })) {
        return;
    }
    DrawRuns(dc, x, baseline, options, clip);
}

void CUTKScriptLine::DrawRuns(HDC dc, int x, int baseline, UINT options, const RECT* clip) const
{
    // Every run stands on the one baseline, whatever the height of its font.
    const UINT align = ::SetTextAlign(dc, TA_LEFT | TA_BASELINE | TA_NOUPDATECP);
    // The pen position is kept here and not by the DC, whose current position TA_NOUPDATECP leaves
    // alone.
    int left = x;
    for (int visual : m_visual) {
        const Run& run = m_runs[static_cast<size_t>(visual)];
        CSelectGuard select(dc, m_fonts->Font(run.font));
        // ScriptTextOut reads the analysis and glyphs only; its signature is not const.
        (void)::ScriptTextOut(dc, m_fonts->Cache(run.font), left, baseline, options, clip,
                              const_cast<SCRIPT_ANALYSIS*>(&run.analysis), nullptr, 0,
                              run.glyphs.data(), static_cast<int>(run.glyphs.size()),
                              run.advances.data(), nullptr, run.offsets.data());
        left += run.width;
    }
    // GDI_ERROR means the alignment could not be set, so there is no earlier value to put back.
    if (align != GDI_ERROR) {
        ::SetTextAlign(dc, align);
    }
}
