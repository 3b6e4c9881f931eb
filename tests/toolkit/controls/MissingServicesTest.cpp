// A program that never installed the command bars' services: each control that asks for one,
// and each paint manager that wants the controls' painters, says so in the trace (and asserts
// in a debug build), then goes on without it.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"
#include "toolkit/controls/ScrollTrackingLock.h"
#include "toolkit/themes/CUTKDefaultTheme.h"
#include "toolkit/themes/OwnedPainterSeam.h"

namespace {

// The debug strings written while it lives: OutputDebugString raises them as an exception,
// which a vectored handler sees before anyone else.
class TraceCapture {
public:
    TraceCapture()
    {
        s_lines = &m_lines;
        m_handler = ::AddVectoredExceptionHandler(1, &Handler);
    }
    ~TraceCapture()
    {
        ::RemoveVectoredExceptionHandler(m_handler);
        s_lines = nullptr;
    }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    std::string Text() const
    {
        std::string text;
        for (const std::string& line : m_lines) {
            text += line;
        }
        return text;
    }

private:
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->ExceptionCode == DBG_PRINTEXCEPTION_C && record->NumberParameters >= 2 &&
            s_lines != nullptr) {
            s_lines->emplace_back(reinterpret_cast<const char*>(record->ExceptionInformation[1]));
            return EXCEPTION_CONTINUE_EXECUTION;
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }

    static inline std::vector<std::string>* s_lines = nullptr;
    std::vector<std::string> m_lines;
    PVOID m_handler = nullptr;
};

struct Case {
    const char* name;
    std::function<void()> ask;
    const char* traced;  // what the trace line names
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class MissingServices : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override
    {
        UTKInstallControlServices(nullptr);
        UTKSetOwnedPainterMaker(nullptr);
    }
    // The test program's start installed them; the next test has them again.
    void TearDown() override { UTKInstallCommandBars(); }
};

TEST_P(MissingServices, AreNamedInTheTrace)
{
    TraceCapture trace;
    GetParam().ask();
    const std::string text = trace.Text();
    EXPECT_NE(text.find(GetParam().traced), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Asks, MissingServices,
    ::testing::Values(
        // The combo box's list drop-down is made by the command bars.
        Case{"ComboList",
             [] {
                 auto* combo = new CUTKControlComboBox();
                 combo->InternalRelease();
             },
             "command bars' services"},
        // A new popup control gets its popup bar from them.
        Case{"PopupBar",
             [] {
                 auto* controls = new CUTKControls();
                 controls->Add(utkControlPopup, 0);
                 controls->InternalRelease();
             },
             "command bars' services"},
        // A scroll bar's tracking holds the thread's popups open through them.
        Case{"TrackingLock", [] { ScrollTrackingLock lock; }, "command bars' services"},
        // A paint manager makes its gallery, slider and progress painters through the maker.
        Case{"OwnedPainters",
             [] {
                 CUTKPaintManager* theme = new CUTKDefaultTheme();
                 theme->InternalRelease();
             },
             "no maker is installed"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
