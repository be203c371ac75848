#!/usr/bin/env python3
"""Writes the data folder's files as a C++ table the browser's game reads in place of a file
system: python3 packdata.py DATA_DIR OUT.cpp. Every file under DATA_DIR, its path relative to
it."""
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
    root, target = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = sorted(p for p in root.rglob("*") if p.is_file())
    rows = []
    for p in files:
        data = p.read_bytes()
        rows.append(f'    {{"{p.relative_to(root).as_posix()}",\n     {literal(data)},\n     {len(data)}}},')
    text = ("// Written by web/packdata.py from the packed data folder; do not edit.\n"
            '#include "platform/web/packed_data.hpp"\n\n'
            "namespace cy::web {\n"
            "const PackedFile kPackedData[] = {\n" + "\n".join(rows) + "\n};\n"
            f"const std::size_t kPackedDataCount = {len(files)};\n"
            "}  // namespace cy::web\n")
    if not target.exists() or target.read_text(encoding="utf-8") != text:
        target.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
