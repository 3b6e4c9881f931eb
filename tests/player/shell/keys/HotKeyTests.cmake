# Global hot keys and the hot-key field (included by this folder's CMakeLists.txt); the
# focus-holding helper program is the shell folder's.

# Hot keys registered for real on a window of the test: ids, one key per command and per key,
# test registrations, keys another process holds, failed releases, edits, the frame's mapping.
orvane_add_test(player_shell_hotkey_tests
    SOURCES GHKSuppTest.cpp
    RC GHKSuppTestResources.rc
    LIBS qvp_shell
    DESKTOP)
# The frame object pulls the toolkit's accessibility, whose interface id both oleacc and uuid
# define (the same GUID).
target_link_options(player_shell_hotkey_tests PRIVATE -Wl,--allow-multiple-definition)
add_dependencies(player_shell_hotkey_tests HotKeyFocusHelper)

# The hot-key field with real keys: captured keys drawn (pixels), F1 dropped, one notice per
# key, Clear; themed and classic.
orvane_add_test(player_shell_hotkey_edit_tests
    SOURCES HotKeyEditTest.cpp
    LIBS qvp_shell
    DESKTOP)
target_link_options(player_shell_hotkey_edit_tests PRIVATE -Wl,--allow-multiple-definition)
orvane_add_test_run(player_shell_hotkey_edit_tests_classic TARGET player_shell_hotkey_edit_tests
    CLASSIC)
orvane_desktop_tests(player_shell_hotkey_edit_tests_classic)

# The program's hot keys with real keys while the helper has the focus: Ctrl+Shift+O opens the
# open dialog, the play/pause media key plays, pauses and continues; a key the helper holds
# leaves start-up silent with the rest registered.
orvane_add_test(player_shell_hotkey_program_tests
    SOURCES GHKSuppProgramTest.cpp ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
    LIBS orvane_base
    MEDIA WMVCORE DESKTOP
    TIMEOUT 600)
target_include_directories(player_shell_hotkey_program_tests PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/player)
add_dependencies(player_shell_hotkey_program_tests QVP FakeEngine HotKeyFocusHelper)
add_dependencies(player_shell_hotkey_program_tests QVPVideo)
# Themed only: the classic look changes nothing the hot keys do, and Wine's own open dialog,
# which Ctrl+Shift+O opens, aborts without a theme (Wine lacks GetWindowTheme there).
orvane_desktop_tests(player_shell_hotkey_program_tests)
