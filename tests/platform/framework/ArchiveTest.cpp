// The archive's byte format and round trips: scalars, strings, counts, the schema marker peek,
// class and object references (an object written twice is read once), schemas, variants,
// collections, the 4096-byte buffer, and the exceptions for bad or short input.
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Runs a storing archive over a memory file and returns what it wrote.
Bytes Store(const std::function<void(CArchive&)>& write)
{
    // The file is declared outside the inner scope, so it outlives the archive and can still be
    // read once the archive is gone.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        // Values sit in the archive's buffer until a flush, so without this close the length taken
        // below could miss the last bytes.
        ar.Close();
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the position at the end of the file; the read below needs it back at the start.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs a loading archive over a copy of bytes.
void Load(const Bytes& bytes, const std::function<void(CArchive&)>& read)
{
    // CMemFile works directly on a writable buffer that it does not own, so the const input is
    // copied. The copy is declared first and is therefore destroyed last, after the archive and
    // the file that use it.
    Bytes copy = bytes;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    CArchive ar(&file, CArchive::load);
    read(ar);
}

// Runs operation and turns a thrown CArchiveException into its cause code, or returns -1 when
// nothing is thrown, so a missing exception fails the comparison in the caller. Other exception
// types are not caught here and escape to the test.
template <class Operation>
int ArchiveCause(Operation operation)
{
    try {
        operation();
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        // Framework exceptions are thrown by pointer, so whoever catches one has to release it;
        // the cause is copied out first.
        e->Delete();
        return cause;
    }
    return -1;
}

// A node that stores its value and then a pointer to another node. Writing next through the
// archive calls Serialize on that node in turn, so storing one node stores whatever can be reached
// from it. The pointer is not owned: nodes made by a load must be deleted by the test, one by one.
class CNode : public CObject {
    DECLARE_SERIAL(CNode)
public:
    LONG value = 0;
    CNode* next = nullptr;
    void Serialize(CArchive& ar) override
    {
        // Both branches must handle the fields in the same order, because the stream holds no
        // field names.
        if (ar.IsStoring()) {
            ar << value;
            ar << next;
        } else {
            ar >> value;
            ar >> next;
        }
    }
};
// The schema number 3 is written after the new-class tag as 03 00, and the byte tables below
// depend on it. It carries no versionable flag, so a stream with another number is refused.
IMPLEMENT_SERIAL(CNode, CObject, 3)

class CVersioned : public CObject {
    // Stores no data of its own. On loading it records the schema the archive reports, which lets
    // a test see which version the stream carried.
    DECLARE_SERIAL(CVersioned)
public:
    UINT schemaSeen = 0;
    void Serialize(CArchive& ar) override
    {
        if (ar.IsLoading()) {
            schemaSeen = ar.GetObjectSchema();
        }
    }
};
// The flag lets streams with a schema other than 2 reach Serialize instead of failing with
// badSchema.
IMPLEMENT_SERIAL(CVersioned, CObject, VERSIONABLE_SCHEMA | 2)

TEST(ArchiveFormat, BoolByteAndTwoCharacterString)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<LONG>(TRUE) << static_cast<BYTE>(0x5A) << CString(L"ab");
    });
    // Four little-endian bytes for the LONG, one for the BYTE, then the string: the wide marker FF
    // FE FF, the length 02 counted in characters, and two bytes for each character.
    const Bytes expected = {0x01, 0x00, 0x00, 0x00, 0x5A, 0xFF, 0xFE, 0xFF,
                            0x02, 0x61, 0x00, 0x62, 0x00};
    EXPECT_EQ(expected, bytes);
    Load(bytes, [](CArchive& ar) {
        LONG b = 0;
        BYTE by = 0;
        CString s;
        ar >> b >> by >> s;
        EXPECT_EQ(1, b);
        EXPECT_EQ(0x5A, by);
        EXPECT_STREQ(L"ab", s.GetString());
    });
}

TEST(ArchiveFormat, SchemaMarkerAndPeek)
{
    Bytes bytes = Store([](CArchive& ar) { ar << static_cast<DWORD>(0x0FF0ADBF) << LONG(36); });
    EXPECT_EQ((Bytes{0xBF, 0xAD, 0xF0, 0x0F, 0x24, 0x00, 0x00, 0x00}), bytes);

    // A reader looks at the next word without consuming it, as the schema exchange does.
    const auto peekSchema = [](CArchive& ar) -> LONG {
        // Asks for just the bytes that are missing. With nothing buffered that is 4; with two
        // bytes left it is 2. The check keeps the memcpy below inside the buffered data.
        if (ar.m_lpBufCur + 4 > ar.m_lpBufMax) {
            ar.FillBuffer(static_cast<UINT>(4 - (ar.m_lpBufMax - ar.m_lpBufCur)));
        }
        DWORD word = 0;
        // Copying from the cursor without moving it is what makes this a peek: the next extraction
        // sees the same four bytes.
        std::memcpy(&word, ar.m_lpBufCur, 4);
        // Without the marker the result is 17 and the word stays unread, so the caller can go on
        // to read it as ordinary data.
        if (word != 0x0FF0ADBF) {
            return 17;
        }
        LONG schema = 0;
        // The marker is consumed for real this time, together with the schema behind it, which
        // leaves the cursor on the first byte after the pair.
        ar >> word >> schema;
        return schema;
    };
    Load(bytes, [&](CArchive& ar) { EXPECT_EQ(36, peekSchema(ar)); });
    // The word 7 is not the marker, so the peek answers 17, and the extraction afterwards still
    // has to deliver 7.
    Load(Bytes{0x07, 0x00, 0x00, 0x00}, [&](CArchive& ar) {
        EXPECT_EQ(17, peekSchema(ar));
        LONG first = 0;
        ar >> first;
        EXPECT_EQ(7, first);
    });
    // Fewer than four bytes left: the peek itself reaches the end of the data.
    Load(Bytes{0x01, 0x02}, [&](CArchive& ar) {
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { peekSchema(ar); }));
    });
}

TEST(ArchiveFormat, PeekAcrossTheBufferBoundary)
{
    // The filler places the marker at offset 4094, so a 4096-byte buffer ends after its first two
    // bytes and the other two come with the next fill. The total is 4094 + 4 + 4 = 4102.
    Bytes bytes = Store([](CArchive& ar) {
        Bytes filler(4094, 0xEE);
        ar.Write(filler.data(), static_cast<UINT>(filler.size()));
        ar << static_cast<DWORD>(0x0FF0ADBF) << LONG(36);
    });
    ASSERT_EQ(4102u, bytes.size());
    Load(bytes, [](CArchive& ar) {
        Bytes filler(4094);
        ASSERT_EQ(4094u, ar.Read(filler.data(), 4094));
        // The fill has to keep the unread bytes and join the new ones to them, because the memcpy
        // below needs all four in one piece at the cursor.
        ar.FillBuffer(static_cast<UINT>(4 - (ar.m_lpBufMax - ar.m_lpBufCur)));
        DWORD word = 0;
        std::memcpy(&word, ar.m_lpBufCur, 4);
        EXPECT_EQ(0x0FF0ADBFu, word);
        LONG schema = 0;
        ar >> word >> schema;
        EXPECT_EQ(36, schema);
    });
}

struct CountCase {
    DWORD_PTR count;
    Bytes bytes;
};

TEST(ArchiveFormat, Counts)
{
    // Counts below 0xFFFF take one word. The word 0xFFFF is the escape for a following DWORD, so
    // the count 0xFFFF itself already needs the long form. 70000 is 0x00011170, stored as 70 11 01
    // 00 after the escape.
    const CountCase cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const CountCase& c : cases) {
        Bytes bytes = Store([&](CArchive& ar) { ar.WriteCount(c.count); });
        EXPECT_EQ(c.bytes, bytes) << c.count;
        Load(bytes, [&](CArchive& ar) { EXPECT_EQ(c.count, ar.ReadCount()); });
    }
}

struct StringCase {
    int length;
    Bytes prefix;  // what comes before the characters
};

TEST(ArchiveFormat, StringLengthForms)
{
    // After the marker FF FE FF the length takes one byte up to 254. FF there means that a word
    // follows, so 255 becomes FF, FF 00. The word form stops at 0xFFFD, since FF followed by the
    // word 0xFFFE would look like the wide marker; from 0xFFFE on, the word FFFF announces a
    // DWORD.
    const StringCase wide[] = {
        {0, {0xFF, 0xFE, 0xFF, 0x00}},
        {254, {0xFF, 0xFE, 0xFF, 0xFE}},
        {255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
    };
    for (const StringCase& c : wide) {
        CString text(L'w', c.length);
        Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        // A wide character takes two bytes, so 254 characters give 4 + 508 = 512 bytes.
        ASSERT_EQ(c.prefix.size() + 2 * c.length, bytes.size()) << c.length;
        EXPECT_EQ(c.prefix, Bytes(bytes.begin(), bytes.begin() + c.prefix.size())) << c.length;
        Load(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(text, back) << c.length;
        });
    }
    // Narrow strings use the same length steps but have no marker in front: 3 is the single byte
    // 03, and 70000 goes through both escapes before its DWORD.
    const StringCase narrow[] = {
        {3, {0x03}},
        {255, {0xFF, 0xFF, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const StringCase& c : narrow) {
        CStringA text('n', c.length);
        Bytes bytes = Store([&](CArchive& ar) { ar << text; });
        EXPECT_EQ(c.prefix, Bytes(bytes.begin(), bytes.begin() + c.prefix.size())) << c.length;
        // 8-bit text read into a wide string is converted.
        Load(bytes, [&](CArchive& ar) {
            CString back;
            ar >> back;
            EXPECT_EQ(CString(L'n', c.length), back) << c.length;
        });
    }
}

TEST(ArchiveFormat, ScalarsRoundTrip)
{
    // Each value goes through its own overload, and the reading side must use variables of the
    // same types in the same order, because the stream has no type tags for scalars.
    Bytes bytes = Store([](CArchive& ar) {
        ar << static_cast<WORD>(0xBEEF) << static_cast<DWORD>(0xDEADBEEF) << 1.5f << -2.25
           << static_cast<LONGLONG>(-1234567890123LL) << static_cast<ULONGLONG>(~0ULL) << true
           << static_cast<short>(-2) << 7 << static_cast<unsigned>(8);
    });
    // The terms follow the order of the writes, 45 bytes in all; bool takes a single byte and
    // there is no padding between values.
    EXPECT_EQ(2u + 4 + 4 + 8 + 8 + 8 + 1 + 2 + 4 + 4, bytes.size());
    EXPECT_EQ(0xEF, bytes[0]);
    EXPECT_EQ(0xBE, bytes[1]);
    Load(bytes, [](CArchive& ar) {
        WORD w = 0;
        DWORD d = 0;
        float f = 0;
        double g = 0;
        LONGLONG ll = 0;
        ULONGLONG ull = 0;
        bool b = false;
        short s = 0;
        int i = 0;
        unsigned u = 0;
        ar >> w >> d >> f >> g >> ll >> ull >> b >> s >> i >> u;
        EXPECT_EQ(0xBEEF, w);
        EXPECT_EQ(0xDEADBEEFu, d);
        EXPECT_EQ(1.5f, f);
        EXPECT_EQ(-2.25, g);
        EXPECT_EQ(-1234567890123LL, ll);
        EXPECT_EQ(~0ULL, ull);
        EXPECT_TRUE(b);
        EXPECT_EQ(-2, s);
        EXPECT_EQ(7, i);
        EXPECT_EQ(8u, u);
        // Everything has been consumed by now, so one more extraction must report the end of the
        // data rather than return a stale value.
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar >> w; }));
    });
}

TEST(ArchiveFormat, ObjectAndClassTags)
{
    CNode first;
    first.value = 10;
    CNode second;
    second.value = 20;
    first.next = &second;
    second.next = &first;  // a cycle: the second reference is written as an index
    Bytes bytes = Store([&](CArchive& ar) {
        ar << &first;
        ar << static_cast<CObject*>(nullptr);
    });
    // Classes and objects share one numbering that starts at 1: the class CNode is 1 and first is
    // 2. A class reference has the top bit set, so class 1 is 0x8001, stored as 01 80, while a
    // plain 02 00 refers back to an object. Index 0 is the null pointer. The nested object appears
    // in the middle of first, right after its value.
    const Bytes expected = {
        0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00, 'C', 'N', 'o', 'd', 'e',  // new class, schema 3
        0x0A, 0x00, 0x00, 0x00,                                       // first.value
        0x01, 0x80,                                                   // known class 1
        0x14, 0x00, 0x00, 0x00,                                       // second.value
        0x02, 0x00,                                                   // object 2 (first)
        0x00, 0x00,                                                   // null
    };
    EXPECT_EQ(expected, bytes);
    Load(bytes, [](CArchive& ar) {
        CNode* a = nullptr;
        // Starts as a non-null value, so the check for null below proves that the extraction
        // assigned it.
        CObject* none = reinterpret_cast<CObject*>(1);
        ar >> a;
        ar >> none;
        ASSERT_NE(nullptr, a);
        EXPECT_EQ(nullptr, none);
        EXPECT_EQ(10, a->value);
        ASSERT_NE(nullptr, a->next);
        EXPECT_EQ(20, a->next->value);
        // This works only if an object gets its index before its own Serialize runs: the reference
        // back to a is read while a is still being loaded.
        EXPECT_EQ(a, a->next->next);  // read back once, referenced twice
        // The second node is reached through a, so it has to go first. CNode has no destructor
        // that follows next, so the cycle does not cause a double delete.
        delete a->next;
        delete a;
    });
}

TEST(ArchiveFormat, ClassReferencesAndSchemas)
{
    Bytes bytes = Store([](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(CNode));
        ar.WriteClass(RUNTIME_CLASS(CNode));
        ar.WriteClass(RUNTIME_CLASS(CVersioned));
    });
    // The first CNode entry takes 2 + 2 + 2 + 5 = 11 bytes for tag, schema, name length and name,
    // so the second entry starts at offset 11 and is just the class reference 0x8001.
    EXPECT_EQ(0x01, bytes[11]);
    EXPECT_EQ(0x80, bytes[12]);
    Load(bytes, [](CArchive& ar) {
        UINT schema = 0;
        EXPECT_EQ(RUNTIME_CLASS(CNode), ar.ReadClass(RUNTIME_CLASS(CNode), &schema));
        EXPECT_EQ(3u, schema);
        // The second entry is an index, yet the schema is still reported as 3. Asking for CObject
        // succeeds because a class derived from the requested one is accepted.
        EXPECT_EQ(RUNTIME_CLASS(CNode), ar.ReadClass(RUNTIME_CLASS(CObject), &schema));
        EXPECT_EQ(3u, schema);
        // The third entry is CVersioned, which does not derive from the requested CNode.
        EXPECT_EQ(CArchiveException::badClass,
                  ArchiveCause([&] { ar.ReadClass(RUNTIME_CLASS(CNode)); }));
    });

    // An object of a versionable class stored with an older schema reads with that schema.
    Bytes old = {0xFF, 0xFF, 0x01, 0x00, 0x0A, 0x00, 'C', 'V', 'e', 'r', 's',
                 'i',  'o',  'n',  'e',  'd'};
    Load(old, [](CArchive& ar) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CVersioned));
        ASSERT_NE(nullptr, object);
        // The class declares schema 2 but the stream says 1, and it is the stream's number that
        // Serialize must see.
        EXPECT_EQ(1u, static_cast<CVersioned*>(object)->schemaSeen);
        delete object;
    });
    // A fixed-schema class stored with another schema is refused.
    Bytes wrongSchema = {0xFF, 0xFF, 0x02, 0x00, 0x05, 0x00, 'C', 'N', 'o', 'd', 'e'};
    Load(wrongSchema, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::badSchema,
                  ArchiveCause([&] { ar.ReadObject(RUNTIME_CLASS(CNode)); }));
    });
}

TEST(ArchiveFormat, BadInputGivesArchiveExceptions)
{
    // The entry is well formed, with schema 1 and a four-letter name, but no class is registered
    // under that name.
    Bytes unknownClass = {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'Z', 'z', 'z'};
    Load(unknownClass, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::badClass, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    });
    // A plain reference to object 5 when nothing has been loaded yet, so no such index exists.
    Bytes badIndex = {0x05, 0x00};
    Load(badIndex, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    });
    // The same case with the class bit set: 0x8007 refers to class 7 in an empty table.
    Bytes badClassIndex = {0x07, 0x80};
    Load(badClassIndex, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::badIndex, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    });
    // A stream that ends inside a class name is cut short, not an unknown class.
    Bytes truncatedName = {0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00, 'C', 'N', 'o'};
    Load(truncatedName, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    });
    // The class entry is complete, but only one of the four bytes of value follows, so the failure
    // comes from inside CNode's Serialize.
    Bytes truncatedObject = {0xFF, 0xFF, 0x03, 0x00, 0x05, 0x00, 'C', 'N', 'o', 'd', 'e', 0x01};
    Load(truncatedObject, [](CArchive& ar) {
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar.ReadObject(nullptr); }));
    });
    // A huge stored string length with no characters behind it ends in endOfFile.
    Bytes hugeString = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xF0, 0xFF, 0xFF, 0x7F, 0x41, 0x00};
    // The length field says 0x7FFFFFF0 characters while a single one follows. An out-of-memory
    // error would not be a CArchiveException and would escape ArchiveCause, so the test also
    // requires the load to reach the end of the data first.
    Load(hugeString, [](CArchive& ar) {
        CString s;
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar >> s; }));
    });
    Load(Bytes{}, [](CArchive& ar) {
        BYTE b = 0;
        EXPECT_EQ(CArchiveException::endOfFile, ArchiveCause([&] { ar >> b; }));
        // Direction is checked as well as data: inserting into a loading archive reports readOnly,
        // and extracting from a storing one, below, reports writeOnly.
        EXPECT_EQ(CArchiveException::readOnly, ArchiveCause([&] { ar << b; }));
    });
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    BYTE b = 0;
    EXPECT_EQ(CArchiveException::writeOnly, ArchiveCause([&] { ar >> b; }));
    try {
        // CMemFile is not declared serializable, so its class cannot be written. That is reported
        // with CNotSupportedException, which ArchiveCause does not catch, hence the separate
        // handler.
        ar.WriteClass(RUNTIME_CLASS(CMemFile));
        ADD_FAILURE() << "no exception";
    } catch (CNotSupportedException* e) {
        e->Delete();
    }
}

TEST(ArchiveFormat, LargeWritesPassThroughTheBuffer)
{
    // 20000 bytes are more than four buffers of 4096. The single byte written before and the word
    // written after show that buffered and bulk data keep their order; the total is 1 + 20000 + 4.
    Bytes big(20000);
    for (size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<BYTE>(i * 7);
    }
    Bytes bytes = Store([&](CArchive& ar) {
        ar << static_cast<BYTE>(1);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<DWORD>(0xABCDEF01);
    });
    ASSERT_EQ(20005u, bytes.size());
    Load(bytes, [&](CArchive& ar) {
        BYTE first = 0;
        ar >> first;
        Bytes back(big.size());
        EXPECT_EQ(big.size(), ar.Read(back.data(), static_cast<UINT>(back.size())));
        EXPECT_EQ(big, back);
        DWORD last = 0;
        ar >> last;
        EXPECT_EQ(0xABCDEF01u, last);
        // At the end of the data Read returns a count of 0, whereas the extraction operators throw
        // endOfFile.
        EXPECT_EQ(0u, ar.Read(back.data(), 10));
    });
}

TEST(ArchiveFormat, FlushAndAbort)
{
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar << static_cast<DWORD>(1);
    // The word is still in the archive's buffer, so the file stays empty until the flush.
    EXPECT_EQ(0u, file.GetLength());
    ar.Flush();
    EXPECT_EQ(4u, file.GetPosition());
    ar << static_cast<DWORD>(2);
    ar.Abort();  // the second word is dropped
    EXPECT_EQ(4u, file.GetLength());
    // Abort also detaches the archive from its file, so nothing more can reach the file when the
    // archive is destroyed.
    EXPECT_EQ(nullptr, ar.GetFile());

    // A loading archive that is flushed hands unread bytes back to its file.
    BYTE data[] = {1, 2, 3, 4, 5, 6};
    CMemFile source(data, sizeof(data));
    CArchive reader(&source, CArchive::load);
    BYTE b = 0;
    reader >> b;
    reader.Flush();
    // One of the six bytes was extracted, so the file must stand at 1, with the other five still
    // to be read from it.
    EXPECT_EQ(1u, source.GetPosition());
}

TEST(ArchiveFormat, VariantsAndCollections)
{
    CY currency;
    // The high half is 2 and the low half is 1, so swapped halves would show up in the byte
    // comparison below.
    currency.int64 = 0x0000000200000001LL;
    Bytes bytes = Store([&](CArchive& ar) {
        ar << COleVariant(L"text") << COleVariant(static_cast<long>(-7))
           << COleVariant(2.5) << COleVariant(currency) << COleVariant(static_cast<BYTE>(9))
           << COleVariant();
        CStringArray strings;
        strings.Add(L"one");
        strings.Add(L"two");
        strings.Serialize(ar);
        CArray<int, int> ints;
        ints.Add(3);
        ints.Add(-4);
        ints.Serialize(ar);
        CMap<UINT, UINT, CString, LPCTSTR> map;
        map.SetAt(1, L"a");
        map.SetAt(2, L"b");
        map.Serialize(ar);
    });
    // The currency: type 6, then the low word first.
    const Bytes currencyForm = {0x06, 0x00, 0x01, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
    // The form is searched for because the currency lies behind other variants whose sizes this
    // test does not spell out.
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), currencyForm.begin(), currencyForm.end()),
              bytes.end());
    // The load repeats the order of the store exactly. Each variant carries its own type, but the
    // collections do not announce themselves, so a different order would misread the stream.
    Load(bytes, [&](CArchive& ar) {
        COleVariant text, number, real, cy, byte, empty;
        ar >> text >> number >> real >> cy >> byte >> empty;
        EXPECT_TRUE(text == COleVariant(L"text"));
        EXPECT_TRUE(number == COleVariant(static_cast<long>(-7)));
        EXPECT_TRUE(real == COleVariant(2.5));
        EXPECT_TRUE(cy == COleVariant(currency));
        EXPECT_TRUE(byte == COleVariant(static_cast<BYTE>(9)));
        EXPECT_EQ(VT_EMPTY, empty.vt);
        CStringArray strings;
        strings.Serialize(ar);
        ASSERT_EQ(2, strings.GetSize());
        EXPECT_STREQ(L"two", strings[1].GetString());
        CArray<int, int> ints;
        ints.Serialize(ar);
        ASSERT_EQ(2, ints.GetSize());
        EXPECT_EQ(-4, ints[1]);
        CMap<UINT, UINT, CString, LPCTSTR> map;
        map.Serialize(ar);
        CString value;
        EXPECT_TRUE(map.Lookup(2, value));
        EXPECT_STREQ(L"b", value.GetString());
    });
}

TEST(ArchiveFormat, CallersBuffer)
{
    BYTE buffer[128];
    CMemFile file;
    {
        // The 400 bytes written are more than three times the caller's 128, so the buffer must be
        // emptied and reused along the way. There is no Close: the end of the scope writes out the
        // rest, and the buffer outlives the archive because it is declared earlier.
        CArchive ar(&file, CArchive::store, sizeof(buffer), buffer);
        for (int i = 0; i < 100; ++i) {
            ar << static_cast<DWORD>(i);
        }
    }
    EXPECT_EQ(400u, file.GetLength());
    BYTE small[16];
    try {
        // A 16-byte buffer is refused by the constructor itself, while the 128 bytes above are
        // accepted.
        CArchive ar(&file, CArchive::store, sizeof(small), small);
        FAIL() << "no exception";
    } catch (CInvalidArgException* e) {
        e->Delete();
    }
}

TEST(ArchiveFormat, OverADiskFile)
{
    wchar_t folder[MAX_PATH];
    ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, folder));
    CString path;
    // The process id in the name keeps test runs in parallel processes from using the same file.
    path.Format(L"%sfwarchive%lu.bin", folder, ::GetCurrentProcessId());
    // 5000 wide characters are 10000 bytes, so each string is larger than the archive's buffer.
    CString text(L'x', 5000);
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        for (int i = 0; i < 3; ++i) {
            ar << text << static_cast<DWORD>(i);
        }
    }  // the archive's destructor flushes before the file closes
    {
        CFile file(path, CFile::modeRead);
        // Per round: 3 marker bytes, the escape FF, a length word, 10000 bytes of text and the
        // DWORD, which makes 10010, or 30030 for three rounds.
        EXPECT_EQ(3u * (3 + 1 + 2 + 10000 + 4), file.GetLength());
        CArchive ar(&file, CArchive::load);
        for (DWORD i = 0; i < 3; ++i) {
            CString back;
            DWORD index = 99;
            ar >> back >> index;
            EXPECT_EQ(text, back);
            EXPECT_EQ(i, index);
        }
        ar.Close();
        // After the close the file position must match what was consumed, and here that is the
        // whole file.
        EXPECT_EQ(file.GetLength(), file.GetPosition());
    }
    ::DeleteFileW(path);
}

TEST(ArchiveFormat, MapObjectReservesAnIndex)
{
    CNode stored;
    Bytes bytes = Store([&](CArchive& ar) {
        // Reserves index 1 for the object without writing anything, which is why the stream ends
        // up holding two bytes only.
        ar.MapObject(&stored);
        ar << &stored;  // already mapped: written as a reference to index 1
    });
    EXPECT_EQ((Bytes{0x01, 0x00}), bytes);
    Load(bytes, [&](CArchive& ar) {
        CNode existing;
        // The loading side must make the matching call before it reads, otherwise index 1 would be
        // unknown. The read then returns the existing object and creates no new one, so there is
        // nothing to delete.
        ar.MapObject(&existing);
        CObject* back = ar.ReadObject(RUNTIME_CLASS(CNode));
        EXPECT_EQ(&existing, back);
    });
}

}  // namespace
