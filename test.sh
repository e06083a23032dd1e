#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds Cifrella with its tests and runs them all:
# the puzzle core, the screens on the offscreen platform, the installed
# program driven on real desktops (openbox, xfwm4, metacity, mutter, kwin,
# icewm, weston), displays and colour schemes, with the Orca screen reader,
# and its packaging (the Debian source and binary packages and their tests); then the same program and tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer; the offscreen tests of a build without X11;
# and a bounded libFuzzer run over the exercise. With CIFRELLA_WINDOWS other
# than 0 (so by default), also the Windows program and its installer, built by
# windows.sh, under Wine. With CIFRELLA_SECOND_RELEASE=1 (.ci/run's Debian 13
# root, after this machine's run) the two stages that prove nothing new on a
# second release are left out: the build without X11, whose offscreen tests
# run the same code as the normal build's (the offscreen platform never takes
# the X11 one), and the fuzzing of the exercise, which has no toolkit.
set -euo pipefail
cd "$(dirname "$0")"
scripts/test-setup.sh
# Every build and every ctest run uses all the cores.
export CMAKE_BUILD_PARALLEL_LEVEL=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
export CTEST_PARALLEL_LEVEL=${CTEST_PARALLEL_LEVEL:-$(nproc)}

# The checks each end-to-end suite of a test run passed, from the JUnit file
# its test preset writes.
check_totals() {
    /usr/bin/python3 tests/e2e/check_totals.py "$1"
}

# One build and its tests, as the workflow preset of that name has them; the
# checks passed, given the build folder of a preset that records them.
build_and_test() {
    local start=$SECONDS title=$1 preset=$2 build=${3:-}
    echo "== $title"
    cmake --workflow --preset "$preset"
    if [[ -n $build ]]; then
        check_totals "$build/checks-$preset.xml"
    fi
    echo "== $title: $((SECONDS - start)) s"
}

build_and_test "tests" default build
if [[ ${CIFRELLA_WINDOWS:-1} != 0 ]]; then
    start=$SECONDS
    echo "== the Windows program under Wine"
    ./windows.sh
    source scripts/packages.sh
    scripts/ensure-packages.sh "${WINE_PACKAGES[@]}"
    ctest --preset windows
    check_totals build/checks-windows.xml
    echo "== the Windows program under Wine: $((SECONDS - start)) s"
fi
build_and_test "tests under AddressSanitizer and UndefinedBehaviorSanitizer" sanitize build-sanitize
if [[ ${CIFRELLA_SECOND_RELEASE:-0} != 1 ]]; then
    build_and_test "the offscreen tests of a build without X11" nox11
    build_and_test "fuzzing the exercise" fuzz
fi
