#!/usr/bin/env bash
# The long runs, after scripts/test.sh has built build-sanitize: the
# random-input soak over two seeds of 100,000 events each, then each fuzz
# target for ten minutes. Set SOAK_EVENTS, SOAK_SEEDS or FUZZ_SECONDS to change them.
set -euo pipefail
cd "$(dirname "$0")/../build-sanitize"
export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1
# A long soak outlasts QtTest's five-minute limit for one test function.
export QTEST_FUNCTION_TIMEOUT=14400000
CIFRATOR_SOAK_SEEDS="${SOAK_SEEDS:-101,102}" CIFRATOR_SOAK_EVENTS="${SOAK_EVENTS:-100000}" \
    tests/tst_soak < /dev/null
for target in integer time grading; do
    tests/fuzz/fuzz_$target -max_total_time="${FUZZ_SECONDS:-600}" -max_len=600 -print_final_stats=1 \
        tests/fuzz/found_$target ../tests/fuzz/corpus/$target < /dev/null
done
