// What a program that uses command bars calls when it starts.
#pragma once

// Installs what the bars provide the libraries below them: the controls' services (the
// thread's input, the makers for text fields, the popup bars) and the painters every paint
// manager owns. Call it once at start, before the first paint manager, bar or control; calling
// it again changes nothing.
void UTKInstallCommandBars();
