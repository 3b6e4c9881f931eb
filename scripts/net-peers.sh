#!/usr/bin/env bash
# Real network peers for the network reading tests, on free 127.0.0.1 ports only:
#   net-peers.sh start <dir> <media dir>   starts them, writes "<name> <port>" lines to <dir>/ports
#   net-peers.sh stop <dir>                stops every process it started (by pid)
# Peers: nginx (plain with ranges, also on [::1], ranges refused, rate-limited, trickling at 2 KB/s, Basic
# auth, log with the Via field; the damaged-sound fixtures and a web page among its files; one
# that sends a file from its start a little faster than the lecture plays and passes a request
# for a range further on to the stalled one below, so that a seek far ahead waits for an answer
# that never comes), an
# nginx whose worker is killed 2 s into each request, one whose worker is stopped,
# Python's HTTP/1.0 server, ffmpeg live senders (real time, half speed, faster than real time)
# each in a restart loop, tinyproxy plain and with Basic authentication (a second one with a
# password no other file holds, for the tests that search for it); and over TLS: nginx
# with a certificate of a test authority made here by openssl (<dir>/tls/ca.der, which only the
# tests' Wine prefix is told to trust), rate-limited, with Basic auth, with certificates that
# name another host, have expired, signed themselves or come from an authority nobody trusts,
# that name 127.0.0.1 in one place only (or another address), one whose signature has a short
# number, one signed by another key in the authority's name, and one whose worker is stopped
# (the handshake stalls).
set -euo pipefail
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY no_proxy NO_PROXY

cmd=${1:?start or stop}
dir=${2:?state directory}

stop_all() {
    [ -f "$dir/pids" ] || return 0
    local pid
    # Loops first, so that they start nothing new; then everything else.
    while read -r pid; do
        kill -CONT "$pid" 2>/dev/null || true
        kill "$pid" 2>/dev/null || true
    done < <(tac "$dir/pids")
    for _ in $(seq 1 50); do
        local alive=0
        while read -r pid; do
            kill -0 "$pid" 2>/dev/null && alive=1
        done <"$dir/pids"
        [ $alive = 0 ] && break
        sleep 0.1
    done
    while read -r pid; do
        kill -9 "$pid" 2>/dev/null || true
    done <"$dir/pids"
    rm -f "$dir/pids"
}

if [ "$cmd" = stop ]; then
    stop_all
    exit 0
fi

media=${3:?media directory}
mkdir -p "$dir"
stop_all
: >"$dir/pids"
: >"$dir/ports"
trap 'stop_all' ERR INT TERM

remember() { echo "$1" >>"$dir/pids"; }
port_of() { awk -v n="$1" '$1==n {print $2}' "$dir/ports"; }
wait_port() {
    for _ in $(seq 1 100); do
        # Listening, seen from outside: a probe connection would be served (ffmpeg serves one).
        if ss -Hltn "( sport = :$1 )" 2>/dev/null | grep -q .; then
            return 0
        fi
        sleep 0.1
    done
    echo "net-peers: nothing listens on $1" >&2
    return 1
}

# Content served by nginx and Python's server.
www="$dir/www"
mkdir -p "$www"
for f in sample-video1.wmv sample.wmv one-video.wmv audio-only.wma video-streams-first.wmv \
    damaged-sound-channels-0.wmv damaged-sound-only.wma damaged-sound-extra-size-11.wmv; do
    ln -sf "$media/$f" "$www/$f"
done
echo "this is not a presentation" >"$www/not-asf.wmv"
# The recorded lecture whose screen has a key frame only every 6 s, for seeking over the
# network.
ln -sf "$media/screen-recording.wmv" "$www/screen-recording.wmv"
# The lecture cut short in its data.
ln -sf "$media/screen-recording-cut.wmv" "$www/screen-recording-cut.wmv"
# The lecture with its marker list damaged, and headers whose duration no data supports.
for f in "$media"/damaged-markers-*.wmv "$media"/damaged-duration-*.wmv; do
    ln -sf "$f" "$www/${f##*/}"
done
# Names users write beyond ASCII and with "@" and ":" in their paths.
mkdir -p "$www/talks" "$www/u/ann@example.com"
ln -sf "$media/sample-video1.wmv" "$www/Café ü.wmv"
ln -sf "$media/sample-video1.wmv" "$www/talks/a@b.wmv"
ln -sf "$media/sample-video1.wmv" "$www/u/ann@example.com/10:30.wmv"
# The page a presentation is linked from, as a server answers it: 200 and HTML.
printf '<!DOCTYPE html>\n<html><head><title>Talks</title></head><body><a href="sample.wmv">The talk</a></body></html>\n' \
    >"$www/talks.html"
# The users of the password tests: a user name holding "@" or "\", and a password holding "@",
# "/", "#" and "?" (sent percent-encoded), and a user name and password beyond ASCII (UTF-8).
printf '%s\n' 'ann:{PLAIN}s3cret' 'bob@corp.example:{PLAIN}pw-Bob71xQ' \
    'CORP\alice:{PLAIN}pw-Corp72xR' 'alice:{PLAIN}Wq91xA@Xr52yB/Tk63zC#Kz74wD?Qy85vE' \
    'zoë:{PLAIN}éß€😀x7' >"$dir/users"

# The test certificate authority and the servers' certificates, made afresh at each start.
# The loopback certificate names 127.0.0.1 both as an address and as a DNS entry (Wine's own
# name check knows no IP entry); the address ones name it in one place each: only in the
# alternative names' IP entry, only in the common name beside a DNS entry, or not at all.
tls="$dir/tls"
rm -rf "$tls"
mkdir -p "$tls/ca-db"
tls_key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out "$tls/$1.key" 2>/dev/null; }
# Wine's crypt32 refuses an ECDSA signature whose r or s is shorter than the curve's 32 bytes
# (about one signature in 160) as a bad signature: a certificate that is to be refused for
# another reason (or not at all) is signed again until both numbers are full length; the reader
# checks such a signature itself, which the shortsig peer's certificate tests.
short_signed() {  # pem..., each printed whose signature has a short r or s
    python3 - "$@" <<'PY'
import base64, sys
def head(b, i):
    n = b[i + 1]
    i += 2
    if n & 0x80:
        k = n & 0x7F
        n = int.from_bytes(b[i:i + k], "big")
        i += k
    return n, i
for path in sys.argv[1:]:
    text = open(path).read()
    der = base64.b64decode("".join(l for l in text.splitlines() if l and not l.startswith("-----")))
    _, i = head(der, 0)
    for _ in range(2):  # the signed part, the algorithm
        n, j = head(der, i)
        i = j + n
    n, j = head(der, i)  # the signature's BIT STRING, its first byte the unused bits
    sig = der[j + 1:j + n]
    _, k = head(sig, 0)
    for _ in range(2):
        n, k2 = head(sig, k)
        if len(sig[k2:k2 + n].lstrip(b"\0")) < 32:
            print(path)
            break
        k = k2 + n
PY
}
full_signature() { [ -z "$(short_signed "$1")" ]; }  # pem
signed_fully() {  # pem, the command that makes it
    local pem=$1 try
    shift
    for try in 1 2 3 4 5 6 7 8 9 10; do
        "$@" 2>/dev/null
        if full_signature "$pem"; then
            return 0
        fi
    done
    echo "net-peers: no full-length signature for $pem" >&2
    return 1
}
tls_key ca
signed_fully "$tls/ca.pem" openssl req -x509 -new -key "$tls/ca.key" -sha256 -days 7 \
    -subj "/CN=Orvane Test Authority" -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" -out "$tls/ca.pem"
openssl x509 -in "$tls/ca.pem" -outform DER -out "$tls/ca.der"
: >"$tls/ca-db/index.txt"
echo 01 >"$tls/ca-db/serial"
cat >"$tls/ca.cnf" <<EOF
[ ca ]
default_ca = test
[ test ]
database = $tls/ca-db/index.txt
serial = $tls/ca-db/serial
new_certs_dir = $tls/ca-db
default_md = sha256
policy = any
unique_subject = no
copy_extensions = none
[ any ]
commonName = supplied
EOF
tls_leaf() {  # name, names, validity from, validity to (openssl ca dates)[, common name]
    tls_key "$1"
    openssl req -new -key "$tls/$1.key" -subj "/CN=${5:-$1}" -out "$tls/$1.csr" 2>/dev/null
    printf 'subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n' "$2" \
        >"$tls/$1.ext"
    signed_fully "$tls/$1.pem" openssl ca -batch -config "$tls/ca.cnf" -cert "$tls/ca.pem" \
        -keyfile "$tls/ca.key" -in "$tls/$1.csr" -out "$tls/$1.pem" -extfile "$tls/$1.ext" \
        -notext -startdate "$3" -enddate "$4"
}
now=$(date -u +%s)
utc() { date -u -d "@$1" +%Y%m%d%H%M%SZ; }
tls_leaf loopback "IP:127.0.0.1,DNS:127.0.0.1,DNS:localhost" "$(utc $((now - 3600)))" \
    "$(utc $((now + 7 * 86400)))"
tls_leaf wrongname "DNS:wrong.example" "$(utc $((now - 3600)))" "$(utc $((now + 7 * 86400)))"
tls_leaf expired "IP:127.0.0.1,DNS:127.0.0.1" 20200101000000Z 20210101000000Z
for leaf in "ipaltname IP:127.0.0.1,DNS:localhost Orvane Loopback Server" \
            "cnonly DNS:localhost 127.0.0.1" \
            "otheraddress IP:127.0.0.2,DNS:localhost Orvane Loopback Server"; do
    read -r leaf_name leaf_names leaf_common <<<"$leaf"
    tls_leaf "$leaf_name" "$leaf_names" "$(utc $((now - 3600)))" "$(utc $((now + 7 * 86400)))" \
        "$leaf_common"
done
# A loopback certificate with a short r or s (one signature in 160 has it): batches of 200
# signed at once until one holds such a signature, as good as 2,000 signed in one go at a tenth
# of the time, which every start of the peers paid (the network tests wait for it).
tls_key shortsig
openssl req -new -key "$tls/shortsig.key" -subj "/CN=shortsig" -out "$tls/shortsig.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\nbasicConstraints=CA:FALSE\n%s\n' \
    "extendedKeyUsage=serverAuth" >"$tls/shortsig.ext"
mapfile -t shortsig_csrs < <(yes "$tls/shortsig.csr" | head -n 200)
shortsig=""
for batch in 1 2 3 4 5 6 7 8 9 10; do
    rm -rf "$tls/shortsig-tries"
    mkdir -p "$tls/shortsig-tries"
    openssl ca -batch -config "$tls/ca.cnf" -cert "$tls/ca.pem" -keyfile "$tls/ca.key" \
        -extfile "$tls/shortsig.ext" -notext -startdate "$(utc $((now - 3600)))" \
        -enddate "$(utc $((now + 7 * 86400)))" -outdir "$tls/shortsig-tries" \
        -out "$tls/shortsig-last.pem" -infiles "${shortsig_csrs[@]}" 2>/dev/null
    shortsig=$(short_signed "$tls"/shortsig-tries/*.pem)
    shortsig=${shortsig%%$'\n'*}
    [ -n "$shortsig" ] && break
done
[ -n "$shortsig" ] || { echo "net-peers: no short signature among the tries" >&2; exit 1; }
openssl x509 -in "$shortsig" -out "$tls/shortsig.pem"
rm -rf "$tls/shortsig-tries"
# A loopback certificate naming the test authority as its issuer, signed by another key.
tls_key forged-root
openssl req -x509 -new -key "$tls/forged-root.key" -sha256 -days 7 \
    -subj "/CN=Orvane Test Authority" -out "$tls/forged-root.pem" 2>/dev/null
tls_key forged
openssl req -new -key "$tls/forged.key" -subj "/CN=forged" -out "$tls/forged.csr" 2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\nauthorityKeyIdentifier=none\n%s\n' \
    "extendedKeyUsage=serverAuth" >"$tls/forged.ext"
openssl x509 -req -in "$tls/forged.csr" -CA "$tls/forged-root.pem" -CAkey "$tls/forged-root.key" \
    -set_serial 7 -days 7 -sha256 -extfile "$tls/forged.ext" -out "$tls/forged.pem" 2>/dev/null
tls_key selfsigned
signed_fully "$tls/selfsigned.pem" openssl req -x509 -new -key "$tls/selfsigned.key" -sha256 \
    -days 7 -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1,DNS:127.0.0.1" \
    -out "$tls/selfsigned.pem"
# A second authority, which nothing is told to trust, and a loopback certificate of its own.
tls_key unknownca-root
signed_fully "$tls/unknownca-root.pem" openssl req -x509 -new -key "$tls/unknownca-root.key" \
    -sha256 -days 7 -subj "/CN=Orvane Unknown Authority" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -out "$tls/unknownca-root.pem"
tls_key unknownca
openssl req -new -key "$tls/unknownca.key" -subj "/CN=unknownca" -out "$tls/unknownca.csr" \
    2>/dev/null
printf 'subjectAltName=IP:127.0.0.1,DNS:127.0.0.1\nextendedKeyUsage=serverAuth\n' \
    >"$tls/unknownca.ext"
signed_fully "$tls/unknownca.pem" openssl x509 -req -in "$tls/unknownca.csr" \
    -CA "$tls/unknownca-root.pem" -CAkey "$tls/unknownca-root.key" -CAcreateserial -days 7 \
    -sha256 -extfile "$tls/unknownca.ext" -out "$tls/unknownca.pem"

# Free ports, all in one go (each held until all are known, so that none repeats).
names=(nginx nginx_noranges nginx_slow nginx_trickle nginx_auth nginx_killed nginx_stalled
       nginx_seek_stalled python
       live live_half live_fast tinyproxy tinyproxy_auth tinyproxy_auth_rare
       nginx_tls nginx_tls_slow nginx_tls_auth nginx_tls_wrongname nginx_tls_expired
       nginx_tls_selfsigned nginx_tls_unknownca nginx_tls_stalled nginx_tls_ipaltname
       nginx_tls_cnonly nginx_tls_otheraddress nginx_tls_shortsig
       nginx_tls_forged)
python3 - "${names[@]}" >>"$dir/ports" <<'PY'
import socket, sys
held = []
for name in sys.argv[1:]:
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    held.append(s)
    print(name, s.getsockname()[1])
PY

nginx_conf() {  # name, server blocks
    local name=$1 body=$2
    mkdir -p "$dir/$name"
    cat >"$dir/$name/nginx.conf" <<EOF
user root;
worker_processes 1;
daemon on;
pid $dir/$name/nginx.pid;
error_log $dir/$name/error.log;
events { worker_connections 64; }
http {
    log_format peer '\$request \$status \$body_bytes_sent via="\$http_via" range="\$http_range" port=\$server_port';
    access_log $dir/$name/access.log peer;
    client_body_temp_path $dir/$name/body;
    proxy_temp_path $dir/$name/proxy;
    fastcgi_temp_path $dir/$name/fastcgi;
    uwsgi_temp_path $dir/$name/uwsgi;
    scgi_temp_path $dir/$name/scgi;
    types { video/x-ms-wmv wmv; video/x-ms-asf asf; audio/x-ms-wma wma; text/html html; }
    sendfile off;
    $body
}
EOF
    nginx -e "$dir/$name/error.log" -p "$dir/$name" -c "$dir/$name/nginx.conf"
    for _ in $(seq 1 50); do [ -s "$dir/$name/nginx.pid" ] && break; sleep 0.1; done
    remember "$(cat "$dir/$name/nginx.pid")"
}

server() {  # port, extra directives
    echo "server { listen 127.0.0.1:$1; root $www; $2 }"
}
tls_server() {  # port, certificate, extra directives
    echo "server { listen 127.0.0.1:$1 ssl; root $www; ssl_certificate $tls/$2.pem;" \
         "ssl_certificate_key $tls/$2.key; $3 }"
}

# Each behaviour its own listening port; one master for the well-behaved ones.
# Redirects between the schemes: /to-tls/<file> on the plain server, /to-plain/<file> on the
# TLS one; and a loop of redirects on the plain one.
to_tls="location /to-tls/ { rewrite ^/to-tls/(.*)\$ https://127.0.0.1:$(port_of nginx_tls)/\$1 redirect; }"
to_plain="location /to-plain/ { rewrite ^/to-plain/(.*)\$ http://127.0.0.1:$(port_of nginx)/\$1 redirect; }"
# Every /loop/ address sends the request on to another one of them, for ever.
loop="location /loop/ { rewrite ^ /loop/again redirect; }"
auth="auth_basic \"talks\"; auth_basic_user_file $dir/users;"
# A read from anywhere but the start goes to the stalled server: a seek's request hangs.
seek_stall="limit_rate 80k; location / { if (\$http_range ~ \"^bytes=[1-9]\") {
    proxy_pass http://127.0.0.1:$(port_of nginx_stalled); } }"
# The plain one listens on ::1 too, for addresses with an IPv6 host; a redirect there goes to a
# path holding "@" and ":".
to_at="location /to-at/ { return 302 http://127.0.0.1:$(port_of nginx)/u/ann@example.com/10:30.wmv; }"
nginx_conf nginx "$(server "$(port_of nginx)" "$to_tls $loop $to_at listen [::1]:$(port_of nginx);")
    $(server "$(port_of nginx_noranges)" "max_ranges 0;")
    $(server "$(port_of nginx_slow)" "limit_rate 48k;")
    $(server "$(port_of nginx_trickle)" "limit_rate 2k;")
    $(server "$(port_of nginx_auth)" "$auth")
    $(server "$(port_of nginx_seek_stalled)" "$seek_stall")
    $(tls_server "$(port_of nginx_tls)" loopback "$to_plain")
    $(tls_server "$(port_of nginx_tls_slow)" loopback "limit_rate 48k;")
    $(tls_server "$(port_of nginx_tls_auth)" loopback "$auth")
    $(tls_server "$(port_of nginx_tls_wrongname)" wrongname "")
    $(tls_server "$(port_of nginx_tls_expired)" expired "")
    $(tls_server "$(port_of nginx_tls_selfsigned)" selfsigned "")
    $(tls_server "$(port_of nginx_tls_unknownca)" unknownca "")
    $(tls_server "$(port_of nginx_tls_ipaltname)" ipaltname "")
    $(tls_server "$(port_of nginx_tls_cnonly)" cnonly "")
    $(tls_server "$(port_of nginx_tls_shortsig)" shortsig "")
    $(tls_server "$(port_of nginx_tls_forged)" forged "")
    $(tls_server "$(port_of nginx_tls_otheraddress)" otheraddress "")"
nginx_conf nginx_killed "$(server "$(port_of nginx_killed)" "limit_rate 64k;")"
nginx_conf nginx_stalled "$(server "$(port_of nginx_stalled)" "")"
nginx_conf nginx_tls_stalled "$(tls_server "$(port_of nginx_tls_stalled)" loopback "")"
for n in nginx nginx_killed nginx_stalled nginx_tls_stalled; do
    wait_port "$(port_of "$n")"
done

worker_of() { pgrep -P "$(cat "$dir/$1/nginx.pid")" | head -n1; }

# The stalled servers accept connections (the kernel does) and never answer: neither a request
# nor the start of a TLS handshake.
kill -STOP "$(worker_of nginx_stalled)"
kill -STOP "$(worker_of nginx_tls_stalled)"

# The killed one: 2 s into each connection its worker dies; the master starts a new one.
(
    port=$(port_of nginx_killed)
    while true; do
        if ss -Htn state established "( sport = :$port )" 2>/dev/null | grep -q .; then
            sleep 2
            w=$(worker_of nginx_killed || true)
            [ -n "$w" ] && kill -9 "$w" 2>/dev/null || true
            sleep 0.5
        fi
        sleep 0.1
    done
) >/dev/null 2>&1 &
remember $!

python3 -m http.server --bind 127.0.0.1 --directory "$www" "$(port_of python)" \
    >"$dir/python.log" 2>&1 &
remember $!

live_loop() {  # name, ffmpeg input options
    local name=$1
    shift
    (
        port=$(port_of "$name")
        child=""
        # Stopping the loop stops its sender too.
        trap '[ -n "$child" ] && kill "$child" 2>/dev/null; exit 0' TERM
        while true; do
            ffmpeg -nostdin -hide_banner -loglevel error "$@" -i "$media/sample-video1.wmv" \
                -c copy -f asf -listen 1 "http://127.0.0.1:$port/x.asf" &
            child=$!
            wait "$child" || sleep 0.2
        done
    ) >"$dir/$name.log" 2>&1 &
    remember $!
}
live_loop live -re
live_loop live_half -readrate 0.5
live_loop live_fast -stream_loop 30

tinyproxy_conf() {  # name, extra lines
    cat >"$dir/$1.conf" <<EOF
Port $(port_of "$1")
Listen 127.0.0.1
Timeout 60
MaxClients 20
Allow 127.0.0.1
LogLevel Info
ViaProxyName "tinyproxy"
$2
EOF
    tinyproxy -d -c "$dir/$1.conf" >"$dir/$1.log" 2>&1 &
    remember $!
}
tinyproxy_conf tinyproxy ""
tinyproxy_conf tinyproxy_auth "BasicAuth gate keeper"
tinyproxy_conf tinyproxy_auth_rare "BasicAuth gate pw-Keeper63z"

for n in python live live_half live_fast tinyproxy tinyproxy_auth tinyproxy_auth_rare; do
    wait_port "$(port_of "$n")"
done
echo "net-peers: started $(wc -l <"$dir/pids") processes; ports in $dir/ports"
