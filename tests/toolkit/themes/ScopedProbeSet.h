// The probe set (Office2007Probe.h) as the process's image set for the object's life.
#pragma once

#include "platform/framework/Framework.h"
#include "tests/toolkit/themes/Office2007Probe.h"
#include "toolkit/common/CUTKOffice2007Images.h"

#include <gtest/gtest.h>

namespace office2007probe {

class ScopedProbeSet {
public:
    // What the set reads afterwards: the program's own module, or no module at all (tests of
    // the fallbacks that follow in the same process want no images).
    enum After { kOwnModule, kNoModule };

    explicit ScopedProbeSet(LPCWSTR style = nullptr, After after = kOwnModule) : m_after(after)
    {
        HMODULE module = ::LoadLibraryW(kDllName);
        EXPECT_NE(module, nullptr) << "office2007_probe.dll beside the test";
        // The set frees the DLL when its module is replaced.
        found = module != nullptr && GetOffice2007Images()->SetResourceModule(module, style, TRUE);
    }
    ~ScopedProbeSet()
    {
        GetOffice2007Images()->SetResourceModule(
            m_after == kOwnModule ? AfxGetInstanceHandle() : nullptr, nullptr, FALSE);
    }
    ScopedProbeSet(const ScopedProbeSet&) = delete;
    ScopedProbeSet& operator=(const ScopedProbeSet&) = delete;

    BOOL found = FALSE;

private:
    After m_after;
};

}  // namespace office2007probe
