#!/usr/bin/env python3
"""Writes the built page's service worker and build facts: python3 precache.py SITE SW_TEMPLATE.
build.js: the version and the sizes the loading bar counts against. sw.js: the version, every
file the page needs to start offline, and a hash of each music clip (music is kept once played or
once the page asks for it; a new version takes an unchanged clip over from the old cache). The
version is a hash of every file, so any change makes a new one."""
import hashlib
import json
import pathlib
import sys

SKIP_SUFFIXES = {".br", ".gz"}
SKIP_NAMES = {"sw.js", "build.js"}


def main():
    site, template = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sorted(p for p in site.rglob("*") if p.is_file() and p.suffix not in SKIP_SUFFIXES
                   and p.name not in SKIP_NAMES and not p.name.startswith("."))
    h = hashlib.sha256()
    for p in files:
        h.update(p.relative_to(site).as_posix().encode() + b"\0" + hashlib.sha256(p.read_bytes()).digest())
    h.update(template.read_bytes())
    version = h.hexdigest()[:16]
    sizes = {p.relative_to(site).as_posix(): p.stat().st_size for p in files if p.suffix == ".wasm"}
    write(site / "build.js", f"window.cyBuild = {json.dumps({'version': version, 'sizes': sizes})};\n")
    names = ["./", "build.js"] + [p.relative_to(site).as_posix() for p in files
                                  if "/music/" not in p.relative_to(site).as_posix()]
    music = {p.relative_to(site).as_posix(): hashlib.sha256(p.read_bytes()).hexdigest()[:16] for p in files
             if "/music/" in p.relative_to(site).as_posix()}
    head = (f"self.CY_VERSION = {json.dumps(version)};\nself.CY_FILES = {json.dumps(names, indent=0)};\n"
            f"self.CY_MUSIC = {json.dumps(music, indent=0)};\n")
    write(site / "sw.js", head + template.read_text(encoding="utf-8"))


def write(path, text):
    # Unchanged files keep their time, so their compressed copies stay.
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
