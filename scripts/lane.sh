#!/usr/bin/env bash
# Runs a test's command in the desktop lane ctest gave it: that lane's display, Wine prefix and
# so its wineserver and desktop (scripts/wine-env.sh starts the lanes and writes their
# environment files under ORVANE_LANES). ctest names the lane in CTEST_RESOURCE_GROUP_0_DESKTOP
# ("id:2,slots:1") for a test that asks for the "desktop" resource; a test without one runs in the
# session's own environment, as does any test when ctest runs without the lanes' resource file.
#   lane.sh COMMAND [ARG...]
set -u
spec=${CTEST_RESOURCE_GROUP_0_DESKTOP:-}
if [ -n "$spec" ]; then
    lane=${spec#id:}
    lane=${lane%%,*}
    file="${ORVANE_LANES:-}/$lane/env"
    if [ -z "${ORVANE_LANES:-}" ] || [ ! -f "$file" ]; then
        # Running on the shared display instead would hide exactly the clashes lanes prevent.
        echo "lane.sh: lane '$lane' was assigned but $file does not exist" >&2
        exit 1
    fi
    . "$file"
fi
exec "$@"
