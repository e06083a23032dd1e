#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a parent, a school or a distribution gets: the installed tree, the
# release tarball, its licensing data, the Debian source and binary packages
# built from it by dpkg-buildpackage and linted, the desktop entry and
# AppStream data checked by their own validators on this release, the
# package's own tests run by autopkgtest against the built package, and the
# Windows resource script compiled. Installing a package needs root.
# Usage: check_packaging.sh SOURCE_DIR BUILD_DIR APP_ID
set -uo pipefail
source_dir=$1 build=$2 id=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0 failed=0
# Runs one check; what it printed is shown under its line, whatever the
# outcome: the tools' verdicts are part of the record.
check() { # name, then the command
    local name=$1 start=$SECONDS; shift
    if out=$("$@" 2>&1); then
        passed=$((passed + 1)); echo "ok   $name ($((SECONDS - start)) s)"
    else
        failed=$((failed + 1)); echo "FAIL $name"
    fi
    [[ -z $out ]] || echo "$out" | sed 's/^/     /'
}

cmake --install "$build" --prefix "$work/prefix" >/dev/null
prefix=$work/prefix

installed_tree() {
    local expected actual
    expected=$(printf '%s\n' bin/cifrella \
        "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
        share/man/man6/cifrella.6 share/man/it/man6/cifrella.6 \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        $(for s in 16 32 48 64 128 256; do echo "share/icons/hicolor/${s}x$s/apps/$id.png"; done) | sort)
    actual=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
    diff <(echo "$expected") <(echo "$actual")
}
check "installed tree holds exactly the expected files" installed_tree

icon_sizes() {
    for s in 16 32 48 64 128 256; do
        local got
        got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${s}x$s/apps/$id.png") || return 1
        [[ $got == "${s}x$s" ]] || { echo "${s}x$s icon is $got"; return 1; }
    done
}
check "every icon has the size its folder names" icon_sizes

windows_resources() {
    local rc=$build/packaging/cifrella.rc decompiled
    x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc -I "$(dirname "$rc")" "$rc" -O coff -o "$work/cifrella.res" || return 1
    decompiled=$(x86_64-w64-mingw32-windres -J coff -O rc "$work/cifrella.res") || return 1
    grep -q 'FILEVERSION 1, 0, 0, 0' <<<"$decompiled" && grep -q 'PRODUCTVERSION 1, 0, 0, 0' <<<"$decompiled" \
        && grep -q '"FileVersion", "1.00' <<<"$decompiled" && grep -q '"ProductVersion", "1.00' <<<"$decompiled" \
        && grep -q 'Translation", 0x410' <<<"$decompiled" && grep -q 'RT_GROUP_ICON' <<<"$decompiled" \
        || { echo "$decompiled"; return 1; }
}
check "the Windows resource script compiles with version 1.0.0.0 / 1.00, Italian" windows_resources

# The project's addresses are CMake settings; what Debian's files and the
# manual pages say of them must agree.
addresses() {
    local cache status=0
    cache=$(cmake -L -N "$build" 2>/dev/null)
    setting() { sed -n "s|^$1:STRING=||p" <<<"$cache"; }
    agrees() { # file, field, setting
        local said
        said=$(sed -n "s|^$2: *||p" "$source_dir/$1")
        [[ $said == "$(setting "$3")" ]] || { echo "$1 $2: '$said', but $3 is '$(setting "$3")'"; status=1; }
    }
    agrees debian/control Homepage CIFRELLA_HOMEPAGE
    agrees debian/control Vcs-Browser CIFRELLA_VCS_BROWSER
    agrees debian/upstream/metadata Repository-Browse CIFRELLA_VCS_BROWSER
    agrees debian/upstream/metadata Bug-Database CIFRELLA_BUGTRACKER
    agrees debian/upstream/metadata Documentation CIFRELLA_HELP
    local page
    for page in packaging/man/cifrella.6 packaging/man/it/cifrella.6; do
        grep -qxF ".UR $(setting CIFRELLA_BUGTRACKER)" "$source_dir/$page" || { echo "$page: not the bug tracker"; status=1; }
    done
    grep -q "^$(setting CIFRELLA_HOMEPAGE)/" "$source_dir/debian/watch" || { echo "debian/watch: not under the home page"; status=1; }
    return $status
}
check "debian/control, debian/upstream/metadata, debian/watch and the manual pages give the project's addresses" addresses

# The release tarball, made twice: the same bytes each time.
tarball=
release_tarball() {
    tarball=$("$source_dir/scripts/release-tarball.sh" "$work/release") || return 1
    local again
    again=$("$source_dir/scripts/release-tarball.sh" "$work/again") || return 1
    cmp "$tarball" "$again" || return 1
    [[ $(basename "$tarball") == cifrella-1.00.tar.xz ]] || { echo "named $(basename "$tarball")"; return 1; }
}
check "the release tarball cifrella-1.00.tar.xz is the same twice over" release_tarball
tarball=$work/release/cifrella-1.00.tar.xz
tree=$work/deb/cifrella-1.00
mkdir -p "$work/deb"
cp "$tarball" "$work/deb/cifrella_1.00.orig.tar.xz"
tar -xJf "$tarball" -C "$work/deb"
cp -r "$source_dir/debian" "$tree/"

reuse_lint() {
    local out
    out=$(reuse --root "$tree" lint 2>&1) || { echo "$out"; return 1; }
    grep -E '^\* (Files with|Used licenses)' <<<"$out"
}
check "reuse lint: the source package is REUSE-compliant" reuse_lint
check "debian/copyright gives every file the licence its REUSE data gives" \
    python3 "$source_dir/tests/packaging/licensing.py" "$tree"

# uscan, given the watch file with the release folder served from this
# machine, finds the tarball the release script wrote.
watch() {
    local port out
    port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
    python3 -m http.server --bind 127.0.0.1 --directory "$work/release" "$port" >/dev/null 2>&1 &
    local server=$!
    sed "s|^https://cifrella.it/rilasci/ |http://127.0.0.1:$port/ |" "$tree/debian/watch" >"$work/watch"
    grep -q "127.0.0.1:$port" "$work/watch" || { kill "$server"; echo "no release folder in debian/watch"; return 1; }
    for _ in $(seq 100); do curl -sf "http://127.0.0.1:$port/" >/dev/null && break; sleep 0.05; done
    out=$(uscan --no-conf --report-status --watchfile "$work/watch" --package cifrella --upstream-version 0.99 2>&1)
    kill "$server"; wait "$server" 2>/dev/null
    grep 'remote site is 1.00,' <<<"$out" || { echo "$out"; return 1; }
}
check "uscan finds the release tarball through debian/watch" watch

built() { ls "$work"/deb/cifrella_1.00-*_"$(dpkg --print-architecture)".deb 2>/dev/null | head -1; }
build_package() {
    (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc >"$work/dpkg-buildpackage.log" 2>&1) \
        || { tail -n 40 "$work/dpkg-buildpackage.log"; return 1; }
    [[ -n $(built) ]] || { echo "no cifrella_1.00-*.deb made"; ls "$work/deb"; return 1; }
    (cd "$work/deb" && ls cifrella_1.00*.dsc cifrella_1.00*.debian.tar.* cifrella_*.deb cifrella_*.changes)
}
check "dpkg-buildpackage builds the source and binary packages from the release tarball" build_package
deb=$(built)
# What needs the built package says so at once when there is none.
needs_deb() { [[ -n $deb ]] || { echo "no package was built"; return 1; }; }

lint() {
    needs_deb || return 1
    local out
    out=$(lintian --pedantic -I -E "$work"/deb/cifrella_1.00-*_"$(dpkg --print-architecture)".changes 2>&1 \
        | grep -v 'running with root')
    echo "${out:-(nothing)}"
    # The source declares the policy of the oldest release it is built for
    # (Debian 12's 4.6.2); a newer lintian says so, and only that is let by.
    [[ -z $(grep -v '^I: cifrella source: out-of-date-standards-version 4.6.2 ' <<<"$out") ]]
}
check "lintian --pedantic -I -E: nothing to say of the source and the binary package" lint

extracted=$work/extracted
validators() {
    needs_deb || return 1
    dpkg-deb -x "$deb" "$extracted" || return 1
    local desktop metainfo status=0
    desktop=$(desktop-file-validate "$extracted/usr/share/applications/$id.desktop" 2>&1)
    echo "desktop-file-validate: ${desktop:-(nothing)}"
    [[ -z $desktop ]] || status=1
    metainfo=$(appstreamcli validate --pedantic --no-net --explain "$extracted/usr/share/metainfo/$id.metainfo.xml" 2>&1) \
        || status=1
    echo "$metainfo"
    # Flathub takes the capital letters of a reverse-DNS id.
    grep -E '^[EWIP]: ' <<<"$metainfo" | grep -qv 'cid-contains-uppercase-letter' && status=1
    return $status
}
check "the package's desktop entry and AppStream data pass their validators on this release" validators

package_contents() {
    needs_deb || return 1
    local size
    size=$(dpkg-deb -f "$deb" Installed-Size)
    echo "installed size: $size KiB; depends: $(dpkg-deb -f "$deb" Depends)"
    [[ -f $extracted/usr/share/man/man6/cifrella.6.gz && -f $extracted/usr/share/man/it/man6/cifrella.6.gz ]] \
        || { echo "no manual page"; return 1; }
    # The faces come from their packages: none among the program's resources,
    # whose names are kept as UTF-16.
    python3 -c 'import sys; sys.exit("ComicNeue-Regular.otf".encode("utf-16-be") in open(sys.argv[1], "rb").read())' \
        "$extracted/usr/bin/cifrella" || { echo "a face is compiled in"; return 1; }
    dpkg-deb -f "$deb" Depends | grep -q 'fonts-comic-neue' && dpkg-deb -f "$deb" Depends | grep -q 'fonts-liberation' \
        || { echo "no dependency on the faces' packages"; return 1; }
    # Built with dpkg-buildflags' hardening: position-independent, stack
    # protector, fortified functions, read-only relocations, bound at once.
    # (What else hardening-check looks for differs between its versions.)
    local hardening
    hardening=$(hardening-check "$extracted/usr/bin/cifrella")
    echo "$hardening"
    [[ $(grep -cE '^ (Position Independent Executable|Stack protected|Fortify Source functions|Read-only relocations|Immediate binding): yes' <<<"$hardening") -eq 5 ]]
}
check "the package holds the manual pages, depends on the faces and carries none; the program is hardened" package_contents

autopkgtests() {
    needs_deb || return 1
    [[ $(id -u) -eq 0 ]] || { echo "needs root: autopkgtest's null runner installs the package"; return 1; }
    local out
    out=$(autopkgtest --output-dir "$work/autopkgtest" "$deb" "$tree" -- null 2>&1)
    local status=$?
    awk '/@@@@@@@@@@ summary/ { on = 1; next } on && /^autopkgtest \[/ { exit } on' <<<"$out"
    [[ $status -eq 0 ]] || { tail -n 60 <<<"$out"; return 1; }
}
check "autopkgtest: the package's own tests pass against the installed package" autopkgtests

install_start_remove() {
    needs_deb || return 1
    local files display pid
    [[ $(id -u) -eq 0 ]] || { echo "needs root to install the package"; return 1; }
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >/dev/null || return 1
    files=$(dpkg -L cifrella | while read -r f; do [[ -f $f ]] && echo "$f"; done)
    # Xvfb picks a free number and writes it once it takes connections; a
    # socket file alone may be left over from a server that was killed.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" &
    local xvfb=$!
    for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.05; done
    [[ -s $work/display ]] || { kill "$xvfb"; echo "Xvfb gave no display number"; return 1; }
    display=:$(<"$work/display")
    DISPLAY=$display /usr/bin/cifrella &
    pid=$!
    local shown=""
    for _ in $(seq 100); do
        shown=$(DISPLAY=$display xdotool search --onlyvisible --name '^Cifrella$' 2>/dev/null) && [[ -n $shown ]] && break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null
    kill "$xvfb"; wait "$xvfb" 2>/dev/null
    [[ -n $shown ]] || { echo "the installed program showed no window"; return 1; }
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq cifrella >/dev/null || return 1
    local left
    left=$(for f in $files; do [[ -e $f ]] && echo "$f"; done)
    [[ -z $left ]] || { echo "left behind: $left"; return 1; }
}
check "the package installs, starts from /usr/bin and removes cleanly" install_start_remove

echo "packaging: $passed passed, $failed failed"
[[ $failed -eq 0 ]]
