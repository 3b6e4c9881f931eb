# The main road in one run of the player, sourced by shell-screenshots.sh (SHOTS_ROAD=1), which
# gives start_player, new_run, keys, shoot_frame, shoot_screen and the display. One picture per
# state, in order, into $out as road-NN-what.png:
#   start, the open dialog, playing, paused, a step, a faster speed, a bookmark, the typed-time
#   dialog and where it went, full screen, a keyboard shortcut, a global hot key pressed while
#   notepad has the focus, the play/pause media key, the tray, the settings dialog (by its menu
#   command), and the properties and about boxes.

# shoot_window NAME-REGEX FILE: one top-level window by its title, from the screen.
shoot_window() {
    local id
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1 || true)
    if [ -z "$id" ]; then
        echo "main-road: no window named /$1/ for $2; the whole screen instead" >&2
        shoot_screen "$2"
        return 0
    fi
    eval "$(xdotool getwindowgeometry --shell "$id")"
    import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/$2"
    echo "main-road: $out/$2"
}

# click_caption WINDOW-ID: activates a window as a user would without a window manager.
click_caption() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + 8)) click 1
    xdotool mousemove 1270 1010
    sleep 1
}

main_road() {
    local overrides="wmvcore=n,b;mscoree,mshtml=" dir
    # Global hot keys on (they are off by default), tray mode for the minimise.
    dir=$(new_run road "<HKG_Use>1</HKG_Use><MinimizeToTray>1</MinimizeToTray>")
    start_player "$dir" "$overrides"
    shoot_frame road-01-start.png

    # File > Open by its shortcut; the sample's path typed into the dialog.
    keys ctrl+o
    sleep 1
    shoot_window '^Open$' road-02-open-dialog.png
    xdotool type --delay 40 "$sample"
    keys Return
    sleep 4
    click_caption "$main"

    keys ctrl+p
    sleep 4
    shoot_frame road-03-playing.png
    keys ctrl+u
    sleep 1
    shoot_frame road-04-paused.png
    # Right by the current step, still paused.
    keys ctrl+Right
    sleep 1
    shoot_frame road-05-step.png
    # Play > Playback speed > Increase, playing again.
    keys ctrl+u alt+p s i
    sleep 2
    shoot_frame road-06-speed.png
    # Paused, the bookmark of the current position selected and gone to.
    keys ctrl+u alt+b s alt+b g
    sleep 2
    shoot_frame road-07-bookmark.png
    keys ctrl+u

    # A typed time in the jump dialog.
    keys ctrl+j
    xdotool type --delay 60 "0:12.5"
    sleep 1
    shoot_window '^Jump to time$' road-08-typed-time.png
    keys Return
    sleep 2
    shoot_frame road-09-jumped.png

    keys alt+v f
    sleep 2
    shoot_screen road-10-fullscreen.png
    keys Escape
    sleep 2
    click_caption "$main"

    # A keyboard shortcut: Ctrl+Home back to the start.
    keys ctrl+Home
    sleep 2
    shoot_frame road-11-shortcut.png

    # Notepad in front with the focus, placed lower right (where it keeps its place in the
    # registry) so that the player stays in sight; the player's global Ctrl+Shift+O still opens
    # its dialog.
    local key='HKCU\Software\Microsoft\Notepad' v
    for v in iWindowPosX:620 iWindowPosY:520 iWindowPosDX:640 iWindowPosDY:420; do
        wine reg add "$key" /v "${v%%:*}" /t REG_DWORD /d "${v#*:}" /f >/dev/null 2>&1 || true
    done
    (cd "$dir" && wine notepad >>"$log" 2>&1) &
    local notepad="" pad
    for _ in $(seq 1 100); do
        notepad=$(xdotool search --onlyvisible --name 'Notepad' 2>/dev/null | head -1 || true)
        [ -n "$notepad" ] && break
        sleep 0.2
    done
    if [ -n "$notepad" ]; then
        click_caption "$notepad"
        xdotool type --delay 40 "typing in notepad"
        keys ctrl+shift+o
        sleep 2
        shoot_screen road-12-hotkey-notepad.png
        pad=$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null | head -1 || true)
        if [ -n "$pad" ]; then
            click_caption "$pad"
            keys Escape
        fi
        # The media key with notepad in front: play/pause reaches the player.
        xdotool windowraise "$notepad" 2>/dev/null || true
        click_caption "$notepad"
        keys XF86AudioPlay
        sleep 2
        shoot_screen road-13-media-key.png
    else
        echo "main-road: notepad did not show" >&2
    fi
    click_caption "$main"

    # Minimised into the tray: only the icon is left. Its menu by a right click, and the
    # menu's first command restores the window.
    keys ctrl+u
    xdotool key --clearmodifiers alt+space
    sleep 0.7
    keys n
    sleep 2
    local tray
    tray=$(xdotool search --onlyvisible --name '^Wine System Tray$' 2>/dev/null | head -1 || true)
    if [ -n "$tray" ]; then
        eval "$(xdotool getwindowgeometry --shell "$tray")"
        xdotool mousemove $((X + 12)) $((Y + HEIGHT / 2)) click 3
        sleep 1.5
        shoot_screen road-14-tray.png
        # The menu opens under the pointer: its first item, "Open main window", restores.
        xdotool mousemove $((X + 62)) $((Y + HEIGHT / 2 + 10)) click 1
        sleep 2
    else
        echo "main-road: no tray window" >&2
        shoot_screen road-14-tray.png
    fi
    main=$(xdotool search --onlyvisible --name 'sample\.wmv|Orvane Presentation Player|^Untitled$' \
           2>/dev/null | head -1 || true)
    [ -n "$main" ] && click_caption "$main"

    # Options > Settings by its menu command.
    keys alt+o s
    sleep 3
    shoot_window 'Configuration$' road-15-options.png
    keys Escape
    sleep 1

    # The properties of the sample, and the about box from the Help menu.
    keys alt+Return
    sleep 2
    shoot_window '^Presentation properties$' road-16-properties.png
    keys Escape
    keys alt+h a
    sleep 2
    shoot_window '^About Orvane Presentation Player$' road-17-about.png
    keys Return
    stop_player
    stop_notepad
}

# Notepad asks nothing (its text was never saved): it is ended by its close command, then by
# force through Wine when it is still there.
stop_notepad() {
    wine taskkill /IM notepad.exe >/dev/null 2>&1 || true
    sleep 1
    wine taskkill /F /IM notepad.exe >/dev/null 2>&1 || true
}
