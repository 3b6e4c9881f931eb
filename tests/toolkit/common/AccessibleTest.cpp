// The accessibility mix-in: child ids of VARIANTs, the IAccessible part with and without an
// owner, the late-bound entry points (a library without them, one that does not load), a
// window read by another process through WM_GETOBJECT, and events seen by a WinEvent hook.
#include "toolkit/common/CUTKAccessible.h"

#include "platform/framework/window/FrameworkWindows.h"
#include "platform/base/CHandle.h"
#include "tests/support/RunKind.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Exercises CUTKAccessible first on its own, then mixed into TestBar, a reference-counted
// CCmdTarget with fixed names and roles. BarWindow ties a TestBar to a real window whose procedure
// answers WM_GETOBJECT with it. RunReader starts a second process that queries that window, and
// PumpFor keeps this thread dispatching messages meanwhile, because the requests arrive here as
// messages. The window holds a bare pointer to the bar, so the tests close the window in an inner
// scope before they release the bar.
const IID& IIDAccessible()
{
    // Taking the id from __uuidof means no symbol of the accessibility import library is needed
    // for it.
    static const IID iid = __uuidof(IAccessible);
    return iid;
}

// The result holds a plain integer, so it can be passed by value and needs no VariantClear.
VARIANT MakeI4(long value)
{
    VARIANT v;
    ::VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = value;
    return v;
}

// An empty VARIANT counts as 0, the object itself. Unsupported types, null pointers and more than
// one level of reference give -1, which the callers treat as an invalid child.
TEST(CUTKAccessible, GetChildIndexFollowsVariantTypes)
{
    SHORT shortValue = 7;
    LONG longValue = 9;
    VARIANT i2;
    ::VariantInit(&i2);
    i2.vt = VT_I2;
    i2.iVal = 2;
    // Already one reference deep: a case that points here makes two levels, which is refused even
    // though a usable VT_I2 lies at the end.
    VARIANT refToI2;
    refToI2.vt = VT_BYREF | VT_VARIANT;
    refToI2.pvarVal = &i2;
    VARIANT refToRef;
    refToRef.vt = VT_BYREF | VT_VARIANT;
    refToRef.pvarVal = &refToI2;
    // Points at itself, so code that followed references without a limit would not return.
    VARIANT selfRef;
    selfRef.vt = VT_BYREF | VT_VARIANT;
    selfRef.pvarVal = &selfRef;

    // A case uses pointer when its type has VT_BYREF and value otherwise; what labels the failure
    // message.
    struct Case {
        const char* what;
        VARTYPE vt;
        void* pointer;
        long value;
        long expected;
    };
    const Case cases[] = {
        {"VT_EMPTY", VT_EMPTY, nullptr, 0, 0},
        {"VT_I4 3", VT_I4, nullptr, 3, 3},
        {"VT_I2 5", VT_I2, nullptr, 5, 5},
        {"VT_BSTR", VT_BSTR, nullptr, 0, -1},
        {"VT_BYREF|VT_I2", VT_BYREF | VT_I2, &shortValue, 0, 7},
        {"VT_BYREF|VT_I4", VT_BYREF | VT_I4, &longValue, 0, 9},
        {"VT_BYREF|VT_I4 null", VT_BYREF | VT_I4, nullptr, 0, -1},
        {"VT_BYREF|VT_I2 null", VT_BYREF | VT_I2, nullptr, 0, -1},
        {"VT_BYREF|VT_VARIANT to VT_I2 2", VT_BYREF | VT_VARIANT, &i2, 0, 2},
        {"VT_BYREF|VT_VARIANT null", VT_BYREF | VT_VARIANT, nullptr, 0, -1},
        {"two levels of reference", VT_BYREF | VT_VARIANT, &refToI2, 0, -1},
        {"a reference to itself", VT_BYREF | VT_VARIANT, &selfRef, 0, -1},
        {"VT_UI4", VT_UI4, nullptr, 4, -1},
    };
    for (const Case& c : cases) {
        VARIANT v;
        ::VariantInit(&v);
        v.vt = c.vt;
        if (c.vt & VT_BYREF) {
            // The by-reference members of a VARIANT share one union slot, so this single
            // assignment serves the VT_I2, VT_I4 and VT_VARIANT pointers alike.
            v.byref = c.pointer;
        } else if (c.vt == VT_I2) {
            // VT_I2 gets its own 16-bit member, so the test does not depend on how lVal overlaps
            // it.
            v.iVal = static_cast<SHORT>(c.value);
        } else {
            v.lVal = c.value;
        }
        EXPECT_EQ(c.expected, CUTKAccessible::GetChildIndex(&v)) << c.what;
    }
    EXPECT_EQ(-1, CUTKAccessible::GetChildIndex(nullptr));
    (void)refToRef;
}

// With no owner there is nothing to forward to, so this pins down the answers of the bare part.
TEST(CUTKAccessible, WithoutAnOwnerTheInterfaceAnswersNothing)
{
    CUTKAccessible accessible;
    IAccessible* part = accessible.GetAccessible();
    // Starts non-null so that the check after the call proves a failed QueryInterface clears the
    // output pointer.
    void* out = &accessible;
    EXPECT_EQ(E_NOINTERFACE, part->QueryInterface(IIDAccessible(), &out));
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(E_POINTER, part->QueryInterface(IID_IUnknown, nullptr));
    // Both calls report 1: without an owner there is no count to change, and the object lives on
    // the stack, so Release must not destroy it.
    EXPECT_EQ(1u, part->AddRef());
    EXPECT_EQ(1u, part->Release());
    // Defaults of the operations.
    VARIANT self = MakeI4(CHILDID_SELF);
    BSTR name = nullptr;
    EXPECT_EQ(E_NOTIMPL, part->get_accName(self, &name));
    long count = 0;
    EXPECT_EQ(E_NOTIMPL, part->get_accChildCount(&count));
    VARIANT focus;
    ::VariantInit(&focus);
    // Focus and selection answer S_FALSE, a success code meaning there is none, where the other
    // defaults report E_NOTIMPL.
    EXPECT_EQ(S_FALSE, part->get_accFocus(&focus));
    EXPECT_EQ(S_FALSE, part->get_accSelection(&focus));
    EXPECT_EQ(E_NOTIMPL, part->accDoDefaultAction(self));
    UINT typeInfoCount = 0;
    EXPECT_EQ(E_NOTIMPL, part->GetTypeInfoCount(&typeInfoCount));
}

// A toolbar-like object with three buttons.
class TestBar : public CCmdTarget, public CUTKAccessible {
public:
    // Indexed by child id: 0 is the bar itself, 1 to 3 are the buttons.
    static constexpr const wchar_t* kNames[] = {L"Test Bar", L"Open", L"Save", L"Close"};

    // Hands out the pointer without adding a reference. The count of 2 after one QueryInterface in
    // TheInterfaceGoesToItsOwner shows that the caller of this hook adds it.
    LPUNKNOWN GetInterfaceHook(const void* iid) override
    {
        const IID& riid = *static_cast<const IID*>(iid);
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
            IsEqualIID(riid, IIDAccessible())) {
            return GetAccessible();
        }
        return nullptr;
    }
    // Returning this sends the reference counting and interface queries of the accessible part to
    // this object.
    CCmdTarget* GetAccessibleOwner() override { return this; }
    HRESULT get_accChildCount(long* count) override
    {
        *count = 3;
        return S_OK;
    }
    HRESULT get_accName(VARIANT child, BSTR* name) override
    {
        const long index = GetChildIndex(&child);
        // Also catches the -1 that GetChildIndex gives for an unusable VARIANT, so kNames is not
        // read out of bounds. On success the caller owns the string and frees it.
        if (index < 0 || index > 3) {
            return E_INVALIDARG;
        }
        *name = ::SysAllocString(kNames[index]);
        return S_OK;
    }
    HRESULT get_accRole(VARIANT child, VARIANT* role) override
    {
        const long index = GetChildIndex(&child);
        if (index < 0 || index > 3) {
            return E_INVALIDARG;
        }
        role->vt = VT_I4;
        // These constants are 22 for the bar and 43 for a button, the decimal roles the reader
        // process prints.
        role->lVal = index == 0 ? ROLE_SYSTEM_TOOLBAR : ROLE_SYSTEM_PUSHBUTTON;
        return S_OK;
    }
};

// Follows the owner's count: 1 after new, 2 after QueryInterface, 3 and back to 2 through the
// part, 1 after asked is released. The pointer from GetAccessible is borrowed and adds nothing.
TEST(CUTKAccessible, TheInterfaceGoesToItsOwner)
{
    auto* bar = new TestBar;
    IAccessible* part = bar->GetAccessible();
    IAccessible* asked = nullptr;
    ASSERT_EQ(S_OK, part->QueryInterface(IIDAccessible(), reinterpret_cast<void**>(&asked)));
    EXPECT_EQ(part, asked);
    EXPECT_EQ(2, bar->m_dwRef);
    IUnknown* unknown = nullptr;
    // The hook returns null for this id, and the refusal must leave the count alone, as the 3 from
    // the next AddRef confirms.
    EXPECT_EQ(E_NOINTERFACE,
              part->QueryInterface(IID_IPersist, reinterpret_cast<void**>(&unknown)));
    EXPECT_EQ(3u, part->AddRef());
    EXPECT_EQ(2u, part->Release());
    asked->Release();
    EXPECT_EQ(1, bar->m_dwRef);

    BSTR name = nullptr;
    VARIANT second = MakeI4(2);
    ASSERT_EQ(S_OK, part->get_accName(second, &name));
    EXPECT_STREQ(L"Save", name);
    ::SysFreeString(name);
    // Gives up the reference that came with new, which is the last one.
    bar->InternalRelease();
}

// Points the accessibility library at another name.
class RenamedLibrary : public CUTKAccessible {
public:
    // Has to run before the call that is meant to load the library under this name.
    void Use(LPCWSTR name) { m_pszAccessibilityLibrary = name; }
};

TEST(CUTKAccessible, ALibraryWithoutTheEntryPointsIsNotAskedAgain)
{
    RenamedLibrary accessible;
    // This library loads in any Windows process but does not export the accessibility functions,
    // so the lookup fails rather than the load.
    accessible.Use(L"kernel32.dll");
    void* out = nullptr;
    EXPECT_EQ(E_FAIL, accessible.AccessibleObjectFromWindow(::GetDesktopWindow(),
                                                            static_cast<DWORD>(OBJID_CLIENT),
                                                            IIDAccessible(), &out));
    // Even the real library is not tried once the entry points were found missing.
    accessible.Use(L"oleacc.dll");
    EXPECT_EQ(E_FAIL, accessible.LresultFromObject(IIDAccessible(), 0, nullptr));
    EXPECT_EQ(E_FAIL, accessible.AccessibleObjectFromWindow(::GetDesktopWindow(),
                                                            static_cast<DWORD>(OBJID_CLIENT),
                                                            IIDAccessible(), &out));
    EXPECT_EQ(nullptr, out);
}

// Counterpart of the test above: a failed load is not remembered, so the same object succeeds once
// the name is usable.
TEST(CUTKAccessible, ALibraryThatDoesNotLoadIsTriedAgain)
{
    RenamedLibrary accessible;
    accessible.Use(L"no_such_accessibility_library.dll");
    IAccessible* out = nullptr;
    EXPECT_EQ(E_FAIL, accessible.AccessibleObjectFromWindow(
                          ::GetDesktopWindow(), static_cast<DWORD>(OBJID_WINDOW),
                          IIDAccessible(), reinterpret_cast<void**>(&out)));
    accessible.Use(L"oleacc.dll");
    ASSERT_EQ(S_OK, accessible.AccessibleObjectFromWindow(
                        ::GetDesktopWindow(), static_cast<DWORD>(OBJID_WINDOW), IIDAccessible(),
                        reinterpret_cast<void**>(&out)));
    ASSERT_NE(nullptr, out);
    // The successful call handed over a reference, which the test has to give back.
    out->Release();
}

// ---- A window answering WM_GETOBJECT --------------------------------------------------------

LRESULT CALLBACK BarWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // OBJID_CLIENT is a negative 32-bit value (-4). Narrowing lParam first makes the comparison
    // hold whether the sender zero-extended or sign-extended it to 64 bits.
    if (message == WM_GETOBJECT && static_cast<LONG>(lParam) == OBJID_CLIENT) {
        // Null before the constructor has stored the bar and after the destructor has cleared it;
        // such requests fall through to the default procedure.
        auto* bar = reinterpret_cast<TestBar*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (bar) {
            // wParam goes through unchanged because the library uses it to prepare the object for
            // the requesting process.
            return bar->LresultFromObject(IIDAccessible(), wParam, bar->GetAccessible());
        }
    }
    return ::DefWindowProcW(window, message, wParam, lParam);
}

// Borrows the bar without taking a reference, so the bar must outlive the window.
class BarWindow {
public:
    explicit BarWindow(TestBar* bar)
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = BarWindowProc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        // Later instances find the class already registered; the registration result is ignored
        // and the window is created from the existing class.
        wc.lpszClassName = L"OrvaneAccessibleTestBar";
        ::RegisterClassW(&wc);
        // Created without WS_VISIBLE, so nothing appears on screen; accessibility requests reach
        // it all the same.
        m_hWnd = ::CreateWindowExW(0, wc.lpszClassName, L"Test Bar", WS_POPUP, 0, 0, 200, 30,
                                   nullptr, nullptr, wc.hInstance, nullptr);
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(bar));
    }
    // Detaches the bar before destroying the window, so a request arriving during destruction
    // cannot reach it.
    ~BarWindow()
    {
        ::SetWindowLongPtrW(m_hWnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hWnd);
    }
    HWND Get() const { return m_hWnd; }

private:
    HWND m_hWnd = nullptr;
};

// Returns when done answers true or the time runs out, without saying which; callers check the
// outcome themselves.
void PumpFor(DWORD milliseconds, const std::function<bool()>& done)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    const DWORD start = ::GetTickCount();
    while (!done() && ::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
        MSG msg;
        // The queue is emptied completely, because the wait wakes for new input and not for
        // messages it has already reported. Its 50 ms limit keeps done polled when no message
        // comes.
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// Runs the reader on window, serving its requests meanwhile; its output.
std::string RunReader(HWND window)
{
    wchar_t path[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring command = path;
    // Keeps the directory with its trailing separator, since the reader is expected beside the
    // test program.
    command.erase(command.find_last_of(L"\\/") + 1);
    // The quotes protect a path with spaces. The handle is written in decimal, as the reader
    // parses it in base 10.
    command = L"\"" + command + L"toolkit_accessible_reader.exe\" " +
              std::to_wstring(reinterpret_cast<ULONG_PTR>(window));

    // Makes both pipe ends inheritable; the read end is taken back below, so the child receives
    // just the write end.
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    CHandle readEnd;
    CHandle writeEnd;
    if (!::CreatePipe(readEnd.Put(), writeEnd.Put(), &inherit, 0)) {
        return "no pipe";
    }
    ::SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    PROCESS_INFORMATION process{};
    // CreateProcessW may modify its command line, so it gets a writable, null-terminated copy.
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(L'\0');
    if (!::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                          &startup, &process)) {
        return "no process";
    }
    CHandle processHandle(process.hProcess);
    CHandle threadHandle(process.hThread);
    // The child has its own copy by now. Closing this one lets the pipe break when the child
    // exits, which ends the peek loop in drain.
    writeEnd.Close();

    std::string output;
    // Peeks before reading because ReadFile would block on an empty pipe. This thread would then
    // stop serving the window while the child waits for its answer, and neither could go on.
    auto drain = [&] {
        DWORD available = 0;
        while (::PeekNamedPipe(readEnd, nullptr, 0, nullptr, &available, nullptr) && available) {
            char buffer[512];
            DWORD read = 0;
            if (!::ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) || read == 0) {
                break;
            }
            output.append(buffer, read);
        }
    };
    // Drains on each poll so that a full pipe cannot stall the child, then tests for its exit
    // without waiting.
    PumpFor(60000, [&] {
        drain();
        return ::WaitForSingleObject(processHandle, 0) == WAIT_OBJECT_0;
    });
    // Picks up what the child wrote between the last drain and its exit.
    drain();
    return output;
}

TEST(CUTKAccessible, AnotherProcessReadsTheWindowsNameRoleAndChildren)
{
    auto* bar = new TestBar;
    {
        BarWindow window(bar);
        ASSERT_NE(nullptr, window.Get());
        const std::string output = RunReader(window.Get());
        std::printf("%s", output.c_str());
        const std::string expected = "window name=\"Test Bar\" role=22\n"
                                     "children=3\n"
                                     "child 1 name=\"Open\" role=43\n"
                                     "child 2 name=\"Save\" role=43\n"
                                     "child 3 name=\"Close\" role=43\n";
        // The child's standard output is in text mode and turns each line feed into a carriage
        // return and line feed, so the former are dropped before comparing.
        std::string normalised;
        for (char ch : output) {
            if (ch != '\r') {
                normalised += ch;
            }
        }
        EXPECT_EQ(expected, normalised);
    }
    bar->InternalRelease();
}

// The window belongs to the calling thread, so its procedure is called directly and no message
// pump is needed.
TEST(CUTKAccessible, InProcessObjectFromWindowReachesTheMixIn)
{
    auto* bar = new TestBar;
    {
        BarWindow window(bar);
        IAccessible* accessible = nullptr;
        ASSERT_EQ(S_OK, bar->AccessibleObjectFromWindow(window.Get(),
                                                        static_cast<DWORD>(OBJID_CLIENT),
                                                        IIDAccessible(),
                                                        reinterpret_cast<void**>(&accessible)));
        ASSERT_NE(nullptr, accessible);
        long count = 0;
        EXPECT_EQ(S_OK, accessible->get_accChildCount(&count));
        EXPECT_EQ(3, count);
        accessible->Release();
    }
    bar->InternalRelease();
}

struct SeenEvent {
    DWORD event;
    HWND window;
    LONG object;
    LONG child;
};
// Global because a WinEvent callback receives no context pointer.
std::vector<SeenEvent> g_seen;

// An out-of-context hook calls back on the thread that installed it, while that thread handles
// messages, so g_seen needs no lock.
void CALLBACK OnWinEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD,
                         DWORD)
{
    g_seen.push_back({event, window, object, child});
}

TEST(CUTKAccessible, NotifiedEventsReachAWinEventHook)
{
    auto* bar = new TestBar;
    {
        BarWindow window(bar);
        g_seen.clear();
        // Limited to one event type and to this process, so name changes elsewhere on the desktop
        // do not disturb the count.
        HWINEVENTHOOK hook = ::SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE,
                                               nullptr, OnWinEvent, ::GetCurrentProcessId(), 0,
                                               WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(nullptr, hook);
        bar->AccessibleNotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window.Get(), OBJID_CLIENT, 2);
        // The event is queued, not delivered during the notify call, so it shows up only once
        // messages are pumped.
        PumpFor(10000, [] { return !g_seen.empty(); });
        ::UnhookWinEvent(hook);
        // Checked after unhooking, since a failed ASSERT leaves the test at once and would
        // otherwise leave the hook installed.
        ASSERT_EQ(1u, g_seen.size());
        EXPECT_EQ(static_cast<DWORD>(EVENT_OBJECT_NAMECHANGE), g_seen[0].event);
        EXPECT_EQ(window.Get(), g_seen[0].window);
        EXPECT_EQ(OBJID_CLIENT, g_seen[0].object);
        EXPECT_EQ(2, g_seen[0].child);
    }
    bar->InternalRelease();
}

// Registered as its own run with oleacc.dll switched off for the process.
TEST(AccessibleWithoutOleacc, ObjectCallsFailCleanly)
{
    ORVANE_RUNS_WITH_ONLY("ORVANE_NO_OLEACC");
    // Precondition: if the library could still be loaded, the failures expected below would prove
    // nothing.
    ASSERT_EQ(nullptr, ::LoadLibraryW(L"oleacc.dll"));
    auto* bar = new TestBar;
    {
        BarWindow window(bar);
        void* out = nullptr;
        // The second pass shows that the answers stay the same after a failed attempt.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_EQ(E_FAIL, bar->AccessibleObjectFromWindow(window.Get(),
                                                              static_cast<DWORD>(OBJID_CLIENT),
                                                              IIDAccessible(), &out));
            EXPECT_EQ(nullptr, out);
            EXPECT_EQ(E_FAIL, bar->LresultFromObject(IIDAccessible(), 0, bar->GetAccessible()));
        }
        // The window's own answer to WM_GETOBJECT is the failure, not a crash.
        EXPECT_EQ(E_FAIL, static_cast<HRESULT>(::SendMessageW(window.Get(), WM_GETOBJECT, 0,
                                                              static_cast<LPARAM>(OBJID_CLIENT))));
    }
    bar->InternalRelease();
}

}  // namespace
