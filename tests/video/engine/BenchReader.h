// Opening a presentation of the test media for an engine benchmark: its two read contexts and a
// reader of the engine that shows its video from the start.
#pragma once

// The engine first: the framework's window headers go before dshow.h's windowsx.h macros.
#include "video/engine/IVideo.h"
#include "tests/video/splitter/TestFileCallbacks.h"

#include <cstdio>
#include <string>

namespace enginebench {

// A reader on `name` (the media folder's file at `path`), its video shown from the start; null
// when it cannot be, with the reason printed after the benchmark's name.
inline IQVRVideoReader* OpenShown(IQVRVideo* engine, const std::wstring& name,
                                  const std::wstring& path, READER_CB_PARAMS& main,
                                  READER_CB_PARAMS& scan, const char* bench)
{
    if (!main.OpenFile(path) || !scan.OpenFile(path)) {
        std::printf("cannot open %ls (make bench writes it)\n", path.c_str());
        return nullptr;
    }
    IQVRVideoReader* reader = engine->CreateReader();
    const wchar_t* error =
        reader->Open(FALSE, name.c_str(), TestRead, TestSeek, &main, &scan, nullptr);
    if (error == nullptr) {
        error = reader->ShowVideo(TRUE);
    }
    if (error == nullptr) {
        error = reader->SetReadRange(0, 0);
    }
    if (error != nullptr) {
        std::printf("%s: %ls\n", bench, error);
        engine->ReleaseReader(reader);
        return nullptr;
    }
    return reader;
}

}  // namespace enginebench
