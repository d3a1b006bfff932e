#!/usr/bin/env bash
# The project's one test command: installs what is missing, configures, builds
# and runs every test through CTest (preset "ci": warnings are errors), then
# runs each fuzz target for 30 s (preset "fuzz", clang).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs" --target fuzzers
fuzz/run.sh 30
