# Tests of the volume and level pane (included by this folder's CMakeLists.txt).

# The volume pane's arithmetic, headless: stored volume to slider and text, slider to volume
# and engine value, damaged stored values clamped, the tip copy keeping its terminator.
orvane_add_test(player_shell_volume_scale_tests
    SOURCES PaneVolViewScaleTest.cpp
    LIBS qvp_shell)

