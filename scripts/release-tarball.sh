#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release tarball cifrella-<version>.tar.xz into OUTDIR (by
# default the current folder) from the files git tracks, as they are in the
# work tree, and prints its path. The Debian packaging (debian/) is left out:
# a Debian source package brings its own beside the tarball. The same files
# give the same bytes: names sorted, owners and modes normalised, every file
# dated with the last commit (or SOURCE_DATE_EPOCH), xz on one thread.
# Usage: scripts/release-tarball.sh [OUTDIR]
set -euo pipefail
out=$(realpath "${1:-.}")
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(cifrella VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "error: no version in CMakeLists.txt" >&2; exit 1; }
name=cifrella-$version
epoch=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
mkdir -p "$out"
git ls-files -z -- . ":(exclude)debian" | LC_ALL=C tar --null --files-from=- --transform="s|^|$name/|" --sort=name --format=gnu \
    --mtime="@$epoch" --owner=0 --group=0 --numeric-owner --mode='u+rw,go=rX,go-w' -cf - \
    | xz -9 -T1 >"$out/$name.tar.xz"
echo "$out/$name.tar.xz"
