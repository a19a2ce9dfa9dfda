#!/usr/bin/env bash
# Builds in release mode and runs every benchmark under bench/ (or the ones named).
set -euo pipefail
cd "$(dirname "$0")/.."
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/bench_*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
# Only the benchmarks that run are built, not the tests.
NORVEK_BUILD_DIR="${NORVEK_BUILD_DIR:-build-release}" NORVEK_BUILD_TYPE=Release ./scripts/build.sh "${names[@]}"
BUILD_DIR="${NORVEK_BUILD_DIR:-build-release}"
for n in "${names[@]}"; do
  echo "== $n"
  # Benchmarks are built under bench/ of the build folder.
  if [ -x "$BUILD_DIR/bench/$n" ]; then "$BUILD_DIR/bench/$n"; else "$BUILD_DIR/$n"; fi
done
