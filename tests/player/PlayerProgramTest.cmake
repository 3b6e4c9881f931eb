# orvane_add_program_test(NAME SOURCES ... [DEPENDS ...] [TIMEOUT n] [MEDIA] [WMVCORE] [DESKTOP]
#                         [CLASSIC])
# A test that runs QVP.exe itself: its sources with the program-run helpers (PlayerTestEnv), the
# program and the engine library (when it is built) and the targets DEPENDS names built first.
# CLASSIC registers the same tests once more as NAME_classic, a classic run (the program with the
# visual style off, orvane_classic_tests). Every run has a desktop lane to itself: the program's top-level windows take the
# focus of their display.
include_guard(GLOBAL)

function(orvane_add_program_test name)
    cmake_parse_arguments(P "MEDIA;WMVCORE;DESKTOP;CLASSIC" "TIMEOUT" "SOURCES;DEPENDS"
                          ${ARGN})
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
        TIMEOUT ${P_TIMEOUT})
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/player)
    add_dependencies(${name} QVP ${P_DEPENDS})
    if(TARGET QVPVideo)
        add_dependencies(${name} QVPVideo)
    endif()
    set(tests ${name})
    if(P_CLASSIC)
        orvane_add_test_run(${name}_classic TARGET ${name} TIMEOUT ${P_TIMEOUT} CLASSIC)
        list(APPEND tests ${name}_classic)
    endif()
    orvane_desktop_tests(${tests})
endfunction()
