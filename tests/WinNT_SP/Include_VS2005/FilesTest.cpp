// 64-bit files, text files, path helpers and the program exception.
#include "WinNT_SP/Include_VS2005/CFile64.h"
#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "tests/WinNT_SP/Include_VS2005/TempFolder.h"
#include "WinNT_SP/Include_VS2005/TextFile.h"
#include "WinNT_SP/Include_VS2005/TextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using orvane::test::ReadFileBytes;
using orvane::test::TempFolder;

TEST(CFile64, CreateUniqueNumbersFromOne)
{
    TempFolder dir(L"unique");
    CFile64 a;
    CFile64 b;
    // With FALSE as the last argument a number is added to the name, starting at 1; with TRUE the
    // name is used exactly as given. The result is 0 or a system error code.
    ASSERT_EQ(a.CreateUnique(dir.Path().c_str(), L"name", L".txt", 0, FALSE), 0u);
    EXPECT_EQ(std::wstring(a.GetFilePath()), dir / L"name1.txt");
    // A folder with a trailing backslash gives the same path as one without, and the number moves
    // on to 2 because name1.txt exists.
    ASSERT_EQ(b.CreateUnique((dir.Path() + L"\\").c_str(), L"name", L".txt", 0, FALSE), 0u);
    EXPECT_EQ(std::wstring(b.GetFilePath()), dir / L"name2.txt");
    CFile64 exact;
    // The name was already made by the first call. An exact request does not try another name; it
    // reports the clash and leaves the object closed.
    ASSERT_EQ(exact.CreateUnique(dir.Path().c_str(), L"name1", L".txt", 0, TRUE),
              DWORD(ERROR_FILE_EXISTS));
    EXPECT_FALSE(exact.IsOpen());
    ASSERT_EQ(exact.CreateUnique(dir.Path().c_str(), L"plain", L".txt", 0, TRUE), 0u);
    EXPECT_TRUE(exact.IsOpen());
}

TEST(CFile64, CloseTwiceAndHandOver)
{
    TempFolder dir(L"handover");
    CFile64 a;
    ASSERT_EQ(a.CreateUnique(dir.Path().c_str(), L"f", L".bin", 0, TRUE), 0u);
    a.Write("abc", 3);
    CFile64 b;
    // TakeOver moves the open file: the source is closed afterwards and b alone is responsible for
    // closing it.
    b.TakeOver(a);
    EXPECT_FALSE(a.IsOpen());
    EXPECT_TRUE(b.IsOpen());
    EXPECT_EQ(b.GetLength(), 3u);
    {
        // AttachFrom only borrows the file. The inner block makes the borrower's destructor run
        // before b is used again.
        CFile64 borrowed;
        borrowed.AttachFrom(b);
        EXPECT_EQ(borrowed.GetLength(), 3u);
    }
    EXPECT_EQ(b.GetLength(), 3u);  // the borrower did not close it
    // Growing the file from 3 to 10 bytes also moves the position to the new end.
    b.SetLength(10);
    EXPECT_EQ(b.GetPosition(), 10u);
    b.Close();
    // A second Close has nothing to do and must do no harm.
    b.Close();
    EXPECT_FALSE(b.IsOpen());
}

TEST(CFile64, OpenErrorsAsText)
{
    TempFolder dir(L"openerr");
    CFile64 f;
    const std::wstring missing = dir / L"missing.bin";
    // These functions return the error as text, so an empty string means success.
    EXPECT_NE(f.OpenForRead(missing.c_str()), L"");
    EXPECT_NE(f.OpenReadShared(missing.c_str()), L"");
    orvane::test::WriteFileBytes(dir / L"there.bin", "x");
    EXPECT_EQ(f.OpenReadShared((dir / L"there.bin").c_str()), L"");
    EXPECT_EQ(f.GetLength(), 1u);
}

TEST(TextFile, EncodingsAndLineEnds)
{
    TempFolder dir(L"text");
    struct Case {
        int encoding;
        std::string expected;
    };
    // WriteLine drops one final line feed and then adds CR LF, so "b\n" gives one line end, while
    // "c\r\n" keeps its CR and ends in CR CR LF. The UTF-16 text needs its length, 2 + 12 * 2 = 26
    // bytes, because of its zeros. The marks are separate literals since the "a" after them would
    // be read as another hex digit.
    const Case cases[] = {
        {TFE_ANSI, "a\r\nb\r\nc\r\r\n\r\n"},
        {TFE_UTF8, "\xEF\xBB\xBF" "a\r\nb\r\nc\r\r\n\r\n"},
        {TFE_UTF16, std::string("\xFF\xFE" "a\0\r\0\n\0b\0\r\0\n\0c\0\r\0\r\0\n\0\r\0\n\0", 26)},
    };
    int i = 0;
    for (const Case& c : cases) {
        const std::wstring path = dir / (L"t" + std::to_wstring(i++) + L".txt");
        TextFile f;
        ASSERT_EQ(f.CreateForWrite(path.c_str()), L"");
        // The encoding is set after the file is created and before the first line, so the byte
        // order mark can only be written along with that line.
        f.m_encoding = c.encoding;
        f.WriteLine(L"a");
        f.WriteLine(L"b\n");
        f.WriteLine(L"c\r\n");
        f.WriteLine(L"");
        f.Close();
        EXPECT_EQ(ReadFileBytes(path), c.expected) << c.encoding;
    }
}

TEST(TextFile, NoByteOrderMarkWhenAppending)
{
    TempFolder dir(L"append");
    const std::wstring path = dir / L"a.txt";
    orvane::test::WriteFileBytes(path, "old\r\n");
    TextFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeWrite));
    // Writing must start behind the old text. The position is then no longer 0, and a mark in the
    // middle of the file would be stray bytes.
    f.SeekToEnd();
    f.m_encoding = TFE_UTF8;
    f.WriteLine(L"\x00e9");
    f.Close();
    EXPECT_EQ(ReadFileBytes(path), "old\r\n\xC3\xA9\r\n");
}

TEST(Paths, FoldersRootsAndDeletion)
{
    EXPECT_EQ(GetVolumeRoot(L"C:\\a\\b.txt"), L"C:\\");
    // For a network path the root is server and share together, with the separators kept as they
    // were written.
    EXPECT_EQ(GetVolumeRoot(L"\\\\server\\share\\dir\\f"), L"\\\\server\\share\\");
    EXPECT_EQ(GetVolumeRoot(L"//server/share/x"), L"//server/share/");
    EXPECT_EQ(GetVolumeRoot(L"plain"), L"plain");
    EXPECT_EQ(GetFolderOfPath(L"C:\\a\\b.txt"), L"C:\\a");
    // The final backslash is normally dropped, but "C:" alone would mean the current folder of
    // that drive, so a root keeps it.
    EXPECT_EQ(GetFolderOfPath(L"C:\\b.txt"), L"C:\\");
    EXPECT_EQ(GetFolderOfFile(L"C:\\a\\b.txt"), L"C:\\a\\");
    EXPECT_EQ(GetFolderOfFile(L"b.txt"), L"");
    // Longer than MAX_PATH (260), so a fixed buffer of that size would cut it or fail.
    const std::wstring longName = L"C:\\" + std::wstring(300, L'x');
    EXPECT_EQ(GetFullFilePath(longName.c_str()), longName);

    TempFolder dir(L"paths");
    const std::wstring file = dir / L"gone.txt";
    orvane::test::WriteFileBytes(file, "x");
    EXPECT_EQ(DeleteFileText(file.c_str()), L"");
    const std::wstring again = DeleteFileText(file.c_str());
    // Only the start is compared, up to the code 2 for a file not found, since the system's words
    // after it vary.
    EXPECT_EQ(again.rfind(L"Unable to delete the file \"" + file + L"\" - system error 2", 0),
              0u)
        << again;
}

TEST(Paths, CreateFolderPath)
{
    TempFolder dir(L"mkdir");
    const std::wstring deep = dir / L"a\\b\\c";
    // One call makes all three levels, none of which exists yet.
    EXPECT_EQ(CreateFolderPath(deep.c_str()), L"");
    EXPECT_TRUE(IsFolder(deep.c_str()));
    EXPECT_EQ(CreateFolderPath(deep.c_str()), L"");  // existing: nothing to do
    EXPECT_EQ(CreateFolderPath(L"C:\\"), L"");
    orvane::test::WriteFileBytes(dir / L"file", "x");
    EXPECT_FALSE(PathExists(L""));
    EXPECT_FALSE(IsFolder((dir / L"file").c_str()));
    // A file where a folder of the path goes, the last one or one before it: the sentence names
    // that file and what to do, never the system's code for it.
    for (const wchar_t* path : {L"file", L"file\\sub", L"file\\sub\\deeper"}) {
        // Whether the file is the last part of the path or lies one or two levels above it, the
        // message names the file itself and not the folder that was asked for.
        const std::wstring blocked = CreateFolderPath((dir / path).c_str());
        const std::string shown(blocked.begin(), blocked.end());
        EXPECT_EQ(blocked, L"Unable to create folder \"" + (dir / L"file") +
                               L"\": a file of that name is in the way. Remove or rename that "
                               L"file.")
            << shown;
        // 183 is ERROR_ALREADY_EXISTS, which would tell the user nothing about what to do.
        EXPECT_EQ(blocked.find(L"183"), std::wstring::npos) << shown;
        EXPECT_TRUE(FileExists((dir / L"file").c_str()));
        EXPECT_FALSE(IsFolder((dir / L"file").c_str()));
    }
}

TEST(MyException, TextAndUnknown)
{
    try {
        ThrowMyException(L"broken file");
    } catch (CException* e) {
        // The exception is thrown as a pointer in the MFC manner, so the handler must release it
        // with Delete after reading the text.
        EXPECT_EQ(GetExceptionText(e), L"broken file");
        e->Delete();
    }
    try {
        ThrowMyException(L"");
    } catch (CException* e) {
        EXPECT_EQ(GetExceptionText(e), L"Unknown exception.");
        e->Delete();
    }
    CMyException cut(L"abcdef");
    // Room for three characters and the terminator, so "abcdef" is cut to "abc" and still counts
    // as a success.
    wchar_t buf[4];
    // Starts at a value other than 0 so that the check below proves the call wrote to it.
    UINT help = 7;
    EXPECT_TRUE(cut.GetErrorMessage(buf, 4, &help));
    EXPECT_STREQ(buf, L"abc");
    EXPECT_EQ(help, 0u);
    EXPECT_EQ(GetExceptionText(nullptr), L"Unknown exception.");
}

TEST(Paths, FolderQueries)
{
    const std::wstring temp = GetTempFolder();
    EXPECT_NE(temp, L"");
    EXPECT_TRUE(IsFolder(temp.c_str()));
    const std::wstring video = GetVideoLibraryPath();
    EXPECT_GT(video.size(), 12u);
    // The backslash and file name make 13 characters; the size check before it is there because a
    // shorter path would make the subtraction wrap.
    EXPECT_EQ(video.substr(video.size() - 13), L"\\QVPVideo.dll");

    TempFolder dir(L"list");
    orvane::test::WriteFileBytes(dir / L"a.txt", "12345");
    orvane::test::WriteFileBytes(dir / L"b.txt", "");
    // A folder whose name fits the pattern must not be counted, while the empty b.txt must be,
    // which gives 2.
    CreateDirectoryW((dir / L"sub.txt").c_str(), nullptr);
    std::vector<std::wstring> names;
    EXPECT_EQ(ListFolderFiles(names, (dir / L"*.txt").c_str()), 2);
    EXPECT_EQ(names.size(), 2u);

    uint64_t size = 0;
    std::wstring date;
    std::wstring sizeText;
    EXPECT_TRUE(GetFileSizeAndDateText(&size, &date, &sizeText, (dir / L"a.txt").c_str()));
    EXPECT_EQ(size, 5u);
    EXPECT_EQ(sizeText, L"5");
    EXPECT_NE(date, L"");
    // The variables still hold the values for a.txt, so the checks below show that a failed query
    // clears its results.
    EXPECT_FALSE(GetFileSizeAndDateText(&size, &date, &sizeText, (dir / L"none").c_str()));
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(date, L"");
}
