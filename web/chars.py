#!/usr/bin/env python3
"""Prints every character the page can show: printable ASCII, and whatever else appears in the
screen data, the story texts, every source of the game (texts set from code) and the page's own files
(its loading, rotate and error texts)."""
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
files = list((root / "data/screens").rglob("*.json")) + list((root / "data/story").glob("*.txt"))
files += [p for p in (root / "web").iterdir() if p.suffix in (".html", ".js")]
files += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".hpp")]
chars = {chr(c) for c in range(0x20, 0x7F)}
chars |= set("…—“”‘’·、。，！？；：（）《》「」【】～％＋－＝０１２３４５６７８９")
for f in files:
    chars |= {c for c in f.read_text(encoding="utf-8") if ord(c) > 0x7F}
print("".join(sorted(chars)))
