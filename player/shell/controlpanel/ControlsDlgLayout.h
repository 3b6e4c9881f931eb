// The control panel's resizing arithmetic, free of windows: the block left of the separator
// grows with the panel in proportion to where the separator started (never by more than half of
// the extra width), and the information block right of it takes the rest.
#pragma once

// How one width change moves the panel's controls.
struct ControlsDlgShift {
    int dx = 0;    // the change of the panel's width
    int h = 0;     // the slider widens by it; the separator and the right buttons move by it
    int rest = 0;  // the information lines widen by it (and the time text moves by h + rest)
};

class ControlsDlgLayout {
public:
    // Takes the panel's first client size, its window width, and the separator's offset from
    // the panel's left edge.
    void Init(int clientWidth, int clientHeight, int windowWidth, int separatorOffset);
    bool IsInitialised() const { return m_initialClientWidth != -1; }

    // The moves for a new client width given where the separator now stands; false (nothing
    // to move) before Init, for an empty size or an unchanged width. The new width becomes the
    // current one.
    bool Resize(int cx, int cy, int separatorOffsetNow, ControlsDlgShift* shift);

    // The separator's share of the window width; 0 for a window of no width.
    static double Ratio(int separatorOffset, int windowWidth);

    int InitialClientWidth() const { return m_initialClientWidth; }
    int CurrentWidth() const { return m_currentWidth; }
    double RatioValue() const { return m_ratio; }

private:
    int m_initialClientWidth = -1;
    int m_initialClientHeight = 0;
    int m_currentWidth = 0;
    int m_clientHeight = 0;
    int m_initialWindowWidth = 0;
    int m_separatorOffset = 0;
    double m_ratio = 0;
};
