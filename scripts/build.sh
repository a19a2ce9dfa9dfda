#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/ (or $NORVEK_BUILD_DIR):
# the targets named as arguments, or everything.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
BUILD_DIR="${NORVEK_BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${NORVEK_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" --parallel "${NORVEK_JOBS:-$(nproc)}" "${targets[@]}"
