# UI toolkit markup devices: opaque GDI fills against half-transparent GDI+ ones, gradients and
# rounded gradients on both devices, a gradient of a huge element clipped to the device, and
# shapes reaching far outside it (a path, a cubic, wide lines and a polygon) on both devices.
if [ -f "$bin/toolkit_markup_device_bench.exe" ]; then
    (cd "$bin" && wine toolkit_markup_device_bench.exe) | tr -d '\r'
    echo "without GdiPlus.dll:"
    (cd "$bin" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;gdiplus=d" wine toolkit_markup_device_bench.exe) |
        tr -d '\r'
fi
