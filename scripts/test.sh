#!/usr/bin/env bash
# Builds everything (plug-in, tests, benchmarks) and runs every test. Fails when any test fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=$(nproc)

cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_BUILD_TESTS=ON
cmake --build build/debug --parallel "$jobs"
ctest --test-dir build/debug --output-on-failure --parallel "$jobs"
