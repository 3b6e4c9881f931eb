# The bookmark pane: its window-free parts, the pane in the program, and its benchmark.

# The bookmark pane's window-free parts: the bookmark a position has reached, the stored column
# widths, the copied lines with their index check, and the copy through a temporary file onto
# the real clipboard, leaving no file behind.
orvane_add_test(player_shell_bookmark_tests
    SOURCES PaneBMViewTest.cpp
    LIBS qvp_shell)
target_link_options(player_shell_bookmark_tests PRIVATE -Wl,--allow-multiple-definition)

# The bookmark pane in the program with real input and the real engine: three columns, the
# selection following the position, double click and Enter moving it (frame shown), the
# context menu, two rows copied as text with no temporary file left, column widths kept. The
# columns' widths and texts are a group of their own, and so are the names in each script the
# interface fonts lack (a start of the program for each script).
orvane_add_program_test(player_shell_bookmark_pane_tests
    SOURCES PaneBMViewProgramTest.cpp
    MEDIA WMVCORE DESKTOP
    TIMEOUT 600
    CLASSIC
    GROUPS "columns=BookmarkPane.ColumnWidths*:BookmarkPane.StoredWidths*:BookmarkPane.TimeColumn*"
           "scripts=ScriptNames.*"
           "rest=*")
# Names of every script are compared with Uniscribe's drawing of each of their runs, as the
# toolkit's script drawing draws each face (ScriptRunInk), Khmer with the toolkit's, which
# shapes it itself, and the window's title with the toolkit's script text's drawing of the name
# in the caption font.
target_link_libraries(player_shell_bookmark_pane_tests PRIVATE usp10 gdi32 toolkit_common)

# Benchmark (scripts/bench.d/bookmark-seek.sh): a double click on a bookmark of the one-hour
# presentation to its segment's first frame on the screen, playing and paused, against the
# engine seeking alone in this host.
add_executable(player_shell_bookmark_seek_bench BookmarkSeekBench.cpp
    ${CMAKE_SOURCE_DIR}/player/core/program/PlayerStrings.rc)
target_link_libraries(player_shell_bookmark_seek_bench PRIVATE qvp_core orvane_base)
target_include_directories(player_shell_bookmark_seek_bench PRIVATE
                           ${CMAKE_SOURCE_DIR}/tests/support)
set_target_properties(player_shell_bookmark_seek_bench PROPERTIES
                      RUNTIME_OUTPUT_DIRECTORY ${ORVANE_TEST_DIR})
add_dependencies(player_shell_bookmark_seek_bench QVP)
foreach(stand_in wmvcore wmvdecdmo)
    if(TARGET ${stand_in})
        add_dependencies(player_shell_bookmark_seek_bench ${stand_in})
    endif()
endforeach()
add_dependencies(player_shell_bookmark_seek_bench QVPVideo)

# The README's table of what the panes do (where they dock at first, whether a drag of the
# caption moves them, pin and close button), printed from the program's pane options, titles and
# default settings by pane_table and checked against the README (the test prints the right
# table when they differ).
include(${CMAKE_SOURCE_DIR}/tests/player/shell/ReadmeTable.cmake)
orvane_readme_table(pane_table PaneTableTool.cpp readme_pane_table)
