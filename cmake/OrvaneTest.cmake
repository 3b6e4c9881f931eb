# orvane_add_test(NAME SOURCES ... [LIBS ...] [RC ...] [SHARDS n] [MEDIA] [WMVCORE] [DESKTOP])
# One GoogleTest executable per area, registered as one ctest test (or a few shards): every
# process under Wine costs start-up time, so cases never get a process each.
#   MEDIA    the test reads the generated presentations (ORVANE_MEDIA env var points at them)
#   WMVCORE  the test needs the Windows Media stand-ins built (the scripts install them into Wine)
#   DESKTOP  the test depends on focus, activation, the mouse pointer or the clipboard, which
#            every process on a display shares: it runs alone in a desktop lane (see below)
# Tests run through scripts/lane.sh: a test given a desktop lane by ctest gets that lane's
# display and Wine prefix, any other the session's. A test whose command is not a test program
# (a script that starts Wine itself) puts ${ORVANE_LANE_RUN} in front of it.
set(ORVANE_LANE_RUN ${CMAKE_SOURCE_DIR}/scripts/lane.sh)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_LANE_RUN} wine)

# orvane_desktop_tests(test ...)
# The tests need a desktop to themselves: each runs alone in one of the desktop lanes that
# scripts/test.sh offers ctest as the "desktop" resource, beside tests in other lanes. Each
# knows its name (ORVANE_TEST_NAME): a program run twice, themed and classic, may run in two
# lanes at once and keeps its files apart by it.
function(orvane_desktop_tests)
    foreach(t ${ARGN})
        set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS desktop:1)
        set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "ORVANE_TEST_NAME=${t}")
    endforeach()
endfunction()

# What every test program shares: one main, built once, and GoogleTest's headers precompiled
# with the platform's (the root CMakeLists.txt hands the header and these options to every
# target on GoogleTest). Line tables (-g1) are all a failing test's backtrace needs: full
# debugging information makes the GoogleTest templates compile a quarter slower. With the C++
# library coming from a precompiled header, GCC 12 reports false array-bounds errors in the C
# runtime's inline wmemcpy under every std::wstring built from a literal (see
# platform/base/PlatformHeaders.h): the tests leave that check to the product's compiles.
set(ORVANE_TEST_COMPILE_OPTIONS -g1 -O1 -Wno-array-bounds -Wno-stringop-overread
    -Wno-stringop-overflow)
add_library(orvane_test_main OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
target_link_libraries(orvane_test_main PRIVATE gtest)
add_library(orvane_test_pch STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestPchAnchor.cpp)
target_link_libraries(orvane_test_pch PRIVATE orvane_base gtest gmock)
target_compile_options(orvane_test_pch PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
target_precompile_headers(orvane_test_pch PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:${CMAKE_SOURCE_DIR}/tests/support/TestHeaders.h>")

# orvane_tool(target ...)
# Programs of the scripts (pictures, torture, stress, fuzzing, show programs) that no test runs:
# `make test` leaves them out, a whole build and the script that runs them build them.
function(orvane_tool)
    foreach(t ${ARGN})
        set_target_properties(${t} PROPERTIES ORVANE_TOOL TRUE)
    endforeach()
endfunction()

function(orvane_add_test name)
    cmake_parse_arguments(T "MEDIA;WMVCORE;DESKTOP" "SHARDS;TIMEOUT" "SOURCES;LIBS;RC" ${ARGN})
    add_executable(${name} ${T_SOURCES} ${T_RC})
    target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gmock)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support)
    target_sources(${name} PRIVATE $<TARGET_OBJECTS:orvane_test_main>)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ORVANE_TEST_DIR})
    if(T_MEDIA)
        add_dependencies(${name} orvane_media)
    endif()
    if(T_WMVCORE AND TARGET wmvcore)
        add_dependencies(${name} wmvcore)
    endif()
    if(T_WMVCORE AND TARGET wmvdecdmo)
        add_dependencies(${name} wmvdecdmo)
    endif()
    if(NOT T_SHARDS)
        set(T_SHARDS 1)
    endif()
    if(NOT T_TIMEOUT)
        set(T_TIMEOUT 300)
    endif()
    math(EXPR last "${T_SHARDS} - 1")
    foreach(i RANGE ${last})
        if(T_SHARDS GREATER 1)
            set(test_name ${name}_${i})
        else()
            set(test_name ${name})
        endif()
        add_test(NAME ${test_name} COMMAND ${name} WORKING_DIRECTORY ${ORVANE_TEST_DIR})
        if(T_DESKTOP)
            orvane_desktop_tests(${test_name})
        endif()
        set_tests_properties(${test_name} PROPERTIES TIMEOUT ${T_TIMEOUT}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i};ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR};ORVANE_TEST_NAME=${test_name}")
    endforeach()
endfunction()

# orvane_add_test_run(NAME TARGET target ENV VAR=value ...)
# Registers a test executable once more under another name with extra environment, e.g. the
# same tests with a system DLL switched off for that process (WINEDLLOVERRIDES=uxtheme=d).
function(orvane_add_test_run name)
    cmake_parse_arguments(R "" "TARGET;TIMEOUT" "ENV" ${ARGN})
    if(NOT R_TIMEOUT)
        set(R_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${R_TARGET} WORKING_DIRECTORY ${ORVANE_TEST_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${R_TIMEOUT}
        ENVIRONMENT "ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR};ORVANE_TEST_NAME=${name};${R_ENV}")
endfunction()
