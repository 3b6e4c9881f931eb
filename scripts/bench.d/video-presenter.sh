# Video presenter: a presentation played at normal speed through the engine's graph into one
# window, the presenter's time per frame (converting, scaling, drawing) and the process's
# processor time a second: the 720p clip at its own size, smaller and larger, and the sample's
# 320x240 camera 2.3 times larger and full screen (1280x960, and letter-boxed in 1920x1080);
# with the frames drawn larger than their pixels and how many of those were smoothed, and the
# colours of the last picture in the window (a picture scaled without smoothing shows only the
# pattern's own).
if [ -f "$bin/video_presenter_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    for case in "hd-720p.wmv 1280 720" "hd-720p.wmv 960 540" "hd-720p.wmv 640 360" \
        "hd-720p.wmv 1920 1080" \
        "hd-720p.wmv 1280 1000" "sample.wmv 736 552" "sample.wmv 1280 960" \
        "sample.wmv 1920 1080"; do
        set -- $case
        out=$( (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine video_presenter_bench.exe \
            "$1" "$2" "$3" 2>/dev/null) | tr -d '\r')
        ms=$(echo "$out" | sed -n 's/^presenter_ms_per_frame=//p')
        cpu=$(echo "$out" | sed -n 's/^process_cpu_per_second=//p')
        colours=$(echo "$out" | sed -n 's/^window_colours=//p')
        frames=$(echo "$out" | sed -n 's/^presenter_frames=//p')
        enlarged=$(echo "$out" | sed -n 's/^presenter_enlarged=//p')
        smoothed=$(echo "$out" | sed -n 's/^presenter_smoothed=//p')
        enlargedMs=$(echo "$out" | sed -n 's/^presenter_ms_per_enlarged_frame=//p')
        if [ -n "$ms" ]; then
            echo "$1 in ${2}x$3: ${ms} ms a frame (${frames} frames; ${enlarged} enlarged," \
                 "${smoothed} of them smoothed, ${enlargedMs:-0} ms each), process CPU" \
                 "$(echo "$cpu" | awk '{ printf "%.0f%%", $1 * 100 }'), ${colours} colours"
        else
            echo "$1 in ${2}x$3: failed ($(echo "$out" | grep '^presenter bench:' | head -1))"
        fi
    done
fi
