// Resources of the program itself, read from QVP.exe as a data file: the command icons and the
// application manifest.
#include "tests/player/PlayerTestEnv.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The program carries the strip the icon cache cuts its 23 command icons from.
TEST(ProgramResources, CommandIconStripHasTwentyThreeIcons)
{
    HMODULE program = LoadLibraryExW((playertest::BinDir() + L"\\QVP.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HBITMAP strip = static_cast<HBITMAP>(
        LoadImageW(program, MAKEINTRESOURCEW(139), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    ASSERT_NE(strip, nullptr);
    BITMAP info{};
    GetObjectW(strip, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, 23 * 22);
    EXPECT_EQ(info.bmHeight, 22);
    DeleteObject(strip);
    FreeLibrary(program);
}

// The application manifest (resource 1 of type 24) asks for the common controls of version 6.
TEST(ProgramResources, ManifestAsksForCommonControlsSix)
{
    HMODULE program = LoadLibraryExW((playertest::BinDir() + L"\\QVP.exe").c_str(), nullptr,
                                     LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(program, nullptr);
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    ASSERT_NE(found, nullptr);
    HGLOBAL loaded = LoadResource(program, found);
    ASSERT_NE(loaded, nullptr);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    const std::string manifest(bytes, SizeofResource(program, found));
    EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
              std::string::npos)
        << manifest;
    EXPECT_NE(manifest.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos);
    FreeLibrary(program);
}

}  // namespace
