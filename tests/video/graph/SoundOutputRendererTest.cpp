// Which renderer a play's sound output asks the engine for: none without a device, and for a
// device the engine's renderer of its DirectSound device or, when it names none, the device's
// own filter; a DirectSound device that cannot be opened leaves the default device without
// asking the device for a filter.
#include "video/graph/GraphSoundOutput.h"

#include "tests/support/FilterDevice.h"

#include <gtest/gtest.h>

#include <strmif.h>
#include <uuids.h>

#include <string>
#include <utility>

namespace {

enum class Expect { kNone, kDevices };

CComPtr<IBaseFilter> SystemRenderer()
{
    CComPtr<IBaseFilter> filter;
    EXPECT_EQ(CoCreateInstance(CLSID_DSoundRender, nullptr, CLSCTX_INPROC_SERVER, IID_IBaseFilter,
                               reinterpret_cast<void**>(&filter)),
              S_OK);
    return filter;
}

}  // namespace

TEST(SoundOutputRenderer, FollowsTheDeviceAsThePlayerDid)
{
    CComPtr<IBaseFilter> devices = SystemRenderer();
    ASSERT_NE(devices.p, nullptr);
    // No DirectSound device has this GUID: it cannot be opened.
    const wchar_t* kUnknown = L"{6b1f0c2e-93a4-4d57-8e21-5a0c7d3f9b10}";
    const struct {
        const char* name;
        bool device;
        const wchar_t* guid;  // the device's "DSGuid"; null: it names no DirectSound device
        Expect expected;
        int filtersAsked;
    } cases[] = {
        {"nothing: the default device", false, nullptr, Expect::kNone, 0},
        {"a device that names no DirectSound device", true, nullptr, Expect::kDevices, 1},
        {"a DirectSound device that cannot be opened", true, kUnknown, Expect::kNone, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        orvane::test::FilterDevice device(devices, c.guid);
        QVRSoundOutput output;
        output.device = c.device ? static_cast<IMoniker*>(device) : nullptr;
        const CComPtr<IBaseFilter> renderer = GraphSoundOutput::RendererFor(output);
        switch (c.expected) {
        case Expect::kNone:
            EXPECT_EQ(renderer.p, nullptr);
            break;
        case Expect::kDevices:
            EXPECT_EQ(renderer.p, devices.p);
            break;
        }
        EXPECT_EQ(device.FiltersAsked(), c.filtersAsked);
    }
}
