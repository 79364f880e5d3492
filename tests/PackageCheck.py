"""Checks on what the Debian package carries.

  PackageCheck.py files SOURCE
      the AppStream metainfo validates, the MIME types build a MIME database in
      which *.qst and *.qrp are the game's types with icons that exist, and the
      desktop entry, the metainfo and the MIME XML name the same types.
  PackageCheck.py deb BUILD SCRATCH
      cpack -G DEB in the build folder makes a package; dpkg -x lays it into a
      scratch root, where every file is checked in its place and the installed
      tree validates as a whole.
  PackageCheck.py install BUILD SCRATCH
      the package made so is checked by lintian and installed for real by
      tests/package/install.sh (as root only; exit 77 skips otherwise).
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

MIME_NS = "{http://www.freedesktop.org/standards/shared-mime-info}"
TYPES = {"application/x-quillane-stage": "*.qst", "application/x-quillane-replay": "*.qrp",
         "application/x-quillane-pack": "*.qpk"}
ICON_SIZES = (16, 32, 48, 64, 128, 256)

failures = []


def check(ok, what):
    if not ok:
        failures.append(what)


def run(cmd, **kw):
    return subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, **kw)


def desktop_types(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"^MimeType=(.*)$", text, re.M)
    exec_line = re.search(r"^Exec=(.*)$", text, re.M)
    return set(filter(None, (m.group(1) if m else "").split(";"))), exec_line.group(1) if exec_line else ""


def metainfo_types(path):
    root = ET.parse(path).getroot()
    return {e.text for e in root.iter("mediatype")}


def mime_xml(path):
    """type -> (globs, icon name) as the XML declares them."""
    out = {}
    for t in ET.parse(path).getroot().iter(MIME_NS + "mime-type"):
        globs = {g.get("pattern") for g in t.iter(MIME_NS + "glob")}
        icon = t.find(MIME_NS + "icon")
        out[t.get("type")] = (globs, icon.get("name") if icon is not None else None)
    return out


def mime_database(xml_path, scratch):
    """Builds a MIME database from the XML alone: glob -> type, type -> icon."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(os.path.join(scratch, "packages"))
    shutil.copy(xml_path, os.path.join(scratch, "packages", "quillane.xml"))
    r = run(["update-mime-database", scratch])
    check(r.returncode == 0, "update-mime-database failed: " + r.stdout)
    globs, icons = {}, {}
    with open(os.path.join(scratch, "globs2")) as f:
        for line in f:
            if line.startswith("#"):
                continue
            _, mime, pattern = line.rstrip("\n").split(":", 2)
            globs[pattern] = mime
    with open(os.path.join(scratch, "icons")) as f:
        for line in f:
            mime, icon = line.rstrip("\n").split(":", 1)
            icons[mime] = icon
    return globs, icons


def check_files(metainfo, desktop, mime, icon_root, scratch):
    r = run(["appstreamcli", "validate", "--no-net", "--pedantic", metainfo])
    check(r.returncode == 0, "metainfo does not validate:\n" + r.stdout)
    r = run(["desktop-file-validate", desktop])
    check(r.returncode == 0 and not r.stdout.strip(), "desktop entry does not validate:\n" + r.stdout)
    r = run(["xmllint", "--noout", mime])
    check(r.returncode == 0, "MIME XML is not well-formed:\n" + r.stdout)

    types, exec_line = desktop_types(desktop)
    check(types == set(TYPES), "desktop entry MimeType= is %s" % sorted(types))
    check(exec_line.split()[1:] == ["%f"], "desktop entry Exec= is '%s', wants one file" % exec_line)
    check(metainfo_types(metainfo) == set(TYPES), "metainfo provides %s" % sorted(metainfo_types(metainfo)))
    declared = mime_xml(mime)
    check(set(declared) == set(TYPES), "MIME XML declares %s" % sorted(declared))

    globs, icons = mime_database(mime, scratch)
    for mime_type, pattern in TYPES.items():
        check(globs.get(pattern) == mime_type, "%s is %s in the MIME database" % (pattern, globs.get(pattern)))
        icon = icons.get(mime_type)
        check(icon == mime_type.replace("/", "-"), "%s has icon %s" % (mime_type, icon))
        for n in ICON_SIZES:
            path = os.path.join(icon_root, "%dx%d" % (n, n), "mimetypes", "%s.png" % icon)
            check(os.path.isfile(path), "no icon " + path)


def make_deb(build, scratch):
    """cpack's .deb in a fresh scratch folder, or None."""
    shutil.rmtree(scratch, ignore_errors=True)
    os.makedirs(scratch)
    r = run(["cpack", "-G", "DEB", "-B", scratch, "--config", os.path.join(build, "CPackConfig.cmake")])
    debs = glob.glob(os.path.join(scratch, "*.deb"))
    if r.returncode != 0 or len(debs) != 1:
        failures.append("cpack made %s:\n%s" % (debs, r.stdout[-3000:]))
        return None
    return debs[0]


def check_deb(build, scratch):
    deb = make_deb(build, scratch)
    if deb is None:
        return
    fields = {}
    for field in ("Package", "Version", "Architecture", "Depends", "Section"):
        fields[field] = run(["dpkg-deb", "-f", deb, field]).stdout.strip()
    check(fields["Package"] == "quillane", "Package: " + fields["Package"])
    check(fields["Section"] == "games", "Section: " + fields["Section"])
    check(re.match(r"^\d+\.\d+", fields["Version"]) is not None, "Version: " + fields["Version"])
    for dep in ("libqt6widgets6", "libsdl2-2.0-0", "qt6-qpa-plugins", "fonts-ipafont-gothic"):
        check(dep in fields["Depends"], "Depends lacks %s: %s" % (dep, fields["Depends"]))

    root = os.path.join(scratch, "root")
    r = run(["dpkg-deb", "-x", deb, root])
    check(r.returncode == 0, "dpkg -x failed: " + r.stdout)
    usr = os.path.join(root, "usr")
    # programs in /usr/games, their data in /usr/share/games/quillane (Debian's games policy)
    for name in ("quillane", "quillane-editor"):
        program = os.path.join(usr, "games", name)
        check(os.path.isfile(program) and not os.path.islink(program) and os.access(program, os.X_OK),
              "no program /usr/games/" + name)
    link = os.path.join(usr, "games", "quillane")
    home = os.path.join(usr, "share", "games", "quillane")
    wanted = ["system/stages/%03d.qst" % n for n in range(1, 31)] + \
             ["system/demos/%d.QRP" % n for n in range(1, 6)] + ["system/stages/par.ini"] + \
             ["help/help.htm", "help/help-ja.htm", "rivuzi.wav", "ninten.wav"]
    for rel in wanted:
        check(os.path.isfile(os.path.join(home, rel)), "missing /usr/share/games/quillane/" + rel)
    check(not os.path.exists(os.path.join(usr, "lib")) and not os.path.exists(os.path.join(usr, "bin")),
          "something left in /usr/lib or /usr/bin")
    share = os.path.join(usr, "share")
    for rel in ["applications/quillane.desktop", "metainfo/org.example.quillane.metainfo.xml",
                "mime/packages/quillane.xml", "man/man6/quillane.6.gz", "man/man6/quillane-editor.6.gz",
                "doc/quillane/copyright", "doc/quillane/changelog.gz",
                "lintian/overrides/quillane"] + \
               ["icons/hicolor/%dx%d/apps/quillane.png" % (n, n) for n in ICON_SIZES] + \
               ["icons/hicolor/%dx%d/mimetypes/application-x-quillane-%s.png" % (n, n, k)
                for n in ICON_SIZES for k in ("stage", "replay", "pack")]:
        check(os.path.isfile(os.path.join(share, rel)), "missing /usr/share/" + rel)
    # nothing of the build or the tests comes along
    for path in glob.glob(os.path.join(root, "**", "*"), recursive=True):
        name = os.path.basename(path)
        if os.path.relpath(path, home) == "system/stages/par.ini":
            continue  # the stages' par is data; settings files are not
        check(not re.search(r"(_tests|bench|quillane-sim|quillane-solve|quillane-stage|\.ini)$", name),
              "stray file in the package: " + os.path.relpath(path, root))
    # the manual page reads
    r = run(["man", "-l", os.path.join(share, "man/man6/quillane.6.gz")], env=dict(os.environ, MANWIDTH="80"))
    check(r.returncode == 0 and "SYNOPSIS" in r.stdout and "[FILE]" in r.stdout,
          "manual page does not read:\n" + r.stdout[:500])
    # the packaged program starts from /usr/games and answers
    r = run([link, "--help"], env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
    check(r.returncode == 0 and "Usage: quillane" in r.stdout, "quillane --help from the package:\n" + r.stdout[:500])
    # the desktop entries start the programs by their installed paths
    for name in ("quillane", "quillane-editor"):
        _, exec_line = desktop_types(os.path.join(share, "applications", name + ".desktop"))
        check(exec_line == "/usr/games/%s %%f" % name, "%s.desktop Exec=%s" % (name, exec_line))
    # the installed tree as a software centre sees it: metainfo, desktop entry and icon together
    r = run(["appstreamcli", "validate-tree", "--no-net", root])
    check(r.returncode == 0, "installed tree does not validate:\n" + r.stdout)
    check_files(os.path.join(share, "metainfo/org.example.quillane.metainfo.xml"),
                os.path.join(share, "applications/quillane.desktop"),
                os.path.join(share, "mime/packages/quillane.xml"),
                os.path.join(share, "icons/hicolor"), os.path.join(scratch, "mime"))


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "files":
        src = sys.argv[2]
        scratch = os.path.join(os.environ.get("TMPDIR", "/tmp"), "quillane-mime-check-%d" % os.getpid())
        try:
            check_files(os.path.join(src, "packaging/org.example.quillane.metainfo.xml"),
                        os.path.join(src, "packaging/quillane.desktop"),
                        os.path.join(src, "packaging/quillane-mime.xml"),
                        os.path.join(src, "assets/icons/hicolor"), scratch)
        finally:
            shutil.rmtree(scratch, ignore_errors=True)
    elif len(sys.argv) == 4 and sys.argv[1] == "deb":
        check_deb(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 4 and sys.argv[1] == "install":
        deb = make_deb(sys.argv[2], sys.argv[3])
        if deb is not None:
            script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "package", "install.sh")
            status = subprocess.run(["bash", script, deb]).returncode
            shutil.rmtree(sys.argv[3], ignore_errors=True)
            if status == 77:
                return 77
            check(status == 0, "the install test failed")
    else:
        print(__doc__)
        return 2
    for f in failures:
        print("FAIL:", f)
    print("package check: %s" % ("failed" if failures else "ok"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
