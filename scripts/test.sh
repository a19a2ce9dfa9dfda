#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test through CTest.
# Built in release mode without debug information, beside the benchmarks: with debug
# information every test program is some 180 MB and the build outgrows a small disk.
set -euo pipefail
cd "$(dirname "$0")/.."
export NORVEK_BUILD_DIR="${NORVEK_BUILD_DIR:-build-release}"
export NORVEK_BUILD_TYPE="${NORVEK_BUILD_TYPE:-Release}"
./scripts/build.sh
ctest --test-dir "$NORVEK_BUILD_DIR" --output-on-failure --parallel "${NORVEK_JOBS:-$(nproc)}" "$@"
