// An address being opened: the presentation's owner begins it, the opening dialog reads its
// status through here and the one who installs the stream takes it. Dropping it before the
// stream is taken closes the stream.
#pragma once

#include "player/core/playback/PlayerState.h"
#include "player/core/playback/ReaderNeeds.h"

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

class IPlaybackReport;

class IAddressOpening {
public:
    virtual ~IAddressOpening() = default;

    // The status items queued since the last call.
    virtual void TakeStatusItems(std::vector<INET_STATUS_INFO>* items) = 0;
    // Whether the open's thread still runs.
    virtual bool IsRunning() = 0;
    // Waits (bounded) for the open's thread; true when it ended with the stream open.
    virtual bool WaitOpened() = 0;
    // The server's answer headers, once opened.
    virtual std::vector<std::wstring> HeaderLines() = 0;
    // The stream as it opens (null once taken).
    virtual INetReaderState* Stream() = 0;
    // The opened stream for installing; its status goes to the window's message from now on.
    virtual NetReaderOwner TakeStream(HWND window, UINT message) = 0;
};

// Begins the open of url with a network reader made with the needs: its status items are
// announced by posting message to window, and the stream reports to report from its start
// (null: nowhere). Null and the error text when it cannot even begin.
std::unique_ptr<IAddressOpening> BeginAddressOpen(const ReaderNeeds& needs, const std::wstring& url,
                                                  HWND window, UINT message,
                                                  IPlaybackReport* report, std::wstring* error);
