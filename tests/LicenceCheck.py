"""Checks that Quillane's licences are declared throughout.

  LicenceCheck.py SOURCE

`reuse lint` passes on the source tree, and the Debian copyright file that the
package carries (packaging/copyright) gives every file of the tree the same
licence as .reuse/dep5 does, with the full text of each licence that Debian
does not keep in /usr/share/common-licenses.
"""
import os
import subprocess
import sys

from debian import copyright as dep5

# Debian's short names in the package's copyright file, SPDX's in the tree.
DEBIAN_TO_SPDX = {"GPL-3+": "GPL-3.0-or-later", "CC-BY-SA-4.0": "CC-BY-SA-4.0", "CC0-1.0": "CC0-1.0"}
IN_COMMON_LICENSES = {"GPL-3+": "GPL-3", "CC0-1.0": "CC0-1.0"}


def read(path):
    with open(path, encoding="utf-8") as f:
        return dep5.Copyright(f, strict=True)


def main(src):
    failures = []
    r = subprocess.run(["reuse", "--root", src, "lint"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if r.returncode != 0:
        failures.append("reuse lint:\n" + r.stdout[-3000:])

    tree = read(os.path.join(src, ".reuse", "dep5"))
    package = read(os.path.join(src, "packaging", "copyright"))
    files = subprocess.run(["git", "-C", src, "ls-files"], stdout=subprocess.PIPE, text=True, check=True).stdout.split()
    for name in files:
        ours, theirs = tree.find_files_paragraph(name), package.find_files_paragraph(name)
        want = ours.license.synopsis if ours else None
        got = DEBIAN_TO_SPDX.get(theirs.license.synopsis) if theirs else None
        if want != got:
            failures.append("%s: %s in .reuse/dep5, %s in packaging/copyright" % (name, want, got))

    # Every licence named has its text: in common-licenses or in a stand-alone paragraph.
    texts = {p.license.synopsis: p.license.text for p in package.all_license_paragraphs()}
    for paragraph in package.all_files_paragraphs():
        name = paragraph.license.synopsis
        if name not in texts:
            failures.append("no licence paragraph for " + name)
        elif name in IN_COMMON_LICENSES:
            if "/usr/share/common-licenses/" + IN_COMMON_LICENSES[name] not in texts[name]:
                failures.append(name + " does not point to its text in /usr/share/common-licenses")
        else:
            with open(os.path.join(src, "LICENSES", DEBIAN_TO_SPDX[name] + ".txt"), encoding="utf-8") as f:
                whole = " ".join(f.read().split())
            if " ".join(texts[name].replace("\n.\n", "\n").split()) != whole:
                failures.append(name + ": the text in packaging/copyright differs from LICENSES/")

    for f in failures:
        print("FAIL:", f)
    print("licence check: %s" % ("failed" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
