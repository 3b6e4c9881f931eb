// The volume and level pane (see PaneVolView.h).
#include "player/shell/panes/PaneVolView.h"

#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/Volume.h"
#include "WinNT_SP/Include_VS2005/WindowHelpers.h"
#include "player/core/playback/CommandStates.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/VideoLibrary.h"
#include "player/core/program/PlayerResource.h"
#include "player/core/settings/PlayOutput.h"
#include "player/core/settings/Sett.h"
#include "player/shell/commands/ShellMessages.h"
#include "player/shell/panes/PaneVolViewScale.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// Controls of form 141.
constexpr int kLeftMeter = 1323;
constexpr int kRightMeter = 1324;
constexpr int kSlider = 1526;
constexpr int kVolumeText = 1529;
constexpr int kReadOut = 1530;
// Placeholder controls of the form: each gives its position to a toolbar in InitPane and is then
// hidden.
constexpr int kMutePlace = 1849;
constexpr int kMixerPlace = 1850;

// Bars and their image strips (16 x 16 pictures).
constexpr UINT kMuteBar = 142;
constexpr UINT kMuteImages = 144;
constexpr UINT kMixerBar = 148;
constexpr UINT kMixerImages = 150;

// Strings of the pane.
constexpr UINT kMinText = 147;
constexpr UINT kDbFormat = 148;
constexpr UINT kSliderTip = 150;

// A missing setting counts as sounding, and any number other than 0 as muted.
bool Muted(const Sett& settings)
{
    const TypedValue& mute = settings.Item(SETT_PlayMute);
    return mute.IsPresent() && mute.GetInt(0) != 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(PaneVolView, PaneFormView)

BEGIN_MESSAGE_MAP(PaneVolView, PaneFormView)
    ON_WM_HSCROLL()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_COMMAND(ID_OPTIONS_VOLUME_MUTE, OnMuteCommand)
    ON_COMMAND(ID_OPTIONS_SYS_MIXER, OnMixerCommand)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_VOLUME_MUTE, OnUpdateMute)
    ON_UPDATE_COMMAND_UI(ID_OPTIONS_SYS_MIXER, OnUpdateMixer)
END_MESSAGE_MAP()

PaneVolView::PaneVolView(const PaneNeeds& needs) : PaneFormView(kVolumeTemplate, needs) {}
PaneVolView::~PaneVolView() = default;

void PaneVolView::OnVolumeChanged(double volume)
{
    // Without the slider's window there is nothing to move; InitPane reads the stored volume
    // itself once the controls exist.
    if (m_slider.m_hWnd == nullptr) {
        return;
    }
    // Setting the position from code sends no scroll message, so this does not come back through
    // OnHScroll and write the setting again.
    m_slider.SetPos(PaneVolViewScale::SliderFromVolume(volume));
    SetVolumeText(volume);
}

void PaneVolView::OnLevelTimer(LevelIndicator& levels, const PlayerState& state)
{
    if (!IsReady()) {
        return;
    }
    WORD left = 0;
    WORD right = 0;
    levels.GetLevels(state.Playing(), state.Paused(), &left, &right);
    ShowLevels(left, right);
}

void PaneVolView::ShowLevels(WORD left, WORD right)
{
    m_readOut.AddLevel(std::max(left, right));
    // Each meter takes a fraction of full scale: 65535 gives 1.0 and 32768 about 0.5. The divisor
    // has to be a double, since a whole-number division would give 0 for every level below 65535.
    m_leftMeter.SetLevel(left / 65535.0);
    m_rightMeter.SetLevel(right / 65535.0);
}

void PaneVolView::DoDataExchange(CDataExchange* dx)
{
    PaneFormView::DoDataExchange(dx);
    // These members get their window handles here. InitPane passes the two meter windows' handles
    // on and sets the slider's style and position, so the exchange has to run before that work.
    DDX_Control(dx, kLeftMeter, m_leftWindow);
    DDX_Control(dx, kRightMeter, m_rightWindow);
    DDX_Control(dx, kSlider, m_slider);
}

// Sets up the bars, then the meters, then the slider from the stored volume. A bar that cannot be
// made is only logged and the pane works without it; only a failure of the base class makes this
// return FALSE.
BOOL PaneVolView::InitPane()
{
    if (!PaneFormView::InitPane()) {
        return FALSE;
    }
    // With tooltips on, the framework asks OnToolHitTest what lies under the mouse and then
    // requests the text through OnToolTipText.
    EnableToolTips(TRUE);

    if (m_muteBar.CreateInPlace(this, GetDlgItem(kMutePlace), kMuteBar, kMuteImages)) {
        // The bar lists the command twice so that the strip's second picture has a slot: it
        // is the muted picture of the one button that stays.
        m_muteBar.SendMessage(TB_DELETEBUTTON, 1, 0);
        // The bar was sized for both buttons: the empty half would lie over the mixer button
        // and take its clicks.
        const CSize size = m_muteBar.CalcFixedLayout(FALSE, TRUE);
        // Only the size changes: the bar stays at the corner it took over from the placeholder.
        m_muteBar.SetWindowPos(nullptr, 0, 0, size.cx, size.cy,
                               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        TraceLine(0, L"VolPane: mute bar not created");
    }
    if (!m_mixerBar.CreateInPlace(this, GetDlgItem(kMixerPlace), kMixerBar, kMixerImages)) {
        TraceLine(0, L"VolPane: mixer bar not created");
    }

    m_readOut.SetWindows(nullptr, nullptr, ::GetDlgItem(m_hWnd, kReadOut));
    CLevelIndicator2_PARM parm;
    const TypedValue& peaks = m_needs.settings.Item(SETT_ShowLevelPeaks);
    // The meters keep the default hold and fall times only when the setting is present and not 0;
    // a missing setting counts as off.
    if (!peaks.IsPresent() || peaks.GetInt(0) == 0) {
        parm.holdMs = 0;
        parm.fallMs = 0;
    }
    m_leftMeter.Init(m_leftWindow.m_hWnd, parm);
    m_rightMeter.Init(m_rightWindow.m_hWnd, parm);
    m_leftMeter.SetLevel(CLevelIndicator2::kKeepTop);
    m_rightMeter.SetLevel(CLevelIndicator2::kKeepTop);
    m_readOut.UpdateTexts(::GetTickCount());

    // Without this style the down arrow key moves a horizontal slider to the right, which here
    // means louder.
    m_slider.ModifyStyle(0, TBS_DOWNISLEFT);
    SetupVolumeSlider(m_slider.m_hWnd);
    TypedValue& stored = m_needs.settings.Item(SETT_PlayVol);
    const double raw = stored.GetDouble(0.0);
    // A missing setting reads as 0.0, just like a stored silence, so whether it is present is
    // passed along separately.
    const double volume = StoredPlayVolume(stored.IsPresent(), raw);
    // A damaged value is mended in the settings too, so that no later start of playback hands
    // it to the engine.
    if (stored.IsPresent() && !(raw == volume)) {
        // A value that is no number equals nothing, itself included, so it gets here just as one
        // out of range does.
        TraceLine(0, L"VolPane: stored volume %g clamped to %g", raw, volume);
        stored.SetDouble(volume);
    }
    m_slider.SetPos(PaneVolViewScale::SliderFromVolume(volume));
    SetVolumeText(volume);
    return TRUE;
}

void PaneVolView::SetVolumeText(double volume)
{
    HWND window = ::GetDlgItem(m_hWnd, kVolumeText);
    if (window == nullptr) {
        return;
    }
    const std::wstring text =
        PaneVolViewScale::VolumeText(volume, LoadResText(kMinText), LoadResText(kDbFormat));
    // The shown text is compared first so that an unchanged one causes no repaint. The copy holds
    // 63 characters and the terminator; a longer text would never match and would be written on
    // every call.
    wchar_t current[64] = {};
    ::GetWindowTextW(window, current, 64);
    if (text != current) {
        ::SetWindowTextW(window, text.c_str());
    }
}

void PaneVolView::OnHScroll(UINT code, UINT position, CScrollBar* scrollBar)
{
    if (scrollBar == nullptr || m_slider.m_hWnd == nullptr ||
        scrollBar->m_hWnd != m_slider.m_hWnd) {
        // Scroll messages of the window itself or of another control are left to the base class.
        PaneFormView::OnHScroll(code, position, scrollBar);
        return;
    }
    // Without a host the movement is dropped: neither the setting nor the engine changes.
    if (m_host != nullptr) {
        // The position is read from the control because a trackbar fills in the message's own
        // position only while the thumb is dragged or released; for keys and clicks in the channel
        // it is 0.
        ApplySliderPosition(m_slider.GetPos());
    }
}

// Carries a slider movement through to the setting, the engine and the text. Position 21, for
// example, is 21 - 41 = -20 dB, which is stored as a linear volume and converted again for the
// engine.
void PaneVolView::ApplySliderPosition(int position)
{
    const double volume = PaneVolViewScale::VolumeFromSlider(position);
    m_needs.settings.Item(SETT_PlayVol).SetDouble(volume);
    const bool muted = m_needs.settings.Item(SETT_PlayMute).GetInt(0) == 1;
    const int directShow = VolumeToDirectShow(0, volume);
    TraceLine(0, L"VolPane: slider %i, volume %g, engine %i%s", position, volume, directShow,
              muted ? L" muted" : L"");
    // With no engine running only this step is skipped; the setting and the text follow the slider
    // all the same.
    if (IQVRVideo* engine = VideoEngine()) {
        // The mute state goes along with the volume, so moving the slider while muted does not
        // turn the sound back on.
        engine->SetVolume(directShow, muted ? TRUE : FALSE);
    }
    SetVolumeText(volume);
}

INT_PTR PaneVolView::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return ToolHitTestChildAt(m_hWnd, pTI, point);
}

// The id is a control id for the slider but a command id for the bar buttons. Any other id gives
// an empty text, which OnToolTipText takes as having no tip.
std::wstring PaneVolView::GetToolTipText(UINT id)
{
    if (id == kSlider) {
        return LoadResText(kSliderTip);
    }
    if (id == ID_OPTIONS_VOLUME_MUTE || id == ID_OPTIONS_SYS_MIXER) {
        return GetCommandTooltip(m_host != nullptr ? &m_host->Shell() : nullptr, id);
    }
    return std::wstring();
}

BOOL PaneVolView::OnToolTipText(UINT, NMHDR* header, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    UINT_PTR id = header->idFrom;
    // With this flag idFrom holds a window handle instead of an id, so the control's id is looked
    // up from it first.
    if (info->uFlags & TTF_IDISHWND) {
        id = static_cast<UINT_PTR>(::GetDlgCtrlID(reinterpret_cast<HWND>(id)));
    }
    std::wstring text = GetToolTipText(static_cast<UINT>(id));
    if (text.empty()) {
        // FALSE leaves the request unhandled, so another handler can still answer it.
        return FALSE;
    }
    // The tip window reads the text after this handler has returned, so it must live in a member;
    // a local string would leave lpszText dangling. The next request replaces it.
    m_tipText = std::move(text);
    // The request's own buffer holds 80 characters, its terminator included.
    PaneVolViewScale::CopyTipText(info->szText, sizeof(info->szText) / sizeof(info->szText[0]),
                                  m_tipText);
    // Points at the whole text, so a tip longer than 79 characters is not cut to what the buffer
    // holds.
    info->lpszText = m_tipText.data();
    ::SetWindowPos(header->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (result != nullptr) {
        *result = 0;
    }
    return TRUE;
}

LRESULT PaneVolView::OnIdleUpdateCmdUI(WPARAM, LPARAM)
{
    if (!IsReady() || !IsWindowVisible()) {
        return 0;
    }
    // The bars send their update requests to this frame, which routes them to its active view
    // first. PaneFrame made the pane its active view, so OnUpdateMute and OnUpdateMixer get to
    // answer.
    CFrameWnd* target = GetParentFrame();
    if (target == nullptr) {
        return 0;
    }
    if (m_muteBar.m_hWnd != nullptr) {
        m_muteBar.OnUpdateCmdUI(target, FALSE);
    }
    if (m_mixerBar.m_hWnd != nullptr) {
        m_mixerBar.OnUpdateCmdUI(target, FALSE);
    }
    return 0;
}

// Only passes the request to the host; the button's picture and check follow in OnUpdateMute at
// the next idle update.
void PaneVolView::OnMuteCommand()
{
    if (m_host != nullptr) {
        m_host->OnMute();
    }
}

void PaneVolView::OnMixerCommand()
{
    if (m_host != nullptr) {
        m_host->OnSystemMixer();
    }
}

void PaneVolView::OnUpdateMute(CCmdUI* cmdUI)
{
    const bool muted = Muted(m_needs.settings);
    // Only a request from the mute bar has a picture to change, and only there is m_nIndex an
    // index into the bar's buttons.
    if (cmdUI->m_pOther != nullptr && cmdUI->m_pOther->m_hWnd == m_muteBar.m_hWnd) {
        UINT id = 0;
        UINT style = 0;
        int image = 0;
        const int index = static_cast<int>(cmdUI->m_nIndex);
        m_muteBar.GetButtonInfo(index, id, style, image);
        // The picture is the button's image index: 0 sounding, 1 muted.
        if (image != (muted ? 1 : 0)) {
            // Idle updates come often, so the button is rewritten only when its picture is out of
            // date, such as image 0 while muted.
            m_muteBar.SetButtonInfo(index, ID_OPTIONS_VOLUME_MUTE, 0, muted ? 1 : 0);
        }
    }
    cmdUI->Enable(TRUE);
    cmdUI->SetCheck(muted ? 1 : 0);
}

void PaneVolView::OnUpdateMixer(CCmdUI* cmdUI)
{
    cmdUI->Enable(TRUE);
}
