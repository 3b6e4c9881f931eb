// The one call a program on the command bars makes when it starts. The controls and themes
// sit below the bars and cannot make bars, popups or the bars' painters themselves; this
// hands them the makers (ControlSiteBridge.cpp holds them).
#pragma once

// Installs what the bars provide the libraries below them: the controls' services (the
// thread's input, the makers for text fields, the popup bars) and the painters every paint
// manager owns. Call it once at start, before the first paint manager, bar or control; calling
// it again changes nothing.
void UTKInstallCommandBars();
