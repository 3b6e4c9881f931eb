// The trace of changed settings: one continuation line per traced setting that is new or
// differs from the old settings (all of them at start-up, when there are none). Written by the
// start-up and by the settings dialog after each apply; proxy credentials are masked, as they
// are in the copy of the settings a debug-information file holds.
#pragma once

#include <string>
#include <vector>

class Sett;

// The lines, in the traced order, without writing them.
std::vector<std::wstring> ChangedSettingsLines(const Sett& newSettings, const Sett* oldSettings);
// Writes them to the trace log as continuation lines.
void TraceChangedSettings(const Sett& newSettings, const Sett* oldSettings);
// The settings as a problem report may show them: the proxy user names and passwords of
// "Networking" masked, the protected ones too (a report goes to other people).
void MaskSecretsForReport(Sett& settings);
// A text quoting the settings file (a load error's line) with the proxy's secrets masked: the
// contents of "UserName" and "Password" elements however their tags are written, any
// password's protected form, and the user info of every address.
std::wstring MaskSecretsInFileText(const std::wstring& text);
