#!/usr/bin/env bash
# Pictures of network playback, taken on Xvfb against the loopback peers of net-peers.sh: the
# opening progress dialog with its details during an open that never gets an answer, after a
# successful one and after a server's certificate did not verify, and the player playing a
# vexohttp: URL and an https: URL (the peers' test authority trusted in the prefix meanwhile).
# Written to build/screenshots/; the https ones (the certificate's message and playing) also to
# docs/screenshots/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" >/dev/null
. "$root/scripts/wine-env.sh"
ORVANE_XVFB=1 wine_env_start
wine_install_standins
out="$BUILD_DIR/screenshots"
docs="$root/docs/screenshots"
mkdir -p "$out"
peers="$BUILD_DIR/net-peers-shots"
bash "$root/scripts/net-peers.sh" start "$peers" "$BUILD_DIR/media" >/dev/null
authority="$BUILD_DIR/tests/bin/test_authority.exe"
ca="Z:$(printf '%s' "$peers/tls/ca.der" | tr / '\\')"
player=""
trusted=""
stop_player() {
    [ -n "$player" ] && { wine taskkill /IM QVP.exe >/dev/null 2>&1 || true; wait "$player" 2>/dev/null || true; }
    player=""
}
finish() {
    stop_player
    [ -n "$trusted" ] && { wine "$authority" distrust "$ca" >/dev/null 2>&1 || true; }
    bash "$root/scripts/net-peers.sh" stop "$peers"
    wine_env_stop
}
trap finish EXIT
port() { awk -v n="$1" '$1==n {print $2}' "$peers/ports"; }
shot() {  # name: the whole screen
    import -window root "$out/$1.png"
    echo "net-screenshots: $out/$1.png"
}
traces="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Orvane Presentation Player/DebInfo"
# Waits (up to a minute) until the player's newest trace says it plays, then a little more for
# the first frames to show; a loaded machine takes seconds to set up the renderers.
wait_playing() {
    local trace
    for _ in $(seq 1 120); do
        trace=$(ls -t "$traces"/QVR_trc_*.txt 2>/dev/null | head -n1)
        if [ -n "$trace" ] && [ "$trace" -nt "$1" ] && grep -aq "URL status 11: Reading started" "$trace"; then
            sleep "${ORVANE_SHOT_DELAY:-3}"
            return 0
        fi
        sleep 0.5
    done
    echo "net-screenshots: the player did not start playing" >&2
}

# The dialog tests hold each dialog on screen while its picture is taken.
cd "$BUILD_DIR/tests/bin"
ORVANE_NET_PEERS="$peers" ORVANE_MEDIA="$BUILD_DIR/media" ORVANE_SHOT_PAUSE_MS=2500 \
    wine player_net_peer_tests.exe \
    --gtest_filter='InetOpeningTest.SuccessShows*:InetOpeningTest.Interrupt*:InetOpeningTest.ACertificate*' \
    2>/dev/null |
    while read -r line; do
        line=${line%$'\r'}
        case "$line" in
        "shot: "*)
            sleep 1.2
            shot "${line#shot: }"
            ;;
        esac
    done

cd "$BUILD_DIR/bin"
started="$BUILD_DIR/net-screenshots.started"
touch "$started"
wine ./QVP.exe "vexohttp://127.0.0.1:$(port nginx)/sample-video1.wmv" /P \
    >"$BUILD_DIR/net-screenshots.log" 2>&1 &
player=$!
wait_playing "$started"
shot playing-vexohttp
stop_player

wine "$authority" trust "$ca"
trusted=1
sleep 1
touch "$started"
wine ./QVP.exe "https://127.0.0.1:$(port nginx_tls)/sample-video1.wmv" /P \
    >>"$BUILD_DIR/net-screenshots.log" 2>&1 &
player=$!
wait_playing "$started"
shot playing-https
stop_player

cp "$out/playing-https.png" "$docs/url-playing-https.png"
cp "$out/opening-certificate.png" "$docs/url-opening-certificate.png"
echo "net-screenshots: $docs/url-playing-https.png $docs/url-opening-certificate.png"
