#!/usr/bin/env bash
# The project's one test command: installs what is missing, configures, builds
# and runs every test through CTest (preset "ci": warnings are errors), the
# platform's core with what stands on it alone, Qt and SDL out of reach
# (preset "core"), then
# the short soak and monkey runs in the sanitizer build (preset "asan"), then
# runs each fuzz target for 30 s (preset "fuzz", clang), then builds the
# Debian package and checks it, installed in a fresh Debian root
# (scripts/package-test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
scripts/install-deps.sh
cmake --preset ci
cmake --build --preset ci -j "$jobs"
ctest --preset ci -j "$jobs"
cmake --preset core
cmake --build --preset core -j "$jobs"
ctest --preset core -j "$jobs"
# The short long runs: trainings with random patients and settings, and a
# storm of random input, in the sanitizer build.
scripts/soak.sh short
scripts/monkey.sh short
cmake --preset fuzz
cmake --build --preset fuzz -j "$jobs" --target fuzzers
fuzz/run.sh 30
# The package: lintian, its metadata, and installed where nothing of the
# build is.
scripts/package-test.sh
