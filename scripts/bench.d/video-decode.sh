# Video decoding: the 10-minute 640x480 + 320x240 WMV2 presentation through the engine's graph
# under Wine with the clock off (the decoder stand-in over libavcodec, both videos rendered,
# the sound into a null renderer), against native ffmpeg decoding the same file on one thread;
# the same graph with its renderers replaced by null sinks, to tell the renderers' part from
# the decoding's. Then the decoder stand-in alone over both video streams against ffmpeg
# decoding only those.
if [ -f "$bin/video_decode_bench.exe" ]; then
    cmake --build "$BUILD_DIR" --target orvane_media_bench >/dev/null
    long="$BUILD_DIR/media/long-two-video.wmv"
    _t() {
        local s e
        s=$(date +%s.%N)
        "$@" >/dev/null 2>&1
        e=$(date +%s.%N)
        echo "$s $e" | awk '{ printf "%.3f", $2 - $1 }'
    }
    # The processor time beside the wall time: on a loaded machine the wall time of a graph
    # of several threads swings by half from run to run, its processor time far less.
    shown_out=$( (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine video_decode_bench.exe 2>/dev/null) |
        tr -d '\r')
    ours=$(echo "$shown_out" | sed -n 's/^engine_decode_s=//p')
    ours_cpu=$(echo "$shown_out" | sed -n 's/^engine_cpu_s=//p')
    ff_default=$(_t ffmpeg -nostdin -threads 1 -i "$long" -f null -)
    ff_all=$(_t ffmpeg -nostdin -threads 1 -i "$long" -map 0 -f null -)
    # The same graph with stages taken out: each renderer replaced by a null sink on the link
    # type the renderer took, then on the decoder's first (planar) type.
    stage() {
        (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine video_decode_bench.exe "$1" 2>/dev/null) |
            tr -d '\r' | sed -n 's/^engine_decode_s=//p'
    }
    null_link=$(stage null)
    null_planar=$(stage null-planar)
    if [ -n "$ours" ]; then
        echo "engine graph, clock off, both videos shown: ${ours} s (processor ${ours_cpu:-?} s)"
        echo "  renderers replaced by null sinks: ${null_link:-?} s on the renderers' link type," \
             "${null_planar:-?} s on the decoder's planar type"
        echo "ffmpeg -threads 1 -i file -f null - (one video + sound): ${ff_default} s;" \
             "ratio $(echo "$ours $ff_default" | awk '{ printf "%.2f", $1 / $2 }')"
        echo "ffmpeg -threads 1 -i file -map 0 -f null - (both videos + sound): ${ff_all} s;" \
             "ratio $(echo "$ours $ff_all" | awk '{ printf "%.2f", $1 / $2 }')"
    else
        echo "engine decode benchmark failed"
    fi
    if [ -f "$bin/wmvdecdmo_bench.exe" ]; then
        dmo=$( (cd "$bin" && ORVANE_MEDIA="$BUILD_DIR/media" wine wmvdecdmo_bench.exe 2>/dev/null) |
            tr -d '\r' | sed -n 's/^dmo_decode_s=//p')
        ff_video=$(_t ffmpeg -nostdin -threads 1 -i "$long" -map 0:v -f null -)
        if [ -n "$dmo" ]; then
            echo "decoder alone, both videos to I420: ${dmo} s"
            echo "ffmpeg -threads 1 -i file -map 0:v -f null - (both videos): ${ff_video} s;" \
                 "ratio $(echo "$dmo $ff_video" | awk '{ printf "%.2f", $1 / $2 }')"
        else
            echo "decoder benchmark failed"
        fi
    fi
fi
