#!/usr/bin/env python3
"""Writes npm's css-color-names table as the markup engine stores colours: one line per name,
the name in upper case and the colour as 0xAABBGGRR with alpha 255.

usage: css_colors.py css-color-names.json colors.txt
"""
import json
import sys


def main():
    with open(sys.argv[1], encoding='utf-8') as f:
        colors = json.load(f)
    lines = []
    for name, value in sorted(colors.items()):
        rgb = int(value.lstrip('#'), 16)
        r, g, b = (rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF
        lines.append('%s 0x%08X\n' % (name.upper(), 0xFF000000 | (b << 16) | (g << 8) | r))
    with open(sys.argv[2], 'w', encoding='ascii', newline='\n') as f:
        f.writelines(lines)


if __name__ == '__main__':
    main()
