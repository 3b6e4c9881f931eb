// The tray icon's tip as the main frame sees it: the frame writes it again at every refresh of
// the position display, so that the tip follows what plays. The tray answers it; a test hands
// its own and counts the frame's refreshes by it.
#pragma once

class ITrayTip {
public:
    virtual void UpdateTip() = 0;

protected:
    ~ITrayTip() = default;
};
