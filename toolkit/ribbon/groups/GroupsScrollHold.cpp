// The press-and-hold loop of a groups scroll button.
#include "toolkit/ribbon/groups/GroupsScrollHold.h"

namespace {

// Gives up the timer and the capture however the loop is left.
class TimerCaptureScope {
public:
    explicit TimerCaptureScope(HWND window) : m_window(window) {}
    ~TimerCaptureScope()
    {
        // The window may have been destroyed during a scroll step, and the capture may have passed
        // to another window, so each is checked before it is given up.
        if (::IsWindow(m_window)) {
            ::KillTimer(m_window, GroupsScrollHold::kTimerId);
        }
        if (m_window != nullptr && ::GetCapture() == m_window) {
            ::ReleaseCapture();
        }
    }
    TimerCaptureScope(const TimerCaptureScope&) = delete;
    TimerCaptureScope& operator=(const TimerCaptureScope&) = delete;

private:
    HWND m_window;
};

}  // namespace

GroupsScrollHold::Result GroupsScrollHold::Run(HWND window, UINT doubleClickTime,
                                               IGroupsScrollSink& sink)
{
    Result result;
    if (!::IsWindow(window)) {
        result.end = ModalLoopEnd::captureLost;
        return result;
    }
    // Created before the first step, so the early return below passes through it too, when no
    // timer has been set yet.
    TimerCaptureScope scope(window);
    // The first step happens on the press itself, so a short click still scrolls once. Three timer
    // ticks therefore end with four steps.
    sink.ScrollStep();
    ++result.steps;
    // The step may have laid the bar out again: the button can be gone already.
    if (!::IsWindow(window) || !sink.IsButtonShown()) {
        result.end = ModalLoopEnd::captureLost;
        return result;
    }
    result.firstPeriod = FirstPeriod(doubleClickTime);
    ::SetTimer(window, kTimerId, result.firstPeriod, nullptr);
    ::SetCapture(window);

    ModalLoop loop;
    loop.capture = window;
    loop.holds = [&sink]() { return sink.IsButtonShown(); };
    loop.translate = true;
    loop.onMessage = [&](MSG& msg) {
        if (msg.message == WM_TIMER && msg.hwnd == window && msg.wParam == kTimerId) {
            ++result.ticks;
            // Setting a timer with the same window and identifier replaces the running one, so the
            // first tick switches from the initial delay to the repeat period.
            if (result.ticks == 1) {
                result.repeatPeriod = RepeatPeriod(doubleClickTime);
                ::SetTimer(window, kTimerId, result.repeatPeriod, nullptr);
            }
            sink.ScrollStep();
            ++result.steps;
            return LoopMessage::handled;
        }
        // Checked whichever window the message is for, so the release ends the hold even outside
        // the button.
        if (msg.message == WM_LBUTTONUP) {
            return LoopMessage::end;
        }
        return LoopMessage::dispatch;
    };
    result.end = loop.Run().end;
    return result;
}
