# Sourced by the fuzz scripts: installs the native fuzzing tools they need (clang with its
# sanitizer runtimes, and any further packages named), only here, not by the main setup.
fuzz_install_tools() {
    local missing=() p
    for p in clang libclang-rt-14-dev "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    echo "fuzz: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq || true
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    else
        sudo apt-get update -qq || true
        sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

# How long a target runs: FUZZ_SECONDS when set (for every target alike), else its default.
fuzz_seconds() {
    echo "${FUZZ_SECONDS:-$1}"
}

# Every native target is built twice: a fast build (UBSan and the library's bounds assertions)
# that runs for the target's time, and an AddressSanitizer build that replays what the run kept
# once. ASan costs several times the inputs per second, so it only checks the kept corpus.
# The fast build leaves the standard library's functions out of the coverage (see the list).
fuzz_coverage_ignore="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/fuzz-coverage-ignore.txt"
fuzz_fast_flags=(-std=c++20 -g -O2 -D_GLIBCXX_ASSERTIONS -fsanitize=fuzzer,undefined
                 -fno-sanitize-recover=all -fsanitize-coverage-ignorelist="$fuzz_coverage_ignore")
fuzz_asan_flags=(-std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)

# fuzz_run LABEL DIR FAST ASAN SECONDS MAX_LEN [LIBFUZZER OPTIONS...] -- CORPUS [SEEDS...]
# Runs FAST in DIR for SECONDS (new inputs kept in CORPUS, relative to DIR), then replays CORPUS
# and SEEDS once with ASAN; prints one line of figures. Exits at the first failure, the input
# left in DIR and the tail of the log printed.
fuzz_run() {
    local label=$1 dir=$2 fast=$3 asan=$4 secs=$5 max_len=$6
    shift 6
    local opts=()
    while [ $# -gt 0 ] && [ "$1" != -- ]; do
        opts+=("$1")
        shift
    done
    shift
    local corpus=$1
    (cd "$dir" && mkdir -p "$corpus")
    echo "fuzz: $label for ${secs} s (inputs up to $max_len bytes)"
    (cd "$dir" && "$fast" -max_total_time="$secs" -timeout=10 -rss_limit_mb=2048 \
        -max_len="$max_len" -print_final_stats=1 "${opts[@]}" "$@") >"$dir/fuzz.log" 2>&1 || {
        tail -40 "$dir/fuzz.log"
        echo "fuzz: $label found a failure (input in $dir)"
        exit 1
    }
    (cd "$dir" && "$asan" -runs=0 -rss_limit_mb=2048 "${opts[@]}" "$@") >"$dir/asan.log" 2>&1 || {
        tail -40 "$dir/asan.log"
        echo "fuzz: $label: AddressSanitizer found an error in the corpus (input in $dir)"
        exit 1
    }
    printf 'fuzz: %-20s %10s inputs, %7s per second, coverage %s edges, corpus %s' "$label" \
        "$(awk '/stat::number_of_executed_units/{print $2}' "$dir/fuzz.log")" \
        "$(awk '/stat::average_exec_per_sec/{print $2}' "$dir/fuzz.log")" \
        "$(grep -o 'cov: [0-9]*' "$dir/fuzz.log" | tail -1 | awk '{print $2}')" \
        "$(cd "$dir" && find "$corpus" -type f | wc -l)"
    echo ' (ASan replay clean)'
}
