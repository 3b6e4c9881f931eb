// The volume and level pane (docking pane 4002, form 141): the volume slider with its decibel
// and percent text, the mute and system-mixer buttons, and the left and right level meters with
// the read-out of the loudest level of the last second. The main frame feeds the meters from
// its 100 ms timer and tells the pane about volume changes made elsewhere.
#pragma once

#include "WinNT_SP/Include_VS2005/ui/LevelIndicator.h"
#include "WinNT_SP/Include_VS2005/ui/LevelIndicator2.h"
#include "WinNT_SP/Include_VS2005/ui/LevelPercInd.h"
#include "WinNT_SP/Include_VS2005/ui/SliderCtrlEx.h"
#include "player/shell/panes/PaneFormView.h"
#include "player/shell/panes/SndImageStatic.h"
#include "player/shell/panes/ToolBarEx.h"

#include <windows.h>

#include <string>

class PaneVolView : public PaneFormView {
    DECLARE_DYNAMIC(PaneVolView)

public:
    explicit PaneVolView(const PaneNeeds& needs);
    ~PaneVolView() override;

    // Slider and text follow a volume set elsewhere (the volume commands).
    void OnVolumeChanged(double volume);
    // The main frame's 100 ms timer: the meters and the read-out show the stored levels.
    void OnLevelTimer(LevelIndicator& levels, const PlayerState& state);

    BOOL InitPane() override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    // The tip of a control or command id; empty when it has none.
    virtual std::wstring GetToolTipText(UINT id);

    // Empty for -1; only a changed text is written to the window.
    void SetVolumeText(double volume);

    void OnHScroll(UINT code, UINT position, CScrollBar* scrollBar);
    BOOL OnToolTipText(UINT id, NMHDR* header, LRESULT* result);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    void OnMuteCommand();
    void OnMixerCommand();
    void OnUpdateMute(CCmdUI* cmdUI);
    void OnUpdateMixer(CCmdUI* cmdUI);

    ToolBarEx& MuteBar() { return m_muteBar; }
    ToolBarEx& MixerBar() { return m_mixerBar; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    DECLARE_MESSAGE_MAP()

private:
    // The slider's position becomes "PlayVol" and the engine's volume at once.
    void ApplySliderPosition(int position);
    void ShowLevels(WORD left, WORD right);

    ToolBarEx m_muteBar;
    ToolBarEx m_mixerBar;
    SndImageStatic m_leftWindow;
    SndImageStatic m_rightWindow;
    CLevelIndicator2 m_leftMeter;
    CLevelIndicator2 m_rightMeter;
    CLevelPercInd m_readOut;
    CSliderCtrlEx m_slider;
};
