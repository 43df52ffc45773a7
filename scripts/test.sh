#!/usr/bin/env bash
# Builds everything and runs every check; fails when any of them fails. Stages:
#   0. Every C++ source formatted as .clang-format says (clang-format 14).
#   1. Debug build of plug-in, tests and benchmarks; ctest runs TrelvoCoreTests, TrelvoTests, TrelvoHostTests
#      (the built VST3 and LV2 bundles loaded through JUCE's hosting).
#   2. TrelvoCoreTests and TrelvoTests again, built with AddressSanitizer and UBSan; any report, leak included, fails.
#   3. Both again under ThreadSanitizer (the concurrency smoke test among them).
#   4. The two libFuzzer targets (clang) from fuzz/corpus, each for half of TRELVO_FUZZ_SECONDS
#      (default 60): the document gate alone, then whole loads into a processor. A crash,
#      sanitizer report, hang or JUCE assertion fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup-debian.sh
jobs=${TRELVO_JOBS:-$(nproc)}
stage() { printf '\n=== %s (%ss so far)\n' "$1" "$SECONDS"; }

stage "Format check (clang-format 14, .clang-format)"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format-14 --dry-run -Werror

stage "Debug build and tests"
cmake -S . -B build/debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_BUILD_TESTS=ON
cmake --build build/debug --parallel "$jobs"
ctest --test-dir build/debug --output-on-failure --parallel "$jobs"

stage "AddressSanitizer and UBSan build and tests"
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cmake -S . -B build/asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_BUILD_TESTS=ON -DTRELVO_HOST_TESTS=OFF \
      -DTRELVO_SANITIZE=address,undefined -DTRELVO_DEBUG_INFO=-g1 \
      -DTRELVO_CTEST_PER_SUITE=ON
cmake --build build/asan --parallel "$jobs" --target TrelvoCoreTests TrelvoTests
ctest --test-dir build/asan --output-on-failure --parallel "$jobs"

stage "ThreadSanitizer build and tests"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
cmake -S . -B build/tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_BUILD_TESTS=ON -DTRELVO_HOST_TESTS=OFF \
      -DTRELVO_SANITIZE=thread -DTRELVO_DEBUG_INFO=-g1 -DTRELVO_CTEST_PER_SUITE=ON
cmake --build build/tsan --parallel "$jobs" --target TrelvoCoreTests TrelvoTests
ctest --test-dir build/tsan --output-on-failure --parallel "$jobs"

stage "Fuzzing the state and preset loaders"
cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTRELVO_BUILD_TESTS=OFF -DTRELVO_FUZZ=ON \
      -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTRELVO_DEBUG_INFO=-gline-tables-only
cmake --build build/fuzz --parallel "$jobs" --target TrelvoDocumentFuzzer TrelvoStateFuzzer
fuzz_seconds=$(( (${TRELVO_FUZZ_SECONDS:-60} + 1) / 2 ))
run_fuzzer() {
    local target=$1 dir=build/fuzz/$1 failed=0
    rm -rf "$dir"
    mkdir -p "$dir/work" "$dir/artifacts"
    "build/fuzz/fuzz/$target" "$dir/work" fuzz/corpus -dict=fuzz/state.dict \
        -max_total_time="$fuzz_seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
        -artifact_prefix="$dir/artifacts/" -print_final_stats=1 >"$dir/fuzz.log" 2>&1 || failed=1
    # The targets crash on a JUCE assertion; the log is checked too, for any that comes before.
    if [ "$failed" = 1 ] || grep -q 'JUCE Assertion failure' "$dir/fuzz.log"; then
        tail -n 80 "$dir/fuzz.log"
        echo "Fuzzing with $target failed; the input is in $dir/artifacts/" >&2
        exit 1
    fi
    echo "$target: $(grep -E '^stat::(number_of_executed_units|average_exec_per_sec)' "$dir/fuzz.log" | tr -s ' \n' ' ')"
}
run_fuzzer TrelvoDocumentFuzzer
run_fuzzer TrelvoStateFuzzer

stage "All checks passed"
