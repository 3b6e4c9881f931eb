// The graph's state changes with their bounded wait.
#include "video/graph/GraphControl.h"

#include "WinNT_SP/Include_VS2005/AnsweringWait.h"
#include "platform/framework/window/CWaitCursor.h"
#include "video/report/EngineGlobals.h"
#include "video/report/EngineText.h"

#include <vfwmsgs.h>

void GraphControl::Use(IMediaControl* control)
{
    m_control = control;
    // A new control gets the full wait again, whatever state the previous graph was left in.
    m_stateUnsettled = false;
}

std::wstring GraphControl::Run()
{
    return Change(State_Running, Settle::kNoWait);
}

std::wstring GraphControl::Pause(Settle settle)
{
    return Change(State_Paused, settle);
}

std::wstring GraphControl::Stop(Settle settle)
{
    return Change(State_Stopped, settle);
}

std::wstring GraphControl::Change(OAFilterState to, Settle settle)
{
    // Having no control counts as success here (an empty text), while GetState answers E_POINTER.
    if (m_control == nullptr) {
        return std::wstring();
    }
    const HRESULT hr = to == State_Running  ? m_control->Run()
                       : to == State_Paused ? m_control->Pause()
                                            : m_control->Stop();
    if (FAILED(hr)) {
        return CALL_FAILURE(to == State_Running  ? L"IMediaControl::Run"
                            : to == State_Paused ? L"IMediaControl::Pause"
                                                 : L"IMediaControl::Stop",
                            hr, L"");
    }
    // A pause done at once (S_OK) has nothing to wait for.
    const bool wait = settle == Settle::kWait && !(to == State_Paused && hr == S_OK);
    // A stop is waited for even when it returned S_OK; a pause only when it returned another
    // success code, such as S_FALSE.
    return wait ? WaitForStateChange() : std::wstring();
}

std::wstring GraphControl::WaitForStateChange()
{
    if (m_control == nullptr) {
        return std::wstring();
    }
    CWaitCursor wait;
    OAFilterState state = 0;
    // Starts as a failure, so it reads as one unless the lambda stores GetState's answer.
    HRESULT hr = E_FAIL;
    // The renderers take their first pictures meanwhile, seconds on a loaded machine.
    AnsweringWait::Run(
        [&] { hr = m_control->GetState(m_stateUnsettled ? 0 : kStateWaitMs, &state); });
    // This is a success code, so FAILED would not catch it. Running out of time is only logged;
    // the flag makes the next wait ask with 0 ms instead of 1500, so a graph that stays unsettled
    // costs the caller the long wait once, not at every change.
    if (hr == VFW_S_STATE_INTERMEDIATE) {
        m_stateUnsettled = true;
        LOG_UNEXPECTED(L"WaitForStateChange: VFW_S_STATE_INTERMEDIATE");
        return std::wstring();
    }
    // Any other answer, even a failure, restores the full wait.
    m_stateUnsettled = false;
    if (FAILED(hr)) {
        return CALL_FAILURE(L"IMediaControl::GetState", hr, L"");
    }
    return std::wstring();
}

HRESULT GraphControl::GetState(DWORD ms, OAFilterState* state)
{
    return m_control != nullptr ? m_control->GetState(ms, state) : E_POINTER;
}

void GraphControl::LeaveRunning()
{
    OAFilterState state = State_Stopped;
    if (m_control != nullptr && SUCCEEDED(m_control->GetState(0, &state)) &&
        state == State_Running) {
        // Not waited for, and a failure is only logged, since there is no text to return.
        const HRESULT hr = m_control->Pause();
        if (FAILED(hr)) {
            LOG_UNEXPECTED_HR(hr, L"IMediaControl::Pause");
        }
    }
}
