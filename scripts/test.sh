#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
ctest --test-dir "${NORVEK_BUILD_DIR:-build}" --output-on-failure --parallel "${NORVEK_JOBS:-$(nproc)}" "$@"
