// The filter-graph dump of a real graph of Wine's DirectShow (a rendered WAV file), its media
// type line and GUID names, the stored-text sink, and the graph helpers on the same graph.
#include "video/diagnostics/CInternalGraphDebug.h"
#include "video/formats/DXVideoFunc.h"
#include "video/graph/GraphWiring.h"
#include "video/report/EngineGlobals.h"
#include "video/diagnostics/FilterGraphDump.h"
#include "video/diagnostics/GuidNames.h"
#include "tests/video/MediaTypes.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <dshow.h>

#include <cwctype>
#include <string>
#include <vector>

using orvane::test::AudioType;
using orvane::test::VideoType;

namespace {

// Compares dump text, helper results and names with exact expectations, mostly on graphs built
// through COM. CollectSink stores the lines written to it and expects flags 1 with them, while
// RenderedWave renders a WAV file and holds its source and parser for the tests to inspect or
// rewire. The layout tests find the top border of the drawing and read the other lines at fixed
// offsets from it, so one line more or less in the dump shifts everything after it.
class CollectSink : public CReleaseModeDebug {
public:
    void Output(unsigned flags, const wchar_t* text) override
    {
        EXPECT_EQ(flags, 1u);
        lines.push_back(text ? text : L"");
    }
    std::wstring All() const
    {
        std::wstring all;
        for (const std::wstring& line : lines) {
            all += line + L"\n";
        }
        return all;
    }
    std::vector<std::wstring> lines;
};

// Module names as Windows compares them: Wine loads quartz as "QUARTZ.dll" on one side and
// "quartz.dll" on the other.
bool HasModule(const std::wstring& line, const wchar_t* name)
{
    // Only the line is lowered, so the name passed in has to be in lower case already.
    std::wstring lower = line;
    for (wchar_t& c : lower) {
        c = static_cast<wchar_t>(towlower(c));
    }
    return lower.find(name) != std::wstring::npos;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix)
{
    // Searching backwards from position 0 tries that position alone, so a prefix found later in
    // the text does not count.
    return text.rfind(prefix, 0) == 0;
}

// Holds one reference each on the graph, the source and the parser. The two filters therefore
// outlive their removal from the graph by a test.
class RenderedWave : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IGraphBuilder, reinterpret_cast<void**>(&graph)),
                  S_OK);
        const std::wstring file = orvane::test::MediaPath(L"tone.wav");
        ASSERT_EQ(graph->RenderFile(file.c_str(), nullptr), S_OK);
        IEnumFilters* filters = nullptr;
        ASSERT_EQ(graph->EnumFilters(&filters), S_OK);
        IBaseFilter* filter = nullptr;
        while (filters->Next(1, &filter, nullptr) == S_OK) {
            int in = 0;
            int out = 0;
            GraphWiring::CountPins(filter, &in, &out);
            // Roles are told by pin counts: no input means the source, one input with an output
            // means the parser, and the renderer, with no output, matches neither. Taking just the
            // first match keeps a held reference from being overwritten.
            if (in == 0 && !source) {
                source = filter;
                filter->AddRef();
            } else if (in == 1 && out >= 1 && !parser) {
                parser = filter;
                filter->AddRef();
            }
            // Drops the reference that Next handed out; a filter kept above has its own.
            filter->Release();
        }
        filters->Release();
        ASSERT_NE(source, nullptr);
        ASSERT_NE(parser, nullptr);
    }
    void TearDown() override
    {
        for (IUnknown* object : {static_cast<IUnknown*>(parser), static_cast<IUnknown*>(source),
                                 static_cast<IUnknown*>(graph)}) {
            // TearDown also runs when an assertion in SetUp failed, so some of these may still be
            // null.
            if (object) {
                object->Release();
            }
        }
    }
    int FilterCount()
    {
        IEnumFilters* filters = nullptr;
        graph->EnumFilters(&filters);
        int count = 0;
        IBaseFilter* filter = nullptr;
        while (filters->Next(1, &filter, nullptr) == S_OK) {
            ++count;
            filter->Release();
        }
        filters->Release();
        return count;
    }

    IGraphBuilder* graph = nullptr;
    IBaseFilter* source = nullptr;
    IBaseFilter* parser = nullptr;
};

TEST_F(RenderedWave, DumpListsObjectsTopologyAndModules)
{
    CollectSink sink;
    DumpFilterGraph(&sink, graph);
    const std::vector<std::wstring>& l = sink.lines;
    // Guards the fixed indices 0 to 2 read below.
    ASSERT_GT(l.size(), 10u);
    EXPECT_TRUE(StartsWith(l[0], L"Graph ")) << l[0];
    EXPECT_TRUE(HasModule(l[0], L" in quartz.dll")) << l[0];
    EXPECT_TRUE(StartsWith(l[1], L"VFT=")) << l[1];
    EXPECT_NE(l[1].find(L" 10="), std::wstring::npos);
    // The three are the source, the parser and the renderer.
    EXPECT_EQ(l[2], L"  3 filters") << sink.All();

    const std::wstring all = sink.All();
    // The text stops before the sample size, which this test leaves open.
    EXPECT_NE(all.find(L"MdTp=(T=MT_Audio ST=MST_PCM Fx=Y Cm=N SSz="), std::wstring::npos)
        << all;
    EXPECT_NE(all.find(L"FT=F_WaveFormatEx F=(F=1 44100*"), std::wstring::npos) << all;
    EXPECT_NE(all.find(L"FT=Null F=(Null))"), std::wstring::npos) << all;
    EXPECT_NE(all.find(L"Dir=In"), std::wstring::npos);
    EXPECT_NE(all.find(L"Dir=Out"), std::wstring::npos);

    // The chain source -> parser -> renderer, with the indents of its depth.
    size_t open = 0;
    // Without a border the index ends at the line count, and the assertion below fails before
    // anything is read out of range.
    while (open < l.size() && l[open] != L"        /------\\") {
        ++open;
    }
    ASSERT_LT(open + 13, l.size()) << all;
    // The dump's first line is the graph's own, so the border cannot be at index 0 and this index
    // does not wrap.
    EXPECT_EQ(l[open - 1], L"--- Graph ---");
    // A connected level takes five lines, the filter and two pairs of pin and type, and each level
    // is indented two more spaces. The filters thus stand at offsets 1, 6 and 11. The closing
    // border follows the depth as well: 8 spaces plus 4 for the renderer make 12.
    EXPECT_TRUE(StartsWith(l[open + 1], L"Flt  ")) << l[open + 1];
    EXPECT_TRUE(StartsWith(l[open + 2], L"     Pin ")) << l[open + 2];
    EXPECT_TRUE(StartsWith(l[open + 3], L"       MdTp=(")) << l[open + 3];
    EXPECT_TRUE(StartsWith(l[open + 4], L"     Pin ")) << l[open + 4];
    EXPECT_TRUE(StartsWith(l[open + 5], L"       MdTp=(")) << l[open + 5];
    EXPECT_TRUE(StartsWith(l[open + 6], L"  Flt  ")) << l[open + 6];
    EXPECT_TRUE(StartsWith(l[open + 7], L"       Pin ")) << l[open + 7];
    EXPECT_TRUE(StartsWith(l[open + 8], L"         MdTp=(")) << l[open + 8];
    EXPECT_TRUE(StartsWith(l[open + 9], L"       Pin ")) << l[open + 9];
    EXPECT_TRUE(StartsWith(l[open + 10], L"         MdTp=(")) << l[open + 10];
    EXPECT_TRUE(StartsWith(l[open + 11], L"    Flt  ")) << l[open + 11];
    EXPECT_EQ(l[open + 12], L"            \\------/");
    EXPECT_EQ(l[open + 13], L"--- End of Graph ---");

    // Modules: each path, then its size and time, then version lines.
    bool quartz = false;
    // The listing starts right after the end line at offset 13. The loop stops one line early
    // because a path is checked together with the line after it.
    for (size_t i = open + 14; i + 1 < l.size(); ++i) {
        // Paths start in the first column and their details are indented, so a detail line that
        // mentions the module is not taken for a path.
        if (HasModule(l[i], L"quartz.dll") && !StartsWith(l[i], L" ")) {
            quartz = true;
            EXPECT_TRUE(StartsWith(l[i + 1], L"  f ")) << l[i + 1];
            EXPECT_NE(l[i + 1].find(L" UTC"), std::wstring::npos) << l[i + 1];
        }
    }
    EXPECT_TRUE(quartz) << all;
}

TEST_F(RenderedWave, GraphHelpers)
{
    IPin* pin = nullptr;
    EXPECT_EQ(GraphWiring::GetPin(0, parser, &pin), S_OK);
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(GraphWiring::IsPinConnected(pin));
    CMediaType preferred;
    EXPECT_EQ(GraphWiring::GetPreferredMediaType(pin, preferred), S_OK);
    EXPECT_TRUE(IsEqualGUID(preferred.majortype, MEDIATYPE_Audio));
    pin->Release();
    // The parser has two pins, yet index 1 fails: the index runs over one direction only, here the
    // outputs.
    EXPECT_EQ(GraphWiring::GetPin(1, parser, &pin), E_FAIL);
    // The variable still held the released pin, so this shows that a failed lookup clears it.
    EXPECT_EQ(pin, nullptr);
    EXPECT_FALSE(GraphWiring::IsPinConnected(nullptr));
    // The parser's only output already feeds the renderer, so no free one is left.
    EXPECT_EQ(GraphWiring::FindUnconnectedPin(parser, &pin, PINDIR_OUTPUT), E_FAIL);
    // Starting at -1 keeps an output that was never written from passing as a count.
    int in = -1;
    int out = -1;
    EXPECT_EQ(GraphWiring::CountPins(parser, &in, &out), S_OK);
    EXPECT_EQ(in, 1);
    EXPECT_EQ(out, 1);
    EXPECT_EQ(GraphWiring::CountPins(nullptr, &in, &out), E_POINTER);

    ASSERT_EQ(FilterCount(), 3);
    GraphWiring::RemoveDownstream(source, graph);
    // Parser and renderer are gone and the starting filter itself stays.
    EXPECT_EQ(FilterCount(), 1);
    // A null start has to be accepted; the call only needs to return.
    GraphWiring::RemoveDownstream(nullptr, graph);
}

TEST_F(RenderedWave, FilterWithTwoBranchesIsPrintedAgain)
{
    // Put a tee with two outputs between the parser and the renderer.
    IBaseFilter* tee = nullptr;
    if (FAILED(CoCreateInstance(CLSID_SmartTee, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                                reinterpret_cast<void**>(&tee)))) {
        GTEST_SKIP() << "no Smart Tee filter here";
    }
    IPin* parserOut = nullptr;
    ASSERT_EQ(GraphWiring::GetPin(0, parser, &parserOut), S_OK);
    // Only the renderer lies beyond this pin, so the source and the parser remain.
    GraphWiring::RemoveDownstreamOfPin(graph, parserOut);
    ASSERT_EQ(FilterCount(), 2);
    // The tee has to be in the graph before the graph can connect its pins.
    ASSERT_EQ(graph->AddFilter(tee, L"Tee"), S_OK);
    ASSERT_EQ(GraphWiring::ConnectFilters(tee, graph, parserOut), S_OK);
    parserOut->Release();
    // Each branch gets a renderer of its own on the tee output with the same index.
    for (int branch = 0; branch < 2; ++branch) {
        IBaseFilter* renderer = nullptr;
        ASSERT_EQ(GraphWiring::AddFilterByCLSID(&renderer, graph), S_OK);
        IPin* teeOut = nullptr;
        ASSERT_EQ(GraphWiring::GetPin(branch, tee, &teeOut), S_OK);
        EXPECT_EQ(GraphWiring::ConnectFilters(renderer, graph, teeOut), S_OK);
        teeOut->Release();
        // The graph keeps its own reference to an added filter, so the local one can go.
        renderer->Release();
    }
    tee->Release();

    CollectSink sink;
    DumpFilterGraph(&sink, graph);
    const std::vector<std::wstring>& l = sink.lines;
    size_t open = 0;
    while (open < l.size() && l[open] != L"        /------\\") {
        ++open;
    }
    // The highest index read below is 25; the larger bound also requires some module lines after
    // the drawing.
    ASSERT_LT(open + 28, l.size()) << sink.All();
    // source, parser, tee, first renderer and its end ...
    EXPECT_TRUE(StartsWith(l[open + 11], L"    Flt  ")) << sink.All();
    // The tee adds one level, so the renderer moves from offset 11 to 16 and the border's indent
    // grows from 12 to 14 spaces.
    EXPECT_TRUE(StartsWith(l[open + 16], L"      Flt  ")) << sink.All();
    EXPECT_EQ(l[open + 17], L"              \\------/");
    // ... then the tee's line again and its second branch at the same depth.
    EXPECT_EQ(l[open + 18], l[open + 11]);
    // The second branch repeats the layout of the first seven lines further on: the tee at 11 and
    // 18, the renderer at 16 and 23, the border at 17 and 24.
    EXPECT_TRUE(StartsWith(l[open + 19], L"         Pin ")) << l[open + 19];
    EXPECT_TRUE(StartsWith(l[open + 23], L"      Flt  ")) << l[open + 23];
    EXPECT_EQ(l[open + 24], L"              \\------/");
    EXPECT_EQ(l[open + 25], L"--- End of Graph ---");
}

TEST(FilterGraphDump, DisconnectedPinAndStoredText)
{
    IGraphBuilder* graph = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER,
                               IID_IGraphBuilder, reinterpret_cast<void**>(&graph)),
              S_OK);
    IBaseFilter* renderer = nullptr;
    // The renderer is left unconnected, which gives a pin without a peer or a media type.
    ASSERT_EQ(GraphWiring::AddFilterByCLSID(&renderer, graph), S_OK);
    // The sink appends to this global text and puts a line break before each line, so the heading
    // must survive in front of the dump.
    StoredGraphText() = L"LastPlayGraph:";
    CInternalGraphDebug sink(0);
    DumpFilterGraph(&sink, graph);
    const std::wstring text = StoredGraphText();
    EXPECT_EQ(text.rfind(L"LastPlayGraph:\r\nGraph ", 0), 0u) << text;
    EXPECT_NE(text.find(L"->None ["), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"\r\n      MdTp=None\r\n"), std::wstring::npos) << text;
    // The lone filter is at depth 0, so the border has just its 8 basic spaces.
    EXPECT_NE(text.find(L"\r\n        \\------/\r\n"), std::wstring::npos) << text;

    // Other indices and empty lines write nothing.
    CInternalGraphDebug other(1);
    other.Output(0, L"x");
    sink.Output(0, L"");
    sink.Output(0, nullptr);
    // Equality with the earlier copy shows that not even a line break was added.
    EXPECT_EQ(StoredGraphText(), text);
    // The text is global, so it is emptied to keep this dump out of later tests.
    StoredGraphText().clear();
    renderer->Release();
    graph->Release();
}

TEST(FilterGraphDump, GuidNames)
{
    // An exact count, so adding or removing a name in the table means updating this number.
    EXPECT_EQ(GuidNameTableSize(), 169);
    // Room for the longest form below: 32 hex digits, 3 dashes and the terminator make 36.
    wchar_t buffer[36];
    // The GUID carries a wave format tag in Data1 and the common media subtype tail in the rest.
    // This tag has a name of its own, while the next two fall back to the number.
    const GUID mp3 = {0x00000055, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    EXPECT_STREQ(RMD_FilterGraph_GuidName(mp3, buffer), L"WMMST_MP3");
    GUID adpcm = mp3;
    adpcm.Data1 = 2;
    EXPECT_STREQ(RMD_FilterGraph_GuidName(adpcm, buffer), L"WavFmt#2");
    // The tag is printed as a signed 16-bit number: 65534 - 65536 = -2.
    adpcm.Data1 = 0xFFFE;
    EXPECT_STREQ(RMD_FilterGraph_GuidName(adpcm, buffer), L"WavFmt#-2");
    // This tail is not the common one, so the whole GUID is printed, its last eight bytes as one
    // group.
    const GUID other = {0x12345678, 0x9ABC, 0xDEF0, {1, 2, 3, 4, 5, 6, 7, 8}};
    EXPECT_STREQ(RMD_FilterGraph_GuidName(other, buffer), L"12345678-9ABC-DEF0-0102030405060708");
    EXPECT_STREQ(RMD_FilterGraph_GuidName(GUID_NULL, buffer), L"Null");
    EXPECT_STREQ(RMD_FilterGraph_GuidName(MEDIATYPE_Video, buffer), L"MT_Video");
    EXPECT_STREQ(RMD_FilterGraph_GuidName(MEDIASUBTYPE_PCM, buffer), L"MST_PCM");
    EXPECT_STREQ(RMD_FilterGraph_GuidName(FORMAT_VideoInfo2, buffer), L"F_VideoInfo2");
    EXPECT_STREQ(RMD_FilterGraph_GuidName(PIN_CATEGORY_CAPTURE, buffer), L"PC_CAPTURE");
    const GUID wmv2 = {0x32564D57, 0x0000, 0x0010,
                       {0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};
    EXPECT_STREQ(RMD_FilterGraph_GuidName(wmv2, buffer), L"WMMST_WMV2");
}

TEST(FilterGraphDump, MediaTypeLines)
{
    struct Case {
        CMediaType type;
        const wchar_t* text;
    };
    CMediaType pal = VideoType(0x32564D57, 320, 240, 400000, 24);
    auto* vih = reinterpret_cast<VIDEOINFOHEADER*>(pal.pbFormat);
    // The two rectangles print differently: a source at the origin shows only its size, while the
    // target shows its corner and then its size, 328 - 8 = 320 by 244 - 4 = 240.
    vih->rcSource = {0, 0, 320, 240};
    vih->rcTarget = {8, 4, 328, 244};
    vih->dwBitRate = 300000;
    CMediaType noFormat;
    noFormat.majortype = MEDIATYPE_Audio;
    CMediaType shortVideo = VideoType(0, 320, 240, 400000);
    // Shorter than a VIDEOINFOHEADER, so the text must be the unknown marker and not fields read
    // past the block's end.
    shortVideo.cbFormat = 20;
    CMediaType wma = AudioType(0x161, 44100, 2, 8000);
    // The new block has room for 10 extra bytes behind the header and starts zeroed, so the fields
    // are filled in again below.
    DXVideoFunc::AllocZeroedFormat(wma, sizeof(WAVEFORMATEX) + 10);
    auto* w = reinterpret_cast<WAVEFORMATEX*>(wma.pbFormat);
    w->wFormatTag = 0x161;
    w->nSamplesPerSec = 44100;
    w->nChannels = 2;
    w->nAvgBytesPerSec = 8000;
    w->nBlockAlign = 2973;
    w->wBitsPerSample = 16;
    w->cbSize = 10;
    // Frame times are in 100 ns units: 400000 is 0.04 s or 25 frames a second, and 333667 gives
    // 29.97, rounded to 30.0. A frame time of zero prints a rate of 0.0 without dividing. Empty
    // rectangles and a zero bit rate are left out, and a compression code that is not readable
    // text appears in hex. The audio tag 0x161 prints in decimal as 353.
    const Case cases[] = {
        {pal, L"S=320*240 T=(8,4,320*240) BR=300000 SpF=0.0400000=1/25.0 [WMV2] 320*240,24b"},
        {VideoType(0, 640, 480, 0, 32), L"SpF=0.0000000=1/0.0 BI_RGB 640*480,32b"},
        {VideoType(0x12345678, 1, 1, 333667, 0), L"SpF=0.0333667=1/30.0 12345678 1*1,0b"},
        {noFormat, L"Null"},
        {shortVideo, L"Unkn"},
        {wma, L"F=353 44100*2*16,2973,8000 Sz=10"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MediaTypeFormatText(c.type), c.text);
    }
    CollectSink sink;
    // A null prefix has to act like an empty one; the next call's two spaces must lead its line.
    WriteMediaTypeLine(&sink, nullptr, &pal);
    WriteMediaTypeLine(&sink, L"  ", &noFormat);
    ASSERT_EQ(sink.lines.size(), 2u);
    // The subtype comes from the media type and the compression from the header, so RGB24 and WMV2
    // can stand in one line.
    EXPECT_EQ(sink.lines[0], L"MdTp=(T=MT_Video ST=MST_RGB24 Fx=Y Cm=N SSz=1 FT=F_VideoInfo F=(" +
                                 std::wstring(cases[0].text) + L"))");
    // A CMediaType starts out with fixed-size samples of size 1, which is why those values appear
    // although only the major type was set.
    EXPECT_EQ(sink.lines[1], L"  MdTp=(T=MT_Audio ST=Null Fx=Y Cm=N SSz=1 FT=Null F=(Null))");
}

}  // namespace
