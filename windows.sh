#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Cifrella for 64-bit Windows on this Debian machine: the static Qt it
# links (once, from Debian's source; windows/qt.sh), the renderer of the
# pictures for this machine, then cifrella.exe and its installer
# (build-windows/cifrella-<version>-setup.exe).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh
scripts/ensure-packages.sh "${BUILD_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}"

# The pictures are rendered by this machine's own build of the renderer.
scripts/host-build.sh render_pictures

CIFRELLA_WINDOWS_QT=$(windows/qt.sh) cmake --preset windows >/dev/null
cmake --build --preset windows -j"$(nproc)"
(cd build-windows && cpack -G NSIS)
