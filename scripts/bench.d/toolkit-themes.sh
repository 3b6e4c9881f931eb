# UI toolkit: the command-bar themes 1, 2, 4, 5 and 7 against theme 3 in the same run: a
# 100-button toolbar in every state and the test bar's popup menu painted into a memory DC
# (us per paint and ratio to theme 3); theme 3 with the prefix's visual style.
if [ -f "$bin/toolkit_theme_bar_bench.exe" ]; then
    (cd "$bin" && wine toolkit_theme_bar_bench.exe)
fi
