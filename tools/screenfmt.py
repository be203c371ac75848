#!/usr/bin/env python3
"""Writes screen-data files compactly: one top-level key a line, one element a line, with the
element's fields in a fixed order, and no rect where the element's style has that place of its
own (the places of src/platform/look/style.cpp). Usage: screenfmt.py FILE..."""
import json
import pathlib
import re
import sys

ORDER = ["use", "with", "name", "kind", "parent", "rect", "at", "visible", "overlay", "style", "text", "picture",
         "nav", "size", "color", "fill", "align", "digits", "hint", "onClick", "components"]

STYLE_SOURCE = pathlib.Path(__file__).resolve().parent.parent / "src/platform/look/style.cpp"
PLACES = {m[0]: [int(n) for n in m[1:]]
          for m in re.findall(r'\{"(\w+)", \{(-?\d+), (-?\d+), (\d+), (\d+)\}\}', STYLE_SOURCE.read_text())}


def one(value):
    return json.dumps(value, ensure_ascii=False, separators=(", ", ": "))


def ordered(element):
    if "rect" in element and element.get("rect") == PLACES.get(element.get("style")):
        element = {k: v for k, v in element.items() if k != "rect"}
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
    assert [ordered(e) for e in json.loads(text).get("elements", [])] == [ordered(e) for e in doc.get("elements", [])], path
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
