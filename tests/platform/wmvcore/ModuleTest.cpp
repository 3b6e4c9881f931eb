// The process that binds "wmvcore.dll" by name gets the stand-in, with the runtime's eight
// entry points under their undecorated names; writing and indexing fail cleanly.
#include "platform/wmvcore/WmvStandIn.h"
#include "tests/platform/wmvcore/WmvTestSupport.h"

#include <windows.h>
#include <wmsdk.h>
#include <nserror.h>

#include <gtest/gtest.h>

namespace orvane::test {
namespace {

// Checks the module that Runtime() loaded, first by its identity and exports, then by calling its
// entry points. Identity is shown twice, by a marker export and by the version resource. The calls
// cover the refused creators, which must fail and also clear their out pointer, and a profile
// manager whose codec lists are empty. The tests share only the loaded runtime, so they can run in
// any order.
TEST(WmvcoreModule, LoadedByNameIsTheStandIn)
{
    const WmRuntime& rt = Runtime();
    ASSERT_NE(rt.module, nullptr);
    using Magic = DWORD(WINAPI*)();
    auto magic = Proc<Magic>(rt.module, wmv::kStandInExport);
    ASSERT_NE(magic, nullptr) << "the system's wmvcore.dll was loaded, not the stand-in";
    EXPECT_EQ(magic(), wmv::kStandInMagic);
}

TEST(WmvcoreModule, ExportsTheRuntimeTableUndecorated)
{
    // GetProcAddress matches the exact spelling, case included, so an export known only as
    // _WMCreateReader@12 would not be found.
    const char* const names[] = {"WMCreateReader", "WMCreateSyncReader", "WMCreateProfileManager",
                                 "WMCreateIndexer", "WMCreateEditor", "WMCreateWriterNetworkSink",
                                 "WMCreateWriterPushSink", "WMCreateWriter"};
    for (const char* name : names) {
        EXPECT_NE(GetProcAddress(Runtime().module, name), nullptr) << name;
    }
}

TEST(WmvcoreModule, VersionResourceNamesTheStandIn)
{
    wchar_t path[MAX_PATH];
    // Takes the path from the loaded module itself, so the resource read is that of the file
    // really in use, wherever the loader found it.
    ASSERT_GT(GetModuleFileNameW(Runtime().module, path, MAX_PATH), 0u);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &handle);
    ASSERT_GT(size, 0u);
    std::vector<BYTE> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, block.data()));
    wchar_t* text = nullptr;
    UINT length = 0;
    // The returned text points into block, which must stay alive and unresized while it is read.
    // The query names one language and code page, so a version string filed under another would
    // not be found.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\StringFileInfo\\040904b0\\FileVersion",
                               reinterpret_cast<void**>(&text), &length));
    EXPECT_NE(std::wstring(text).find(L"Orvane"), std::wstring::npos);
}

TEST(WmvcoreModule, WritingAndIndexingAreRefused)
{
    using CreateOne = HRESULT(WINAPI*)(void**);
    for (const char* name : {"WMCreateIndexer", "WMCreateWriterNetworkSink",
                             "WMCreateWriterPushSink"}) {
        auto create = Proc<CreateOne>(Runtime().module, name);
        ASSERT_NE(create, nullptr);
        // Starts as a non-null marker: only a callee that writes the pointer on failure can make
        // the null check below pass.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(create(&object), NS_E_NOT_CONFIGURED) << name;
        EXPECT_EQ(object, nullptr);
    }
    using CreateWriter = HRESULT(WINAPI*)(IUnknown*, void**);
    // WMCreateWriter takes a leading IUnknown*, so it needs its own signature and cannot join the
    // loop above.
    auto writer = Proc<CreateWriter>(Runtime().module, "WMCreateWriter");
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(writer(nullptr, &object), NS_E_NOT_CONFIGURED);
    EXPECT_EQ(object, nullptr);
}

TEST(WmvcoreModule, ProfileManagerReportsAnEmptyCodecInventory)
{
    IWMProfileManager* manager = nullptr;
    ASSERT_EQ(Runtime().createProfileManager(&manager), S_OK);
    IWMCodecInfo3* info = nullptr;
    ASSERT_EQ(manager->QueryInterface(IID_IWMCodecInfo3, reinterpret_cast<void**>(&info)), S_OK);
    // From here on the info interface alone must keep the object alive. Its Release at the end
    // returns 0, which shows that no reference leaked.
    manager->Release();
    for (const GUID& type : {WMMEDIATYPE_Video, WMMEDIATYPE_Audio}) {
        // 99 is a marker that the call must overwrite with 0.
        DWORD count = 99;
        EXPECT_EQ(info->GetCodecInfoCount(type, &count), S_OK);
        EXPECT_EQ(count, 0u);
        DWORD formats = 99;
        // With no codecs, even index 0 is out of range.
        EXPECT_EQ(info->GetCodecFormatCount(type, 0, &formats), E_INVALIDARG);
    }
    EXPECT_EQ(info->Release(), 0u);
}

}  // namespace
}  // namespace orvane::test
