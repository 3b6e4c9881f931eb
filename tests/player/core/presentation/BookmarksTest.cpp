// Bookmarks: marker times on the grid, long names read in full, unreadable markers skipped,
// and the markers of the sample presentation through the media runtime's editor.
#include "player/core/presentation/Bookmarks.h"

#include "WinNT_SP/Include_VS2005/MyException.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One marker as the fake header reports it. The time is in units of 100 ns, so 10000000 is one
// second; a failing result makes GetMarker fail for this marker alone.
struct FakeMarker {
    std::wstring name;
    QWORD time;
    HRESULT result = S_OK;
};

// Only the marker operations answer; the rest are never called by the reading.
class FakeHeader final : public IWMHeaderInfo {
public:
    std::vector<FakeMarker> markers;
    HRESULT countResult = S_OK;
    int calls = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
    {
        *out = nullptr;
        // COM asks for a null out pointer together with a failed query, so a caller never sees a
        // stale one.
        return E_NOINTERFACE;
    }
    // The fake lives on the test's stack, so the counts are constant and Release never destroys
    // it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetAttributeCount(WORD, WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetAttributeByIndex(WORD, WORD*, WCHAR*, WORD*,
                                                  WMT_ATTR_DATATYPE*, BYTE*, WORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetAttributeByName(WORD*, LPCWSTR, WMT_ATTR_DATATYPE*, BYTE*,
                                                 WORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE SetAttribute(WORD, LPCWSTR, WMT_ATTR_DATATYPE, const BYTE*,
                                           WORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetMarkerCount(WORD* count) override
    {
        *count = static_cast<WORD>(markers.size());
        // The count is written even when countResult is a failure, so a reading that ignored the
        // HRESULT would go on with a plausible number.
        return countResult;
    }
    // Follows the two-call pattern: a null name asks for the length, a second call with a large
    // enough buffer gets the text. Lengths include the terminator, so the name of 300 characters
    // needs 301. A buffer that is too small gets a failure together with the needed length.
    HRESULT STDMETHODCALLTYPE GetMarker(WORD index, WCHAR* name, WORD* length,
                                        QWORD* time) override
    {
        ++calls;
        // The index is not checked, so callers must stay below the number GetMarkerCount gave.
        const FakeMarker& m = markers[index];
        if (FAILED(m.result)) {
            return m.result;
        }
        const WORD needed = static_cast<WORD>(m.name.size() + 1);
        if (!name || *length < needed) {
            *length = needed;
            return name ? static_cast<HRESULT>(0xC00D07D1) : S_OK;
        }
        // The terminator is copied too, since needed already counts it.
        std::memcpy(name, m.name.c_str(), needed * sizeof(WCHAR));
        *length = needed;
        *time = m.time;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AddMarker(LPCWSTR_WMSDK_TYPE_SAFE, QWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RemoveMarker(WORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetScriptCount(WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetScript(WORD, WCHAR*, WORD*, WCHAR*, WORD*, QWORD*) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE AddScript(LPCWSTR_WMSDK_TYPE_SAFE, LPCWSTR_WMSDK_TYPE_SAFE,
                                        QWORD) override
    {
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE RemoveScript(WORD) override { return E_NOTIMPL; }
};

TEST(Bookmarks, TimesOnGridLongNamesAndOrder)
{
    FakeHeader header;
    // Long enough to show a reading that cuts names to a smaller fixed buffer; the whole text is
    // compared below.
    const std::wstring longName(300, L'n');
    header.markers = {{L"zero", 0},
                      {L"odd", 123456789},
                      {longName, 50000000},
                      {L"twin", 50000000},
                      {L"", 70000000}};
    Bookmarks bm;
    ReadMarkers(&bm, &header);
    ASSERT_EQ(bm.Count(), 5);
    EXPECT_EQ(bm.Item(0).time, 0);
    // 123456789 units are 12.3456789 s; the nearest multiple of 5 us is 12.34568.
    EXPECT_NEAR(bm.Item(1).time, 12.34568, 1e-9);
    EXPECT_EQ(bm.Item(2).name, longName);
    EXPECT_EQ(bm.Item(3).name, L"twin");
    // Two markers at the same time are both kept, in the order of the header: neither is taken for
    // a duplicate.
    EXPECT_EQ(bm.Item(2).time, bm.Item(3).time);
    EXPECT_EQ(bm.Item(4).name, L"");
    EXPECT_EQ(bm.Item(4).value, 0);
    EXPECT_TRUE(bm.m_extra.empty());
}

TEST(Bookmarks, UnreadableMarkerSkippedCountFailureThrows)
{
    FakeHeader header;
    header.markers = {{L"a", 10000000}, {L"b", 0, E_FAIL}, {L"c", 30000000}};
    Bookmarks bm;
    ReadMarkers(&bm, &header);
    // The failure of b costs only that marker, and c moves up to index 1, so indexes in the list
    // need not match those in the header.
    ASSERT_EQ(bm.Count(), 2);
    EXPECT_EQ(bm.Item(1).name, L"c");

    header.countResult = E_FAIL;
    bool thrown = false;
    try {
        ReadMarkers(&bm, &header);
    } catch (CMyException* e) {
        thrown = true;
        EXPECT_NE(e->m_text.find(L"GetMarkerCount"), std::wstring::npos) << e->m_text;
        e->Delete();
    }
    // The flag catches the case where ReadMarkers returns normally, which would otherwise pass
    // unnoticed.
    EXPECT_TRUE(thrown);
}

TEST(Bookmarks, SamplePresentationMarkers)
{
    Bookmarks bm;
    // Filled beforehand, so that the empty text checked below proves the call clears an old error.
    std::wstring error = L"x";
    ReadBMFromFile(&bm, &error, orvane::test::MediaPath(L"sample.wmv").c_str());
    EXPECT_EQ(error, L"");
    struct Expected {
        const wchar_t* name;
        double time;
    };
    const Expected chapters[] = {{L"Introduction", 0},
                                 {L"Background", 3},
                                 {L"Method", 7.5},
                                 {L"Results", 11},
                                 {L"Summary", 15.5}};
    ASSERT_EQ(bm.Count(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bm.Item(i).name, chapters[i].name);
        EXPECT_NEAR(bm.Item(i).time, chapters[i].time, 1e-9);
    }
}

TEST(Bookmarks, FileWithoutMarkersAndMissingFile)
{
    Bookmarks bm;
    std::wstring error;
    ReadBMFromFile(&bm, &error, orvane::test::MediaPath(L"one-video.wmv").c_str());
    EXPECT_EQ(error, L"");
    // A file without markers is an ordinary result: an empty list and no error text.
    EXPECT_EQ(bm.Count(), 0);

    const std::wstring missing = orvane::test::MediaPath(L"no-such-file.wmv");
    ReadBMFromFile(&bm, &error, missing.c_str());
    // The error must name both the call that failed and the file.
    EXPECT_NE(error.find(L"IWMMetadataEditor2::OpenEx"), std::wstring::npos) << error;
    EXPECT_NE(error.find(L"no-such-file.wmv"), std::wstring::npos) << error;
    EXPECT_EQ(bm.Count(), 0);
}

// The lecture's marker list damaged alone, spelled the ways a damaged copy has it: the
// markers that can be read are kept in their order, those past the presentation's end are left
// out, and the list is known damaged, in a sentence that names the file.
TEST(Bookmarks, ADamagedListKeepsTheMarkersThatCanBeRead)
{
    const wchar_t* const names[] = {L"Welcome", L"Agenda", L"Live demo", L"Figures",
                                    L"Questions"};
    // The expected markers are always the first ones of the list above, so one number describes
    // them. The first row is the undamaged recording, which shows that the checks do not report
    // damage everywhere.
    const struct {
        const wchar_t* file;
        int kept;  // the first markers of the five
        bool damaged;
    } cases[] = {
        {L"screen-recording.wmv", 5, false},
        {L"damaged-markers-count-max.wmv", 5, true},
        {L"damaged-markers-count-above.wmv", 5, true},
        {L"damaged-markers-name-length.wmv", 0, true},
        {L"damaged-markers-entry-length.wmv", 2, true},
        {L"damaged-markers-times.wmv", 2, true},
    };
    for (const auto& c : cases) {
        // Each wide character is narrowed on its own, which works because the file names are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.file, c.file + wcslen(c.file)));
        Bookmarks bm;
        std::wstring error = L"x";
        ReadBMFromFile(&bm, &error, orvane::test::MediaPath(c.file).c_str());
        // Damage is not an open error: the text stays empty, and the damage is told through
        // Damaged and the notice.
        EXPECT_EQ(error, L"");
        // This has to come before the count and Damaged are read, because markers left out here
        // change both. The end is given in seconds.
        bm.LeaveOutPastEnd(40.0);
        ASSERT_EQ(bm.Count(), c.kept);
        for (int i = 0; i < c.kept; ++i) {
            EXPECT_EQ(bm.Item(i).name, names[i]);
            EXPECT_LE(bm.Item(i).time, 40.0);
        }
        EXPECT_EQ(bm.Damaged(), c.damaged);
        // The notice names the path passed in here, not the file the markers were read from.
        const std::wstring told = BookmarkDamageNotice(bm, L"C:\\talks\\review.wmv");
        if (!c.damaged) {
            EXPECT_EQ(told, L"");
            continue;
        }
        // With a start position of 0, rfind can match only at the very beginning, so this checks
        // how the sentence starts.
        EXPECT_EQ(told.rfind(L"The bookmark list of \"C:\\talks\\review.wmv\" is damaged", 0),
                  0u)
            << told;
        EXPECT_NE(told.find(L"Bookmarks shown: " + std::to_wstring(c.kept) + L"."),
                  std::wstring::npos)
            << told;
    }
}

// A marker a little past the last sample stays; one far past it (hours in a talk of
// seconds) is left out and counted.
TEST(Bookmarks, MarkersPastTheEndAreLeftOut)
{
    FakeHeader header;
    // In seconds these are 0, 40.5 and 3600. Against an end of 40.0 the second is half a second
    // late and stays, while the third is an hour in and goes.
    header.markers = {{L"start", 0}, {L"end", 405000000}, {L"hours", 36000000000ULL}};
    Bookmarks bm;
    ReadMarkers(&bm, &header);
    bm.LeaveOutPastEnd(40.0);
    ASSERT_EQ(bm.Count(), 2);
    EXPECT_EQ(bm.Item(1).name, L"end");
    // Every marker was read without failure here, so leaving one out is enough to mark the list as
    // damaged.
    EXPECT_TRUE(bm.Damaged());
}

}  // namespace
