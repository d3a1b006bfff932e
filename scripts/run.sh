#!/usr/bin/env bash
# Takes a fresh clone to a running training: installs what is missing,
# builds the default preset (which makes the demo content), then starts
# kvr-host on the demo content. With a display it opens the therapist's
# window; without one it runs a headless demo of three short trainings with a
# scripted patient, prints what each gave and keeps its screenshots.
# Extra arguments go to kvr-host.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"

host=build/bin/kvr-host
if [ ! -f build/bin/kvr_Tavelkor.dat ]; then
    echo "run.sh: the demo content was not built (see the CMake warning above)" >&2
    exit 1
fi

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$host" "$@"
fi

shots=build/demo-screenshots
rm -rf "$shots"
echo "No display: a headless demo of three 5-minute trainings (a patient right four times in five)."
# The demo patient starts again from the first level each time.
"$host" --headless --patient demo --autoplay random:0.8 --trainings 3 \
    --set EPoziom=1 --set ECzasTreningu=5 --screenshots "$shots" "$@"
echo "Screenshots of every screen the patient saw, and of the therapist's window: $shots/"
