# The shortcuts and global hot keys pages of the settings dialog (included by this folder's
# CMakeLists.txt).

# The shortcuts page in QVP.exe by real keys and clicks: assign, the conflict question (No
# keeps, Yes moves), the fourth key refused, remove, restore defaults, Assign and Remove with
# nothing selected; Apply makes the key run in the frame, Cancel keeps the old table.
orvane_add_test(player_shell_options_shortcuts_tests
    SOURCES OptionsShortcutsTest.cpp ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
    LIBS orvane_base
    DESKTOP
    TIMEOUT 400)
target_include_directories(player_shell_options_shortcuts_tests PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/player)
add_dependencies(player_shell_options_shortcuts_tests FakeEngine QVP)
orvane_add_test_run(player_shell_options_shortcuts_tests_classic
    TARGET player_shell_options_shortcuts_tests TIMEOUT 400 ENV ORVANE_CLASSIC=1)
set_tests_properties(player_shell_options_shortcuts_tests
                     player_shell_options_shortcuts_tests_classic
                     PROPERTIES RUN_SERIAL TRUE RESOURCE_LOCK desktop)

# The global hot keys page in QVP.exe: the defaults disabled, remove, remove all and restore;
# statuses against the holder program, one trace line per refresh, a hot key moved after the
# question, Apply refused for a key both shortcut and hot key, keys registered again on close.
orvane_add_test(player_shell_options_hotkeys_tests
    SOURCES OptionsGlobalHotkeysTest.cpp ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
    LIBS orvane_base
    DESKTOP
    TIMEOUT 400)
target_include_directories(player_shell_options_hotkeys_tests PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/player)
add_dependencies(player_shell_options_hotkeys_tests FakeEngine QVP HotKeyFocusHelper)
orvane_add_test_run(player_shell_options_hotkeys_tests_classic
    TARGET player_shell_options_hotkeys_tests TIMEOUT 400 ENV ORVANE_CLASSIC=1)
set_tests_properties(player_shell_options_hotkeys_tests player_shell_options_hotkeys_tests_classic
                     PROPERTIES RUN_SERIAL TRUE RESOURCE_LOCK desktop)
