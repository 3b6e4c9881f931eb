// The playback page in process: a chosen device that is gone after a device change (the
// registered "winmm_devicechange" message posted to the dialog) falls back to the first entry,
// which stores an empty "PlayDev" (the device is one the test adds to the dialog's list, so the
// next enumeration does not find it); and the stored "PlayParams" as the page reads it, writes
// it back when the dialog opens and stores it after OK or Cancel.
#include "player/shell/options/Options.h"

#include "WinNT_SP/Include_VS2005/RecentLogText.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "player/core/devices/DxAudioDevs.h"
#include "player/core/settings/Sett.h"
#include "player/shell/options/OptionsPlayback.h"
#include "tests/player/shell/OpenDialogTestHelpers.h"
#include "tests/player/shell/ShellDialogs.h"
#include "tests/player/shell/options/OptionsPageTestHelpers.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pagetest::ComboTexts;

constexpr wchar_t kTitle[] = L"Orvane Presentation Player Configuration";
constexpr wchar_t kGone[] = L"Orvane Test Speakers";

// The dialog with a device of the test's own in its list while the pages are made.
class GoneDeviceOptions : public Options {
public:
    GoneDeviceOptions() : Options(nullptr) {}

protected:
    void AdjustPages(std::vector<std::unique_ptr<OptionsTab>>& pages) override
    {
        auto* device = new DxAudioDev;
        device->friendlyName = kGone;
        device->kind = 2;
        AudioDevices().Add(device);
        // Only General and Playback: the key pages need the program's key objects.
        pages[3] = std::make_unique<OptionsTab>(899);
        pages[4] = std::make_unique<OptionsTab>(899);
    }
};

TEST(OptionsPlaybackDevices, AChosenDeviceThatIsGoneFallsBackToTheFirst)
{
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"qvp-options-playback-devices";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    ::DeleteFileW((folder + L"\\QVPSettings.xml").c_str());
    OverrideSettingsFolder(folder);
    AppSettings().Item(SETT_PlayDev).SetStringValue(kGone);
    AppSettings().Item(SETT_SettingsTab).SetInt(1);

    GoneDeviceOptions dialog;
    std::vector<std::wstring> before;
    std::vector<std::wstring> after;
    int selectedBefore = -1;
    int selectedAfter = -1;
    bool applyAfter = false;
    const INT_PTR result = shelltest::RunModal(
        kTitle, [&] { return dialog.Run(); },
        [&](HWND window) {
            ::Sleep(200);
            HWND combo = ::GetDlgItem(dialog.Page(1)->m_hWnd, IDC_PLAYBACK_DEVICE);
            before = ComboTexts(combo);
            selectedBefore = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
            ::PostMessageW(window, ::RegisterWindowMessageW(L"winmm_devicechange"), 0, 0);
            ::Sleep(800);
            after = ComboTexts(combo);
            selectedAfter = static_cast<int>(::SendMessageW(combo, CB_GETCURSEL, 0, 0));
            applyAfter = ::IsWindowEnabled(::GetDlgItem(window, IDC_OPTIONS_APPLY)) != FALSE;
            // OK by a real click.
            shelltest::ClickUntilClosed(window, IDOK);
        },
        30);

    ASSERT_FALSE(before.empty());
    EXPECT_EQ(before.back(), kGone);
    EXPECT_EQ(selectedBefore, static_cast<int>(before.size()) - 1) << "the stored device chosen";
    EXPECT_EQ(after.size(), before.size() - 1) << "enumerated again without it";
    for (const std::wstring& text : after) {
        EXPECT_NE(text, kGone);
    }
    EXPECT_EQ(selectedAfter, 0) << "the first entry instead";
    EXPECT_TRUE(applyAfter) << "the working device differs from the stored one";
    EXPECT_EQ(result, IDOK);
    EXPECT_STREQ(AppSettings().Item(SETT_PlayDev).GetStringValue(), L"");
    Sett stored;
    stored.Load(GetSettingsFilePath(true, nullptr).c_str());
    EXPECT_STREQ(stored.Item(SETT_PlayDev).GetStringValue(), L"");
    OverrideSettingsFolder(L"");
}

struct ParamsCase {
    const char* name;
    const wchar_t* stored;     // null: unset
    bool retain;               // the boxes shown
    bool quick;
    const wchar_t* openedText; // the program's text once the dialog is open
    int button;                // how the dialog ends
    const wchar_t* savedText;  // the program's text afterwards
    bool traced;               // "Inv.PlaybackOpt" written
};

TEST(OptionsPlaybackParams, StoredTextReadWrittenBackAndSaved)
{
    const ParamsCase cases[] = {
        {"unset, cancelled", nullptr, false, false,
         L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)", IDCANCEL,
         L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)", false},
        {"only the quick switch", L"(QuickSpeedSwitch=1)", false, true,
         L"(PreserveTone=0,RetainSpeed=0,QuickSpeedSwitch=1)", IDOK,
         L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=1)", false},
        {"invalid", L"(RetainSpeed=1", false, false,
         L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)", IDOK,
         L"(PreserveTone=1,RetainSpeed=0,QuickSpeedSwitch=0)", true},
    };
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"qvp-options-playback-params";
    ::CreateDirectoryW(folder.c_str(), nullptr);
    OverrideSettingsFolder(folder);
    for (const ParamsCase& c : cases) {
        ::DeleteFileW((folder + L"\\QVPSettings.xml").c_str());
        TypedValue& item = AppSettings().Item(SETT_PlayParams);
        item.Reset();
        if (c.stored != nullptr) {
            item.SetStringValue(c.stored);
        }
        AppSettings().Item(SETT_PlayDev).Reset();
        AppSettings().Item(SETT_SettingsTab).SetInt(1);
        RecentLogText().Clear();

        GoneDeviceOptions dialog;
        bool retain = true;
        bool quick = false;
        std::wstring opened;
        const INT_PTR result = shelltest::RunModal(
            kTitle, [&] { return dialog.Run(); },
            [&](HWND window) {
                ::Sleep(200);
                HWND page = dialog.Page(1)->m_hWnd;
                retain = ::IsDlgButtonChecked(page, IDC_PLAYBACK_RETAIN_SPEED) == BST_CHECKED;
                quick = ::IsDlgButtonChecked(page, IDC_PLAYBACK_QUICK_SWITCH) == BST_CHECKED;
                opened = AppSettings().Item(SETT_PlayParams).GetStringValue();
                shelltest::ClickUntilClosed(window, c.button);
            },
            30);

        EXPECT_EQ(result, c.button) << c.name;
        EXPECT_EQ(retain, c.retain) << c.name;
        EXPECT_EQ(quick, c.quick) << c.name;
        EXPECT_EQ(opened, c.openedText) << c.name;
        EXPECT_STREQ(AppSettings().Item(SETT_PlayParams).GetStringValue(), c.savedText) << c.name;
        Sett saved;
        saved.Load(GetSettingsFilePath(true, nullptr).c_str());
        EXPECT_STREQ(saved.Item(SETT_PlayParams).GetStringValue(), c.savedText) << c.name;
        const bool traced =
            RecentLogText().Text().find(L"Inv.PlaybackOpt: ") != std::wstring::npos;
        EXPECT_EQ(traced, c.traced) << c.name;
    }
    AppSettings().Item(SETT_PlayParams).Reset();
    OverrideSettingsFolder(L"");
}

}  // namespace
