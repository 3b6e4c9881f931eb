# The control panel's tests (included by this folder's CMakeLists.txt).

# The control panel in process, without the frame: the resizing table, the button memory with a
# message log (an unchanged refresh sends nothing, more than fifty buttons never overrun it),
# the real dialog 130 refreshed from command states and resized, its step combo and tip texts.
orvane_add_test(player_shell_panel_tests
    SOURCES ControlsDlgTest.cpp
    RC ControlsDlgTestResources.rc
    LIBS qvp_shell comctl32)
target_link_options(player_shell_panel_tests PRIVATE -Wl,--allow-multiple-definition)

