#!/usr/bin/env bash
# Sets up a fresh machine, builds the program and starts it. Arguments go to the program
# (for example "/B=/path/to/Administratie.mdb").
set -euo pipefail
cd "$(dirname "$0")/.."
# The program alone: the tests and benchmarks are not needed to run it.
./scripts/build.sh norvek
BUILD_DIR="${NORVEK_BUILD_DIR:-build}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  exec xvfb-run -a "$BUILD_DIR/norvek" "$@"
fi
exec "$BUILD_DIR/norvek" "$@"
