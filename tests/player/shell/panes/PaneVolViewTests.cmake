# Tests of the volume and level pane (included by this folder's CMakeLists.txt).

# The volume pane's arithmetic, headless: stored volume to slider and text, slider to volume
# and engine value, the tip copy keeping its terminator.
orvane_add_test(player_shell_volume_scale_tests
    SOURCES PaneVolViewScaleTest.cpp
    LIBS qvp_shell)

# The volume and level pane in the program with real input: slider by keys to "PlayVol", the
# engine and the text, volume keys moving it, meters moving while playing and falling when
# paused (pixels), the mute picture following F7 and its click, the mixer failing cleanly, the
# tips, damaged stored volumes clamped; themed and classic. The tables of cases (the tray's,
# the damaged volumes) are a group of their own.
orvane_add_program_test(player_shell_volume_tests
    SOURCES PaneVolViewTest.cpp
    DEPENDS FakeEngine
    MEDIA WMVCORE DESKTOP
    TIMEOUT 600
    CLASSIC
    GROUPS "cases=Cases/*" "rest=*")
