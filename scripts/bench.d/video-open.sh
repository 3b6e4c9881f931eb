# Opening a presentation from disk: the bytes read until its first picture (and a second after)
# and the time from the open to the first picture, for presentations of about 10 MB, 250 MB and
# 1 GB of the same stream (a 15-a-second camera, a screen twice a second, the sound; about
# 2.4 Mbit/s), made here and deleted afterwards (about 1.3 GB while it runs); each opened
# while in the system's cache and again after it was dropped from it (a file not read lately).
# ORVANE_BENCH_OTHER=<another build tree> measures that tree's engine and Windows Media stand-in
# too, before this one's, with this tree's benchmark program; ORVANE_BENCH_ROUNDS rounds (3).
video_open() {
    cmake --build "$BUILD_DIR" --target video_open_bench >/dev/null
    wine_install_standins
    local media="$BUILD_DIR/bench-open-media"
    rm -rf "$media"
    mkdir -p "$media"
    local ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
    local bx=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact)
    # A minute of each video, repeated for the length; the sound is made for the whole length.
    "${ff[@]}" -f lavfi -i "testsrc=size=320x240:rate=15,noise=alls=40:allf=t" -t 60 \
        -c:v wmv2 -b:v 1800k "${bx[@]}" "$media/camera.avi" &
    local camera=$!
    "${ff[@]}" -f lavfi -i "testsrc2=size=1024x768:rate=2" -t 60 -c:v wmv2 -b:v 400k -g 12 \
        "${bx[@]}" "$media/screen.avi"
    wait "$camera"
    local files=() seconds name
    for seconds in 34 860 3500; do
        name="$media/open-$seconds-s.wmv"
        "${ff[@]}" -stream_loop -1 -i "$media/camera.avi" -stream_loop -1 -i "$media/screen.avi" \
            -f lavfi -i "sine=frequency=330:sample_rate=44100" -map 2:a -map 0:v -map 1:v \
            -t "$seconds" -c:v copy -c:a wmav2 -b:a 64k "${bx[@]}" -f asf "$name"
        files+=("$(winepath -w "$name")")
    done
    local builds=()
    [ -n "${ORVANE_BENCH_OTHER:-}" ] && builds+=("$ORVANE_BENCH_OTHER")
    builds+=("$BUILD_DIR")
    local tree folder
    for tree in "${builds[@]}"; do
        # The program with the tree's engine and stand-in beside it, which the loader takes
        # before the prefix's.
        folder="$BUILD_DIR/bench-open-$(echo "$tree" | md5sum | cut -c1-8)"
        rm -rf "$folder"
        mkdir -p "$folder"
        if ! cp "$bin/video_open_bench.exe" "$tree/bin/QVPVideo.dll" "$tree/bin/wine/wmvcore.dll" \
            "$folder/"; then
            echo "video-open: $tree has no engine or stand-in to measure"
            continue
        fi
        echo "-- $tree (load average $(cut -d' ' -f1 /proc/loadavg))"
        for cache in warm cold; do
            [ "$cache" = warm ] && echo "the file in the system's cache:" ||
                echo "the file dropped from the system's cache before each open:"
            local flags=(--rounds "${ORVANE_BENCH_ROUNDS:-3}")
            [ "$cache" = cold ] && flags+=(--cold)
            # The program asks for each file it measures cold to leave the cache first.
            rm -f "$folder/asks" "$folder/answers"
            mkfifo "$folder/asks" "$folder/answers"
            (cd "$folder" && wine video_open_bench.exe "${flags[@]}" "${files[@]}" \
                <answers >asks 2>/dev/null) &
            local bench=$! answers asks line
            exec {answers}>"$folder/answers" {asks}<"$folder/asks"
            while IFS= read -r line <&"$asks"; do
                line=${line%$'\r'}
                if [[ $line == cold\ * ]]; then
                    dd if="$(winepath -u "${line#cold }")" iflag=nocache count=0 status=none
                    echo go >&"$answers"
                else
                    echo "  $line"
                fi
            done
            exec {answers}>&- {asks}<&-
            wait "$bench" || true
        done
        rm -rf "$folder"
    done
    rm -rf "$media"
}
video_open
