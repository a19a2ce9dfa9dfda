#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/ (or $NORVEK_BUILD_DIR):
# the targets named as arguments, or everything. The program, the tests and the benchmarks share
# this one folder and configuration, so each command reuses what an earlier one built.
# Release without debug information: with it every test program is some 180 MB and the build
# outgrows a small disk.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${NORVEK_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${NORVEK_BUILD_TYPE:-Release}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "${NORVEK_JOBS:-$(nproc)}" "${targets[@]}"
