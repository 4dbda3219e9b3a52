#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The long runs, after scripts/test.sh has built build-sanitize: the
# random-input soak over two seeds of 100,000 events each, then each fuzz
# target for ten minutes. Set SOAK_EVENTS, SOAK_SEEDS or FUZZ_SECONDS to change them.
# Then the mutants of the whole program (scripts/mutants.py), each built
# alone and run against the tests that execute its line: every one is caught
# or listed in tests/equivalent-mutants.txt with the reason no one can tell
# it from the program. MUTANT_JOBS sets how many are built at once (5).
# Then the one-line breaks of the editing session, chosen by hand, as extra
# breaks.
# Then (as root; SKIP_ROOTS=1 leaves both out): whether the Debian package is
# reproducible, built twice in a fresh root of this release, in two folders
# minutes apart, the .deb files compared byte for byte (diffoscope shows what
# differs); a school's repository tried with a classroom PC
# (classroom-test.sh) on this release and on Debian 13, with each version
# built by apt-repository.sh; and, as an early warning of the next Debian release, the ordinary
# build and its tests inside a fresh Debian testing root.
# Every step runs to its end whatever the others did; a summary names each
# step that failed, and the script fails if any did.
set -uo pipefail
cd "$(dirname "$0")/../build-sanitize" || exit 1
export QT_QPA_PLATFORM=offscreen UBSAN_OPTIONS=print_stacktrace=1
# A long soak outlasts QtTest's five-minute limit for one test function.
export QTEST_FUNCTION_TIMEOUT=14400000

failed=()
step() {
    local name=$1
    shift
    echo "=== $name"
    if "$@" < /dev/null; then
        echo "=== $name: passed"
    else
        echo "=== $name: FAILED (exit $?)"
        failed+=("$name")
    fi
}

step "soak, seeds ${SOAK_SEEDS:-101,102}" env CIFRATOR_SOAK_SEEDS="${SOAK_SEEDS:-101,102}" \
    CIFRATOR_SOAK_EVENTS="${SOAK_EVENTS:-100000}" tests/tst_soak
for target in integer time grading; do
    mkdir -p tests/fuzz/found_$target
    step "fuzz $target" tests/fuzz/fuzz_$target -max_total_time="${FUZZ_SECONDS:-600}" -max_len=600 \
        -print_final_stats=1 tests/fuzz/found_$target ../tests/fuzz/corpus/$target
done

cd ..
step "mutants of the program, each caught or listed as equivalent" \
    /usr/bin/python3 scripts/mutants.py --jobs "${MUTANT_JOBS:-5}"
step "one-line breaks of the editing session" bash scripts/break-session.sh
if [ "${SKIP_ROOTS:-${SKIP_TESTING_ROOT:-}}" != 1 ]; then
    # shellcheck source=/dev/null # the running release's own file, read for its name
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    step "Debian $release: the package built twice, byte for byte the same" \
        env CIFRATOR_ROOT_VARIANT=buildd CIFRATOR_ROOT_PACKAGES=passwd,util-linux \
        bash scripts/in-debian-root.sh "$release" bash scripts/package-in-root.sh --twice

    # A school's repository with each version built by apt-repository.sh
    # itself (the package stage gives it the packages it has built).
    for each in $(printf '%s\n' "$release" trixie | sort -u); do
        step "Debian $each: a school's repository, each version built by apt-repository.sh" \
            env CIFRATOR_ROOT_VARIANT=buildd CIFRATOR_ROOT_PACKAGES=passwd,util-linux \
            bash scripts/in-debian-root.sh "$each" bash scripts/classroom-test.sh
    done

    log=$(mktemp)
    # shellcheck disable=SC2016 # $0 is the inner bash's: the log's name, passed after the script
    step "Debian testing: the ordinary tests" \
        bash -c 'set -o pipefail; bash scripts/in-debian-root.sh testing bash scripts/test.sh ordinary 2>&1 | tee "$0"' "$log"
    # The tests that failed there, by name, for the summary.
    while read -r name; do
        failed+=("Debian testing: $name")
    done < <(sed -n 's/^\[testing\][[:space:]]*[0-9]* - \([^ ]*\) (.*/\1/p' "$log")
    rm -f "$log"
fi

echo
if [ ${#failed[@]} -eq 0 ]; then
    echo "every long check passed"
else
    printf 'failed: %s\n' "${failed[@]}"
    exit 1
fi
