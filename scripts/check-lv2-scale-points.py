#!/usr/bin/env python3
"""Checks that every scale point of a built LV2 bundle lies in its parameter's range, on its step.

    python3 scripts/check-lv2-scale-points.py <path to Trelvo.lv2>

The bundle's Turtle files are read through sordi (the sordi package), a parser of its own, not
the one that rewrote them. For every subject with lv2:scalePoint (the plug-in's lists and
switches):
  - its range is atom:Int or atom:Bool (a host builds its menu or switch from that);
  - minimum, maximum and default are whole numbers, the default within the range;
  - each point has a label and a value that is a whole number within minimum..maximum
    (0 or 1 for atom:Bool), no value twice, and the points reach from the minimum to the maximum.
Fails with every problem listed.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import urllib.parse

LV2 = "http://lv2plug.in/ns/lv2core#"
ATOM = "http://lv2plug.in/ns/ext/atom#"
RDF_VALUE = "http://www.w3.org/1999/02/22-rdf-syntax-ns#value"
RDFS_LABEL = "http://www.w3.org/2000/01/rdf-schema#label"
RDFS_RANGE = "http://www.w3.org/2000/01/rdf-schema#range"

TERM = re.compile(r'<[^>]*>|_:\S+|"(?:[^"\\]|\\.)*"(?:\^\^<[^>]*>|@[\w-]+)?')


def read_triples(bundle):
    """subject -> list of (predicate, object), terms as sordi writes them in N-Triples."""
    graph = {}
    for path in sorted(glob.glob(os.path.join(bundle, "*.ttl"))):
        base = "file://" + urllib.parse.quote(os.path.abspath(path))
        result = subprocess.run(["sordi", "-i", "turtle", "-o", "ntriples", path, base],
                                capture_output=True, text=True)
        if result.returncode != 0:
            raise SystemExit(f"sordi could not read {path}:\n{result.stderr}")
        for line in result.stdout.splitlines():
            terms = TERM.findall(line)
            if len(terms) != 3:
                raise SystemExit(f"cannot read sordi's line: {line}")
            graph.setdefault(terms[0], []).append((terms[1], terms[2]))
    return graph


def objects(graph, subject, predicate):
    return [o for p, o in graph.get(subject, []) if p == f"<{predicate}>"]


def number(term):
    m = re.fullmatch(r'"([^"]*)"(?:\^\^<[^>]*>)?', term)
    try:
        return float(m.group(1)) if m else None
    except ValueError:
        return None


def check(graph):
    problems = []
    checked_parameters = checked_points = 0
    for subject in sorted(graph):
        points = objects(graph, subject, LV2 + "scalePoint")
        if not points:
            continue
        checked_parameters += 1
        name = subject

        def one_number(predicate, owner=subject):
            found = [number(o) for o in objects(graph, owner, predicate)]
            return found[0] if len(found) == 1 and found[0] is not None else None

        ranges = objects(graph, subject, RDFS_RANGE)
        kind = ranges[0] if len(ranges) == 1 else None
        if kind not in (f"<{ATOM}Int>", f"<{ATOM}Bool>"):
            problems.append(f"{name}: scale points on a range of {ranges}, not atom:Int or atom:Bool")
            continue
        low, high, default = (one_number(LV2 + p) for p in ("minimum", "maximum", "default"))
        if None in (low, high, default):
            problems.append(f"{name}: needs one numeric minimum, maximum and default")
            continue
        if not all(v.is_integer() for v in (low, high, default)) or not low <= default <= high:
            problems.append(f"{name}: minimum {low}, maximum {high}, default {default} are not "
                            "whole numbers with the default in range")
            continue
        if kind == f"<{ATOM}Bool>" and (low, high) != (0, 1):
            problems.append(f"{name}: a switch on {low}..{high}, not 0..1")
            continue

        values = []
        for point in points:
            checked_points += 1
            value = one_number(RDF_VALUE, point)
            labels = objects(graph, point, RDFS_LABEL)
            if len(labels) != 1 or labels[0].startswith('""'):
                problems.append(f"{name}: a scale point without a label")
            if value is None:
                problems.append(f"{name}: a scale point without one numeric value")
            elif not value.is_integer() or not low <= value <= high:
                problems.append(f"{name}: scale point {labels} at {value}, outside the whole numbers "
                                f"{low:g}..{high:g}")
            else:
                values.append(value)
        if len(set(values)) != len(values):
            problems.append(f"{name}: two scale points share a value")
        if values and (min(values) != low or max(values) != high):
            problems.append(f"{name}: scale points span {min(values):g}..{max(values):g}, "
                            f"the range is {low:g}..{high:g}")
    if checked_parameters == 0:
        problems.append("no parameter has scale points")
    return problems, checked_parameters, checked_points


def main(argv):
    if len(argv) != 2 or not os.path.isdir(argv[1]):
        print("usage: check-lv2-scale-points.py <LV2 bundle folder>", file=sys.stderr)
        return 2
    if shutil.which("sordi") is None:
        print("sordi is missing: install the 'sordi' package (bash scripts/setup-debian.sh)", file=sys.stderr)
        return 1
    problems, parameters, points = check(read_triples(argv[1]))
    if problems:
        print(f"LV2 bundle {argv[1]}:\n  " + "\n  ".join(problems), file=sys.stderr)
        return 1
    print(f"LV2 bundle {argv[1]}: {points} scale points of {parameters} parameters, "
          "each in its range on its step")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
