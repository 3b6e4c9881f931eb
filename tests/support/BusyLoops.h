// Busy loops beside a test, as a loaded machine has them: threads of the test's process that
// spin at normal priority from the making until the end of the object's life. A judgement of
// time is tested with them running.
#pragma once

#include <windows.h>

#include <vector>

namespace orvane::test {

class BusyLoops {
public:
    explicit BusyLoops(int count)
    {
        for (int i = 0; i < count; ++i) {
            if (HANDLE thread = CreateThread(nullptr, 0, &Spin, &m_stop, 0, nullptr)) {
                m_threads.push_back(thread);
            }
        }
    }
    ~BusyLoops()
    {
        InterlockedExchange(&m_stop, 1);
        for (HANDLE thread : m_threads) {
            WaitForSingleObject(thread, INFINITE);
            CloseHandle(thread);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

    size_t Running() const { return m_threads.size(); }

private:
    static DWORD WINAPI Spin(void* stop)
    {
        volatile unsigned long long turns = 0;
        while (InterlockedCompareExchange(static_cast<LONG*>(stop), 0, 0) == 0) {
            turns = turns + 1;
        }
        return 0;
    }

    LONG m_stop = 0;
    std::vector<HANDLE> m_threads;
};

}  // namespace orvane::test
