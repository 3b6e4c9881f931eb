# The tray control: its texts as tables, and with a real window for the main frame the real
# notification area and real clicks: minimise to the tray, an icon click restores, the menu from
# the tray with the pause state and hot keys, the chosen command, taskbar mode without icon,
# refusals of the notification area; themed and classic.
orvane_add_test(player_shell_tray_tests
    SOURCES TrayCtrlTest.cpp
    RC ${CMAKE_CURRENT_SOURCE_DIR}/TrayCtrlTestResources.rc
    LIBS qvp_shell
    DESKTOP)
# The shell library pulls the toolkit's accessibility, whose interface id both oleacc and uuid
# define (the same GUID).
target_link_options(player_shell_tray_tests PRIVATE -Wl,--allow-multiple-definition)
orvane_add_test_run(player_shell_tray_tests_classic TARGET player_shell_tray_tests
    ENV WINEDLLOVERRIDES=uxtheme=d)
orvane_desktop_tests(player_shell_tray_tests_classic)

# The tray in the program with real clicks on the notification area: a paused file minimised to
# the tray, the menu from the tray without restoring, its first item and an icon click restoring,
# taskbar mode without icon.
orvane_add_program_test(player_shell_tray_program_tests
    SOURCES TrayProgramTest.cpp
    DEPENDS FakeEngine
    MEDIA DESKTOP)
