#!/usr/bin/env python3
"""Reads ctest's --show-only=json-v1 listing on stdin and prints an anchored regular expression
matching exactly the tests that hold the "desktop" resource lock (empty when there are none)."""
import json
import re
import sys

listing = json.load(sys.stdin)
names = []
for test in listing.get("tests", []):
    for prop in test.get("properties", []):
        if prop.get("name") == "RESOURCE_LOCK" and "desktop" in prop.get("value", []):
            names.append(test["name"])
if names:
    print("^(" + "|".join(re.escape(n) for n in sorted(names)) + ")$")
