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

# The main starts the test program as the program it stands in for starts (StartTestHost in
# tests/support/TestHost.h): a program on the ribbon or the command bars installs their
# services first. Each test program gets the start that fits the libraries it links, once the
# whole tree is configured and every library's links are known.
add_library(orvane_test_host_plain OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestHostPlain.cpp)
add_library(orvane_test_host_bars OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestHostBars.cpp)
add_library(orvane_test_host_ribbon OBJECT ${CMAKE_SOURCE_DIR}/tests/support/TestHostRibbon.cpp)

# (orvane_links is defined in the root CMakeLists.txt, before the deferred calls run.)
function(orvane_attach_test_host name)
    orvane_links(${name} toolkit_ribbon on_ribbon)
    orvane_links(${name} toolkit_commandbars on_bars)
    if(on_ribbon)
        set(host orvane_test_host_ribbon)
    elseif(on_bars)
        set(host orvane_test_host_bars)
    else()
        set(host orvane_test_host_plain)
    endif()
    target_link_libraries(${name} PRIVATE ${host})
endfunction()

# orvane_test_start(target): a program on the tests' main gets its start (every orvane_add_test
# program has it; a test program made otherwise names itself).
function(orvane_test_start name)
    # A deferred call reads its variables when it runs: the name goes in as text.
    cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${CMAKE_SOURCE_DIR}]] CALL orvane_attach_test_host [[${name}]])")
endfunction()
add_library(orvane_test_pch STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestPchAnchor.cpp)
target_link_libraries(orvane_test_pch PRIVATE orvane_base gtest gmock)
target_compile_options(orvane_test_pch PRIVATE ${ORVANE_TEST_COMPILE_OPTIONS})
target_precompile_headers(orvane_test_pch PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:\"tests/support/TestHeaders.h\">")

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
    orvane_test_start(${name})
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

# orvane_add_test_run(NAME TARGET target [CLASSIC] [ENV VAR=value ...] [TIMEOUT n])
# Registers a test executable once more under another name with extra environment; CLASSIC makes
# it a classic run (orvane_classic_tests).
function(orvane_add_test_run name)
    cmake_parse_arguments(R "CLASSIC" "TARGET;TIMEOUT" "ENV" ${ARGN})
    if(NOT R_TIMEOUT)
        set(R_TIMEOUT 300)
    endif()
    add_test(NAME ${name} COMMAND ${R_TARGET} WORKING_DIRECTORY ${ORVANE_TEST_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT ${R_TIMEOUT}
        ENVIRONMENT "ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR};ORVANE_TEST_NAME=${name};${R_ENV}")
    if(R_CLASSIC)
        orvane_classic_tests(${name})
    endif()
endfunction()

# orvane_classic_tests(test ...)
# Classic runs: the tests as a user with visual styles switched off meets them
# (ORVANE_THEME_RUN=classic). scripts/lane.sh gives each a prefix with the theme manager's
# style off, its lane's or the classic runs' own, so that themed runs beside it keep theirs; the
# test program stops at once when it finds the style on or the theme library missing
# (tests/support/TestMain.cpp). A line of Wine's about a call into an unimplemented function
# (what Wine's controls print without their theme library) fails the run, whatever its exit code.
function(orvane_classic_tests)
    foreach(t ${ARGN})
        set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "ORVANE_THEME_RUN=classic")
        set_tests_properties(${t} PROPERTIES FAIL_REGULAR_EXPRESSION "unimplemented function")
    endforeach()
endfunction()
