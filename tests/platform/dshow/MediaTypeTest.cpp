// CMediaType and the AM_MEDIA_TYPE helpers: deep copies, equality, format blocks, partial
// matches and the reference the type holds on its pUnk.
#include "platform/dshow/streams.h"

#include "tests/platform/dshow/TestMediaTypes.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dshowtest::MakePcmType;

// One row of the equality table: change is applied to a copy of a PCM type, and equal says whether
// the copy must still compare equal to the untouched base.
struct EqualityCase {
    const char* name;
    void (*change)(CMediaType&);
    bool equal;
};

// Each row alters one aspect, so a failure points at one part of the comparison. The format byte
// row edits nChannels in place and leaves the length alone, so the block's bytes must be compared;
// the format length row adds two bytes behind the old ones, so the length must count too.
const EqualityCase kEqualityCases[] = {
    {"identical", [](CMediaType&) {}, true},
    {"major type", [](CMediaType& t) { t.SetType(&MEDIATYPE_Video); }, false},
    {"subtype", [](CMediaType& t) { t.SetSubtype(&MEDIASUBTYPE_RGB24); }, false},
    {"format type", [](CMediaType& t) { t.SetFormatType(&FORMAT_VideoInfo); }, false},
    {"format byte",
     [](CMediaType& t) { reinterpret_cast<WAVEFORMATEX*>(t.Format())->nChannels = 1; }, false},
    {"format length", [](CMediaType& t) { t.ReallocFormatBuffer(t.FormatLength() + 2); }, false},
    {"no format", [](CMediaType& t) { t.ResetFormatBuffer(); }, false},
    // Sample size and temporal compression are not part of type identity.
    {"sample size", [](CMediaType& t) { t.SetSampleSize(77); }, true},
    {"temporal compression", [](CMediaType& t) { t.SetTemporalCompression(TRUE); }, true},
};

TEST(MediaType, EqualityTable)
{
    for (const EqualityCase& c : kEqualityCases) {
        // Base and copy are made anew for each row, so no change carries over. The copy must be
        // deep: with a shared block, the format byte row would alter both types and they would
        // still compare equal.
        const CMediaType base = MakePcmType(44100, 2, 16);
        CMediaType other(base);
        c.change(other);
        EXPECT_EQ(base == other, c.equal ? TRUE : FALSE) << c.name;
        EXPECT_EQ(base != other, c.equal ? FALSE : TRUE) << c.name;
    }
}

TEST(MediaType, CopyOwnsItsFormatBlock)
{
    CMediaType original = MakePcmType(8000, 1, 8);
    CMediaType copy(original);
    ASSERT_NE(copy.Format(), original.Format());
    ASSERT_EQ(copy.FormatLength(), sizeof(WAVEFORMATEX));
    // Writing through the copy proves more than the differing pointers do: the original must still
    // read 8000 afterwards.
    reinterpret_cast<WAVEFORMATEX*>(copy.Format())->nSamplesPerSec = 11025;
    EXPECT_EQ(dshowtest::Wave(original)->nSamplesPerSec, 8000u);

    CMediaType assigned;
    assigned = original;
    EXPECT_TRUE(assigned == original);
    assigned = assigned;  // self-assignment keeps the block
    EXPECT_TRUE(assigned == original);
    // At this point assigned holds 8000 and copy holds 11025, so reading 11025 next shows that Set
    // replaced the block's contents.
    EXPECT_EQ(assigned.Set(copy), S_OK);
    EXPECT_EQ(dshowtest::Wave(assigned)->nSamplesPerSec, 11025u);
}

TEST(MediaType, ReallocFormatBufferKeepsContents)
{
    CMediaType type = MakePcmType(22050, 2, 16);
    BYTE* grown = type.ReallocFormatBuffer(sizeof(WAVEFORMATEX) + 8);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(dshowtest::Wave(type)->nSamplesPerSec, 22050u);
    // The old block fills indexes 0 to sizeof(WAVEFORMATEX) - 1, so this index is the first of the
    // eight added bytes.
    EXPECT_EQ(grown[sizeof(WAVEFORMATEX)], 0) << "new bytes are zeroed";
    EXPECT_EQ(type.ReallocFormatBuffer(0), nullptr);
    EXPECT_EQ(type.FormatLength(), 0u);
    EXPECT_FALSE(type.SetFormat(nullptr, 4)) << "a length without data is refused";
}

TEST(MediaType, PartialMatchTable)
{
    // A partial type constrains only what it sets. The one with just a PCM subtype matches
    // although its major type is unset, while the 48000 Hz type sets everything and fails on its
    // format bytes alone.
    const CMediaType full = MakePcmType(44100, 2, 16);
    struct Case {
        const char* name;
        CMediaType partial;
        bool matches;
    };
    CMediaType anyAudio(&MEDIATYPE_Audio);
    CMediaType anyVideo(&MEDIATYPE_Video);
    CMediaType pcm;
    pcm.SetSubtype(&MEDIASUBTYPE_PCM);
    CMediaType otherFormat = MakePcmType(48000, 2, 16);
    const Case cases[] = {
        {"empty", CMediaType(), true},
        {"audio", anyAudio, true},
        {"video", anyVideo, false},
        {"subtype only", pcm, true},
        {"same full type", full, true},
        {"other format bytes", otherFormat, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(full.MatchesPartial(&c.partial), c.matches ? TRUE : FALSE) << c.name;
    }
    EXPECT_TRUE(anyAudio.IsPartiallySpecified());
    EXPECT_FALSE(full.IsPartiallySpecified());
}

TEST(MediaType, FreeFunctionsHandleOwnership)
{
    const CMediaType type = MakePcmType(44100, 2, 16);
    AM_MEDIA_TYPE* created = CreateMediaType(&type);
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->pbFormat, type.pbFormat);
    EXPECT_EQ(std::memcmp(created->pbFormat, type.pbFormat, type.cbFormat), 0);
    DeleteMediaType(created);
    DeleteMediaType(nullptr);
    EXPECT_EQ(CreateMediaType(nullptr), nullptr);
    EXPECT_EQ(CopyMediaType(nullptr, &type), E_POINTER);

    AM_MEDIA_TYPE plain{};
    ASSERT_EQ(CopyMediaType(&plain, &type), S_OK);
    // The structure itself is on the stack, so only what it points to may be freed here;
    // DeleteMediaType is for structures that CreateMediaType allocated.
    FreeMediaType(plain);
    EXPECT_EQ(plain.pbFormat, nullptr);
    EXPECT_EQ(plain.cbFormat, 0u);
}

TEST(MediaType, CopiesCountTheirUnknown)
{
    HRESULT hr = S_OK;
    auto* allocator = new CMemAllocator(L"unk holder", nullptr, &hr);
    IUnknown* unk = nullptr;
    ASSERT_EQ(allocator->NonDelegatingQueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)),
              S_OK);
    {
        CMediaType type = MakePcmType(8000, 1, 16);
        type.pUnk = unk;
        // The pointer was stored directly into the type, which takes no reference, yet the type
        // releases one when it is destroyed. This call supplies it.
        unk->AddRef();
        CMediaType copy(type);
        // The count runs 1 from the query, 2 for the type, 3 for the copy and 4 for this probe,
        // which is given back at once. The end of the scope takes it from 3 to 1, so the last
        // Release must return 0.
        EXPECT_EQ(unk->AddRef(), 4u) << "ours, the type's and the copy's";
        unk->Release();
    }
    EXPECT_EQ(unk->Release(), 0u) << "both types released their references";
}

}  // namespace
