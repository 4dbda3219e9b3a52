#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Breaks the editing session one line at a time and checks that a test
# notices: each line of scripts/session-breaks.txt (or the file given) names
# a line of the step or of the session and what it becomes; wherever that
# line stands more than once, each place is broken on its own. For every
# break, in a copy of the checkout, the tree is built and the fast tests are
# run, then the session's rows and the ways into a field on a virtual X
# server, bare and under openbox; the break is caught when one fails.
# Prints each break's outcome and a summary, and exits non-zero when a break
# survives or the unbroken tree does not pass.
#
#     bash scripts/break-session.sh [breaks-file]
set -uo pipefail
cd "$(dirname "$0")/.." || exit 2
breaks=$(realpath "${1:-scripts/session-breaks.txt}")
work=$(mktemp -d "${TMPDIR:-/tmp}/cifrator-breaks-XXXXXX")
trap 'rm -rf "$work"' EXIT
git ls-files -z --cached --others --exclude-standard | tar --null -T - -cf - | tar -C "$work" -xf -

echo "break-session: building an unbroken copy in $work"
# The X server suites are there only when asked for.
if ! { cmake -S "$work" -B "$work/build" -DCMAKE_BUILD_TYPE=Debug -DCIFRATOR_WERROR=OFF -DCIFRATOR_DESKTOP_TESTS=ON \
            > "$work/configure.log" 2>&1 \
        && cmake --build "$work/build" --parallel "$(nproc)" > "$work/build.log" 2>&1 \
        && (cd "$work/build" && ctest -L fast --timeout 120 > "$work/baseline.log" 2>&1); }; then
    echo "break-session: the unbroken tree does not build or pass its fast tests:"
    tail -n 30 "$work/build.log" "$work/baseline.log" 2>/dev/null
    exit 1
fi

python3 - "$work" "$breaks" <<'PY'
import pathlib, re, subprocess, sys

work, breaks = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
caught = survived = unbuilt = 0
# The binaries of the fast tests (a test of a theme runs tst_themes); a
# fast test that runs no binary of its own (version_agrees runs a CMake
# script) has no target to build.
listed = subprocess.run(["ctest", "-N", "-L", "fast"], cwd=work / "build", capture_output=True, text=True).stdout
session_x11 = "^(tst_session_openbox|tst_input_x11|tst_input_openbox)$"
fast_tests = ["tst_input", "tst_session"] + sorted({re.sub(r"_(default|breeze-dark|adwaita-dark)$", "", t)
                     for t in re.findall(r"Test +#\d+: (\S+)", listed)})
fast_tests = [t for t in fast_tests if (work / "build/tests" / t).is_file()]
survivors = []
for n, line in enumerate(breaks.read_text().splitlines(), 1):
    if not line.strip() or line.lstrip().startswith("#"):
        continue
    # " | " separates the parts; a "|" inside one is written "\|".
    path, old, new = (part.strip().replace("\\|", "|") for part in re.split(r"(?<!\\) \| ", line, 2))
    source = work / path
    original = source.read_text()
    lines = original.split("\n")
    places = [i for i, l in enumerate(lines) if l.strip() == old]
    if not places:
        print(f"break {n}: NOT FOUND in {path}: {old}")
        unbuilt += 1
        continue
    for k, i in enumerate(places, 1):
        indent = lines[i][: len(lines[i]) - len(lines[i].lstrip())]
        broken = lines[:i] + [indent + new] + lines[i + 1:]
        name = f"break {n}.{k} ({path}:{i + 1}): {old} -> {new}"
        source.write_text("\n".join(broken))
        try:
            # The table of the step first, which needs no window: it links
            # in seconds and catches most breaks of the step.
            table = subprocess.run(["cmake", "--build", str(work / "build"), "--target", "tst_editingstep"],
                                   capture_output=True, text=True)
            if table.returncode == 0 and subprocess.run([str(work / "build/tests/tst_editingstep")],
                                                        capture_output=True).returncode != 0:
                caught += 1
                print(f"{name}\n    caught: tst_editingstep")
                continue
            built = subprocess.run(["cmake", "--build", str(work / "build"), "--parallel", "2", "--target"]
                                   + fast_tests, capture_output=True, text=True)
            if built.returncode != 0:
                print(f"{name}\n    does not build")
                unbuilt += 1
                continue
            run = subprocess.run(["ctest", "-L", "fast", "--timeout", "120", "--stop-on-failure"],
                                 cwd=work / "build", capture_output=True, text=True, stdin=subprocess.DEVNULL)
            if run.returncode == 0:
                # The session's rows and the ways into a field with real X
                # input, bare and under a window manager.
                # Finding none of them is a failure, not a pass.
                run = subprocess.run(["ctest", "-R", session_x11, "--timeout", "300", "--stop-on-failure",
                                      "--no-tests=error"],
                                     cwd=work / "build", capture_output=True, text=True, stdin=subprocess.DEVNULL)
            failed = re.findall(r"Test +#\d+: (\S+) \.+\*\*\*", run.stdout)
            if run.returncode != 0:
                caught += 1
                print(f"{name}\n    caught: {', '.join(failed) or 'a test failed'}")
            else:
                survived += 1
                survivors.append(name)
                print(f"{name}\n    SURVIVES")
        finally:
            source.write_text(original)
        sys.stdout.flush()
# Leave the copy built as it was, for nothing else.
print()
for s in survivors:
    print(f"survived: {s}")
print(f"breaks: {caught} caught, {survived} survived, {unbuilt} not applied")
sys.exit(1 if survived or unbuilt else 0)
PY
