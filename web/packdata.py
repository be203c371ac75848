#!/usr/bin/env python3
"""Writes the data folder's files for the browser's game, which reads them in place of a file
system: python3 packdata.py DATA_DIR OUT.cpp OUT.pack FIRST. OUT.cpp: a C++ table of what the
first screen needs (its file FIRST, every block of screens/fragments, the texts it names), built
into the program; OUT.pack: every other file, fetched once the first screen is up, as its path, a
newline, its size in bytes, a newline and its bytes, one file after the other."""
import json
import pathlib
import sys


def literal(data):
    # Printable ASCII as it is, every other byte as a three-digit octal escape.
    out, line = [], []
    for b in data:
        c = chr(b)
        line.append(c if 32 <= b < 127 and c not in '"\\?' else f"\\{b:03o}")
        if len(line) >= 96:
            out.append('"' + "".join(line) + '"')
            line = []
    if line or not out:
        out.append('"' + "".join(line) + '"')
    return "\n     ".join(out)


def main():
    root, target, pack, first = (pathlib.Path(a) for a in sys.argv[1:5])
    files = sorted(p for p in root.rglob("*") if p.is_file())
    texts = json.loads((root / first).read_text(encoding="utf-8")).get("texts", {}).values()
    needed = {first.as_posix(), *texts}
    built_in = [p for p in files if p.relative_to(root).as_posix() in needed
                or p.parent.relative_to(root).as_posix() == "screens/fragments"]
    later = b"".join(p.relative_to(root).as_posix().encode() + b"\n" + str(p.stat().st_size).encode() + b"\n"
                     + p.read_bytes() for p in files if p not in built_in)
    if not pack.exists() or pack.read_bytes() != later:
        pack.write_bytes(later)
    rows = []
    for p in built_in:
        data = p.read_bytes()
        rows.append(f'    {{"{p.relative_to(root).as_posix()}",\n     {literal(data)},\n     {len(data)}}},')
    text = ("// Written by web/packdata.py from the packed data folder; do not edit.\n"
            '#include "platform/web/packed_data.hpp"\n\n'
            "namespace cy::web {\n"
            "const PackedFile kPackedData[] = {\n" + "\n".join(rows) + "\n};\n"
            f"const std::size_t kPackedDataCount = {len(built_in)};\n"
            "}  // namespace cy::web\n")
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
