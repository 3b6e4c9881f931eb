# The keyboard shortcuts. Without input: the defaults of accelerators 128, merge, prune, assign
# and remove, commit and cancel against a real table, a failing table creation, key texts
# against the system's key names, the texts with global hot keys, the key list box.
orvane_add_test(player_shell_accel_tests
    SOURCES AccelSuppTest.cpp
    RC AccelSuppTestResources.rc
    LIBS qvp_shell)
target_include_directories(player_shell_accel_tests PRIVATE ${CMAKE_BINARY_DIR}/player/shell)

# The same with real keys and the mouse in a frame with the player's bars: changed shortcuts
# run their new commands, the menus and the toolbar tip show the new texts, a committed change
# at once; themed and classic.
orvane_add_test(player_shell_accel_key_tests
    SOURCES AccelSuppKeysTest.cpp
    RC AccelSuppTestResources.rc
    LIBS qvp_shell
    DESKTOP)
target_include_directories(player_shell_accel_key_tests PRIVATE ${CMAKE_BINARY_DIR}/player/shell)
orvane_add_test_run(player_shell_accel_key_tests_classic TARGET player_shell_accel_key_tests
    CLASSIC)
orvane_desktop_tests(player_shell_accel_key_tests_classic)

# The program started with changed shortcuts: real keys run the new command and nothing for the
# key its command lost; an entry with four keys is ignored.
orvane_add_test(player_shell_accel_program_tests
    SOURCES AccelSuppProgramTest.cpp ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
    LIBS orvane_base
    DESKTOP
    TIMEOUT 300)
target_include_directories(player_shell_accel_program_tests PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/player)
add_dependencies(player_shell_accel_program_tests FakeEngine QVP)
