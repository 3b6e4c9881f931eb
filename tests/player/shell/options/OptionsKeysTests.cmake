# The shortcuts and global hot keys pages of the settings dialog (included by this folder's
# CMakeLists.txt).

# The shortcuts page in QVP.exe by real keys and clicks: assign, the conflict question (No
# keeps, Yes moves), the fourth key refused, remove, restore defaults, Assign and Remove with
# nothing selected; Apply makes the key run in the frame and stores it at once, Cancel keeps the
# old table.
orvane_add_program_test(player_shell_options_shortcuts_tests
    SOURCES OptionsShortcutsTest.cpp
    DEPENDS FakeEngine
    DESKTOP TIMEOUT 400
    CLASSIC)

# The global hot keys page in QVP.exe: the defaults disabled, remove, remove all and restore;
# statuses against the holder program, one trace line per refresh, a hot key moved after the
# question, Apply refused for a key both shortcut and hot key, keys registered again on close; an
# emptied list stored by Apply and still empty after a restart.
orvane_add_program_test(player_shell_options_hotkeys_tests
    SOURCES OptionsGlobalHotkeysTest.cpp
    DEPENDS FakeEngine HotKeyFocusHelper
    DESKTOP TIMEOUT 400
    CLASSIC)
