# The control panel's tests (included by this folder's CMakeLists.txt).

# The control panel in process, without the frame: the resizing table, the button memory with a
# message log (an unchanged refresh sends nothing, more than fifty buttons never overrun it),
# the real dialog 130 refreshed from command states and resized, its step combo and tip texts.
orvane_add_test(player_shell_panel_tests
    SOURCES ControlsDlgTest.cpp
    RC ControlsDlgTestResources.rc
    LIBS qvp_shell comctl32)
target_link_options(player_shell_panel_tests PRIVATE -Wl,--allow-multiple-definition)

# The control panel in the program with real clicks and the real engine: each button's command,
# icons and enables by pixels, the slider drag, the step combo and its editor, the speed menu,
# tips with shortcuts, shortcuts with a panel control focused; themed and classic.
orvane_add_program_test(player_shell_panel_program_tests
    SOURCES ControlsDlgProgramTest.cpp
    MEDIA WMVCORE DESKTOP
    TIMEOUT 600
    CLASSIC_ENV ORVANE_CLASSIC=1)
