// A presentation's bookmarks: the markers of its Windows Media file, each a time on the
// 5-microsecond grid and a name, read through the media runtime's metadata editor (or from the
// header of a reader that has the file open).
#pragma once

#include "player/core/playback/PlaybackSource.h"

#include <windows.h>
#include <wmsdk.h>

#include <string>
#include <vector>

class Bookmarks {
public:
    Bookmarks() = default;
    virtual ~Bookmarks() = default;

    void Add(const wchar_t* name, double seconds);
    int Count() const { return static_cast<int>(m_items.size()); }
    const BM_Item& Item(int index) const { return m_items[index]; }
    // Leaves out the bookmarks past the end of a presentation of that length (a damaged time
    // of hours or years in a talk of minutes) and counts them as unreadable.
    void LeaveOutPastEnd(double duration);
    // Whether markers of the list could not be read or were left out.
    bool Damaged() const { return m_unreadable > 0; }

    std::vector<BM_Item> m_items;
    std::vector<BM_Item> m_extra;  // filled by nothing that reads files
    int m_unreadable = 0;
};

// What the user is told of a damaged bookmark list of the presentation named so; empty when the
// list is whole.
std::wstring BookmarkDamageNotice(const Bookmarks& bookmarks, const std::wstring& name);

// Appends every marker of the header; throws the program's exception when the count cannot
// be read. A marker that cannot be read is traced and skipped.
void ReadMarkers(Bookmarks* bookmarks, IWMHeaderInfo* header);
// Reads the markers of a file; error is empty on success. Markers read before a failure stay.
void ReadBMFromFile(Bookmarks* bookmarks, std::wstring* error, const wchar_t* path);
