# The jump-to-time dialog in process with real keys and clicks: typed times, the fields and
# their spins, texts that are no time, "Current", 50 of 60 stored items, view-only; themed and
# classic.
orvane_add_test(player_shell_jump_dialog_tests
    SOURCES JumpDlgTest.cpp
    RC JumpDlgTestResources.rc
    LIBS qvp_shell
    DESKTOP)
target_link_options(player_shell_jump_dialog_tests PRIVATE -Wl,--allow-multiple-definition)
orvane_add_test_run(player_shell_jump_dialog_tests_classic TARGET player_shell_jump_dialog_tests
    CLASSIC)
orvane_desktop_tests(player_shell_jump_dialog_tests_classic)

# The same dialog in the program with the real engine: Ctrl+J, a typed time seeks once and is
# stored first at exit; a cancelled dialog seeks nothing.
orvane_add_program_test(player_shell_jump_dialog_program_tests
    SOURCES JumpDlgProgramTest.cpp
    MEDIA WMVCORE DESKTOP)
