#!/usr/bin/env bash
# The contact sheet of the toolkit's own Office 2007 images: every image with its states and
# sizing margins marked (drawn by Python alone, no Wine).
# Usage: office2007-sheet.sh OUTPUT_FOLDER
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$(mkdir -p "$1" && cd "$1" && pwd)
python3 "$root/toolkit/common/MakeOffice2007Images.py" --sheet "$out/office2007-contact-sheet.png"
echo "office2007-sheet: $out/office2007-contact-sheet.png"
