// The network reader's status items on their way to the window, headless: no owner yet, an
// owner without a window, one posted message per item, the items taken in their order from
// other threads, and an owner that let go.
#include "player/core/network/InetStatusQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

constexpr UINT kNotify = WM_APP + 7;

// A window whose posted messages the test counts.
class CountedWindow {
public:
    CountedWindow()
        : window(CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 nullptr, nullptr))
    {
    }
    ~CountedWindow() { DestroyWindow(window); }
    CountedWindow(const CountedWindow&) = delete;
    CountedWindow& operator=(const CountedWindow&) = delete;
    int Posted()
    {
        int n = 0;
        MSG msg;
        while (PeekMessageW(&msg, window, kNotify, kNotify, PM_REMOVE)) {
            ++n;
        }
        return n;
    }
    INET_NOTIFY_MSG Notify() const
    {
        INET_NOTIFY_MSG notify;
        notify.window = window;
        notify.message = kNotify;
        return notify;
    }
    HWND window;
};

INET_STATUS_INFO Item(const std::wstring& text)
{
    INET_STATUS_INFO item;
    item.text = text;
    return item;
}

std::vector<std::wstring> Texts(InetStatusQueue* queue)
{
    std::vector<INET_STATUS_INFO> items;
    queue->Take(&items);
    std::vector<std::wstring> texts;
    for (const INET_STATUS_INFO& item : items) {
        texts.push_back(item.text);
    }
    return texts;
}

TEST(InetStatusQueue, OneMessagePerItemAndTheItemsInTheirOrder)
{
    CountedWindow window;
    ASSERT_NE(window.window, nullptr);
    InetStatusQueue queue;
    queue.Queue(Item(L"before any owner"));
    EXPECT_EQ(window.Posted(), 0);
    EXPECT_TRUE(Texts(&queue).empty());

    INET_NOTIFY_MSG windowless = window.Notify();
    windowless.window = nullptr;
    queue.SetNotify(windowless);
    queue.Queue(Item(L"traced only"));
    EXPECT_TRUE(Texts(&queue).empty()) << "no window takes it";

    queue.SetNotify(window.Notify());
    // Queued from other threads, as the runtime's and the open thread's statuses are.
    std::thread first([&] { queue.Queue(Item(L"a")); });
    first.join();
    std::thread second([&] { queue.Queue(Item(L"b")); });
    second.join();
    queue.Queue(Item(L"c"));
    EXPECT_EQ(window.Posted(), 3);
    EXPECT_EQ(Texts(&queue), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_TRUE(Texts(&queue).empty()) << "taken once";
}

TEST(InetStatusQueue, ClearDropsWaitingItemsAndForgetEndsTheQueue)
{
    CountedWindow window;
    InetStatusQueue queue;
    queue.SetNotify(window.Notify());
    queue.Queue(Item(L"of the open before"));
    queue.Clear();
    queue.Queue(Item(L"of this open"));
    EXPECT_EQ(Texts(&queue), std::vector<std::wstring>{L"of this open"});
    EXPECT_EQ(window.Posted(), 2);

    queue.Queue(Item(L"never taken"));
    queue.Forget();
    queue.Queue(Item(L"after the owner let go"));
    EXPECT_EQ(window.Posted(), 1) << "nothing announced once forgotten";
    EXPECT_TRUE(Texts(&queue).empty());
}

}  // namespace
