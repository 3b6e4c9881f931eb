# The playback and networking pages of the settings dialog (included by this folder's
# CMakeLists.txt).

# The playback page in QVP.exe with the real engine, by real clicks and keys: devices, speed
# boxes, the engine's page in the Tab order, Apply storing and handing over "PlayVid", device
# change, and the speed options acting on the next Play and open.
orvane_add_program_test(player_shell_options_playback_tests
    SOURCES OptionsPlaybackTest.cpp
    MEDIA WMVCORE DESKTOP TIMEOUT 600
    CLASSIC)

# The networking page in QVP.exe by real clicks and keys: the two rows, Configure opening the
# proxy dialog (OK updates the row, Cancel keeps it), restore defaults, and no user name or
# password in the trace after Apply.
orvane_add_program_test(player_shell_options_networking_tests
    SOURCES OptionsNetworkingTest.cpp
    DEPENDS FakeEngine
    DESKTOP TIMEOUT 300
    CLASSIC)

# The networking page's string table against the proxy descriptions, headless.
orvane_add_test(player_shell_options_networking_strings_test
    SOURCES OptionsNetworkingStringsTest.cpp
    RC OptionsNetworkingTestResources.rc
    LIBS qvp_core support_ui orvane_base)

# The playback page in process: a chosen device gone after a device change falls back to the
# first entry; the stored "PlayParams" read, written back on opening and saved.
orvane_add_test(player_shell_options_playback_device_test
    SOURCES OptionsPlaybackDeviceTest.cpp
    RC OptionsPlaybackTestResources.rc
    LIBS qvp_shell
    DESKTOP
    TIMEOUT 120)
# The frame object pulls the toolkit's accessibility, whose interface id both oleacc and uuid
# define (the same GUID).
target_link_options(player_shell_options_playback_device_test PRIVATE
                    -Wl,--allow-multiple-definition)
