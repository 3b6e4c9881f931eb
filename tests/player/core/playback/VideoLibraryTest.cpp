// Binding of the engine library against test doubles: a missing library, a library without
// one export, a null engine object, a good library; unload safety, the release at exit that
// keeps the code mapped; the settings hand-over.
#include "player/core/playback/VideoLibrary.h"
#include "player/core/settings/Sett.h"
#include "tests/player/PlayerTestEnv.h"
#include "tests/support/CallbackDouble.h"
#include "tests/player/EngineLibraryCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Loads engine libraries by path and checks what is left bound after a failure, a success and a
// release. LoadVideoLibraryFrom returns an error text that is empty on success; after a failure no
// engine may be left and the module must be out of the process. The loaded engine and its callback
// are shared by the whole program, so the fixture sets the callback before a load and unloads
// after the test. Fake gives the path of a test library below the test directory.
std::wstring Fake(const wchar_t* name)
{
    return playertest::TestDir() + L"\\playerfakes\\" + name;
}

class VideoLibraryTest : public testing::Test {
protected:
    void SetUp() override { SetVideoCallback(&callback); }
    void TearDown() override
    {
        // The engine traces its release through the callback, so it has to be unloaded while the
        // callback is still set and the double still lives.
        UnloadVideoLibrary();
        SetVideoCallback(nullptr);
        // The variable belongs to the process; left at "null" it would make later loads of
        // FakeEngine.dll fail.
        SetEnvironmentVariableW(L"ORVANE_FAKE_ENGINE", nullptr);
    }
    orvane::test::CallbackDouble callback;  // records the engine's trace lines
};

TEST_F(VideoLibraryTest, MissingLibraryGivesString178)
{
    const std::wstring path = Fake(L"NoSuchEngine.dll");
    const std::wstring error = LoadVideoLibraryFrom(path);
    const std::wstring start =
        L"Failed to load Dynamic Link Library \"" + path + L"\".\nSystem error 126 (";
    // Compares the beginning alone, since the system's own wording follows the number and depends
    // on its language. A search from the back limited to position 0 is a prefix test.
    EXPECT_EQ(error.rfind(start, 0), 0u)
        << std::string(error.begin(), error.end());
    EXPECT_FALSE(IsVideoLibraryLoaded());
    EXPECT_EQ(VideoEngine(), nullptr);
}

TEST_F(VideoLibraryTest, MissingExportGivesString179AndUnloads)
{
    const std::wstring path = Fake(L"FakeEngineOneExport.dll");
    EXPECT_EQ(LoadVideoLibraryFrom(path),
              L"The video dll \"" + path + L"\" is invalid or corrupted.");
    EXPECT_FALSE(IsVideoLibraryLoaded());
    // Asks Windows itself whether the module is gone, which the loader's own flag above cannot
    // prove.
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

TEST_F(VideoLibraryTest, NullEngineObjectGivesString179AndUnloads)
{
    SetEnvironmentVariableW(L"ORVANE_FAKE_ENGINE", L"null");
    const std::wstring path = Fake(L"FakeEngine.dll");
    EXPECT_EQ(LoadVideoLibraryFrom(path),
              L"The video dll \"" + path + L"\" is invalid or corrupted.");
    EXPECT_FALSE(IsVideoLibraryLoaded());
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
}

TEST_F(VideoLibraryTest, RealEngineWithoutEngineObjectIsRefused)
{
    // Without the file the load would fail with the other message, the one for a library not
    // found.
    ASSERT_TRUE(playertest::EngineLibraryThere());
    const std::wstring path = playertest::EngineLibrary();
    const std::wstring error = LoadVideoLibraryFrom(path);
    if (error.empty()) {
        // The engine object exists in this build: the binding is complete.
        EXPECT_NE(VideoEngine(), nullptr);
    } else {
        EXPECT_EQ(error, L"The video dll \"" + path + L"\" is invalid or corrupted.");
        EXPECT_FALSE(IsVideoLibraryLoaded());
    }
}

TEST_F(VideoLibraryTest, GoodLibraryBindsAndUnloadsOnce)
{
    const std::wstring path = Fake(L"FakeEngine.dll");
    EXPECT_EQ(LoadVideoLibraryFrom(path), L"");
    ASSERT_NE(VideoEngine(), nullptr);
    EXPECT_TRUE(IsVideoLibraryLoaded());
    EXPECT_EQ(CanVideoFullScreen(), TRUE);
    EXPECT_EQ(IsVideoFullScreen(), FALSE);
    EXPECT_EQ(SetVideoFullScreen(FALSE), L"") << "a null engine text becomes the empty text";
    EXPECT_EQ(SetVideoFullScreen(TRUE), L"No full screen here.");
    UnloadVideoLibrary();
    EXPECT_EQ(VideoEngine(), nullptr);
    EXPECT_EQ(GetModuleHandleW(path.c_str()), nullptr);
    // Stops here on an empty list, because back() needs at least one line.
    ASSERT_FALSE(callback.lines.empty());
    EXPECT_EQ(callback.lines.back(), L"FakeEngine: released");
    const size_t count = callback.lines.size();
    UnloadVideoLibrary();
    EXPECT_EQ(callback.lines.size(), count) << "a second unload does nothing";
}

// At the program's exit the engine is released but its code stays mapped: a platform thread
// returning from the engine's last callback must not run into freed code.
TEST_F(VideoLibraryTest, ReleaseAtExitKeepsTheLibraryMapped)
{
    const std::wstring path = Fake(L"FakeEngine.dll");
    ASSERT_EQ(LoadVideoLibraryFrom(path), L"");
    ReleaseVideoEngineAtExit();
    EXPECT_EQ(VideoEngine(), nullptr);
    EXPECT_FALSE(IsVideoLibraryLoaded());
    ASSERT_FALSE(callback.lines.empty());
    EXPECT_EQ(callback.lines.back(), L"FakeEngine: released");
    // GetModuleHandleW adds no reference. The FreeLibrary at the end therefore gives up the one
    // that the load took and the release at exit kept.
    HMODULE mapped = GetModuleHandleW(path.c_str());
    EXPECT_NE(mapped, nullptr);
    const size_t count = callback.lines.size();
    UnloadVideoLibrary();
    EXPECT_EQ(callback.lines.size(), count) << "nothing is released twice";
    if (mapped != nullptr) {
        FreeLibrary(mapped);  // the other tests see the library unloaded
    }
}

TEST_F(VideoLibraryTest, AbsentPlayVidGivesTheEmptyText)
{
    ASSERT_EQ(LoadVideoLibraryFrom(Fake(L"FakeEngine.dll")), L"");
    AppSettings().Item(SETT_PlayVid).Reset();
    InitTextValue(AppSettings().Item(SETT_PlayVid), L"PlayVid");
    SetVideoLibrarySettings();
    EXPECT_EQ(callback.lines.back(), L"FakeEngine: SetSettingsText 0 []");
    AppSettings().Item(SETT_PlayVid).SetStringValue(L"{Renderer=2}");
    // A changed setting reaches the engine through this call, not when it is stored.
    SetVideoLibrarySettings();
    EXPECT_EQ(callback.lines.back(), L"FakeEngine: SetSettingsText 0 [{Renderer=2}]");
    // The settings outlive the test, so the item goes back to its unset state.
    AppSettings().Item(SETT_PlayVid).Reset();
    InitTextValue(AppSettings().Item(SETT_PlayVid), L"PlayVid");
}

TEST(VideoLibrary, UnloadWithNothingLoadedDoesNothing)
{
    // Runs without the fixture, so neither an engine nor a callback has been set up by this test.
    UnloadVideoLibrary();
    UnloadVideoLibrary();
    EXPECT_FALSE(IsVideoLibraryLoaded());
}

}  // namespace
