#!/usr/bin/env bash
# Builds and runs every benchmark under bench/ (or the ones named).
set -euo pipefail
cd "$(dirname "$0")/.."
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in bench/bench_*.cpp; do names+=("$(basename "$f" .cpp)"); done
fi
# Only the benchmarks that run are built, not the tests.
./scripts/build.sh "${names[@]}"
BUILD_DIR="${NORVEK_BUILD_DIR:-build}"
for n in "${names[@]}"; do
  echo "== $n"
  "$BUILD_DIR/bench/$n"
done
