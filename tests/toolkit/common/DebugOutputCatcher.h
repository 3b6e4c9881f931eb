// DebugOutputCatcher: the lines this process writes to the debug output while it lives, read
// from the exceptions OutputDebugString raises (before the system's own handler passes them on).
#pragma once

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace orvane::test {

class DebugOutputCatcher {
public:
    DebugOutputCatcher() { m_handler = ::AddVectoredExceptionHandler(1, &Handler); }
    ~DebugOutputCatcher() { ::RemoveVectoredExceptionHandler(m_handler); }
    DebugOutputCatcher(const DebugOutputCatcher&) = delete;
    DebugOutputCatcher& operator=(const DebugOutputCatcher&) = delete;

    // Every line caught so far, wide lines as they were written, narrow ones widened.
    std::vector<std::wstring> Lines() const
    {
        const std::lock_guard<std::mutex> lock(Mutex());
        return Caught();
    }
    bool Contains(const wchar_t* text) const
    {
        for (const std::wstring& line : Lines()) {
            if (line.find(text) != std::wstring::npos) {
                return true;
            }
        }
        return false;
    }
    static void Clear()
    {
        const std::lock_guard<std::mutex> lock(Mutex());
        Caught().clear();
    }

private:
    // The wide form first; the system writes the narrow form of the same line after it.
    static constexpr DWORD kWideOutput = 0x4001000A;
    static constexpr DWORD kNarrowOutput = 0x40010006;

    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<std::wstring>& Caught()
    {
        static std::vector<std::wstring> lines;
        return lines;
    }
    static LONG CALLBACK Handler(EXCEPTION_POINTERS* info)
    {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (record->NumberParameters < 2 || record->ExceptionInformation[1] == 0) {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        std::wstring line;
        if (record->ExceptionCode == kWideOutput) {
            line = reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]);
        } else if (record->ExceptionCode == kNarrowOutput) {
            for (const char* c = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
                 *c != '\0'; ++c) {
                line += static_cast<wchar_t>(static_cast<unsigned char>(*c));
            }
        } else {
            return EXCEPTION_CONTINUE_SEARCH;
        }
        const std::lock_guard<std::mutex> lock(Mutex());
        Caught().push_back(std::move(line));
        return EXCEPTION_CONTINUE_SEARCH;
    }

    PVOID m_handler = nullptr;
};

}  // namespace orvane::test
