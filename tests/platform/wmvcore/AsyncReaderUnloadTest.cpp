// A program that loads the runtime itself may free it while the asynchronous reader's worker is
// still on its way out of the library (the last reference went inside a callback, on the
// worker): the worker keeps the library loaded until it has left it, and no longer.
#include "tests/support/ChildCase.h"
#include "tests/support/TestEnv.h"

#include <windows.h>
#include <wmsdk.h>

#include <gtest/gtest.h>

#include <atomic>

namespace orvane::test {
namespace {

constexpr wchar_t kMarker[] = L"ORVANE_UNLOAD_CHILD";

// Drops the reader's last application reference on one status, then holds the worker there
// until the test has freed the library.
class ReleasingCallback final : public IWMReaderCallback {
public:
    ReleasingCallback(WMT_STATUS releaseOn, bool closeOnOpened)
        : releaseOn_(releaseOn), closeOnOpened_(closeOnOpened)
    {
    }
    ~ReleasingCallback()
    {
        CloseHandle(released_);
        CloseHandle(proceed_);
    }

    void Drive(IWMReader* reader) { reader_ = reader; }
    HANDLE Released() const { return released_; }
    HANDLE Proceed() const { return proceed_; }

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override
    {
        if (iid == IID_IUnknown || iid == IID_IWMStatusCallback || iid == IID_IWMReaderCallback) {
            *out = static_cast<IWMReaderCallback*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs_; }
    STDMETHODIMP_(ULONG) Release() override { return --refs_; }  // lives on the test's stack

    STDMETHODIMP OnStatus(WMT_STATUS status, HRESULT, WMT_ATTR_DATATYPE, BYTE*, void*) override
    {
        if (status == WMT_OPENED && closeOnOpened_) {
            reader_->Close();
        }
        if (status == releaseOn_ && reader_ != nullptr) {
            IWMReader* reader = reader_;
            reader_ = nullptr;
            reader->Release();
            SetEvent(released_);
            WaitForSingleObject(proceed_, 30000);
        }
        return S_OK;
    }
    STDMETHODIMP OnSample(DWORD, QWORD, QWORD, DWORD, INSSBuffer*, void*) override { return S_OK; }

private:
    const WMT_STATUS releaseOn_;
    const bool closeOnOpened_;
    IWMReader* reader_ = nullptr;
    std::atomic<ULONG> refs_{0};
    HANDLE released_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE proceed_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
};

// In a child process (a crash there is the failure, and the runtime must be loaded by this
// case alone): frees the library while the worker waits inside the callback, lets it go on,
// then waits for the library to go with the worker's end.
void FreeTheRuntimeUnderTheWorker(WMT_STATUS releaseOn, bool closeOnOpened)
{
    if (GetEnvironmentVariableW(kMarker, nullptr, 0) == 0) {
        GTEST_SKIP() << "child process only";
    }
    ASSERT_EQ(GetModuleHandleW(L"wmvcore.dll"), nullptr);
    HMODULE module = LoadLibraryW(L"wmvcore.dll");
    ASSERT_NE(module, nullptr);
    using CreateReader = HRESULT(WINAPI*)(IUnknown*, DWORD, IWMReader**);
    const auto createReader = reinterpret_cast<CreateReader>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, "WMCreateReader")));
    ASSERT_NE(createReader, nullptr);

    ReleasingCallback callback(releaseOn, closeOnOpened);
    IWMReader* reader = nullptr;
    ASSERT_EQ(createReader(nullptr, 0, &reader), S_OK);
    callback.Drive(reader);
    ASSERT_EQ(reader->Open(MediaPath(L"sample.wmv").c_str(), &callback, nullptr), S_OK);
    ASSERT_EQ(WaitForSingleObject(callback.Released(), 30000), WAIT_OBJECT_0);

    ASSERT_TRUE(FreeLibrary(module));
    SetEvent(callback.Proceed());
    // The worker's own reference is the library's last: it goes as the thread ends.
    bool unloaded = false;
    for (int i = 0; i < 3000 && !unloaded; ++i) {
        unloaded = GetModuleHandleW(L"wmvcore.dll") == nullptr;
        if (!unloaded) {
            Sleep(10);
        }
    }
    EXPECT_TRUE(unloaded) << "the worker kept the library after it ended";
}

TEST(AsyncReaderUnload, DISABLED_FreedWhileTheWorkerLeavesAfterOpened)
{
    FreeTheRuntimeUnderTheWorker(WMT_OPENED, false);
}

TEST(AsyncReaderUnload, DISABLED_FreedWhileTheWorkerLeavesAfterClosed)
{
    FreeTheRuntimeUnderTheWorker(WMT_CLOSED, true);
}

TEST(AsyncReaderUnload, FreeingTheRuntimeUnderAnEndingWorkerDoesNotCrash)
{
    for (const wchar_t* filter : {L"AsyncReaderUnload.DISABLED_*AfterOpened",
                                  L"AsyncReaderUnload.DISABLED_*AfterClosed"}) {
        const std::optional<DWORD> code = RunChildCases(filter, kMarker, 120000);
        ASSERT_TRUE(code.has_value()) << "the child did not start or did not end: " << filter;
        EXPECT_EQ(*code, 0u) << std::hex << "child exit code 0x" << *code << ": " << filter;
    }
}

}  // namespace
}  // namespace orvane::test
