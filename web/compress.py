#!/usr/bin/env python3
"""Writes FILE.br and FILE.gz beside every compressible file of the built page: python3 compress.py
SITE. A file already compressed from its present content is skipped; a .br or .gz whose file is
gone is removed. Servers send these as they are, with Content-Encoding (see serve.py)."""
import gzip
import pathlib
import sys

import brotli

# Text and WebAssembly shrink; Ogg, MP3, PNG and WOFF2 are compressed already.
SUFFIXES = {".html", ".js", ".wasm", ".data", ".pack", ".svg", ".json", ".webmanifest", ".css", ".txt"}


def fresh(packed, source):
    return packed.exists() and packed.stat().st_mtime >= source.stat().st_mtime


def main():
    site = pathlib.Path(sys.argv[1])
    for packed in [*site.rglob("*.br"), *site.rglob("*.gz")]:
        if not packed.with_suffix("").exists():
            packed.unlink()
    for f in sorted(site.rglob("*")):
        if not f.is_file() or f.suffix not in SUFFIXES:
            continue
        br, gz = f.with_name(f.name + ".br"), f.with_name(f.name + ".gz")
        if fresh(br, f) and fresh(gz, f):
            continue
        data = f.read_bytes()
        br.write_bytes(brotli.compress(data, quality=11))
        # mtime=0: the same input gives the same bytes.
        gz.write_bytes(gzip.compress(data, compresslevel=9, mtime=0))


if __name__ == "__main__":
    main()
