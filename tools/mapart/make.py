#!/usr/bin/env python3
"""Draws both maps and puts each place's button on its building: make.py [--check] ROOT. The art
is the one source of those buttons' rects: it writes them into the maps' screen files, and a
place button it does not draw is a fault. With --check it writes nothing and fails, naming what
differs, when the pictures or the screen files are not what it makes (a rect edited by hand in a
screen file, a button added without its building, the art changed and not run)."""
import json
import pathlib
import subprocess
import sys

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import campus  # noqa: E402
import town  # noqa: E402

args = [a for a in sys.argv[1:] if a != "--check"]
check = "--check" in sys.argv[1:]
root = pathlib.Path(args[0] if args else ".")
faults = []
for module, art, screen in ((town, "town_map.svg", "05_town_map.json"), (campus, "campus_map.svg", "06_campus_map.json")):
    picture = root / "data/art/bg" / art
    drawn = module.draw()
    path = root / "data/screens" / screen
    doc = json.loads(path.read_text(encoding="utf-8"))
    rects = module.button_rects()
    for e in doc["elements"]:
        if e.get("style") == "place" and e.get("name") not in rects:
            # A place's button sits on its building: the art draws both.
            faults.append(f"{path.relative_to(root)}: {e.get('name')}: a place button the art does not put on a "
                          f"building; add its building and rect to tools/mapart/{module.__name__}.py")
        if e.get("name") in rects:
            rect = rects.pop(e["name"])
            if check and e.get("rect") != rect:
                faults.append(f"{path.relative_to(root)}: {e['name']}: rect {e.get('rect')}, the art puts it at {rect}")
            e["rect"] = rect
    if rects:
        faults.append(f"{path.relative_to(root)}: no element {sorted(rects)}")
    if check:
        if picture.read_text(encoding="utf-8") != drawn:
            faults.append(f"{picture.relative_to(root)}: not the picture the art draws")
        continue
    picture.write_text(drawn, encoding="utf-8")
    path.write_text(json.dumps(doc, ensure_ascii=False), encoding="utf-8")
    subprocess.run([sys.executable, str(root / "tools/screenfmt.py"), str(path)], check=True)
for f in faults:
    print(f"tools/mapart: {f}" + ("; run tools/mapart/make.py" if check else ""), file=sys.stderr)
sys.exit(1 if faults else 0)
