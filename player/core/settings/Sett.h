// The player's settings: the schema of the settings file "QVPSettings.xml" (one typed-value
// record of 63 items) and the defaults the player supplies after a load; the file itself is the
// support library's settings store.
#pragma once

#include "WinNT_SP/Include_VS2005/SettingsStore.h"

#include <memory>
#include <string>
#include <vector>

// Item indexes of the settings root record, in declaration order.
enum SettKey : int {
    SETT_Root,
    SETT_QVRSettVers, SETT_EditAllowNonKey, SETT_LastUsedDir, SETT_SliderList, SETT_SliderStep,
    SETT_JumpTimes, SETT_MinimizeToTray, SETT_HighPriority, SETT_FileFiltInd, SETT_FileDlgParams,
    SETT_Networking, SETT_InetOpenDet, SETT_DownNoScriptStream, SETT_PlayDev, SETT_PlayParams,
    SETT_PlayMute, SETT_PlayVol, SETT_PlayVid, SETT_SettingsTab, SETT_SpeedPlayLast,
    SETT_SpeedPlayList, SETT_BMSelForPos, SETT_VideoInt, SETT_VideoViewMode,
    SETT_VideoLast1PaneView, SETT_VideoLast2PaneView, SETT_BMViewMode, SETT_PaneVideoCX,
    SETT_PaneVideoCY, SETT_PaneBMCX, SETT_PaneBMCY, SETT_HKG_ShowAll, SETT_HKG_Use,
    SETT_HKG_Multimed, SETT_HKL_Multimed, SETT_Shortcuts, SETT_GlobalHotkeys, SETT_RecentURLList,
    SETT_FmtPresets, SETT_ClearTypeFonts, SETT_ShowLevelPeaks, SETT_DisabledMsg,
    SETT_WndStates,
    SETT_MainWnd, SETT_MainWnd_PosX, SETT_MainWnd_PosY, SETT_MainWnd_SizeX, SETT_MainWnd_SizeY,
    SETT_MainWnd_WndPls, SETT_MainWnd_Cols, SETT_MainWnd_End,
    SETT_BMWnd, SETT_BMWnd_PosX, SETT_BMWnd_PosY, SETT_BMWnd_SizeX, SETT_BMWnd_SizeY,
    SETT_BMWnd_WndPls, SETT_BMWnd_Cols, SETT_BMWnd_End,
    SETT_WndStates_End,
    SETT_CQ_DockingLayouts,
    SETT_End,
    SETT_ItemCount
};
static_assert(SETT_ItemCount == 63);

class Sett final : public SettingsStore {
public:
    Sett();
    ~Sett() override;

    TypedValue& Item(SettKey key) { return At(key); }
    const TypedValue& Item(SettKey key) const { return At(key); }

    void ApplyDefaults() override;
    // The proxy's user names and passwords (in clear or protected) masked.
    std::wstring TextForReport(const std::wstring& text) const override;
    // The proxy passwords in clear protected (or left out), and the user info of addresses an
    // older version kept masked, whatever the file's encoding; every secret the settings held
    // as read (the backup's among them) and every one read in a damaged file before blanked
    // wherever it stands (SettingsFileCopy.h). False when the copy may still hide one.
    bool ProtectSecretsInCopy(std::string* bytes) override;
    // The copy only its user reads back (ProtectedCopy.h).
    std::unique_ptr<CopyProtection> ProtectCopy() const override;
    // "Networking": a value in it that cannot be read takes its default ("Networking/Proxy/Port").
    void ReadInnerValues(std::vector<std::wstring>* unreadable) override;

private:
    // The passwords and user infos read in the damaged files copied so far: kept out of the
    // next copy too (the backup's after the file's).
    std::vector<std::wstring> m_secretsRead;
};

// The program's settings object.
Sett& AppSettings();

// Whether the user interface's own fonts use ClearType ("ClearTypeFonts" is 1).
bool UiFontsClearType();

// Lists of NamedTextItem texts ({Name, Descr}).
std::wstring GetMainLayoutText(TypedValue& list);
void SetNamedText(TypedValue& list, const wchar_t* name, const wchar_t* text);

// Window-state records (MainWnd, BMWnd): only "WndPls" and "Cols".
std::wstring GetWndStateText(TypedValue& record, const wchar_t* member);
void SetWndStateText(TypedValue& record, const wchar_t* member, const wchar_t* text);
