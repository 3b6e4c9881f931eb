// The size reduction of ribbon groups as a window-free core: a group's layout record (one entry
// per shown control), its measure in columns or rows, the reduction levels, the driver over a
// tab's groups and the placing of the entries. Controls are measured through a callback per
// (control, style), so the rules run headless over fake controls.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

struct GroupEntry {
    RECT rect{};
    RECT rowRect{};
    SIZE size{};
    bool hidden = false;
    bool wrap = false;
    bool beginGroup = false;
    bool canBreak = false;
    int style = 0;
    int segmentWidth = 0;
    void* control = nullptr;   // the caller's control, handed back to the measure callback
};

struct GroupLayout {
    std::vector<GroupEntry> entries;
    int captionWidth = 0;
    int contentWidth = 0;
    bool wasCollapsed = false;
};
