// Marker reading. The name buffer grows to what the runtime reports, so names of any length
// are read in full; the editor is closed only after a complete read and always released.
#include "player/core/presentation/Bookmarks.h"

#include "WinNT_SP/Include_VS2005/MyException.h"
#include "WinNT_SP/Include_VS2005/SupportStrings.h"
#include "WinNT_SP/Include_VS2005/SystemErrorText.h"
#include "WinNT_SP/Include_VS2005/TraceLog.h"
#include "WinNT_SP/Include_VS2005/WMRuntimeTable.h"
#include "platform/base/TimeUnits.h"
#include "platform/framework/CComPtr.h"
#include "platform/wmvcore/WmvMetadataEditor2.h"
#include "player/core/playback/PlayerState.h"
#include "player/core/playback/WMTag.h"
#include "player/core/program/PlayerResource.h"

#include <algorithm>
#include <memory>

namespace {

constexpr HRESULT kBufferTooSmall = static_cast<HRESULT>(0xC00D07D1);

// Never returns, so callers need no code after it. The exception is the kind ReadBMFromFile
// catches and turns into its error text.
[[noreturn]] void ThrowWMError(HRESULT hr, const wchar_t* function, const wchar_t* object = nullptr)
{
    std::wstring text;
    FormatWMError(&text, object, hr, function);
    ThrowMyException(text.c_str());
}

}  // namespace

// A null name becomes an empty one. Items keep the order of the calls, and duplicates are kept.
void Bookmarks::Add(const wchar_t* name, double seconds)
{
    BM_Item item;
    item.time = RoundToTimeGrid(seconds);
    item.name = name ? name : L"";
    m_items.push_back(item);
}

void Bookmarks::LeaveOutPastEnd(double duration)
{
    // A marker a little past the last sample still belongs to the presentation's end.
    constexpr double kSlack = 1.0;
    // With a duration of 600 s, markers at 600.8 and 601.0 stay, while one at 601.5 is left out.
    const auto past = [&](const BM_Item& item) { return item.time > duration + kSlack; };
    const auto kept = std::remove_if(m_items.begin(), m_items.end(), past);
    // remove_if only moves the kept items to the front, so the distance from `kept` to the end is
    // the number left out. It must be counted before erase, which shortens the list and
    // invalidates `kept`.
    m_unreadable += static_cast<int>(m_items.end() - kept);
    m_items.erase(kept, m_items.end());
}

std::wstring BookmarkDamageNotice(const Bookmarks& bookmarks, const std::wstring& name)
{
    if (!bookmarks.Damaged()) {
        return std::wstring();
    }
    // The count given is that of the bookmarks still in the list, not of the lost ones.
    return FormatResString(IDS_BOOKMARKS_DAMAGED, name.c_str(), bookmarks.Count());
}

void ReadMarkers(Bookmarks* bookmarks, IWMHeaderInfo* header)
{
    WORD count = 0;
    HRESULT hr = header->GetMarkerCount(&count);
    if (FAILED(hr)) {
        ThrowWMError(hr, L"IWMHeaderInfo::GetMarkerCount");
    }
    std::unique_ptr<WCHAR[]> buffer;
    WORD capacity = 0;
    for (WORD i = 0; i < count; ++i) {
        // `length` goes in as the buffer's capacity and comes back as the size needed. At the
        // start the buffer is null and the capacity 0, so the first call merely asks for the size.
        WORD length = capacity;
        // Marker times are in units of 100 nanoseconds: 15,000,000 becomes 1.5 seconds.
        QWORD time = 0;
        hr = header->GetMarker(i, buffer.get(), &length, &time);
        // A short buffer may show as a larger length or as the error code, so either leads to a
        // second call. If the names need 12, 8 and 20 characters, the buffer is allocated for the
        // first, reused for the second and replaced for the third.
        if (length > capacity || hr == kBufferTooSmall) {
            // At least one character is allocated, so the second call never passes a null buffer,
            // which would only ask for the size again.
            buffer = std::make_unique<WCHAR[]>(length ? length : 1);
            capacity = length;
            hr = header->GetMarker(i, buffer.get(), &length, &time);
        }
        if (FAILED(hr)) {
            // A damaged list may declare thousands: the first failure is traced, the rest
            // counted.
            if (bookmarks->m_unreadable++ == 0) {
                std::wstring text;
                FormatWMError(&text, nullptr, hr, L"IWMHeaderInfo::GetMarker");
                TraceLine(0, L"Read marker %i err %s", static_cast<int>(i), text.c_str());
            }
            continue;
        }
        // A name without its terminator within the reported length is cut there.
        std::wstring name;
        if (buffer && capacity) {
            name.assign(buffer.get(), wcsnlen(buffer.get(), capacity));
        }
        // Unsigned in the file: kept unsigned, so a huge marker stays a huge positive time.
        bookmarks->Add(name.c_str(),
                       static_cast<double>(time) / static_cast<double>(kRefTimePerSecond));
    }
    if (bookmarks->m_unreadable > 1) {
        TraceLine(0, L"Read marker: %i unreadable", bookmarks->m_unreadable);
    }
}

void ReadBMFromFile(Bookmarks* bookmarks, std::wstring* error, const wchar_t* path)
{
    error->clear();
    CComPtr<IWMMetadataEditor> editor;
    CComPtr<IWMMetadataEditor2> editor2;
    CComPtr<IWMHeaderInfo3> header;
    try {
        // The runtime must be bound before its createEditor entry can be called below.
        if (!LoadWMRuntime()) {
            ThrowMyException(GetErrInfoText(WMRuntimeError()).c_str());
        }
        using CreateEditor = HRESULT(WINAPI*)(IWMMetadataEditor**);
        HRESULT hr = WMRuntime().createEditor.As<CreateEditor>()(&editor);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"WMCreateEditor");
        }
        hr = editor->QueryInterface(kIidIWMMetadataEditor2, reinterpret_cast<void**>(&editor2));
        if (FAILED(hr)) {
            ThrowWMError(hr, L"QueryInterface(IID_IWMMetadataEditor2)");
        }
        // Other programs may read the file while it is open here, but not write to it.
        hr = editor2->OpenEx(path, GENERIC_READ, FILE_SHARE_READ);
        if (FAILED(hr)) {
            ThrowWMError(hr, L"IWMMetadataEditor2::OpenEx", path);
        }
        hr = editor2->QueryInterface(IID_IWMHeaderInfo3, reinterpret_cast<void**>(&header));
        if (FAILED(hr)) {
            ThrowWMError(hr, L"QueryInterface(IID_IWMHeaderInfo3)");
        }
        ReadMarkers(bookmarks, header);
        // A failed Close still sets the error, although all readable markers have been added by
        // then.
        hr = editor2->Close();
        if (FAILED(hr)) {
            ThrowWMError(hr, L"IWMMetadataEditor2::Close");
        }
    } catch (CException* e) {
        *error = GetExceptionText(e);
        // The text is taken before the exception is freed.
        e->Delete();
        TraceLine(0, L"ReadBMFromFile err %s", error->c_str());
    }
}
