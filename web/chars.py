#!/usr/bin/env python3
"""Prints every character the page can show: python3 chars.py ROOT [--title | --title-range].
All: printable ASCII, and whatever else appears in the screen data, the story texts, every source
of the game (texts set from code) and the page's own files (its loading, rotate and error texts).
--title: only what the title screen and the page's loading and rotate texts use (the small font
of the first frame; the page's error texts come with the whole font, or the phone's own, as they
are rare); --title-range: the same as a CSS unicode-range."""
import json
import pathlib
import re
import sys

root = pathlib.Path(sys.argv[1])
mode = sys.argv[2] if len(sys.argv) > 2 else ""
page = [p for p in (root / "web").iterdir() if p.suffix in (".html", ".js")]
if mode:
    # The title's screen data, its class and the dates it shows under Continue, the page's texts.
    files = [root / "data/screens/00_title.json", root / "src/state/calendar.cpp"]
    files += sorted((root / "src/screens/title").glob("*.cpp")) + [root / "web/index.html"]
else:
    files = list((root / "data/screens").rglob("*.json")) + list((root / "data/story").glob("*.txt")) + page
    files += [p for p in (root / "src").rglob("*") if p.suffix in (".cpp", ".hpp")]
if mode:
    chars = set(" 0123456789")  # the title shows no Latin text; the page's messages may show a number
else:
    chars = {chr(c) for c in range(0x20, 0x7F)}
    chars |= set("…—“”‘’·、。，！？；：（）《》「」【】～％＋－＝０１２３４５６７８９")
def shown(node):
    """The texts of screen data: every "text" and "hint" value, Latin letters included."""
    if isinstance(node, dict):
        return "".join(v if k in ("text", "hint") and isinstance(v, str) else shown(v) for k, v in node.items())
    return "".join(shown(v) for v in node) if isinstance(node, list) else ""


for f in files:
    if not f.exists():
        continue
    text = f.read_text(encoding="utf-8")
    if f.suffix == ".html":
        text = re.sub(r"<meta[^>]*>", "", text)  # read by search engines, never drawn
    if f.suffix == ".json":
        node = json.loads(text)
        chars |= set(shown(node))
        text = json.dumps(node, ensure_ascii=False)
    chars |= {c for c in text if ord(c) > 0x7F}
if mode == "--title-range":
    print(",".join(f"U+{ord(c):X}" for c in sorted(chars)))
else:
    print("".join(sorted(chars)))
