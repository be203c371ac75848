#!/usr/bin/env python3
"""Prints every character the page can show: python3 chars.py ROOT [--title | --title-range].
All: printable ASCII, and whatever else appears in the screen data, the story texts, every source
of the game (texts set from code) and the page's own files (its loading, rotate and error texts).
--title: only what the title screen and the page's own texts use (the small font of the first
frame); --title-range: the same as a CSS unicode-range."""
import json
import pathlib
import sys

root = pathlib.Path(sys.argv[1])
mode = sys.argv[2] if len(sys.argv) > 2 else ""
page = [p for p in (root / "web").iterdir() if p.suffix in (".html", ".js")]
if mode:
    files = [root / "data/screens/00_title.json"] + [p for p in page if p.name in ("index.html", "boot.js")]
else:
    files = list((root / "data/screens").rglob("*.json")) + list((root / "data/story").glob("*.txt")) + page
    files += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".hpp")]
if mode:
    chars = set(" 0123456789")  # the title shows no Latin text; the page's messages may show a number
else:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set("…—“”‘’·、。，！？；：（）《》「」【】～％＋－＝０１２３４５６７８９")
for f in files:
    text = f.read_text(encoding="utf-8")
    if f.suffix == ".json":
        text = json.dumps(json.loads(text), ensure_ascii=False)
    chars |= {c for c in text if ord(c) > 0x7F}
if mode == "--title-range":
    print(",".join(f"U+{ord(c):X}" for c in sorted(chars)))
else:
    print("".join(sorted(chars)))
