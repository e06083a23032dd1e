#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Cifrella developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints the checks each end-to-end suite passed, from a CTest JUnit file:
the suites print one "ok" line per check passed."""

import re
import sys
import xml.etree.ElementTree as ET


def main(path):
    totals = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        out = "".join(x.text or "" for x in case.iter("system-out"))
        passed = len(re.findall(r"^ok ", out, re.M))
        if passed:
            totals[case.get("name")] = passed
    if totals:
        print("checks passed: " + ", ".join(f"{name} {n}" for name, n in sorted(totals.items()))
              + f"; {sum(totals.values())} in all")


if __name__ == "__main__":
    main(sys.argv[1])
