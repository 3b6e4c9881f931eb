// A log sink that keeps the lines it is given, to be written into another sink later and in the
// same order: work that logs can run ahead on another thread while its lines still appear where
// the log expects them. Stamped lines are stamped by the sink they are replayed into.
#pragma once

#include "WinNT_SP/Include_VS2005/TraceScope.h"

#include <string>
#include <utility>
#include <vector>

class LogRecording : public CReleaseModeDebug {
public:
    void Output(unsigned flags, const wchar_t* text) override
    {
        m_lines.emplace_back(flags, text ? text : L"");
    }
    void ReplayInto(CReleaseModeDebug* sink) const
    {
        for (const auto& [flags, text] : m_lines) {
            sink->Output(flags, text.c_str());
        }
    }

private:
    std::vector<std::pair<unsigned, std::wstring>> m_lines;
};
