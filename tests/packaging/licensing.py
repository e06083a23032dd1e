#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that debian/copyright says of every file of a source tree what the
tree's REUSE data says of it: the licence of the last Files paragraph that
names the file equals the licence REUSE finds in its header or in
.reuse/dep5. Prints each file where they differ; the status is 1 if any.

Usage: licensing.py SOURCE_TREE   (needs the reuse tool)
"""

import re
import subprocess
import sys


def reuse_licences(tree):
    """{path: licence expression} as `reuse spdx` reports the tree."""
    out = subprocess.run(["reuse", "--root", tree, "spdx"], check=True, capture_output=True, text=True).stdout
    found, name = {}, None
    for line in out.splitlines():
        if line.startswith("FileName: "):
            name = line[len("FileName: "):].removeprefix("./")
        elif line.startswith("LicenseInfoInFile: ") and name:
            found.setdefault(name, set()).add(line[len("LicenseInfoInFile: "):])
    return {path: " AND ".join(sorted(ids)) for path, ids in found.items()}


def dep5_paragraphs(path):
    """[(regex, licence)] of the Files paragraphs, in order."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", open(path, encoding="utf-8").read()):
        fields, key = {}, None
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and key:
                fields[key] += " " + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        if "Files" in fields:
            globs = fields["Files"].split()
            regex = "|".join(re.escape(g).replace(r"\*", ".*").replace(r"\?", ".") for g in globs)
            paragraphs.append((re.compile(f"(?:{regex})$"), fields["License"].split()[0]))
    return paragraphs


def main():
    tree = sys.argv[1]
    paragraphs = dep5_paragraphs(f"{tree}/debian/copyright")
    differ = 0
    for path, licence in sorted(reuse_licences(tree).items()):
        named = [lic for regex, lic in paragraphs if regex.match(path)]
        if not named or named[-1] != licence:
            differ += 1
            print(f"{path}: REUSE says {licence}, debian/copyright {named[-1] if named else 'nothing'}")
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
