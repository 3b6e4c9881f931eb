#!/usr/bin/env bash
# The check of a test program's groups (scripts/test-groups.py) against a real program's list:
# groups that divide the tests pass, the rest group (a negative filter) among them; a test in no
# group, a test in two groups and a group that chooses nothing each fail, naming the fault. A
# launcher that cannot start the program fails the check with its code and all it printed, its
# Wine's own errors too, though the run silences them (WINEDEBUG=-all).
#   TestGroupsCheck.sh CHECK_SCRIPT PROGRAM
set -u
check=$1
program=$2
failures=0
launcher=wine

expect() {  # expect NAME EXIT_CODE PATTERN GROUP...: the check ends so and prints the pattern
    local name=$1 code=$2 pattern=$3 out rc
    shift 3
    out=$(python3 "$check" "$launcher" "$program" "$@" 2>&1)
    rc=$?
    if [ "$rc" -ne "$code" ]; then
        echo "FAIL ($name): exit $rc, expected $code"
        echo "$out"
        failures=$((failures + 1))
    elif ! grep -qE -- "$pattern" <<<"$out"; then
        echo "FAIL ($name): no line matches: $pattern"
        echo "$out"
        failures=$((failures + 1))
    fi
}

expect divided 0 "^test-groups: [0-9]+ tests in 3 groups, divided$" "printers=ComPrinters.*" \
    "smoke=ComSmoke.*:DialogSmoke.*" "rest=*-ComPrinters.*:ComSmoke.*:DialogSmoke.*"
expect missing 1 "^test-groups: WindowSmoke.PaintedPixelsReadBack is in no group$" \
    "printers=ComPrinters.*" "smoke=*Smoke.*-WindowSmoke.*"
expect twice 1 "^test-groups: ComPrinters.GuidPrintsInRegistryForm is in 2 groups: printers, all" \
    "printers=ComPrinters.*" "all=*"
expect empty 1 "^test-groups: group gone chooses no test$" "all=*" "gone=NoSuchSuite.*"

# A Wine that cannot start the program: it says why on its error channel only, as Wine does.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
launcher=$dir/wine
cat >"$launcher" <<'LAUNCHER'
#!/usr/bin/env bash
errors=1
IFS=, read -ra items <<<"${WINEDEBUG:-}"
for item in "${items[@]}"; do
    case "$item" in
        -all | err-all) errors=0 ;;
        +all | err+all) errors=1 ;;
    esac
done
echo "half a list"
[ "$errors" = 1 ] && echo "err:virtual: failed to map the shared user data: c0000018" >&2
exit 1
LAUNCHER
chmod +x "$launcher"
export WINEDEBUG=-all
expect start-code 1 "^test-groups: $launcher $program --gtest_list_tests ended with code 1 while" \
    "all=*"
expect start-errors 1 "^test-groups: its errors: err:virtual: failed to map the shared user data" \
    "all=*"
expect start-output 1 "^test-groups: its output: half a list$" "all=*"
[ "$failures" -eq 0 ] && echo "test groups check: all cases pass"
exit $((failures > 0))
