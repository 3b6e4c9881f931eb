// The tests' file callbacks.
#include "tests/video/splitter/TestFileCallbacks.h"

#include <cstring>

// Serves reads and seeks from the open file or, when no file handle is held, from the bytes in
// memory. Both callbacks take the context's lock and note the call before they look at the
// injected failure, so a call that is made to fail is still on record. The context owns the file
// handle and closes it at its end, so it has to outlive its use by the callbacks.
READER_CB_PARAMS::~READER_CB_PARAMS()
{
    if (file != INVALID_HANDLE_VALUE) {
        CloseHandle(file);
    }
}

bool READER_CB_PARAMS::OpenFile(const std::wstring& path)
{
    file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                       nullptr);
    return file != INVALID_HANDLE_VALUE;
}

DWORD TestRead(void* buffer, DWORD bytes, READER_CB_PARAMS* context, HRESULT* result)
{
    std::lock_guard<std::mutex> hold(context->lock);
    ++context->reads;
    if (FAILED(context->readFailure)) {
        *result = context->readFailure;
        return 0;
    }
    if (context->file != INVALID_HANDLE_VALUE) {
        DWORD got = 0;
        // At the end of the file ReadFile succeeds with got at 0, so the caller sees S_OK and no
        // bytes, just as with memory.
        if (!ReadFile(context->file, buffer, bytes, &got, nullptr)) {
            *result = HRESULT_FROM_WIN32(GetLastError());
            return 0;
        }
        *result = S_OK;
        context->bytesRead += got;
        return got;
    }
    const LONGLONG size = static_cast<LONGLONG>(context->memory.size());
    LONGLONG left = size - context->memoryPosition;
    // A seek in memory is not range-checked: position 120 in 100 bytes gives -20 here, which
    // becomes 0 so that the read returns nothing.
    if (left < 0) {
        left = 0;
    }
    // With 10 bytes left, a request for 32 returns 10 and still S_OK.
    const DWORD got = left < bytes ? static_cast<DWORD>(left) : bytes;
    if (got > 0) {
        std::memcpy(buffer, context->memory.data() + context->memoryPosition, got);
    }
    context->memoryPosition += got;
    context->bytesRead += got;
    *result = S_OK;
    return got;
}

LONGLONG TestSeek(LONGLONG offset, DWORD method, READER_CB_PARAMS* context, HRESULT* result)
{
    std::lock_guard<std::mutex> hold(context->lock);
    context->seeks.emplace_back(offset, method);
    if (FAILED(context->seekFailure)) {
        *result = context->seekFailure;
        return -1;
    }
    if (context->file != INVALID_HANDLE_VALUE) {
        LARGE_INTEGER move;
        move.QuadPart = offset;
        LARGE_INTEGER now;
        if (!SetFilePointerEx(context->file, move, &now, method)) {
            *result = HRESULT_FROM_WIN32(GetLastError());
            return -1;
        }
        *result = S_OK;
        return now.QuadPart;
    }
    const LONGLONG size = static_cast<LONGLONG>(context->memory.size());
    // FILE_END adds the offset to the size: -10 in 100 bytes gives position 90.
    context->memoryPosition = method == FILE_END ? size + offset : offset;
    *result = S_OK;
    return context->memoryPosition;
}
