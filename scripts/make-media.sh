#!/usr/bin/env bash
# Writes the test presentations into $1 with ffmpeg and espeak-ng. Deterministic (bit-exact
# flags, fixed sources), so repeated builds give byte-identical files.
#   make-media.sh OUT_DIR          the sample and the small fixtures
#   make-media.sh OUT_DIR --bench  also the long files for benchmarks
#   make-media.sh OUT_DIR --bench-memory  the player memory benchmark's long recordings
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$1
mkdir -p "$out"
cd "$out"
ff=(ffmpeg -nostdin -hide_banner -loglevel error -y)
bx=(-fflags +bitexact -flags:v +bitexact -flags:a +bitexact)

speech_text="Welcome to this recorded presentation. Today we look at the structure of the talk,
the main results, and the questions that remain open. First, the background. Second, the
method we used and why. Third, the measurements, slide by slide. Finally, a short summary."

if [ ! -f speech.wav ]; then
    espeak-ng -s 150 -w speech-raw.wav "$speech_text"
    # 20 s of speech at 44.1 kHz stereo: the voice, padded with silence.
    "${ff[@]}" -i speech-raw.wav -af "apad,aresample=44100" -ac 2 -t 20 -c:a pcm_s16le \
        "${bx[@]}" speech.wav
    rm -f speech-raw.wav
fi

cat > meta.txt <<'META'
;FFMETADATA1
title=Orvane Sample Talk
artist=Dana Whitfield
album=Orvane Test Series
date=2026
genre=Education
comment=A generated presentation for the player's tests.
copyright=Orvane test media

[CHAPTER]
TIMEBASE=1/1000
START=0
END=3000
title=Introduction

[CHAPTER]
TIMEBASE=1/1000
START=3000
END=7500
title=Background

[CHAPTER]
TIMEBASE=1/1000
START=7500
END=11000
title=Method

[CHAPTER]
TIMEBASE=1/1000
START=11000
END=15500
title=Results

[CHAPTER]
TIMEBASE=1/1000
START=15500
END=20000
title=Summary
META

# A presentation's streams in the recorder's order: the audio is stream 1, the camera (320x240)
# stream 2 and the screen (640x480) stream 3. The engine tells the two videos apart by that
# number: stream 2 is the camera, the other video the screen.
camera=(-f lavfi -i "testsrc=size=320x240:rate=15")
screen=(-f lavfi -i "testsrc2=size=640x480:rate=5")
enc=(-c:v wmv2 -b:v 300k -c:a wmav2 -b:a 64k)
# Files made with another order of streams are made again.
order="audio 1, camera 2 (320x240), screen 3 (640x480)"
if [ "$(cat streams.txt 2>/dev/null)" != "$order" ]; then
    rm -f sample.wmv sample-video1.wmv one-video.wmv long-two-video.wmv hour-markers.wmv \
        hour-wmv2.wmv hour-msvideo1.wmv two-hours-wmv2.wmv hour-one-video.wmv \
        hour-300-markers.wmv screen-only.wmv \
        ./*.framemd5 ./*.bgr damaged-*.wmv unknown-codec.wmv
    echo "$order" >streams.txt
fi

if [ ! -f sample.wmv ]; then
    "${ff[@]}" "${camera[@]}" "${screen[@]}" -i speech.wav -i meta.txt \
        -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 -t 20 "${enc[@]}" \
        "${bx[@]}" sample.wmv
fi
# The same presentation with its video in MS Video 1, a second codec (Wine decodes it itself).
if [ ! -f sample-video1.wmv ]; then
    "${ff[@]}" "${camera[@]}" "${screen[@]}" -i speech.wav -i meta.txt \
        -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 -t 20 \
        -c:v msvideo1 -c:a wmav2 -b:a 64k "${bx[@]}" sample-video1.wmv
fi
if [ ! -f audio-only.wma ]; then
    "${ff[@]}" -i speech.wav -i meta.txt -map 0:a -map_metadata 1 -map_chapters 1 -t 10 \
        -c:a wmav2 -b:a 64k "${bx[@]}" -f asf audio-only.wma
fi
# Names in other scripts, as users give them: a title and bookmarks in Chinese and in emoji
# (smileys and hearts of the basic plane), and, to tell their glyphs from the boxes a font
# without them draws, bookmarks of private-use characters, which no font draws: four (as many
# as the Chinese name's characters) and two (the emoji name's).
if [ ! -f script-names.wmv ]; then
    pua=$(printf '\uE000')
    cat > script-names.meta <<META
;FFMETADATA1
title=中文讲座 🎓
artist=Dana Whitfield

[CHAPTER]
TIMEBASE=1/1000
START=0
END=1000
title=中文书签

[CHAPTER]
TIMEBASE=1/1000
START=1000
END=2000
title=☺❤

[CHAPTER]
TIMEBASE=1/1000
START=2000
END=3000
title=$pua$pua$pua$pua

[CHAPTER]
TIMEBASE=1/1000
START=3000
END=4000
title=$pua$pua
META
    "${ff[@]}" "${camera[@]}" -i speech.wav -i script-names.meta -map 1:a -map 0:v \
        -map_metadata 2 -map_chapters 2 -t 4 "${enc[@]}" "${bx[@]}" script-names.wmv
fi
# Names in the scripts of the world, as users give them: an Arabic title, and bookmarks of
# emoji past the basic plane, a Chinese word beside an Arabic one, Hebrew, Devanagari, Thai and
# Arabic, each to be drawn in a font that has it and shaped as the system shapes it.
if [ ! -f world-names.wmv ]; then
    cat > world-names.meta <<'META'
;FFMETADATA1
title=محاضرة الخطوط
artist=Dana Whitfield

[CHAPTER]
TIMEBASE=1/1000
START=0
END=500
title=🎓📚

[CHAPTER]
TIMEBASE=1/1000
START=500
END=1000
title=中文 عربي

[CHAPTER]
TIMEBASE=1/1000
START=1000
END=1500
title=שלום עולם

[CHAPTER]
TIMEBASE=1/1000
START=1500
END=2000
title=नमस्ते दुनिया

[CHAPTER]
TIMEBASE=1/1000
START=2000
END=2500
title=สวัสดีครับ

[CHAPTER]
TIMEBASE=1/1000
START=2500
END=3000
title=مرحبا بالعالم
META
    "${ff[@]}" "${camera[@]}" -i speech.wav -i world-names.meta -map 1:a -map 0:v \
        -map_metadata 2 -map_chapters 2 -t 3 "${enc[@]}" "${bx[@]}" world-names.wmv
fi
# Names in scripts the interface fonts lack, one bookmark each, half a second apart: Ethiopic,
# Tibetan, Khmer, Tamil, Myanmar, Devanagari, Sinhala, Hebrew, emoji past the basic plane, a
# joined sequence (a woman at a laptop), a flag and a skin tone. The tests also copy it to files
# named in these scripts, for the window's title and File > Properties.
if [ ! -f every-script.wmv ]; then
    {
        printf ';FFMETADATA1\ntitle=Every script\nartist=Dana Whitfield\n'
        start=0
        for name in 'ሰላም ዓለም' 'བཀྲ་ཤིས་བདེ་ལེགས' 'សួស្តី' 'வணக்கம்' 'မင်္ဂလာပါ' 'नमस्ते' \
                'ආයුබෝවන්' 'שלום' '🎓📚' '👩‍💻' '🇫🇷' '👍🏽'; do
            printf '\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=%d\nEND=%d\ntitle=%s\n' \
                "$start" $((start + 500)) "$name"
            start=$((start + 500))
        done
    } > every-script.meta
    "${ff[@]}" "${camera[@]}" -i speech.wav -i every-script.meta -map 1:a -map 0:v \
        -map_metadata 2 -map_chapters 2 -t 6 "${enc[@]}" "${bx[@]}" every-script.wmv
fi
# Audio and the camera alone.
if [ ! -f one-video.wmv ]; then
    "${ff[@]}" "${camera[@]}" -i speech.wav -map 1:a -map 0:v -t 5 "${enc[@]}" "${bx[@]}" \
        one-video.wmv
fi
# A screen recorded alone (the camera off), as a recorder writes it: the sound is stream 1 and
# the one video, a 1024x768 screen captured twice a second, stream 2, which the engine takes
# for the camera whatever it shows. A slide on a light page, its title bar and a clock in
# colour. (one-video.wmv above is the camera recorded alone.)
if [ ! -f screen-only.wmv ]; then
    "${ff[@]}" -f lavfi -i "color=c=0xf0f0e8:size=1024x768:rate=2,\
drawbox=x=64:y=56:w=896:h=96:color=0x2050a0:t=fill,\
drawbox=x=64:y=560:w=896:h=120:color=0xa02020:t=fill,\
drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf:text='Screen only':x=96:y=76:\
fontsize=56:fontcolor=white,\
drawtext=fontfile=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf:text='%{pts\\:hms}':\
x=96:y=300:fontsize=96:fontcolor=black" \
        -i speech.wav -map 1:a -map 0:v -t 20 -c:v wmv2 -b:v 300k -c:a wmav2 -b:a 64k \
        "${bx[@]}" screen-only.wmv
fi
# A lecture of three seconds in small pictures and packets (sound 1, camera 2, screen 3, the
# sample's description and bookmarks), whose whole header (1.6 KB) a test damages byte by byte.
if [ ! -f small-lecture.wmv ]; then
    "${ff[@]}" -f lavfi -i "testsrc=size=32x24:rate=5" -f lavfi -i "testsrc2=size=48x32:rate=2" \
        -i speech.wav -i meta.txt -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 \
        -t 3 -c:v wmv2 -b:v 50k -c:a wmav2 -b:a 32k -packet_size 512 "${bx[@]}" \
        small-lecture.wmv
fi
# More small layouts for the tests that damage a whole file byte by byte: two sounds in two
# languages beside a camera (a language list and every stream's extended properties in the
# header's extension; the camera numbered 2), a camera alone without sound, and sound alone.
if [ ! -f small-languages.wmv ]; then
    "${ff[@]}" -f lavfi -i "testsrc=size=32x24:rate=5" -i speech.wav \
        -f lavfi -i "sine=sample_rate=22050" -map 1:a -map 0:v -map 2:a -t 3 -c:v wmv2 \
        -b:v 50k -c:a wmav2 -b:a 32k -packet_size 512 -metadata:s:0 language=eng \
        -metadata:s:1 language=eng -metadata:s:2 language=deu "${bx[@]}" small-languages.wmv
fi
if [ ! -f small-camera-alone.wmv ]; then
    "${ff[@]}" -f lavfi -i "testsrc=size=32x24:rate=5" -t 3 -c:v wmv2 -b:v 50k \
        -packet_size 512 "${bx[@]}" small-camera-alone.wmv
fi
if [ ! -f small-sound-alone.wma ]; then
    "${ff[@]}" -i speech.wav -t 3 -c:a wmav2 -b:a 32k -packet_size 512 "${bx[@]}" -f asf \
        small-sound-alone.wma
fi
# The two videos first (streams 1 and 2), the sound last (stream 3): the engine takes the
# video numbered 2 for the camera, the other one for the screen, wherever they stand.
if [ ! -f video-streams-first.wmv ]; then
    "${ff[@]}" "${camera[@]}" "${screen[@]}" -i speech.wav -map 0:v -map 1:v -map 2:a -t 5 \
        "${enc[@]}" "${bx[@]}" video-streams-first.wmv
fi
if [ ! -f codec-wmv1.wmv ]; then
    "${ff[@]}" "${camera[@]}" -t 4 -c:v wmv1 -b:v 300k "${bx[@]}" codec-wmv1.wmv
fi
# Native ffmpeg's checksum of every decoded picture (4:2:0 planes), for the decoder stand-in.
framemd5() {
    [ -f "$3" ] || "${ff[@]}" -threads 1 -flags:v +bitexact -i "$1" -map "0:v:$2" \
        -fps_mode passthrough -f framemd5 "$3"
}
framemd5 codec-wmv1.wmv 0 codec-wmv1.framemd5
framemd5 one-video.wmv 0 one-video.framemd5
framemd5 sample.wmv 1 sample-screen.framemd5
# ffmpeg's pictures of the sample's camera video from 9 s to 12 s (15 a second, 320x240 BGR),
# to compare what the engine shows after a seek or a frame step.
if [ ! -f camera-9s-12s.bgr ]; then
    "${ff[@]}" -threads 1 -flags:v +bitexact -i sample.wmv -map 0:v:0 \
        -vf "trim=start=9:end=12" -fps_mode passthrough -f rawvideo -pix_fmt bgr24 \
        camera-9s-12s.bgr
fi
# The same pictures of the MS Video 1 sample (the codec decodes to the same pixels everywhere).
if [ ! -f camera-video1-9s-12s.bgr ]; then
    "${ff[@]}" -threads 1 -flags:v +bitexact -i sample-video1.wmv -map 0:v:0 \
        -vf "trim=start=9:end=12" -fps_mode passthrough -f rawvideo -pix_fmt bgr24 \
        camera-video1-9s-12s.bgr
fi
# ffmpeg's pictures of the screen video from 7 s to 9 s (5 a second), of each codec's sample, at
# the 320x240 a test window shows them: a still picture's screen is compared with these.
for name in sample sample-video1; do
    if [ ! -f "screen-$name-7s-9s.bgr" ]; then
        "${ff[@]}" -threads 1 -flags:v +bitexact -i "$name.wmv" -map 0:v:1 \
            -vf "trim=start=7:end=9,scale=320:240:flags=area" -fps_mode passthrough \
            -f rawvideo -pix_fmt bgr24 "screen-$name-7s-9s.bgr"
    fi
done
# A recorded lecture as a screen recorder writes it: a 15-a-second camera and a screen captured
# twice a second, 40 s, markers. ffmpeg's default group of pictures (12) puts a key frame in
# the screen only every 6 s. Each picture carries its time and number, so a wrong one shows.
# Once in WMV2 and once in MS Video 1.
mono=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
stamp="drawtext=fontfile=$mono:text='%{pts\:hms}'"
lecture_camera=(-f lavfi -i "mandelbrot=size=320x240:rate=15,$stamp:x=8:y=8:fontsize=28:\
fontcolor=white:box=1:boxcolor=black,drawtext=fontfile=$mono:text='#%{frame_num}':x=8:y=200:\
fontsize=28:fontcolor=yellow:box=1:boxcolor=black")
lecture_screen=(-f lavfi -i "color=c=0xf0f0e8:size=640x480:rate=2,\
drawbox=x=40:y=40:w=560:h=60:color=0x2050a0:t=fill,\
drawtext=fontfile=$sans:text='Quarterly review':x=60:y=52:fontsize=36:fontcolor=white,\
$stamp:x=60:y=200:fontsize=64:fontcolor=black,\
drawtext=fontfile=$mono:text='frame %{frame_num}':x=60:y=320:fontsize=64:fontcolor=0xa02020")
cat > lecture-meta.txt <<'META'
;FFMETADATA1
title=Quarterly review
artist=Sam Okafor

[CHAPTER]
TIMEBASE=1/1000
START=0
END=5200
title=Welcome

[CHAPTER]
TIMEBASE=1/1000
START=5200
END=9800
title=Agenda

[CHAPTER]
TIMEBASE=1/1000
START=9800
END=20200
title=Live demo

[CHAPTER]
TIMEBASE=1/1000
START=20200
END=30000
title=Figures

[CHAPTER]
TIMEBASE=1/1000
START=30000
END=40000
title=Questions
META
for codec in wmv2 msvideo1; do
    name=screen-recording
    [ $codec = wmv2 ] || name=screen-recording-video1
    if [ ! -f "$name.wmv" ]; then
        video=(-c:v wmv2 -b:v 300k)
        [ $codec = wmv2 ] || video=(-c:v msvideo1)
        "${ff[@]}" "${lecture_camera[@]}" "${lecture_screen[@]}" -i speech.wav \
            -i lecture-meta.txt -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 \
            -af apad -t 40 "${video[@]}" -c:a wmav2 -b:a 64k "${bx[@]}" "$name.wmv"
    fi
    # ffmpeg's pictures: every screen picture at the 320x240 a test window shows it, and
    # the camera's from 4 s to 7 s.
    if [ ! -f "$name-screen.bgr" ]; then
        "${ff[@]}" -threads 1 -flags:v +bitexact -i "$name.wmv" -map 0:v:1 \
            -vf "scale=320:240:flags=area" -fps_mode passthrough -f rawvideo -pix_fmt bgr24 \
            "$name-screen.bgr"
    fi
    if [ ! -f "$name-camera-4s-7s.bgr" ]; then
        "${ff[@]}" -threads 1 -flags:v +bitexact -i "$name.wmv" -map 0:v:0 \
            -vf "trim=start=4:end=7" -fps_mode passthrough -f rawvideo -pix_fmt bgr24 \
            "$name-camera-4s-7s.bgr"
    fi
done
# ffmpeg's pictures of the lecture camera's last second (39 s to its end, 39.933 s the last),
# for what the end of the presentation shows.
for name in screen-recording screen-recording-video1; do
    if [ ! -f "$name-camera-39s-40s.bgr" ]; then
        "${ff[@]}" -threads 1 -flags:v +bitexact -i "$name.wmv" -map 0:v:0 \
            -vf "trim=start=39" -fps_mode passthrough -f rawvideo -pix_fmt bgr24 \
            "$name-camera-39s-40s.bgr"
    fi
done
# The lecture cut in its data at its first packet of 25 s on, as a download that stopped there
# leaves it: what a server hands out when the file on it is cut.
if [ ! -f screen-recording-cut.wmv ]; then
    cut=$(ffprobe -loglevel error -show_entries packet=pts_time,pos -of csv=p=0 \
        screen-recording.wmv | awk -F, '!found && $1 >= 25 && $2 > 0 {print $2; found = 1}')
    head -c "$cut" screen-recording.wmv > screen-recording-cut.wmv
fi
if [ ! -f tone.wav ]; then
    "${ff[@]}" -f lavfi -i "sine=frequency=440:sample_rate=44100" -t 2 -ac 2 -c:a pcm_s16le \
        "${bx[@]}" tone.wav
fi

# Damaged variants of the sample, for the error paths.
if [ ! -f damaged-zero.wmv ]; then
    size=$(stat -c %s sample.wmv)
    : > damaged-zero.wmv
    head -c 3000 sample.wmv > damaged-header-truncated.wmv
    head -c $((size / 2)) sample.wmv > damaged-data-truncated.wmv
    # Flip bytes inside the header object (the file properties and stream properties).
    python3 - sample.wmv damaged-header-flipped.wmv <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
for off in range(40, 1200, 37):
    data[off] ^= 0xA5
open(sys.argv[2], 'wb').write(data)
PY
fi

# The decodable sample with 20 bytes of its header object overwritten (the first child
# object's identifier and size): the reader refuses it while opening.
if [ ! -f damaged-header-ff.wmv ]; then
    python3 - sample-video1.wmv damaged-header-ff.wmv <<'PY'
import sys
data = bytearray(open(sys.argv[1], 'rb').read())
data[40:60] = b'\xff' * 20
open(sys.argv[2], 'wb').write(data)
PY
fi

# The sample damaged as the damaged-file campaign does it (scripts/torture-variants.py): its
# duration made 218 years and 10 days long, 10 s more than the data holds, a late audio object
# size made to claim 7 MB, 4 KB of random bytes over three packets. Made every time: cheap, and
# the same bytes as long as the sample is.
python3 "$here/torture-variants.py" --fixtures sample.wmv .

# The sample with bytes of its video frames damaged here and there (the packets stay whole),
# and with its video's FourCC changed to one that no decoder takes.
if [ ! -f damaged-video.wmv ]; then
    "${ff[@]}" -i sample.wmv -map 0 -c copy -bsf:v noise=amount=20000 "${bx[@]}" \
        damaged-video.wmv
fi
if [ ! -f unknown-codec.wmv ]; then
    python3 - sample.wmv unknown-codec.wmv <<'PY'
import struct, sys
data = bytearray(open(sys.argv[1], 'rb').read())
header_size = struct.unpack_from('<Q', data, 16)[0]
head = data[:header_size].replace(b'WMV2', b'QZ99')
open(sys.argv[2], 'wb').write(head + data[header_size:])
PY
fi

# A one-hour lecture with 300 markers, 12 s apart, the last at 59:48: the long file a user
# meets (times past ten minutes in the bookmark pane, a long marker table read at open). A
# minute of each video, in MS Video 1 at low frame rates, is repeated for the hour, and the
# sound is 11 kHz mono, so it is made in seconds.
if [ ! -f hour-300-markers.wmv ]; then
    python3 - > hour-300-markers.meta <<'PY'
print(";FFMETADATA1\ntitle=A whole-term lecture\nartist=Dana Whitfield")
for i in range(300):
    print(f"[CHAPTER]\nTIMEBASE=1/1000\nSTART={i * 12000}\nEND={(i + 1) * 12000}\n"
          f"title=Slide {i + 1}")
PY
    "${ff[@]}" -f lavfi -i "color=c=navy:s=320x240:r=2,hue=h='mod(floor(t/12)*29\,360)'" \
        -t 60 -c:v msvideo1 -g 24 "${bx[@]}" hour300-camera.avi
    "${ff[@]}" -f lavfi -i "smptebars=size=640x480:rate=1" -t 60 -c:v msvideo1 -g 12 \
        "${bx[@]}" hour300-screen.avi
    "${ff[@]}" -stream_loop 59 -i hour300-camera.avi -stream_loop 59 -i hour300-screen.avi \
        -f lavfi -i "sine=frequency=220:sample_rate=11025" -i hour-300-markers.meta \
        -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 -t 3600 -c:v copy \
        -ac 1 -c:a wmav2 -b:a 24k "${bx[@]}" -f asf hour-300-markers.wmv.part
    mv hour-300-markers.wmv.part hour-300-markers.wmv
    rm -f hour300-camera.avi hour300-screen.avi hour-300-markers.meta
fi

if [ "${2:-}" = --bench ] && [ ! -f long-two-video.wmv ]; then
    "${ff[@]}" "${camera[@]}" "${screen[@]}" -f lavfi -i "sine=frequency=220:sample_rate=44100" \
        -map 2:a -map 0:v -map 1:v -t 600 "${enc[@]}" "${bx[@]}" long-two-video.wmv
fi
# A 720p camera at 30 frames a second with sound, 20 s: the presenter's time per frame.
if [ "${2:-}" = --bench ] && [ ! -f hd-720p.wmv ]; then
    "${ff[@]}" -f lavfi -i "testsrc=size=1280x720:rate=30" \
        -f lavfi -i "sine=frequency=330:sample_rate=44100" -map 1:a -map 0:v -t 20 \
        -c:v wmv2 -b:v 3000k -c:a wmav2 -b:a 64k "${bx[@]}" hd-720p.wmv
fi
# Pictures left out: black cameras at 25 and 30 pictures a second for 20 s, whose top row carries
# each picture's number in ten blocks of 32 x 40 pixels (lowest bit left): a block's upper half
# white for a set bit and its lower half the opposite, so that a reader tells a picture from none
# or from two torn together. The lower half is white for one picture at half past each second
# (the picture FPS / 2 of each second), with a tone under it. The frames-drawn benchmark reads
# the numbers off the X server.
for fps in 25 30; do
    [ "${2:-}" = --bench ] && [ ! -f "frame-numbers-$fps.wmv" ] || continue
    bits=""
    for bit in 0 1 2 3 4 5 6 7 8 9; do
        set_bit="eq(mod(floor(n/$((1 << bit)))\\,2)\\,1)"
        bits="$bits,drawbox=x=$((bit * 32)):y=0:w=32:h=20:color=white:t=fill:enable='$set_bit'"
        bits="$bits,drawbox=x=$((bit * 32)):y=20:w=32:h=20:color=white:t=fill:\
enable='not($set_bit)'"
    done
    "${ff[@]}" -f lavfi -i "color=c=black:s=320x240:r=$fps$bits,drawbox=x=0:y=120:w=320:h=120:\
color=white:t=fill:enable='eq(mod(n\\,$fps)\\,$((fps / 2)))'" \
        -f lavfi -i "sine=frequency=440:sample_rate=44100" -map 1:a -map 0:v -t 20 \
        -c:v wmv2 -b:v 1500k -g "$fps" -c:a wmav2 -b:a 64k "${bx[@]}" -f asf \
        "frame-numbers-$fps.wmv.part"
    mv "frame-numbers-$fps.wmv.part" "frame-numbers-$fps.wmv"
done
# Picture against sound: a black camera, 30 pictures a second, that is white for one picture
# at half past each second, and a 10 ms tone at the same moments of the sound, 12 s. The
# encoders move the two apart by their own delays, so the times ffmpeg decodes the first flash
# and click at go beside it, for the benchmark to measure against. The sound decoder gives
# nothing for its first two packets: its first samples are due at that frame's time stamp
# (sound_start), from which the click's place in the decoded samples counts. A file of times
# without it counted from 0, 93 ms early, and is made again.
if [ "${2:-}" = --bench ] && ! grep -qs '^sound_start ' flash-click.times; then
    "${ff[@]}" -f lavfi -i "color=c=black:s=320x240:r=30,drawbox=x=0:y=0:w=320:h=240:\
color=white:t=fill:enable='eq(mod(n\,30)\,15)'" \
        -f lavfi -i "aevalsrc=exprs='if(between(mod(t\,1)\,0.5\,0.51)\,0.8*sin(2*PI*1000*t)\,0)'\
:s=44100:c=stereo" -map 1:a -map 0:v -t 12 -c:v wmv2 -b:v 300k -c:a wmav2 -b:a 64k "${bx[@]}" \
        flash-click.wmv
    flash=$(ffprobe -loglevel error -f lavfi -i "movie=flash-click.wmv,signalstats" \
        -show_entries frame=pts_time:frame_tags=lavfi.signalstats.YAVG -of csv=p=0 |
        awk -F, '$2 > 128 && !found { print $1; found = 1 }')
    click=$("${ff[@]}" -i flash-click.wmv -map 0:a -ac 1 -f s16le - | python3 -c '
import struct, sys
data = sys.stdin.buffer.read()
for i, (v,) in enumerate(struct.iter_unpack("<h", data)):
    if abs(v) > 3000:
        print(f"{i / 44100:.5f}")
        break
')
    sound_start=$(ffprobe -loglevel error -select_streams a -show_entries frame=pts_time \
        -of csv=p=0 flash-click.wmv | awk 'NR == 1')
    click=$(python3 -c "print(f'{$sound_start + $click:.5f}')")
    printf 'flash %s\nclick %s\nperiod 1\nsound_start %s\n' "$flash" "$click" "$sound_start" \
        >flash-click.times.part
    mv flash-click.times.part flash-click.times
fi
# The one-hour presentation of the player's benchmarks: MS Video 1, two videos, 120 markers
# 30 s apart. The camera is one flat colour per segment (hue turned by 47 degrees at each
# marker, a key frame on each), so a seek's first frame can be told by its pixels; the screen
# is a still test card. Low frame rates keep the encoding to minutes: the two videos are
# encoded side by side and then muxed with the sound and the markers.
if [ "${2:-}" = --bench ] && [ ! -f hour-markers.wmv ]; then
    python3 - > hour-markers.meta <<'PY'
print(";FFMETADATA1\ntitle=One-hour benchmark talk")
for i in range(120):
    print(f"[CHAPTER]\nTIMEBASE=1/1000\nSTART={i * 30000}\nEND={(i + 1) * 30000}\n"
          f"title=Segment {i + 1}")
PY
    "${ff[@]}" -f lavfi -i "color=c=red:s=320x240:r=5,hue=h='mod(floor(t/30)*47\,360)'" \
        -t 3600 -c:v msvideo1 -g 150 "${bx[@]}" hour-camera.avi &
    "${ff[@]}" -f lavfi -i "smptebars=size=640x480:rate=1" -t 3600 -c:v msvideo1 -g 30 \
        "${bx[@]}" hour-screen.avi &
    wait
    "${ff[@]}" -i hour-camera.avi -i hour-screen.avi \
        -f lavfi -i "sine=frequency=220:sample_rate=22050" -i hour-markers.meta \
        -map 2:a -map 0:v -map 1:v -map_metadata 3 -map_chapters 3 -t 3600 -c:v copy \
        -c:a wmav2 -b:a 32k "${bx[@]}" -f asf hour-markers.wmv.part
    mv hour-markers.wmv.part hour-markers.wmv
    rm -f hour-camera.avi hour-screen.avi hour-markers.meta
fi
# A one-hour recording of the kind users have, for the player's memory benchmark: a WMV2
# camera and a WMV2 screen at the sample's sizes and rates, WMA sound at 44.1 kHz stereo and a
# marker a minute. A minute of it is encoded and its packets repeated for the hour, so it is
# made in seconds; the pictures still change from frame to frame as a recording's do. The
# memory benchmark's other kinds are made the same way: the same hour in MS Video 1, two hours,
# and an hour with the camera alone.
long_recording() {  # NAME TITLE MINUTES VIDEO_STREAMS CODEC...
    local name=$1 title=$2 minutes=$3 videos=$4
    shift 4
    [ -f "$name" ] && return 0
    python3 - "$title" "$minutes" > "$name.meta" <<'PY'
import sys
minutes = int(sys.argv[2])
print(";FFMETADATA1\ntitle=" + sys.argv[1])
for i in range(minutes):
    print(f"[CHAPTER]\nTIMEBASE=1/1000\nSTART={i * 60000}\nEND={(i + 1) * 60000}\n"
          f"title=Minute {i + 1}")
PY
    local maps=(-map 2:a -map 0:v -map 1:v)
    [ "$videos" = 2 ] || maps=(-map 2:a -map 0:v)
    "${ff[@]}" "${camera[@]}" "${screen[@]}" -f lavfi -i "sine=frequency=220:sample_rate=44100" \
        "${maps[@]}" -t 60 "$@" -c:a wmav2 -b:a 64k -ac 2 "${bx[@]}" "$name-minute.wmv"
    "${ff[@]}" -stream_loop $((minutes - 1)) -i "$name-minute.wmv" -i "$name.meta" -map 0 \
        -map_metadata 1 -map_chapters 1 -c copy -t $((minutes * 60)) "${bx[@]}" -f asf \
        "$name.part"
    mv "$name.part" "$name"
    rm -f "$name-minute.wmv" "$name.meta"
}
if [ "${2:-}" = --bench ]; then
    long_recording hour-wmv2.wmv "One-hour recorded lecture" 60 2 -c:v wmv2 -b:v 300k
fi
if [ "${2:-}" = --bench-memory ]; then
    long_recording hour-wmv2.wmv "One-hour recorded lecture" 60 2 -c:v wmv2 -b:v 300k
    long_recording hour-msvideo1.wmv "One-hour lecture in MS Video 1" 60 2 -c:v msvideo1
    long_recording two-hours-wmv2.wmv "Two-hour recorded lecture" 120 2 -c:v wmv2 -b:v 300k
    long_recording hour-one-video.wmv "One-hour lecture, camera alone" 60 1 -c:v wmv2 -b:v 300k
fi
touch stamp
