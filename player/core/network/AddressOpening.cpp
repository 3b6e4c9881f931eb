// The address opening over the network reader.
#include "player/core/network/AddressOpening.h"

#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "player/core/network/InetWMAAsyncReader.h"

#include <utility>

namespace {

// Holds one network reader from the start of an open until its stream is handed over.
// BeginAddressOpen starts it, the caller then polls or waits through the interface, and TakeStream
// passes the reader on. Until then the destructor disposes of the reader; afterwards the pointer
// is null and the other calls give empty answers.
class InetAddressOpening final : public IAddressOpening {
public:
    explicit InetAddressOpening(const ReaderNeeds& needs) : m_reader(new InetWMAAsyncReader(needs))
    {
    }
    ~InetAddressOpening() override
    {
        if (m_reader != nullptr) {
            // Closes the stream and waits (bounded) for the reader's thread.
            std::exchange(m_reader, nullptr)->Discard();
        }
    }
    InetAddressOpening(const InetAddressOpening&) = delete;
    InetAddressOpening& operator=(const InetAddressOpening&) = delete;

    std::wstring Begin(const std::wstring& url, HWND window, UINT message,
                       IPlaybackReport* report)
    {
        // Set before the open starts, so that nothing the reader reports early is lost.
        m_reader->SetReport(report);
        return m_reader->OpenInetURL(url, INET_NOTIFY_MSG{window, message, 0, 0});
    }

    void TakeStatusItems(std::vector<INET_STATUS_INFO>* items) override
    {
        if (m_reader == nullptr) {
            // Emptied, so that a caller reusing its vector does not handle earlier items twice.
            items->clear();
            return;
        }
        m_reader->TakeStatusItems(items);
    }
    bool IsRunning() override { return m_reader != nullptr && m_reader->IsThreadRunning(); }
    bool WaitOpened() override
    {
        if (m_reader == nullptr) {
            return false;
        }
        m_reader->WaitForInetWMAThreadFinished();
        // The wait may run out, so the thread's state decides, not the return from the wait.
        return m_reader->GetThreadState() == kInetThreadFinished;
    }
    std::vector<std::wstring> HeaderLines() override
    {
        return m_reader != nullptr ? m_reader->GetHeaderLines() : std::vector<std::wstring>();
    }
    INetReaderState* Stream() override { return m_reader; }
    // Does not check that the open succeeded: call WaitOpened first. A second call gives an empty
    // owner.
    NetReaderOwner TakeStream(HWND window, UINT message) override
    {
        if (m_reader == nullptr) {
            return NetReaderOwner();
        }
        m_reader->SetNotifyMessage(INET_NOTIFY_MSG{window, message, 0, 0});
        TraceLine(0, L"URL opened: title=[%s] duration=%.3f live=%i bookmarks=%i protocol=%s",
                  m_reader->GetDisplayName().c_str(), m_reader->GetDuration(),
                  m_reader->HasDuration() ? 0 : 1,
                  static_cast<int>(m_reader->GetBookmarks().size()),
                  m_reader->GetProtocol().c_str());
        for (StreamKind stream : kStreamKinds) {
            TraceLine(0, L"URL format %i: %s", StreamIndex(stream),
                      m_reader->GetStreamFormat(stream).summary.c_str());
        }
        // Last, since the trace lines still use the reader; nulling the pointer keeps the
        // destructor from discarding a stream that now belongs to the caller.
        return NetReaderOwner(std::exchange(m_reader, nullptr));
    }

private:
    // Owned, but given up through Discard, never delete.
    InetWMAAsyncReader* m_reader;
};

}  // namespace

std::unique_ptr<IAddressOpening> BeginAddressOpen(const ReaderNeeds& needs, const std::wstring& url,
                                                  HWND window, UINT message,
                                                  IPlaybackReport* report, std::wstring* error)
{
    auto opening = std::make_unique<InetAddressOpening>(needs);
    *error = opening->Begin(url, window, message, report);
    // Returning here destroys the opening, which discards its reader; on success the error text is
    // left empty.
    if (!error->empty()) {
        return nullptr;
    }
    return opening;
}
