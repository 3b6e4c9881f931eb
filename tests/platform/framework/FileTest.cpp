// Files on a temporary folder (open modes, sharing, reading, writing, seeking, lengths, the
// causes and system codes of failures) and memory files (growth, fixed buffers, Attach and
// Detach, seeking, and the memory hooks derived files override).
#include "platform/framework/Framework.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace {

// Checks CFile against real files in a temporary folder named after the process, and CMemFile
// against heap memory and blocks supplied by the caller. The disk tests take their names from
// PathOf, which records them so that TearDown can empty the folder before removing it. Failures
// arrive in two forms: Open returns FALSE and fills a CFileException, while other calls throw a
// pointer that the test must Delete. The memory tests need no fixture; some derive local classes
// from CMemFile to read its buffer size, set its ownership flag or count calls to its Alloc and
// Free hooks.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        wchar_t temp[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, temp));
        // GetTempPathW ends its result with a backslash, so the folder name follows directly. The
        // process id keeps test processes that run at the same time out of each other's folder.
        m_folder.Format(L"%sfwfile%lu", temp, ::GetCurrentProcessId());
        ::CreateDirectoryW(m_folder, nullptr);
    }
    void TearDown() override
    {
        // RemoveDirectoryW takes only an empty folder, so the files go first. The result is
        // ignored because a recorded name may never have been created, as with missing.bin.
        for (const CString& name : m_created) {
            ::DeleteFileW(name);
        }
        ::RemoveDirectoryW(m_folder);
    }
    // Recording happens here, so a file created under a name built elsewhere would stay behind and
    // keep the folder from being removed.
    CString PathOf(LPCTSTR name)
    {
        CString path = m_folder + L"\\" + name;
        m_created.push_back(path);
        return path;
    }

    CString m_folder;
    std::vector<CString> m_created;
};

// Turns a thrown CFileException into a return value, with nullptr meaning that nothing was thrown.
// The object outlives the catch block because it is thrown by pointer, so the caller has to Delete
// it. Exceptions of other types pass through.
template <class Operation>
CFileException* CatchFile(Operation operation)
{
    try {
        operation();
    } catch (CFileException* e) {
        return e;
    }
    return nullptr;
}

TEST_F(FileTest, CreateWriteReadSeek)
{
    CString path = PathOf(L"data.bin");
    CFile file;
    CFileException error;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeReadWrite, &error));
    EXPECT_EQ(path, file.GetFilePath());
    EXPECT_STREQ(L"data.bin", file.GetFileName().GetString());
    EXPECT_STREQ(L"data", file.GetFileTitle().GetString());
    file.Write("0123456789", 10);
    EXPECT_EQ(10u, file.GetPosition());
    EXPECT_EQ(10u, file.GetLength());
    EXPECT_EQ(3u, file.Seek(3, CFile::begin));
    char buffer[16] = {};
    EXPECT_EQ(4u, file.Read(buffer, 4));
    // The buffer began as zeros, so the four bytes read are already terminated.
    EXPECT_STREQ("3456", buffer);
    // The read moved the position from 3 to 7, and two back from there is 5. Two back from the end
    // of ten bytes is 8.
    EXPECT_EQ(5u, file.Seek(-2, CFile::current));
    EXPECT_EQ(8u, file.Seek(-2, CFile::end));
    // Only bytes 8 and 9 are left, so a request for 16 yields 2. At the end of the file a read
    // returns 0 and does not throw.
    EXPECT_EQ(2u, file.Read(buffer, 16));
    EXPECT_EQ(0u, file.Read(buffer, 16));
    EXPECT_EQ(0u, file.Read(buffer, 0));
    EXPECT_EQ(10u, file.SeekToEnd());
    // The position was 10, beyond the new end, so it is pulled back to 4.
    file.SetLength(4);
    EXPECT_EQ(4u, file.GetLength());
    EXPECT_EQ(4u, file.GetPosition());
    file.SetLength(0x100000000ULL + 5);  // beyond 4 GB: positions are 64-bit
    // A length cut to 32 bits would come back as 5.
    EXPECT_EQ(0x100000000ULL + 5, file.GetLength());
    file.SetLength(4);
    file.Flush();
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    EXPECT_TRUE(file.GetFilePath().IsEmpty());
    file.Close();  // closing a closed file does nothing

    CFile again(path, CFile::modeRead);
    EXPECT_EQ(4u, again.GetLength());
}

struct OpenFailureCase {
    // Only a borrowed pointer: the CStrings that supply the names must outlive the table.
    const wchar_t* name;
    UINT flags;
    LONG osError;
    int cause;
};

TEST_F(FileTest, OpenFailuresReportCauseCodeAndPath)
{
    CString missing = PathOf(L"missing.bin");
    // Built without PathOf since no file can come into being here. The missing folder makes even
    // modeCreate fail, with a path error and not a file error.
    CString badFolder = m_folder + L"\\no-such-folder\\x.bin";
    const OpenFailureCase cases[] = {
        {missing, CFile::modeRead, ERROR_FILE_NOT_FOUND, CFileException::fileNotFound},
        {badFolder, CFile::modeCreate | CFile::modeWrite, ERROR_PATH_NOT_FOUND,
         CFileException::badPath},
    };
    for (const OpenFailureCase& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.name, c.flags, &error)) << c.name;
        EXPECT_EQ(c.osError, error.m_lOsError) << c.name;
        EXPECT_EQ(c.cause, error.m_cause) << c.name;
        EXPECT_EQ(CString(c.name), error.m_strFileName);
        EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    }
    // A constructor has no result to return, so the failure that Open reports through its argument
    // is thrown here.
    CFileException* thrown = CatchFile([&] { CFile file(missing, CFile::modeRead); });
    ASSERT_NE(nullptr, thrown);
    EXPECT_EQ(CFileException::fileNotFound, thrown->m_cause);
    thrown->Delete();
    thrown = CatchFile([&] { CFile::Remove(missing); });
    ASSERT_NE(nullptr, thrown);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, thrown->m_lOsError);
    EXPECT_EQ(missing, thrown->m_strFileName);
    thrown->Delete();
}

TEST_F(FileTest, SharingFlags)
{
    CString path = PathOf(L"shared.bin");
    CFile writer;
    ASSERT_TRUE(writer.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::shareExclusive));
    CFile reader;
    CFileException error;
    // The reader itself denies nothing; the refusal comes from the exclusive handle that the
    // writer still holds.
    EXPECT_FALSE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    EXPECT_EQ(ERROR_SHARING_VIOLATION, error.m_lOsError);
    writer.Close();

    // Deny-write: others may read but not write.
    ASSERT_TRUE(writer.Open(path, CFile::modeWrite | CFile::shareDenyWrite));
    CFile second;
    EXPECT_FALSE(second.Open(path, CFile::modeWrite | CFile::shareDenyNone, &error));
    EXPECT_EQ(CFileException::sharingViolation, error.m_cause);
    // The reader has to tolerate writers as well, because Windows checks sharing both ways and a
    // handle with write access is already open.
    EXPECT_TRUE(reader.Open(path, CFile::modeRead | CFile::shareDenyNone, &error));
    // An open object refuses a second Open without touching its file.
    EXPECT_FALSE(writer.Open(path, CFile::modeRead, &error));
    EXPECT_EQ(path, writer.GetFilePath());
}

TEST_F(FileTest, WritingAReadOnlyFileThrows)
{
    CString path = PathOf(L"readonly.bin");
    {
        // The scope closes the new, empty file before it is opened again for reading.
        CFile create(path, CFile::modeCreate | CFile::modeWrite);
    }
    CFile file(path, CFile::modeRead);
    // The file on disk carries no read-only attribute. The write fails because this handle was
    // opened without write access.
    CFileException* e = CatchFile([&] { file.Write("x", 1); });
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(CFileException::accessDenied, e->m_cause);
    EXPECT_EQ(path, e->m_strFileName);
    e->Delete();
    e = CatchFile([&] { file.Seek(-1, CFile::begin); });
    ASSERT_NE(nullptr, e);
    EXPECT_EQ(CFileException::badSeek, e->m_cause);
    e->Delete();
}

TEST_F(FileTest, OpenKeepsOrTruncates)
{
    CString path = PathOf(L"keep.bin");
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        file.Write("abc", 3);
    }
    {
        // With modeNoTruncate, modeCreate opens an existing file and keeps its three bytes.
        // Without it, as in the next block, the same call empties the file.
        CFile file(path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(3u, file.GetLength());
    }
    {
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(0u, file.GetLength());
    }
}

TEST(FileTitle, TitleOfAPath)
{
    wchar_t title[MAX_PATH];
    ASSERT_EQ(0u, AfxGetFileTitle(L"C:\\talks\\keynote.wmv", title, MAX_PATH));
    // Only the stem is looked for, so the check holds whether or not the title keeps its
    // extension.
    EXPECT_NE(nullptr, std::wcsstr(title, L"keynote"));
    EXPECT_EQ(static_cast<UINT>(-1), AfxGetFileTitle(nullptr, title, MAX_PATH));
}

TEST(MemFile, GrowsInSteps)
{
    struct Probe : CMemFile {
        explicit Probe(UINT grow) : CMemFile(grow) {}
        SIZE_T BufferSize() const { return m_nBufferSize; }
    };
    Probe file(1024);
    // No memory is taken until the first write.
    EXPECT_EQ(0u, file.BufferSize());
    file.Write("a", 1);
    EXPECT_EQ(1024u, file.BufferSize());
    std::vector<char> block(1500, 'b');
    file.Write(block.data(), static_cast<UINT>(block.size()));
    // 1 + 1500 = 1501 bytes do not fit in 1024, so the buffer grows to the next multiple of the
    // step, 2048. Length and position count the bytes written, not the capacity.
    EXPECT_EQ(2048u, file.BufferSize());
    EXPECT_EQ(1501u, file.GetLength());
    EXPECT_EQ(1501u, file.GetPosition());
    file.SeekToBegin();
    char c = 0;
    EXPECT_EQ(1u, file.Read(&c, 1));
    EXPECT_EQ('a', c);
}

TEST(MemFile, FixedBufferCannotGrow)
{
    BYTE data[4] = {1, 2, 3, 4};
    // With no growth step given, the four bytes count as content from the start and the capacity
    // stays fixed.
    CMemFile file(data, sizeof(data));
    EXPECT_EQ(4u, file.GetLength());
    BYTE out[8] = {};
    EXPECT_EQ(4u, file.Read(out, 8));
    EXPECT_EQ(3, out[2]);
    file.SeekToBegin();
    // Writes go straight into the caller's array, which is why data[1] changes.
    file.Write("zz", 2);
    EXPECT_EQ('z', data[1]);
    try {
        // The position is 2, so five more bytes would need seven in a block of four.
        file.Write("12345", 5);
        FAIL() << "no exception";
    } catch (CMemoryException* e) {
        e->Delete();
    }
    // Detach returns the very block that was attached. It lives on the stack here, so it must not
    // be freed.
    EXPECT_EQ(data, file.Detach());
    EXPECT_EQ(0u, file.GetLength());
}

TEST(MemFile, AttachWithGrowthStartsEmptyAndDetachHandsOver)
{
    // Has to come from malloc, because the file grows it with realloc and the test releases the
    // result with free.
    auto* buffer = static_cast<BYTE*>(std::malloc(8));
    CMemFile file;
    // A growth step makes the block spare capacity and not content, so the length starts at 0
    // where a fixed buffer would report 8.
    file.Attach(buffer, 8, 16);
    EXPECT_EQ(0u, file.GetLength());
    file.Write("0123456789", 10);  // grows the caller's block with realloc
    EXPECT_EQ(10u, file.GetPosition());
    // Growing from 8 bytes may have moved the block, so from here on only the returned pointer may
    // be used, and the caller owns it.
    BYTE* detached = file.Detach();
    ASSERT_NE(nullptr, detached);
    EXPECT_EQ(0, std::memcmp(detached, "0123456789", 10));
    EXPECT_EQ(0u, file.GetLength());
    std::free(detached);
}

TEST(MemFile, SeekingAndLength)
{
    CMemFile file;
    file.Write("abc", 3);
    // Seeking past the end is allowed: 3 + 3 = 6. The write then fills byte 6 and makes the length
    // 7, leaving bytes 3 to 5 as the gap.
    EXPECT_EQ(6u, file.Seek(3, CFile::current));
    file.Write("d", 1);  // the gap is zeros
    EXPECT_EQ(7u, file.GetLength());
    BYTE out[7];
    file.SeekToBegin();
    ASSERT_EQ(7u, file.Read(out, 7));
    EXPECT_EQ(0, out[4]);
    EXPECT_EQ('d', out[6]);
    EXPECT_EQ(0u, file.Read(out, 1));
    file.SetLength(2);
    EXPECT_EQ(2u, file.GetLength());
    EXPECT_EQ(2u, file.GetPosition());
    try {
        // SetLength pulled the position back to 2, so this would land on -1.
        file.Seek(-3, CFile::current);
        FAIL() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }
    EXPECT_FALSE(file.Open(L"x", CFile::modeRead));
    EXPECT_TRUE(file.IsKindOf(RUNTIME_CLASS(CFile)));
}

TEST(MemFile, DerivedFileTakesOverAnAttachedBuffer)
{
    // The pattern of a memory file that unpacks data into a block of its own: attach with no
    // growth, then own the block so that Close frees it.
    struct Owning : CMemFile {
        Owning() : CMemFile(1024) {}
        void Adopt(BYTE* block, UINT size)
        {
            Attach(block, size, 0);
            m_bAutoDelete = TRUE;
        }
        int frees = 0;
        // Counts the call and then forwards it; without the forward the block would leak.
        void Free(BYTE* block) noexcept override
        {
            ++frees;
            CMemFile::Free(block);
        }
    };
    Owning file;
    auto* block = static_cast<BYTE*>(std::malloc(3));
    std::memcpy(block, "xyz", 3);
    file.Adopt(block, 3);
    EXPECT_EQ(3u, file.GetLength());
    char out[3];
    EXPECT_EQ(3u, file.Read(out, 3));
    file.Close();
    // Read while the object still exists, so the one call comes from Close and not from the
    // destructor.
    EXPECT_EQ(1, file.frees);
    EXPECT_EQ(0u, file.GetLength());

    // Writing sequentially, the position is the number of bytes to detach.
    CMemFile writer(1024);
    CArchive ar(&writer, CArchive::store);
    ar << static_cast<DWORD>(7) << CString(L"abc");
    // The archive buffers its output, so the writer's position is complete only after this.
    ar.Flush();
    // Four bytes for the DWORD, four for the string's length prefix and six for three wide
    // characters: 14 in all.
    EXPECT_EQ(4u + 4 + 6, writer.GetPosition());
    ar.Abort();
    BYTE* detached = writer.Detach();
    // The DWORD is stored low byte first, so the 7 is in byte 0.
    EXPECT_EQ(7, detached[0]);
    std::free(detached);
}

TEST(MemFile, DerivedFilesSupplyTheirMemory)
{
    struct Counting : CMemFile {
        int allocs = 0;
        int frees = 0;
        Counting() : CMemFile(64) {}
        // Closing here still reaches the overridden Free. By the time the base destructor runs,
        // the Counting part is gone and virtual calls no longer lead to it.
        ~Counting() override { Close(); }
        BYTE* Alloc(SIZE_T bytes) noexcept override
        {
            ++allocs;
            return CMemFile::Alloc(bytes);
        }
        void Free(BYTE* block) noexcept override
        {
            ++frees;
            CMemFile::Free(block);
        }
    };
    Counting file;
    file.Write("x", 1);
    EXPECT_EQ(1, file.allocs);
    file.Close();
    EXPECT_EQ(1, file.frees);
}

}  // namespace
