// The clipboard copy of a text file: every block the clipboard does not take is freed here.
#include "WinNT_SP/Include_VS2005/ui/ClipboardText.h"

#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/ui/UiStrings.h"
#include "platform/framework/window/FrameworkWindows.h"

#include <cstring>
#include <vector>

namespace {

// A movable global block that is freed unless the clipboard took it.
class GlobalBlock {
public:
    // A throw here leaves no object behind, so the destructor does not run and there is nothing to
    // free.
    explicit GlobalBlock(SIZE_T bytes) : m_handle(::GlobalAlloc(GMEM_MOVEABLE, bytes))
    {
        if (!m_handle) {
            ThrowMyException(FormatSystemError(::GetLastError(), L"GlobalAlloc").c_str());
        }
    }
    // Unlocks first, then frees the block only if HandTo has not given it away.
    ~GlobalBlock()
    {
        Unlock();
        if (m_handle) {
            ::GlobalFree(m_handle);
        }
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    void* Lock()
    {
        m_locked = ::GlobalLock(m_handle);
        if (!m_locked) {
            ThrowMyException(FormatSystemError(::GetLastError(), L"GlobalLock").c_str());
        }
        return m_locked;
    }
    void Unlock()
    {
        if (m_locked) {
            ::GlobalUnlock(m_handle);
            m_locked = nullptr;
        }
    }
    // The block must be unlocked before the clipboard takes it. If SetClipboardData fails, the
    // handle is still ours, and the destructor frees it as the exception passes.
    void HandTo(UINT format, const wchar_t* step)
    {
        Unlock();
        if (!::SetClipboardData(format, m_handle)) {
            ThrowMyException(FormatSystemError(::GetLastError(), step).c_str());
        }
        m_handle = nullptr;  // the clipboard owns it now
    }

private:
    HGLOBAL m_handle;
    void* m_locked = nullptr;
};

// Puts the text on the open clipboard as Unicode, ANSI and OEM text; throws on failure.
void PutText(const wchar_t* text, size_t chars)
{
    ::EmptyClipboard();
    // Declared outside the inner block because the narrow formats below still need it after the
    // Unicode block is gone.
    std::vector<char> ansi;
    {
        // One extra character for the terminator: 3 characters take 8 bytes.
        GlobalBlock unicode((chars + 1) * sizeof(wchar_t));
        auto* data = static_cast<wchar_t*>(unicode.Lock());
        std::memcpy(data, text, chars * sizeof(wchar_t));
        data[chars] = 0;
        // The explicit length means that no terminator is counted, so one zero byte is added to
        // the size. An empty text needs 0 and still yields a valid one-byte string.
        const int need = ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(chars), nullptr,
                                               0, nullptr, nullptr);
        ansi.resize(static_cast<size_t>(need) + 1, 0);
        ::WideCharToMultiByte(CP_ACP, 0, text, static_cast<int>(chars), ansi.data(), need,
                              nullptr, nullptr);
        unicode.HandTo(CF_UNICODETEXT, L"SetClipboardData(13)");
    }
    for (UINT format : {static_cast<UINT>(CF_TEXT), static_cast<UINT>(CF_OEMTEXT)}) {
        // Each format needs a block of its own, since the clipboard owns whatever it accepts.
        GlobalBlock block(ansi.size());
        std::memcpy(block.Lock(), ansi.data(), ansi.size());
        block.HandTo(format, L"SetClipboardData(CF_TEXT)");
    }
}

// Opens the clipboard for the main window, runs put and closes it; the error text.
template <typename Put>
std::wstring WithClipboard(Put put)
{
    CWnd* main = AfxGetMainWnd();
    if (!::OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) {
        const DWORD code = ::GetLastError();
        // OpenClipboard can fail without setting an error code, and formatting code 0 would
        // describe a success.
        return code == 0 ? LoadUiText(IDS_CLIPBOARD_BUSY)
                         : FormatSystemError(code, L"OpenClipboard");
    }
    std::wstring error;
    try {
        // A CException thrown by put is caught here, so that the clipboard is closed again and
        // other programs can use it.
        put();
    } catch (CException* e) {
        error = GetExceptionText(e);
        // Framework exceptions are caught by pointer and must be deleted by the handler, after the
        // text has been taken.
        e->Delete();
    }
    ::CloseClipboard();
    return error;
}

}  // namespace

std::wstring CopyFileTextToClipboard(CFile& file)
{
    // The file is read before PutText empties the clipboard, so a failed read leaves the old
    // contents in place.
    return WithClipboard([&file] {
        const ULONGLONG length = file.GetLength() - file.GetPosition();
        // With 8 bytes left the buffer has 5 characters: 4 for the text and a zero. The extra one
        // also has room for an odd last byte.
        std::vector<wchar_t> text(static_cast<size_t>(length / sizeof(wchar_t)) + 1, 0);
        const UINT read = file.Read(text.data(), static_cast<UINT>(length));
        // Stops at the first zero character or at the end of what was read, whichever comes first.
        const size_t chars = wcsnlen(text.data(), read / sizeof(wchar_t));
        PutText(text.data(), chars);
    });
}

std::wstring CopyTextToClipboard(const std::wstring& text)
{
    // The size is passed explicitly, so zero characters inside the string are copied too.
    return WithClipboard([&text] { PutText(text.c_str(), text.size()); });
}
