# Player settings: save and load of every key and a 2000-entry list (target: under 50 ms).
if [ -f "$bin/settings_bench.exe" ]; then
    (cd "$bin" && wine settings_bench.exe)
fi
