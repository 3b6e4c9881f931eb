# orvane_add_program_test(NAME SOURCES ... [DEPENDS ...] [TIMEOUT n] [MEDIA] [WMVCORE] [DESKTOP]
#                         [CLASSIC] [NO_LANE] [GROUPS label=filter ...])
# A test that runs QVP.exe itself: its sources with the program-run helpers (PlayerTestEnv), the
# program and the engine library (always built: a test that needs it fails without it) and the
# targets DEPENDS names built first.
# CLASSIC registers the same tests once more as NAME_classic, a classic run (the program with the
# visual style off, orvane_classic_tests). GROUPS splits every run into entries as
# orvane_add_test does. Every run has a desktop lane to itself: the program's top-level windows
# take the focus of their display. NO_LANE: runs that neither give the program input nor look at
# its focus or the screen share the players' display instead (orvane_players_display_tests).
include_guard(GLOBAL)

function(orvane_add_program_test name)
    cmake_parse_arguments(P "MEDIA;WMVCORE;DESKTOP;CLASSIC;NO_LANE" "TIMEOUT"
                          "SOURCES;DEPENDS;GROUPS" ${ARGN})
    set(flags)
    foreach(flag MEDIA WMVCORE DESKTOP)
        if(P_${flag})
            list(APPEND flags ${flag})
        endif()
    endforeach()
    if(NOT P_TIMEOUT)
        set(P_TIMEOUT 300)
    endif()
    orvane_add_test(${name}
        SOURCES ${P_SOURCES} ${CMAKE_SOURCE_DIR}/tests/player/PlayerTestEnv.cpp
        LIBS orvane_base
        ${flags}
        TIMEOUT ${P_TIMEOUT}
        GROUPS ${P_GROUPS})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
    add_dependencies(${name} QVP ${P_DEPENDS})
    add_dependencies(${name} QVPVideo)
    set(tests ${name})
    if(P_CLASSIC)
        orvane_add_test_run(${name}_classic TARGET ${name} TIMEOUT ${P_TIMEOUT} CLASSIC)
        list(APPEND tests ${name}_classic)
    endif()
    if(P_NO_LANE)
        orvane_players_display_tests(${tests})
    else()
        orvane_desktop_tests(${tests})
    endif()
endfunction()
