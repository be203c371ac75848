#!/usr/bin/env python3
"""Writes screen-data files compactly: one top-level key a line, one element a line, with the
element's fields in a fixed order. Usage: screenfmt.py FILE..."""
import json
import sys

ORDER = ["use", "with", "name", "kind", "parent", "rect", "at", "visible", "overlay", "style", "text", "picture", "nav",
         "size", "color", "fill", "align", "digits", "hint", "onClick", "components"]


def one(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def ordered(element):
    keys = [k for k in ORDER if k in element] + sorted(k for k in element if k not in ORDER)
    return {k: element[k] for k in keys}


def render(doc):
    lines = ["{"]
    for key, value in doc.items():
        if key != "elements":
            lines.append(f"  {json.dumps(key)}: {one(value)},")
    elements = doc.get("elements", [])
    lines.append('  "elements": [')
    lines += [f"    {one(ordered(e))}{',' if i + 1 < len(elements) else ''}" for i, e in enumerate(elements)]
    lines += ["  ]", "}"]
    return "\n".join(lines) + "\n"


for path in sys.argv[1:]:
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    text = render(doc)
    assert json.loads(text) == doc, path
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
