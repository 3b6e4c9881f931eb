#!/usr/bin/env python3
"""Reads ctest's --show-only=json-v1 listing on stdin and prints two anchored regular
expressions, each on its own line: the tests that do not hold the "desktop" resource lock, then
those that do. A line is empty when its set is."""
import json
import re
import sys

listing = json.load(sys.stdin)
desktop, others = [], []
for test in listing.get("tests", []):
    locks = [p.get("value", []) for p in test.get("properties", [])
             if p.get("name") == "RESOURCE_LOCK"]
    (desktop if any("desktop" in v for v in locks) else others).append(test["name"])


def pattern(names):
    return "^(" + "|".join(re.escape(n) for n in sorted(names)) + ")$" if names else ""


print(pattern(others))
print(pattern(desktop))
