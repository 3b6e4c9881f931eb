#!/usr/bin/env node
// Reads each path of the table with npm's svg-path-parser (an independent reader of SVG path
// data) and writes the figure points a path geometry holds for it: one line per path, each
// point as x,y:type with the types 0 start, 1 line, 3 Bezier and 0x80 for a closing point.
// S reflects the previous curve's second control point. When the parser is not installed the
// output is the single word "absent", and the test says that it skips the comparison.
//
// usage: svg_paths.js node_modules-dir paths.txt out.txt
'use strict';
const fs = require('fs');
const path = require('path');

const [modules, table, out] = process.argv.slice(2);
let parser;
try {
    parser = require(path.join(modules, 'svg-path-parser'));
} catch (e) {
    fs.writeFileSync(out, 'absent\n');
    process.exit(0);
}

function figurePoints(text) {
    const points = [];
    let open = false;
    let start = [0, 0];
    let lastControl = null;
    let afterCurve = false;
    const add = (x, y, type) => points.push([x, y, type]);
    const ensure = () => {
        if (!open) {
            add(start[0], start[1], 0);
            open = true;
        }
    };
    for (const c of parser.makeAbsolute(parser.parseSVG(text))) {
        let curve = false;
        switch (c.code) {
        case 'M':
            add(c.x, c.y, 0);
            start = [c.x, c.y];
            open = true;
            break;
        case 'L':
        case 'H':
        case 'V':
            ensure();
            add(c.x, c.y, 1);
            break;
        case 'C':
        case 'S': {
            ensure();
            let first = [c.x0, c.y0];
            if (c.code === 'C') {
                first = [c.x1, c.y1];
            } else if (afterCurve) {
                first = [2 * c.x0 - lastControl[0], 2 * c.y0 - lastControl[1]];
            }
            add(first[0], first[1], 3);
            add(c.x2, c.y2, 3);
            add(c.x, c.y, 3);
            lastControl = [c.x2, c.y2];
            curve = true;
            break;
        }
        case 'Z':
            ensure();
            points[points.length - 1][2] |= 0x80;
            open = false;
            break;
        default:
            throw new Error('command ' + c.code + ' has no path geometry');
        }
        afterCurve = curve;
    }
    return points;
}

const lines = [];
for (const text of fs.readFileSync(table, 'utf8').split('\n')) {
    if (text.trim() === '') {
        continue;
    }
    try {
        lines.push(figurePoints(text).map(([x, y, t]) => `${x},${y}:${t}`).join(' '));
    } catch (e) {
        lines.push('error ' + e.message.split('\n')[0]);
    }
}
fs.writeFileSync(out, lines.join('\n') + '\n');
