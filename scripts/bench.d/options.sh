# Settings dialog: a real click on the toolbar's settings button to the dialog shown with its
# pages created, against a bare tree dialog with five template pages in the same run; and the
# time of Apply (save, trace, apply).
if [ -f "$bin/player_shell_options_bench.exe" ]; then
    (cd "$bin" && wine player_shell_options_bench.exe 2>/dev/null) | tr -d '\r'
fi
