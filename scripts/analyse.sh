#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The analysers KDE runs, over the program's own code: clazy (levels 0 to 2
# and the manual checks that fit a Qt 6 program) and clang-tidy (the checks
# in .clang-tidy) over every source of the compile database that a build
# made, and shellcheck over every shell script of the project. Every finding
# is printed, then a count by analyser and check; one finding fails.
#
#     bash scripts/analyse.sh [BUILD]    BUILD: a build folder (build/) that
#                                        has been built, so its moc files exist
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# As many at a time as the machine has cores (CIFRATOR_ANALYSE_JOBS sets it).
jobs=${CIFRATOR_ANALYSE_JOBS:-$(nproc)}
out=$(mktemp -d "${TMPDIR:-/tmp}/cifrator-analyse-XXXXXX")
trap 'rm -rf "$out"' EXIT

# clazy's manual checks that fit: those left out are for Qt 4 or Android
# (qt4-qstring-from-array, jni-signatures), rewrite code that is right
# (qt6-fwd-fixes, qt6-header-fixes: includes by module; reserve-candidates,
# qrequiredresult-candidates, unneeded-cast, heap-allocated-small-trivial-type:
# suggestions, not faults), or report every container a loop makes
# (container-inside-loop).
clazy_checks=level0,level1,level2
clazy_checks+=,assert-with-side-effects,detaching-member,ifndef-define-typo,isempty-vs-count
clazy_checks+=,qhash-with-char-pointer-key,qproperty-type-mismatch,qstring-varargs,qt-keywords
clazy_checks+=,qt6-deprecated-api-fixes,qt6-qhash-signature,qt6-qlatin1stringchar-to-u
clazy_checks+=,qvariant-template-instantiation,raw-environment-function,signal-with-return-value
clazy_checks+=,thread-with-slots,tr-non-literal,unexpected-flag-enumerator-value
clazy_checks+=,use-arrow-operator-instead-of-data,use-chrono-in-qtimer

# The program's code gets them all. A test is a QObject that QTEST_MAIN makes
# without a parent, and its constants are made once before the first test,
# so two checks of level 2 are no fault there: ctor-missing-parent-argument
# and non-pod-global-static.
test_clazy_checks=$clazy_checks,no-ctor-missing-parent-argument,no-non-pod-global-static

tidy=$(command -v clang-tidy || true)
for tool in "$tidy" clazy-standalone shellcheck; do
    command -v "$tool" > /dev/null || { echo "analyse: ${tool:-clang-tidy} is missing" >&2; exit 2; }
done

# The sources of the compile database that are the program's own: not the
# moc's and rcc's files in the build folder. A source compiled into two
# targets is analysed once.
python3 - "$build/compile_commands.json" "$(pwd)" "$(cd "$build" && pwd)" > "$out/sources" <<'PY'
import json, os, sys
root, built = sys.argv[2] + os.sep, sys.argv[3] + os.sep
seen = []
for entry in json.load(open(sys.argv[1])):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(root) and not path.startswith(built) and path not in seen:
        seen.append(path)
print("\n".join(seen))
PY
echo "analyse: clazy and clang-tidy over $(wc -l < "$out/sources") sources of $build, $jobs at a time"

# One analyser on one source; its findings, each once, as
# FILE:LINE:COL: warning: TEXT [CHECK] into $out/TOOL.N.
analyse_one() {
    local tool=$1 source=$2 checks=$clazy_checks log
    log=$(mktemp "$out/$tool.XXXXXX")
    if [ "$tool" = clazy ]; then
        case "$source" in */tests/*) checks=$test_clazy_checks ;; esac
        clazy-standalone -p "$build" --checks="$checks" --ignore-dirs='_autogen' \
            --header-filter='/(app|exercises|sheet|settings|tests)/[^/]*\.h$' "$source" > "$log" 2>&1 || true
    else
        "$tidy" -p "$build" --quiet "$source" > "$log" 2>&1 || true
    fi
}
export -f analyse_one
export out build clazy_checks test_clazy_checks tidy
# The long sources first, so that no analyser is left running alone at the end.
xargs -a "$out/sources" -d '\n' ls -S | while read -r source; do
    printf '%s\n%s\n' clang-tidy "$source" clazy "$source"
done > "$out/runs"
# shellcheck disable=SC2016 # $0 and $1 are the inner bash's: the tool and the source
xargs -a "$out/runs" -d '\n' -n 2 -P "$jobs" bash -c 'analyse_one "$0" "$1"'

findings() {
    # No finding at all is no failure of grep's.
    cat "$@" | { grep -E '^/[^:]+:[0-9]+:[0-9]+: (warning|error): ' || true; } | sed "s|^$(pwd)/||" | sort -u
}
findings "$out"/clazy.* > "$out/clazy"
findings "$out"/clang-tidy.* > "$out/clang-tidy"

# Every shell script: by its name or by its first line, wherever it lives.
find . \( -path './build*' -o -path ./.git \) -prune -o -type f -print | sort | while read -r f; do
    case "$f" in
        *.sh) echo "$f" ;;
        *) head -n 1 "$f" 2>/dev/null | grep -qE '^#!.*\b(ba)?sh\b' && echo "$f" ;;
    esac
done > "$out/scripts" || true
mapfile -t scripts < "$out/scripts"
shellcheck --format=gcc "${scripts[@]}" 2>&1 | sed 's|^\./||' | sort -u > "$out/shellcheck" || true
echo "analyse: shellcheck over ${#scripts[@]} scripts"

total=0
for tool in clazy clang-tidy shellcheck; do
    cat "$out/$tool"
    n=$(wc -l < "$out/$tool")
    total=$((total + n))
    echo "analyse: $tool: $n findings"
    grep -oE '\[[A-Za-z0-9,.-]+\]$' "$out/$tool" | sort | uniq -c | sort -rn | sed 's/^/    /' || true
done
if [ "$total" -ne 0 ]; then
    echo "analyse: $total findings" >&2
    exit 1
fi
echo "analyse: no findings"
