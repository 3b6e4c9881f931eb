// The ribbon host program: the test ribbon in a frame, printing every command ("command <id>")
// and control notification ("notify <id> <code>") it gets, and the ribbon's messages to its
// frame ("minimized <0|1>", "reset"). Options:
//   --theme N        paint theme (6 the ribbon theme with the Office 2007 images, 3 native)
//   --width W        the frame's width (height --height H)
//   --hook           the ribbon draws the frame's caption (frame hook)
//   --minimized      the ribbon starts minimised
//   --load F         loads the ribbon's state from the XML file F after building it
//   --save F         saves the ribbon's state as XML into F once it is shown (after --load)
//   --exit-after MS  closes itself after that many milliseconds (0: runs until closed)
#include "tests/toolkit/ribbon/RibbonTestRibbon.h"

#include "platform/framework/window/CWinThread.h"

#include <objbase.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

int wmain(int argc, wchar_t** argv)
{
    ribbontest::Options options;
    options.printEvents = TRUE;
    options.left = 20;
    options.top = 20;
    const wchar_t* loadPath = nullptr;
    const wchar_t* savePath = nullptr;
    DWORD exitAfter = 0;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::wcscmp(argv[i], L"--theme") == 0 && hasValue) {
            options.theme = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--width") == 0 && hasValue) {
            options.width = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--height") == 0 && hasValue) {
            options.height = _wtoi(argv[++i]);
        } else if (std::wcscmp(argv[i], L"--hook") == 0) {
            options.frameHook = TRUE;
        } else if (std::wcscmp(argv[i], L"--minimized") == 0) {
            options.minimized = TRUE;
        } else if (std::wcscmp(argv[i], L"--load") == 0 && hasValue) {
            loadPath = argv[++i];
        } else if (std::wcscmp(argv[i], L"--save") == 0 && hasValue) {
            savePath = argv[++i];
        } else if (std::wcscmp(argv[i], L"--exit-after") == 0 && hasValue) {
            exitAfter = static_cast<DWORD>(_wtoi(argv[++i]));
        } else {
            std::fwprintf(stderr, L"unknown option %ls\n", argv[i]);
            return 2;
        }
    }
    if (options.width < 100 || options.width > 4000 || options.height < 100 ||
        options.height > 4000) {
        std::fwprintf(stderr, L"the frame's size must be 100 to 4000 pixels each way\n");
        return 2;
    }
    ::CoInitialize(nullptr);

    auto* frame = new ribbontest::RibbonTestFrame;
    frame->m_bDeleteOnDestroy = TRUE;
    if (!frame->CreateHost(options)) {
        std::fprintf(stderr, "the host frame could not be created\n");
        return 1;
    }
    std::wstring error;
    if (loadPath != nullptr && !frame->LoadRibbonState(loadPath, &error)) {
        std::fwprintf(stderr, L"%ls: %ls\n", loadPath, error.c_str());
        frame->DestroyWindow();
        return 1;
    }
    frame->ShowWindow(SW_SHOW);
    frame->SetForegroundWindow();
    frame->UpdateWindow();
    frame->PumpFor(200);
    if (savePath != nullptr) {
        if (!frame->SaveRibbonState(savePath, &error)) {
            std::fwprintf(stderr, L"%ls: %ls\n", savePath, error.c_str());
            frame->DestroyWindow();
            return 1;
        }
        std::printf("saved\n");
        std::fflush(stdout);
    }

    const DWORD start = ::GetTickCount();
    MSG msg;
    for (;;) {
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                return static_cast<int>(msg.wParam);
            }
            if (!AfxPreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        }
        if (!::IsWindow(frame->GetSafeHwnd())) {
            return 0;
        }
        frame->Idle();
        if (exitAfter != 0 && ::GetTickCount() - start >= exitAfter) {
            frame->DestroyWindow();
            return 0;
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
}
