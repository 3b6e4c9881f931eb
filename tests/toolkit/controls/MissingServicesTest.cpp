// A program that never installed the command bars' services: each control that asks for one,
// and each paint manager that wants the controls' painters, says so in the trace (and asserts
// in a debug build), then goes on without it.
#include "tests/toolkit/common/DebugOutputCatcher.h"
#include "toolkit/commandbars/ControlSiteBridge.h"
#include "toolkit/controls/CUTKControlComboBox.h"
#include "toolkit/controls/CUTKControls.h"
#include "toolkit/controls/IUTKControlSite.h"
#include "toolkit/controls/ScrollTrackingLock.h"
#include "toolkit/themes/CUTKDefaultTheme.h"
#include "toolkit/themes/OwnedPainterSeam.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using orvane::test::DebugOutputCatcher;

struct Case {
    const char* name;
    std::function<void()> ask;
    const wchar_t* traced;  // what the trace line names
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
    DebugOutputCatcher trace;
    DebugOutputCatcher::Clear();
    GetParam().ask();
    EXPECT_TRUE(trace.Contains(GetParam().traced)) << GetParam().traced;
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
             L"command bars' services"},
        // A new popup control gets its popup bar from them.
        Case{"PopupBar",
             [] {
                 auto* controls = new CUTKControls();
                 controls->Add(utkControlPopup, 0);
                 controls->InternalRelease();
             },
             L"command bars' services"},
        // A popup copied with its bar has the bar copied by them.
        Case{"BarCopy",
             [] {
                 UTKInstallCommandBars();
                 auto* controls = new CUTKControls();
                 CUTKControl* source = controls->Add(utkControlPopup, 1);
                 CUTKControl* copy = controls->Add(utkControlPopup, 2);
                 UTKInstallControlServices(nullptr);
                 copy->Copy(source, TRUE);
                 UTKInstallCommandBars();
                 controls->InternalRelease();
             },
             L"command bars' services"},
        // A scroll bar's tracking holds the thread's popups open through them.
        Case{"TrackingLock", [] { ScrollTrackingLock lock; }, L"command bars' services"},
        // A paint manager makes its gallery, slider and progress painters through the maker.
        Case{"OwnedPainters",
             [] {
                 CUTKPaintManager* theme = new CUTKDefaultTheme();
                 theme->InternalRelease();
             },
             L"no maker is installed"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
