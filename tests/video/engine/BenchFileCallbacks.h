// The player's read and seek callbacks as the engine benchmarks hand them to the engine: over a
// file handle, counting the bytes read and, when asked, keeping every range read.
#pragma once

#include <windows.h>

#include <mutex>
#include <utility>
#include <vector>

struct READER_CB_PARAMS {
    HANDLE file = INVALID_HANDLE_VALUE;
    std::mutex lock;
    LONGLONG position = 0;
    LONGLONG bytes = 0;       // read so far
    bool keepRanges = false;  // while set, every range read is kept
    std::vector<std::pair<LONGLONG, LONGLONG>> ranges;  // offset, length; adjoining ones joined
};

inline DWORD BenchRead(void* buffer, DWORD bytes, READER_CB_PARAMS* context, HRESULT* result)
{
    DWORD got = 0;
    if (!ReadFile(context->file, buffer, bytes, &got, nullptr)) {
        *result = HRESULT_FROM_WIN32(GetLastError());
        return 0;
    }
    *result = S_OK;
    std::lock_guard<std::mutex> hold(context->lock);
    context->bytes += got;
    if (context->keepRanges && got > 0) {
        auto& ranges = context->ranges;
        if (!ranges.empty() && ranges.back().first + ranges.back().second == context->position) {
            ranges.back().second += got;
        } else {
            ranges.emplace_back(context->position, got);
        }
    }
    context->position += got;
    return got;
}

inline LONGLONG BenchSeek(LONGLONG offset, DWORD method, READER_CB_PARAMS* context,
                          HRESULT* result)
{
    LARGE_INTEGER move;
    move.QuadPart = offset;
    LARGE_INTEGER at{};
    if (!SetFilePointerEx(context->file, move, &at, method)) {
        *result = HRESULT_FROM_WIN32(GetLastError());
        return -1;
    }
    *result = S_OK;
    std::lock_guard<std::mutex> hold(context->lock);
    context->position = at.QuadPart;
    return at.QuadPart;
}
