#!/usr/bin/env python3
"""Draws both maps and puts each place's button on its building: make.py ROOT."""
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import campus  # noqa: E402
import town  # noqa: E402

root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".")
for module, art, screen in ((town, "town_map.svg", "05_town_map.json"), (campus, "campus_map.svg", "06_campus_map.json")):
    (root / "data/art/bg" / art).write_text(module.draw(), encoding="utf-8")
    path = root / "data/screens" / screen
    doc = json.loads(path.read_text(encoding="utf-8"))
    rects = module.button_rects()
    for e in doc["elements"]:
        if e.get("name") in rects:
            e["rect"] = rects.pop(e["name"])
    assert not rects, f"{screen}: no element {sorted(rects)}"
    path.write_text(json.dumps(doc, ensure_ascii=False), encoding="utf-8")
    subprocess.run([sys.executable, str(root / "tools/screenfmt.py"), str(path)], check=True)
