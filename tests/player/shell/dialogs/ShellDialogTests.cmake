# The properties and about dialogs in process: their texts as tables, then the real dialogs
# from their templates with real keys and clicks (read-only tags, OK ending as Cancel, the
# about box's year, icon and link); themed and classic.
orvane_add_test(player_shell_dialog_tests
    SOURCES FilePropDlgTest.cpp AboutDlgTest.cpp
    RC ShellDialogsTestResources.rc
    LIBS qvp_shell
    DESKTOP)
target_include_directories(player_shell_dialog_tests PRIVATE ${CMAKE_BINARY_DIR}/player/app)
add_dependencies(player_shell_dialog_tests player_icon)
orvane_uses_build_date(player_shell_dialog_tests)
# The frame object pulls the toolkit's accessibility, whose interface id both oleacc and uuid
# define (the same GUID).
target_link_options(player_shell_dialog_tests PRIVATE -Wl,--allow-multiple-definition)
orvane_add_test_run(player_shell_dialog_tests_classic TARGET player_shell_dialog_tests
    CLASSIC)
orvane_desktop_tests(player_shell_dialog_tests_classic)

# The properties dialog in the program with the real engine: the sample file, and the sample
# streamed from the local nginx peer that the stand-in's fixture starts (scripts/net-peers.sh);
# the about box from the Help menu.
orvane_add_program_test(player_shell_dialog_program_tests
    SOURCES FilePropDlgProgramTest.cpp AboutDlgProgramTest.cpp
    MEDIA WMVCORE DESKTOP)
# The tags the properties are checked against are written beside the media.
add_dependencies(player_shell_dialog_program_tests wmvcore_expected)
set_tests_properties(player_shell_dialog_program_tests PROPERTIES FIXTURES_REQUIRED net_peers)
set_property(TEST player_shell_dialog_program_tests APPEND PROPERTY ENVIRONMENT
             "ORVANE_NET_PEERS=${CMAKE_BINARY_DIR}/net-peers")

# Where the program's dialogs open: Jump to time, Properties, About and Open centred on a frame
# placed away from the screen's corner and centre; themed and classic.
orvane_add_program_test(player_shell_dialog_placement_tests
    SOURCES DialogPlacementProgramTest.cpp
    DEPENDS FakeEngine
    MEDIA WMVCORE DESKTOP
    CLASSIC)

# The Open URL road by real keys: a refused address said once in a centred opening dialog and
# not kept, an opened one kept without its password, a handed-over one masked in the trace, a
# failed open said in the status line while the dialog says it (over a play too); against the
# loopback peers, themed and classic.
orvane_add_program_test(player_shell_open_url_tests
    SOURCES OpenUrlProgramTest.cpp
    DEPENDS FakeEngine
    MEDIA WMVCORE DESKTOP
    CLASSIC)
set_tests_properties(player_shell_open_url_tests player_shell_open_url_tests_classic
                     PROPERTIES FIXTURES_REQUIRED net_peers)
set_property(TEST player_shell_open_url_tests player_shell_open_url_tests_classic APPEND
             PROPERTY ENVIRONMENT "ORVANE_NET_PEERS=${CMAKE_BINARY_DIR}/net-peers")

# The list editors (speed, time and step lists) as real dialogs: a good list accepted in its
# stored form, a bad one keeping the dialog open on the bad entry with the message shown.
orvane_add_test(player_shell_list_editor_tests
    SOURCES EditorDialogTest.cpp
    LIBS qvp_shell qvp_core support_ui orvane_base
    RC ${CMAKE_SOURCE_DIR}/player/core/program/PlayerStrings.rc
       ${CMAKE_SOURCE_DIR}/player/shell/dialogs/ListAndUrlDialogs.rc
    DESKTOP)

# The Help buttons of the dialogs (jump, properties, settings, Open URL, speed list) and Help
# Topics, by real keys and clicks, and F1 in each dialog: each says that no help comes with the
# player.
orvane_add_program_test(player_shell_help_button_tests
    SOURCES HelpButtonsProgramTest.cpp
    DEPENDS FakeEngine
    MEDIA DESKTOP)
