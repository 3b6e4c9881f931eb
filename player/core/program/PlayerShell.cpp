// The program-wide pointers to the shell's frame, view and tray control.
#include "player/core/program/PlayerShell.h"

#include <atomic>

namespace {

// Keeps one atomic pointer for each registered shell object, so that threads can read or replace
// it without a lock. The pointers start null and own nothing: the atomic covers the pointer, not
// the lifetime of the object behind it.
std::atomic<IPlayerShell*> g_frame{nullptr};
std::atomic<IPlayerView*> g_view{nullptr};
std::atomic<HWND> g_hiddenOwner{nullptr};
std::atomic<ITrayControl*> g_tray{nullptr};

}  // namespace

IPlayerShell* MainFrame() { return g_frame.load(); }
void SetMainFrame(IPlayerShell* frame) { g_frame.store(frame); }
IPlayerView* MainView() { return g_view.load(); }
void SetMainView(IPlayerView* view) { g_view.store(view); }
ITrayControl* Tray() { return g_tray.load(); }
void SetTray(ITrayControl* tray) { g_tray.store(tray); }
HWND HiddenOwnerWindow() { return g_hiddenOwner.load(); }
void SetHiddenOwnerWindow(HWND window) { g_hiddenOwner.store(window); }
