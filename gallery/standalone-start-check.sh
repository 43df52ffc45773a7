#!/usr/bin/env bash
# Starts the built Standalone under Xvfb (no window manager) on a 1366x768 screen at zoom 1 and on
# a 2600x1500 screen at zoom 2, with the bottom strip and two optional lanes shown, and checks that
# its whole window lies on the screen once it has grown; then quits it and checks a second start
# from the position JUCE stored. Needs xvfb, xauth, python3 and imagemagick (the screenshots, in
# the output folder). Run by ctest as StandaloneStartCheck, or by hand:
#   bash gallery/standalone-start-check.sh build/debug/Trelvo_artefacts/Debug/Standalone/Trelvo build/debug/gallery/png
set -uo pipefail
app=$1
out=${2:-.}
here=$(cd "$(dirname "$0")" && pwd)
preset=$here/../tests/fixtures/NightDrive.trelvo # shows the bottom strip, velocity and ratchet
mkdir -p "$out"
status=0
for screen in "1366x768 1" "2600x1500 2"; do
    read -r size zoom <<<"$screen"
    xvfb-run -a -s "-screen 0 ${size}x24 -noreset" \
        python3 "$here/standalone-start-check.py" "$app" "$zoom" "$preset" "$out/standalone-$size.png" || status=1
done
exit $status
