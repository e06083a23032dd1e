#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds one target of the program for this machine in build/, configured
# once without the tests: the program itself for run.sh, the picture
# renderer for windows.sh. Usage: scripts/host-build.sh TARGET
set -euo pipefail
cd "$(dirname "$0")/.."
[[ -f build/CMakeCache.txt ]] || cmake --preset program >/dev/null
cmake --build build -j"$(nproc)" --target "$1"
