// The minimise, maximise, restore and close buttons a ribbon draws in its frame's caption when
// a frame hook lets it paint there. Each carries its system command as its id: a click posts
// WM_SYSCOMMAND with it to the site frame, and the frame painter draws its face with the
// hook's active state.
#pragma once

#include "toolkit/controls/CUTKControlButton.h"
#include "toolkit/ribbon/bar/CUTKRibbonBar.h"

class CUTKFrameSkinHook;

class CUTKRibbonBar::CControlCaptionButton : public CUTKControlButton {
    DECLARE_DYNCREATE(CControlCaptionButton)

public:
    // Never in the quick access toolbar (0x10), left out of the command-UI pass (0x8), skipped
    // by the keyboard (0x2).
    static constexpr DWORD kCaptionButtonFlags = 0x1A;

    explicit CControlCaptionButton(CUTKFrameSkinHook* pFrameHook = nullptr);

    CSize GetSize(CDC* pDC) override;
    void Draw(CDC* pDC) override;
    void OnExecute() override;

    CUTKFrameSkinHook* GetFrameHook() const { return m_pFrameHook; }

private:
    CUTKFrameSkinHook* m_pFrameHook;  // not owned: the ribbon bar owns it
};
