#!/usr/bin/env python3
"""Every text of the window (or of another part: the stage editor, the browser page) has a finished English translation.

Runs lupdate over the window's sources into a copy of translations/quillane_en.ts
(or over the given sources into a copy of the given translation):
a text that is new in the code then shows up as unfinished, a text that is gone
as vanished. Fails on either, on an empty translation, and on a translation whose
keyboard mnemonic went missing (a caption with "&" keeps one).
Usage: check_translations.py SOURCE_DIR LUPDATE [TS_FILE SOURCE...]
  TS_FILE (under translations/) and SOURCEs (files or folders under SOURCE_DIR) name another
  part, as quillane-web_en.ts and src/web/page for the browser edition's page.
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def main() -> int:
    source_dir = Path(sys.argv[1])
    lupdate = sys.argv[2]
    ts_name = sys.argv[3] if len(sys.argv) > 3 else "quillane_en.ts"
    sources = sys.argv[4:] if len(sys.argv) > 4 else ["src/qt"]
    committed = source_dir / "translations" / ts_name
    with tempfile.TemporaryDirectory() as tmp:
        fresh = Path(tmp) / ts_name
        shutil.copyfile(committed, fresh)
        run = subprocess.run([lupdate, "-silent", "-locations", "none", *[str(source_dir / s) for s in sources],
                              "-ts", str(fresh)], capture_output=True, text=True)
        # lupdate goes on past a file it cannot parse: that too is a failure here.
        if run.returncode != 0 or "error" in run.stderr.lower():
            print(run.stdout, run.stderr)
            return 1
        root = ET.parse(fresh).getroot()

    problems = []
    count = 0
    for context in root.iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            count += 1
            source = message.findtext("source") or ""
            translation = message.find("translation")
            kind = translation.get("type") if translation is not None else "missing"
            text = (translation.text or "") if translation is not None else ""
            where = f"{name}: {source!r}"
            if kind in ("unfinished", "vanished", "obsolete", "missing"):
                problems.append(f"{where} is {kind}")
            elif not text.strip():
                problems.append(f"{where} has an empty translation")
            elif "&" in source and "&" not in text:
                problems.append(f"{where} lost its mnemonic in {text!r}")
    if count == 0:
        problems.append("no texts found: is the source folder right?")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
