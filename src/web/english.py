#!/usr/bin/env python3
"""Writes the page's English texts: every finished translation of the given
Qt translation files, as one JavaScript table from Japanese source to English.

usage: english.py OUT.js FILE.ts...
"""
import json
import sys
import xml.etree.ElementTree as ET


def main():
    out, sources = sys.argv[1], sys.argv[2:]
    table = {}
    for path in sources:
        for message in ET.parse(path).getroot().iter("message"):
            source = message.findtext("source")
            translation = message.find("translation")
            if source is None or translation is None:
                continue
            if translation.get("type") in ("unfinished", "obsolete", "vanished"):
                continue
            table.setdefault(source, translation.text or "")
    with open(out, "w", encoding="utf-8") as f:
        f.write("// The page's English texts, made from the translation files at build time.\n")
        f.write("window.QUILLANE_ENGLISH = ")
        json.dump(table, f, ensure_ascii=False, sort_keys=True, indent=0)
        f.write(";\n")


if __name__ == "__main__":
    main()
