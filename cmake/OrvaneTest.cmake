# orvane_add_test(NAME SOURCES ... [LIBS ...] [RC ...] [SHARDS n] [GROUPS label=filter ...]
#                 [MEDIA] [WMVCORE] [DESKTOP])
# One GoogleTest executable per area, registered as one ctest test (or a few shards or groups):
# every process under Wine costs start-up time, so cases never get a process each.
#   SHARDS   n entries NAME_0.., GoogleTest dealing the tests out among them (tests alike)
#   GROUPS   an entry per group, named with its label (NAME_label), running the tests its
#            GoogleTest filter chooses: a program too long for one lane becomes entries that
#            lanes run side by side, its slow cases apart. A filter of * chooses what no other
#            group does. Every other registration of the program (orvane_add_test_run) is split
#            alike, and NAME_groups checks that the groups choose each test exactly once
#            (scripts/test-groups.py). Properties go on orvane_test_entries' list.
#   MEDIA    the test reads the generated presentations (ORVANE_MEDIA env var points at them)
#   WMVCORE  the test needs the Windows Media stand-ins built (the scripts install them into Wine)
#   DESKTOP  the test depends on focus, activation, the mouse pointer or the clipboard, which
#            every process on a display shares: it runs alone in a desktop lane (see below)
# Tests run through scripts/lane.sh: a test given a desktop lane by ctest gets that lane's
# display and Wine prefix, any other the session's. A test whose command is not a test program
# (a script that starts Wine itself) puts ${ORVANE_LANE_RUN} in front of it.
set(ORVANE_LANE_RUN ${CMAKE_SOURCE_DIR}/scripts/lane.sh)
# What a test program returns when a case skipped and none failed (tests/support/TestMain.cpp):
# every entry that runs one takes it as its SKIP_RETURN_CODE, so that ctest counts the run as
# skipped, never as passed. A case for the other kind of run (themed or classic,
# tests/support/RunKind.h) does not make the run skipped; scripts/test.sh lists both kinds.
set(ORVANE_SKIPPED_RUN 77)
set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_LANE_RUN} wine)

# The seconds each entry took in a whole run on 8 cores (cmake/test-seconds.txt) are its COST:
# ctest starts the dearest entries first, so that a long one does not start last and hold the
# run while the other lanes stand idle. Without them a new build tree, which has no cost data of
# its own yet, starts the entries in the order they are defined. An entry missing from the table
# gets the cost ctest measured in the tree (Testing/Temporary/CTestCostData.txt), a new one none.
file(STRINGS ${CMAKE_SOURCE_DIR}/cmake/test-seconds.txt _orvane_seconds REGEX "^[^#]")
foreach(_row ${_orvane_seconds})
    if(NOT _row MATCHES "^([A-Za-z0-9_]+) +([0-9]+(\\.[0-9]+)?)$")
        message(FATAL_ERROR "cmake/test-seconds.txt: '${_row}' is not 'entry seconds'")
    endif()
    set_property(GLOBAL PROPERTY ORVANE_TEST_SECONDS_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_SOURCE_DIR}/cmake/test-seconds.txt)

# The costs of a folder's entries, set once the folder has registered them (a test's properties
# can only be set in the folder that added it). A test registered later by a deferred call of
# the folder asks for another pass. An entry that takes no desktop lane takes a place beside
# them (the "beside" resource scripts/test.sh offers): started in the place of a lane that came
# free, the dearer entries beside them had kept up to 3 of 8 lanes idle at a run's start.
function(_orvane_test_costs)
    set_property(DIRECTORY PROPERTY ORVANE_TEST_COSTS_DEFERRED FALSE)
    get_property(entries DIRECTORY PROPERTY TESTS)
    foreach(t ${entries})
        get_property(seconds GLOBAL PROPERTY ORVANE_TEST_SECONDS_${t})
        if(seconds)
            set_tests_properties(${t} PROPERTIES COST ${seconds})
        endif()
        get_test_property(${t} RESOURCE_GROUPS groups)
        if(NOT groups)
            set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS beside:1)
        endif()
    endforeach()
endfunction()

function(_orvane_defer_test_costs)
    get_property(deferred DIRECTORY PROPERTY ORVANE_TEST_COSTS_DEFERRED)
    if(NOT deferred)
        set_property(DIRECTORY PROPERTY ORVANE_TEST_COSTS_DEFERRED TRUE)
        cmake_language(DEFER CALL _orvane_test_costs)
    endif()
endfunction()

# orvane_desktop_tests(test ...)
# The tests need a desktop to themselves: each runs alone in one of the desktop lanes that
# scripts/test.sh offers ctest as the "desktop" resource, beside tests in other lanes. Each
# knows its name (ORVANE_TEST_NAME): a program run twice, themed and classic, may run in two
# lanes at once and keeps its files apart by it.
function(orvane_desktop_tests)
    orvane_test_entries(entries ${ARGN})
    foreach(t ${entries})
        set_tests_properties(${t} PROPERTIES RESOURCE_GROUPS desktop:1)
        set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "ORVANE_TEST_NAME=${t}")
    endforeach()
endfunction()

# orvane_players_display_tests(test ...)
# Runs of the program that need no desktop to themselves (no input, focus, capture or reads of
# the screen, and no hand-over to a running copy) but must not meet the session display's tests,
# which look for the program's main windows: they share the players' display and prefix
# (scripts/lane.sh) with each other, beside the lanes.
function(orvane_players_display_tests)
    orvane_test_entries(entries ${ARGN})
    foreach(t ${entries})
        set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "ORVANE_PLAYERS_DISPLAY=1")
    endforeach()
endfunction()

# orvane_test_entries(out name ...): the ctest entries registered under the names, a name split
# into groups giving its groups' entries, so properties set on the list reach every part.
function(orvane_test_entries out)
    set(entries)
    foreach(t ${ARGN})
        get_property(parts GLOBAL PROPERTY ORVANE_TEST_PARTS_${t})
        if(parts)
            list(APPEND entries ${parts})
        else()
            list(APPEND entries ${t})
        endif()
    endforeach()
    set(${out} ${entries} PARENT_SCOPE)
endfunction()

# Registers a run of a test program as one entry, or as an entry per group of its tests when the
# program has groups (GROUPS of orvane_add_test). A part's name puts its label after the
# program's name (player_app_net_test_live, frame_tests_layouts_classic), so a pattern of the
# whole run still finds its parts. Each part knows its own name (ORVANE_TEST_NAME).
function(_orvane_register_run name target timeout environment)
    get_target_property(labels ${target} ORVANE_TEST_GROUP_LABELS)
    if(NOT labels)
        add_test(NAME ${name} COMMAND ${target} WORKING_DIRECTORY ${ORVANE_TEST_DIR})
        set_tests_properties(${name} PROPERTIES TIMEOUT ${timeout}
            SKIP_RETURN_CODE ${ORVANE_SKIPPED_RUN}
            ENVIRONMENT "${environment};ORVANE_TEST_NAME=${name}")
        return()
    endif()
    if(environment MATCHES "GTEST_FILTER=")
        message(FATAL_ERROR "${name}: a filtered run of ${target}, whose tests are in groups")
    endif()
    get_target_property(filters ${target} ORVANE_TEST_GROUP_FILTERS)
    string(LENGTH "${target}" length)
    string(SUBSTRING "${name}" 0 ${length} head)
    string(SUBSTRING "${name}" ${length} -1 tail)
    set(parts)
    foreach(label filter IN ZIP_LISTS labels filters)
        if(head STREQUAL target)
            set(part ${target}_${label}${tail})
        else()
            set(part ${name}_${label})
        endif()
        # The filter's colons would split a list: it goes in as one argument of its own.
        add_test(NAME ${part} COMMAND ${target} "--gtest_filter=${filter}"
                 WORKING_DIRECTORY ${ORVANE_TEST_DIR})
        set_tests_properties(${part} PROPERTIES TIMEOUT ${timeout}
            SKIP_RETURN_CODE ${ORVANE_SKIPPED_RUN}
            ENVIRONMENT "${environment};ORVANE_TEST_NAME=${part}")
        list(APPEND parts ${part})
    endforeach()
    set_property(GLOBAL PROPERTY ORVANE_TEST_PARTS_${name} ${parts})
endfunction()

# The groups of a test program (GROUPS of orvane_add_test) kept on its target for every run of
# it, with the entry that checks them against the program's own list of tests.
function(_orvane_test_groups target)
    set(labels)
    set(filters)
    set(named)
    foreach(group ${ARGN})
        string(FIND "${group}" "=" at)
        if(at LESS 1)
            message(FATAL_ERROR "${target}: group '${group}' is not label=filter")
        endif()
        string(SUBSTRING "${group}" 0 ${at} label)
        math(EXPR at "${at} + 1")
        string(SUBSTRING "${group}" ${at} -1 filter)
        list(APPEND labels ${label})
        # A list element cannot hold the filter's colons as they are: ';' never occurs in one.
        list(APPEND filters "${filter}")
        if(NOT filter STREQUAL "*")
            if(filter MATCHES "-")
                set(negative TRUE)
            endif()
            list(APPEND named "${filter}")
        endif()
    endforeach()
    # The rest: every test no other group chooses.
    list(JOIN named ":" others)
    list(TRANSFORM filters REPLACE "^\\*$" "*-${others}")
    if(negative AND filters MATCHES "\\*-")
        message(FATAL_ERROR "${target}: a group of the rest beside groups with negative filters")
    endif()
    set_target_properties(${target} PROPERTIES ORVANE_TEST_GROUP_LABELS "${labels}"
                          ORVANE_TEST_GROUP_FILTERS "${filters}")
    set(checked)
    foreach(label filter IN ZIP_LISTS labels filters)
        list(APPEND checked "${label}=${filter}")
    endforeach()
    add_test(NAME ${target}_groups
             COMMAND ${ORVANE_LANE_RUN} python3 ${CMAKE_SOURCE_DIR}/scripts/test-groups.py wine
                     $<TARGET_FILE:${target}> ${checked}
             WORKING_DIRECTORY ${ORVANE_TEST_DIR})
    set_tests_properties(${target}_groups PROPERTIES TIMEOUT 300)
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
target_compile_definitions(orvane_test_main PRIVATE ORVANE_SKIPPED_RUN=${ORVANE_SKIPPED_RUN})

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
    cmake_parse_arguments(T "MEDIA;WMVCORE;DESKTOP" "SHARDS;TIMEOUT" "SOURCES;LIBS;RC;GROUPS"
                          ${ARGN})
    _orvane_defer_test_costs()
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
    set(environment "ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR}")
    if(T_GROUPS)
        if(T_SHARDS GREATER 1)
            message(FATAL_ERROR "${name}: shards or groups, not both")
        endif()
        _orvane_test_groups(${name} ${T_GROUPS})
        _orvane_register_run(${name} ${name} ${T_TIMEOUT} "${environment}")
        if(T_DESKTOP)
            orvane_desktop_tests(${name})
        endif()
        return()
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
            SKIP_RETURN_CODE ${ORVANE_SKIPPED_RUN}
            ENVIRONMENT "GTEST_TOTAL_SHARDS=${T_SHARDS};GTEST_SHARD_INDEX=${i};ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR};ORVANE_TEST_NAME=${test_name}")
    endforeach()
endfunction()

# orvane_add_test_run(NAME TARGET target [CLASSIC] [ENV VAR=value ...] [TIMEOUT n])
# Registers a test executable once more under another name with extra environment; a program
# with groups runs again in the same groups. CLASSIC makes it a classic run
# (orvane_classic_tests).
function(orvane_add_test_run name)
    cmake_parse_arguments(R "CLASSIC" "TARGET;TIMEOUT" "ENV" ${ARGN})
    _orvane_defer_test_costs()
    if(NOT R_TIMEOUT)
        set(R_TIMEOUT 300)
    endif()
    _orvane_register_run(${name} ${R_TARGET} ${R_TIMEOUT}
        "ORVANE_MEDIA=${ORVANE_MEDIA_DIR};ORVANE_SOURCE=${CMAKE_SOURCE_DIR};${R_ENV}")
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
# A run split into groups is classic in every part.
function(orvane_classic_tests)
    orvane_test_entries(entries ${ARGN})
    foreach(t ${entries})
        set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "ORVANE_THEME_RUN=classic")
        set_tests_properties(${t} PROPERTIES FAIL_REGULAR_EXPRESSION "unimplemented function")
    endforeach()
endfunction()
