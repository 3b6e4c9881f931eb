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
orvane_add_test(player_shell_panel_program_tests
    SOURCES ControlsDlgProgramTest.cpp ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
    LIBS orvane_base
    MEDIA WMVCORE DESKTOP
    TIMEOUT 600)
target_include_directories(player_shell_panel_program_tests PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/player)
add_dependencies(player_shell_panel_program_tests QVP)
if(TARGET QVPVideo)
    add_dependencies(player_shell_panel_program_tests QVPVideo)
endif()
orvane_add_test_run(player_shell_panel_program_tests_classic
    TARGET player_shell_panel_program_tests TIMEOUT 600 ENV ORVANE_CLASSIC=1)
set_tests_properties(player_shell_panel_program_tests player_shell_panel_program_tests_classic
                     PROPERTIES RUN_SERIAL TRUE RESOURCE_LOCK desktop)
