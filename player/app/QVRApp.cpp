// Start-up and shut-down of the player, in the order the rest of the program relies on: the
// engine is released before the callback object it calls goes, and the settings are saved only
// when start-up got as far as loading them.
#include "player/app/QVRApp.h"

#include "player/core/document/QVRDoc.h"
#include "player/shell/dialogs/AboutDlg.h"
#include "player/shell/dialogs/OpenFileDlgDocManager.h"
#include "player/shell/frame/MainFrame.h"
#include "player/shell/frame/QVRView.h"
#include "player/shell/frame/VideoPaneSplit.h"
#include "player/shell/keys/AccelSupp.h"
#include "player/shell/keys/GHKSupp.h"
#include "player/shell/tray/TrayCtrl.h"

#include "platform/base/CHandle.h"

#include "WinNT_SP/Include_VS2005/FileSystem.h"
#include "WinNT_SP/Include_VS2005/LogRecording.h"
#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SettingsPaths.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "WinNT_SP/Include_VS2005/ui/IconManager.h"
#include "WinNT_SP/Include_VS2005/ui/SecurityDump.h"
#include "WinNT_SP/Include_VS2005/ui/SystemDump.h"
#include "player/core/devices/DxAudioDevs.h"
#include "player/core/devices/PlayDevicePrefetch.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlaybackController.h"
#include "player/core/playback/PlayerDebugInfo.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/document/PresentationOwner.h"
#include "player/core/document/ProgramLifeSettings.h"
#include "player/core/playback/ProgramReaderNeeds.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/playback/VideoQVRInst.h"
#include "player/core/playback/WMTag.h"
#include "player/core/program/CmdLineParams.h"
#include "player/core/program/HandOver.h"
#include "player/core/program/HtmlHelpBinding.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/program/PlayerShell.h"
#include "player/core/program/SupportMessageBox.h"
#include "player/core/settings/Sett.h"
#include "player/core/settings/SettingsTrace.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/common/SoundManager.h"

#include <commctrl.h>
#include <htmlhelp.h>
#include <mmsystem.h>
#include <shlobj.h>

namespace {

void Step(const wchar_t* text) { TraceLine(0, L"Init: %s", text); }

// Under Wine each system library costs milliseconds to load, and start-up needs a few before the
// window shows: the Windows Media runtime (its check), the sound drivers (the system dump) and
// the XML parser (the docking layout). A worker loads them while the main thread registers
// classes and creates windows, in the order the main thread comes to them, so that the later
// loads there find them in place. It loads only libraries (never the engine library, whose
// start-up code must run in its step), and keeps its references for the run, as the steps keep
// theirs. A library that is missing costs one failed look-up and nothing else. The rich-edit
// library is not among them: the main thread loads it first thing. What only playback needs
// (DirectShow, Media Foundation) is left to the first playback: loading it here would only
// compete with the start-up for the loader.
const wchar_t* const kRuntimeLibrary = L"wmvcore.dll";
const wchar_t* const kXmlLibrary = L"msxml3.dll";

// Set by the worker once the sound drivers are up and their devices listed.
CHandle g_driversReady;

// The sound devices' part of the system dump, listed by the worker (each device's interface
// query alone costs milliseconds under Wine) and written into the trace at the dump's step,
// where its lines belong. Read only once the worker has signalled.
LogRecording g_deviceDump;

DWORD WINAPI WarmUp(void*)
{
    LoadLibraryW(kRuntimeLibrary);
    // The sound drivers load slowly too; the device dump waits for them, so that the worker and
    // the dump never initialise the drivers at the same time. Nothing else comes before them:
    // the dump is the step that waits for this worker.
    waveOutGetNumDevs();
    waveInGetNumDevs();
    midiOutGetNumDevs();
    // The endpoint list asks the device enumerator, a COM object.
    const HRESULT com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    LogWaveDevices(&g_deviceDump);
    if (SUCCEEDED(com)) {
        CoUninitialize();
    }
    if (g_driversReady) {
        SetEvent(g_driversReady);
    }
    // The control panel's command icons, cut from their strip one by one (a few server calls
    // each under Wine), are first needed as the window is about to show; here they cost the
    // main thread nothing, and the dump does not wait for them. The manager's lock keeps a main
    // thread that asks first waiting.
    TheIconManager().GetIcon(0);
    // The XML parser is first needed after the control panel, by the docking layout.
    LoadLibraryW(kXmlLibrary);
    return 0;
}

CHandle g_warmUp;

// Waits until a worker thread has ended, saying so in the trace when that takes long.
void WaitForWorker(HANDLE thread, const wchar_t* name)
{
    if (thread != nullptr && WaitForSingleObject(thread, 5000) == WAIT_TIMEOUT) {
        TraceLine(0, L"Exit: waiting for the %s", name);
        WaitForSingleObject(thread, INFINITE);
    }
}

// The shortcut texts name a command's global hot key while it is registered.
std::wstring RegisteredHotKeyText(UINT command, void* hotKeys)
{
    return static_cast<GHKSupp*>(hotKeys)->GetRegisteredHotKeyText(command);
}

// The main frame while its window lives: the framework clears the main window when it goes.
IPlayerShell* LiveFrame(CWnd* mainWindow) { return dynamic_cast<CMainFrame*>(mainWindow); }

}  // namespace

BEGIN_MESSAGE_MAP(QVRApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
END_MESSAGE_MAP()

QVRApp::QVRApp()
{
    SetOwnedString(m_pszAppName, L"OrvanePresentationPlayer");
    m_accel.reset(new (std::nothrow) AccelSupp);
    SetAppAccelSupp(m_accel.get());
    m_hotKeys.reset(new (std::nothrow) GHKSupp);
    SetGlobalHotKeys(m_hotKeys.get());
    if (m_accel && m_hotKeys) {
        m_accel->SetHotKeyTextSource(RegisteredHotKeyText, m_hotKeys.get());
    }
    SetTray(&TheTray());
}

QVRApp::~QVRApp()
{
    SetAppAccelSupp(nullptr);
    SetGlobalHotKeys(nullptr);
}

BOOL QVRApp::InitInstance()
{
    // First of all: a copy started meanwhile to hand a file over waits for this one's window.
    m_startMark.TryTake();
    // Before the first paint manager: the bars' services for the controls and the controls'
    // painters for the themes.
    UTKInstallCommandBars();
    // Every box of the program is the extended one: its details hold the codes and the log.
    InstallMsgBoxExtPresenter();
    INITCOMMONCONTROLSEX controls = {sizeof controls, 0xFF};
    InitCommonControlsEx(&controls);
    AfxInitRichEdit();
    CWinApp::InitInstance();
    AfxOleInit();
    AfxEnableControlContainer();
    BOOL started = FALSE;
    try {
        started = StartUp();
    } catch (CException* e) {
        const std::wstring text = GetExceptionText(e);
        e->Delete();
        AppMessageBox(text.c_str());
    }
    // Ready or not, this copy's start is over.
    m_startMark.Release();
    // A start that failed before the trace file existed keeps its reason in one: the lines
    // wait in memory until then. A copy that handed its request over leaves nothing behind.
    if (!started && !m_handedOver && !TraceLog().Enabled()) {
        StartTraceFile();
    }
    return started;
}

BOOL QVRApp::StartUp()
{
    LogStartupHeader(FormatNewString(L"%s (build %i)", L"1.0", 1020).c_str());
    Step(L"trace header");
    // The toolkit's menu sounds stay off, so its sound thread never starts.
    GetSoundManager()->EnableSounds(FALSE);
    Step(L"toolkit sounds off");
    // The tests point the settings (and the trace folder under them) at a folder of their own.
    wchar_t settingsDir[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"ORVANE_SETTINGS_DIR", settingsDir, MAX_PATH) > 0) {
        OverrideSettingsFolder(settingsDir);
    }
    SetRegistryKey(L"Tamsel");
    Step(L"registry key");
    m_pRecentFileList = new CRecentFileList(0, L"Recent File List", L"File%d", 9, 30);
    m_pRecentFileList->ReadList();
    Step(L"recent file list");
    m_title = LoadResText(IDR_DOCSTRINGS);
    m_title = m_title.substr(0, m_title.find(L'\n'));
    SetOwnedString(m_pszAppName, m_title.c_str());
    Step(L"title");
    m_smallIcon = static_cast<HICON>(LoadImageW(m_hInstance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    m_largeIcon = static_cast<HICON>(LoadImageW(m_hInstance, MAKEINTRESOURCEW(IDI_PROGRAM),
                                                IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
    Step(L"icons");
    if (!RegisterMainWindowClass(m_smallIcon, AfxWndProc)) {
        ShowSystemErrorMessage(GetLastError(), L"AfxRegisterClass");
        return FALSE;
    }
    Step(L"main window class");
    if (!ParseCommandLine()) {
        return FALSE;
    }
    const CmdLineParams& line = TheCmdLine();
    Step(L"command line");
    if (line.inPlayer) {
        const BOOL play = line.mode == CmdLineParams::kOpenAndPlay;
        int handed = HandOverToRunningInstance(line.path, play);
        if (handed == 0 && !m_startMark.Held()) {
            // Another copy is starting and has no window to take the file yet: it takes it once
            // it has one. One that does not get there in time leaves the file to this copy.
            TraceLine(0, L"Init: another copy is starting");
            const bool ready = m_startMark.Take(kStartWaitMs);
            // Its first message may be its own file's open: the answer may take longer.
            handed = HandOverToRunningInstance(line.path, play, kStartWaitMs / 2);
            if (handed == 0) {
                TraceLine(0, ready ? L"Init: the other copy ended without a window"
                                   : L"Init: the other copy is not ready in time");
            }
        }
        if (handed == kHandOverTooLong) {
            AppMessageBox(FormatResString(IDS_HANDOVER_TOO_LONG, kHandOverPathChars - 1).c_str());
            m_handedOver = true;
            return FALSE;
        }
        if (handed != 0) {
            TraceLine(0, L"Init: handed over to a running copy");
            m_handedOver = true;
            return FALSE;
        }
        Step(L"no running copy took the request");
    }
    // A copy that hands its file over never gets here: it loads no sound driver, and nothing
    // holds up its end.
    g_driversReady.Attach(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    g_warmUp.Attach(::CreateThread(nullptr, 0, WarmUp, nullptr, 0, nullptr));
    Step(L"start-up worker");
    m_deviceChangeMessage = RegisterWindowMessageW(L"winmm_devicechange");
    SetDeviceChangeMessage(m_deviceChangeMessage);
    if (!m_hiddenParent.CreateOwner()) {
        // Never a silent end: the user learns why no window came.
        const DWORD error = GetLastError();
        TraceLine(0, L"Err: %s!", FormatSystemError(error, L"CreateWindowEx").c_str());
        ShowSystemErrorMessage(error, L"CreateWindowEx");
        return FALSE;
    }
    ::SendMessageW(m_hiddenParent.m_hWnd, WM_SETICON, ICON_SMALL,
                   reinterpret_cast<LPARAM>(m_smallIcon));
    ::SendMessageW(m_hiddenParent.m_hWnd, WM_SETICON, ICON_BIG,
                   reinterpret_cast<LPARAM>(m_largeIcon));
    Step(L"hidden owner window");
    const std::wstring runtimeError = CheckWMRuntime();
    if (!runtimeError.empty()) {
        TraceLine(0, L"WMA err=%u (%s)", WMRuntimeErrorCode(), WMRuntimeErrorText().c_str());
        if (WMRuntimeErrorCode() == ERROR_ACCESS_DENIED) {
            LogWmvcorePath();
        }
        AppMessageBox(runtimeError.c_str());
        return FALSE;
    }
    TraceLine(0, L"WMA=%s", GetWMRuntimeVersion().c_str());
    SetVideoCallback(new (std::nothrow) VideoQVRInst);
    Step(L"callback object");
    const std::wstring libraryError = LoadVideoLibrary();
    if (!libraryError.empty()) {
        AppMessageBox(libraryError.c_str());
        return FALSE;
    }
    Step(L"engine library");
    // The settings defaults take the speed list's rules from the player core.
    RegisterPlayerCoreServices();
    Step(L"player core services");
    AppSettings().LoadWithRecovery();
    m_saveSettings = TRUE;
    ThePlayerState().settingsLoaded = TRUE;
    Step(L"settings");
    SetThreadPriorityAboveNormal(AppSettings().Item(SETT_HighPriority).GetInt(0) != 0);
    SetDefaultFolder();
    const std::wstring traceError = StartTraceFile();
    if (!traceError.empty()) {
        AppMessageBox(TraceNotStartedMessage(traceError).c_str());
    }
    Step(L"trace file");
    LogSystem();
    TraceChangedSettings(AppSettings(), nullptr);
    // Enumerated when first asked for (the first playback or debug dump): the window need not
    // wait for the sound drivers and the device enumerator.
    DeferPlayDevices();
    Step(L"audio devices");
    SetVideoLibrarySettings();
    Step(L"engine settings");
    // What the readers need and the life settings are the program's from here on: the engine
    // and the settings are up. The document the frame is made for gets the owner.
    m_owner = std::make_unique<CPresentationOwner>(ThePlayback(), ProgramReaderNeeds(),
                                                   ProgramLifeSettings());
    Step(L"presentation owner");
    // The template makes the document over the owner and the frame for it with what the frame
    // is handed, so it comes once the owner is there.
    CPresentationOwner& owner = *m_owner;
    auto* docTemplate = new (std::nothrow) QVRDocTemplate(
        IDR_DOCSTRINGS, owner,
        [&owner](QVRDoc& document) -> CFrameWnd* {
            return new CMainFrame(
                FrameNeeds{ThePlayback(), owner, document, AppSettings(), TheTray()});
        },
        RUNTIME_CLASS(QVRView));
    if (!docTemplate) {
        return FALSE;
    }
    // Installed before the template is added, so that the framework makes no manager of its own.
    // The open prompt is the shell's remembering open-file dialog.
    m_pDocManager = new OpenFileDlgDocManager(ThePlayback());
    AddDocTemplate(docTemplate);
    // The document strings came from 266; menu, accelerators and toolbar come from 128.
    docTemplate->m_nIDResource = IDR_MAINFRAME;
    Step(L"document template");

    m_parkedShowState = m_nCmdShow;
    m_nCmdShow = SW_HIDE;
    OnCmdMsg(ID_FILE_NEW, 0, nullptr, nullptr);
    m_nCmdShow = m_parkedShowState;
    m_frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!m_frame || !::IsWindow(m_frame->m_hWnd)) {
        return FALSE;
    }
    Step(L"main frame");
    m_frame->UpdatePosition();
    PlaceMainWindow();
    TheTray().ReadSettings();
    ShowMainWindow();
    ::UpdateWindow(m_frame->m_hWnd);
    Step(L"shown");
    InitShortcuts();
    m_frame->FinishStart();
    return TRUE;
}

void QVRApp::InitShortcuts()
{
    if (m_frame == nullptr || !::IsWindow(m_frame->m_hWnd)) {
        return;
    }
    if (m_accel) {
        m_accel->Init(m_frame->AccelTableHandle());
    }
    if (m_hotKeys) {
        m_hotKeys->SetWindow(m_frame->m_hWnd);
        m_hotKeys->Init();
    }
    Step(L"shortcuts");
}

void QVRApp::SetDefaultFolder()
{
    std::wstring folder = AppSettings().Item(SETT_LastUsedDir).GetStringValue();
    if (folder.empty() || !IsFolder(folder.c_str())) {
        folder = GetSpecialFolder(nullptr, CSIDL_MYVIDEO);
    }
    if (SetCurrentDirectoryW(folder.c_str())) {
        AppSettings().Item(SETT_LastUsedDir).SetStringValue(folder.c_str());
        return;
    }
    const DWORD code = GetLastError();
    TraceLog().Output(0, FormatResString(IDS_BAD_DEFAULT_FOLDER, folder.c_str(),
                                         static_cast<unsigned long>(code),
                                         GetSystemErrorText(code).c_str())
                             .c_str());
}

void QVRApp::LogSystem()
{
    LogRegistryKey(0, nullptr, HKEY_LOCAL_MACHINE,
                   L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0", 256, L"Identifier",
                   L"ProcessorNameString", L"~MHz", nullptr);
    LogRegistryKey(0, nullptr, HKEY_CURRENT_USER, L"Software\\Microsoft\\Multimedia\\Sound Mapper",
                   256, nullptr);
    LogRegistryKey(0, nullptr, HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\DirectX", 256,
                   L"Version", nullptr);
    // Listed by the worker when it signalled in time; otherwise here.
    const bool listed =
        g_warmUp && WaitForSingleObject(g_driversReady ? g_driversReady.Get() : g_warmUp.Get(),
                                        5000) == WAIT_OBJECT_0;
    if (listed) {
        g_deviceDump.ReplayInto(&TraceLog());
    } else {
        LogWaveDevices();
    }
    LogRegistryKey(0, nullptr, HKEY_LOCAL_MACHINE, L"Software\\Tamsel\\OrvanePresentationPlayer",
                   256, nullptr);
    LogRegistryKey(0, nullptr, HKEY_CURRENT_USER, L"Software\\Tamsel\\OrvanePresentationPlayer",
                   256, nullptr);
    Step(L"system dump");
}

void QVRApp::PlaceMainWindow()
{
    HWND main = m_frame->m_hWnd;
    const std::wstring placement =
        GetWndStateText(AppSettings().Item(SETT_MainWnd), L"WndPls");
    if (!placement.empty()) {
        SetWindowPlacementText(main, placement.c_str());
        if (m_frame->UsesDefaultPanes()) {
            // No stored docking layout placed the panes: the sizes stored for the layout do,
            // on the window at its stored size.
            m_frame->ApplyStoredPaneSizesToDefaultPanes();
            TraceLine(0, L"Pane sizes: the stored ones on the default panes");
        }
        return;
    }
    // The second video takes 10/16 of what the view has now; measured on the frame (the view
    // plus the panes) that left the camera a sliver.
    RECT client{};
    CView* view = m_frame->GetActiveView();
    ::GetClientRect(view != nullptr ? view->m_hWnd : main, &client);
    const int mode = AppSettings().Item(SETT_VideoViewMode).GetInt(0);
    const int extent = mode == 2 ? client.bottom - client.top : client.right - client.left;
    const int side = VideoPaneSplit::Size(0, extent);
    if (m_frame->IsPaneVisible(PANE_VIDEO)) {
        m_frame->SetPaneSize(PANE_VIDEO, side, side);
        TraceLine(0, L"Video pane %i: 10/16 of the view's %i", side, extent);
    }
    ::SetWindowPos(main, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
}

void QVRApp::ShowMainWindow()
{
    switch (m_parkedShowState) {
    case SW_HIDE:
        ::ShowWindow(m_frame->m_hWnd, SW_HIDE);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // The frame was made hidden and the tray leaves a window in taskbar mode as it finds it:
        // it is minimised here, also when the tray icon cannot be added (a hidden window without
        // an icon has no way back).
        if (TheTray().IsTrayMode() && TheTray().MinimizeApp()) {
            break;
        }
        ::ShowWindow(m_frame->m_hWnd, SW_SHOWMINNOACTIVE);
        if (!TheTray().IsTrayMode()) {
            TheTray().MinimizeApp();
        }
        break;
    default:
        TheTray().RestoreApp();
        break;
    }
}

int QVRApp::ExitInstance()
{
    Step(L"exit");
    // The workers end first, whatever they are doing: the icons the start-up's worker may still
    // be cutting, the recording it writes, the apartments and device objects of both go before
    // anything they use is released, and the process never ends under them.
    if (g_warmUp) {
        WaitForWorker(g_warmUp, L"start-up worker");
        g_warmUp.Close();
    }
    ThePlayDevicePrefetch().Stop();
    // Closed as the menu's close does, without the frame, whose window is gone.
    if (m_owner) {
        (void)m_owner->Close(nullptr);
    }
    // The renderers of the device list go here, on this thread while COM is up, not with the
    // program's static objects after it.
    ReleasePlayDevices();
    ReleaseVideoEngineAtExit();
    TraceLine(0, L"Exit: engine released");
    if (QVRInstance* callback = VideoCallback()) {
        SetVideoCallback(nullptr);
        callback->Destroy();
        TraceLine(0, L"Exit: callback object destroyed");
    }
    if (m_saveSettings && AppSettings().LoadFailedTransiently()) {
        // Told at the start: the file (or the folder in its place) stays as it is, and the
        // settings store would not write over it.
        TraceLine(0, AppSettings().FileIsFolder()
                         ? L"Exit: settings not saved, a folder has the file's name"
                         : L"Exit: settings not saved, the file could not be read at start");
    } else if (m_saveSettings) {
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        if (folder[0]) {
            AppSettings().Item(SETT_LastUsedDir).SetStringValue(folder);
        }
        SettSaveFailure failure;
        const std::wstring error = AppSettings().Save(nullptr, false, &failure);
        if (!error.empty()) {
            // The trace keeps the call that failed; the user is told what it means for them.
            TraceLine(0, L"Save Sett Err: %s", error.c_str());
            AppMessageBox(SettingsNotSavedMessage(failure, error).c_str());
        } else {
            TraceLine(0, L"Exit: settings saved");
        }
    }
    UnbindHtmlHelp();
    if (m_hiddenParent.m_hWnd) {
        m_hiddenParent.DestroyWindow();
    }
    SetHiddenOwnerWindow(nullptr);
    m_frame = nullptr;
    return CWinApp::ExitInstance();
}

BOOL QVRApp::IsIdleMessage(MSG* msg)
{
    switch (msg->message) {
    case WM_TIMER:
    case WM_MOUSEMOVE:
    case MM_WOM_DONE:
    case MM_WIM_DATA:
        return FALSE;
    default:
        return CWinApp::IsIdleMessage(msg);
    }
}

BOOL QVRApp::OnIdle(LONG count)
{
    // After the start-up and the command line's file, away from both: the settings dialog then
    // finds its device list ready.
    if (count == 0 && !m_devicesPrefetched && m_frame != nullptr) {
        m_devicesPrefetched = true;
        ThePlayDevicePrefetch().Start();
    }
    return CWinApp::OnIdle(count);
}

int QVRApp::DoMessageBox(LPCTSTR prompt, UINT type, UINT)
{
    return DoAppMessageBox(prompt, type, 0);
}

void QVRApp::WinHelpInternal(DWORD_PTR data, UINT command)
{
    UINT htmlCommand;
    if (command == HELP_CONTEXT) {
        htmlCommand = HH_HELP_CONTEXT;
    } else if (command == HELP_FINDER) {
        htmlCommand = HH_DISPLAY_TOPIC;
    } else {
        return;
    }
    const std::wstring error = ShowHelp(htmlCommand, data);
    if (!error.empty()) {
        AppMessageBox(error.c_str());
    }
}

void QVRApp::OnAppAbout()
{
    AboutDlg dialog;
    dialog.DoModal();
}

void QVRApp::RefreshAudioDevices() { PlayDevices().Enumerate(); }

BOOL QVRApp::IsPlaying() const { return ThePlayerState().Playing(); }
PlayState QVRApp::GetPlayState() const { return ::GetPlayState(); }
SpeedState QVRApp::GetSpeedState() const { return ::GetSpeedState(); }
double QVRApp::GetDuration() const { return GetAppDuration(); }
double QVRApp::GetPosition() const { return GetAppPosition(); }
std::wstring QVRApp::GetCommandTooltip(UINT id) const
{
    return ::GetCommandTooltip(LiveFrame(m_pMainWnd), id);
}
std::wstring QVRApp::GetCommandShortcut(UINT id) const
{
    return ::GetCommandShortcut(LiveFrame(m_pMainWnd), id);
}
std::wstring QVRApp::GetStatusText() const { return ::GetStatusText(); }

void QVRApp::AddThreadErrorText(const wchar_t* text)
{
    ThePlayerState().AppendThreadError(text);
    IPlayerShell* frame = MainFrame();
    if (frame && ::IsWindow(frame->GetWindow())) {
        ::PostMessageW(frame->GetWindow(), WM_APP_THREAD_ERROR, 0, 0);
    }
}

MMRESULT WaveDeviceMessage(int kind, UINT_PTR device, UINT message, DWORD_PTR param1,
                           DWORD_PTR param2)
{
    switch (kind) {
    case 0:
        return waveInMessage(reinterpret_cast<HWAVEIN>(device), message, param1, param2);
    case 1:
        return waveOutMessage(reinterpret_cast<HWAVEOUT>(device), message, param1, param2);
    default:
        return MMSYSERR_ERROR;
    }
}
