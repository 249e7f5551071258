"""Bookmarks between Pindlo and a real Firefox, both ways, in one headless run:

1. Pindlo makes a folder tree from a bookmark file and exports the tree; Firefox imports that
   export at start-up, and the bookmarks in its profile (places.sqlite) equal the folder tree.
2. On exit Firefox writes its own export of the profile; Pindlo imports it, and the new folder
   tree equals the profile's bookmarks again.

Usage: firefox_bookmarks_test.py PINDLO"""

import html
import os
import re
import shutil
import sqlite3
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from firefox_session import Firefox  # noqa: E402

FIXTURE = """<!DOCTYPE NETSCAPE-Bookmark-file-1>
<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">
<TITLE>Bookmarks</TITLE>
<H1>Bookmarks</H1>
<DL><p>
    <DT><H3 ADD_DATE="1500000000">News &amp; weather</H3>
    <DL><p>
        <DT><A HREF="https://news.example/?a=1&amp;b=2" ADD_DATE="1500000001">Daily &quot;news&quot; &lt;today&gt;</A>
        <DT><A HREF="https://news.example/other" ADD_DATE="1500000002">Daily &quot;news&quot; &lt;today&gt;</A>
        <DT><H3 ADD_DATE="1500000003">Vejr på dansk</H3>
        <DL><p>
            <DT><A HREF="https://dmi.example/" ADD_DATE="1500000004">Æble, øl og år</A>
        </DL><p>
    </DL><p>
    <DT><A HREF="javascript:alert(1)" ADD_DATE="1500000005">Bookmarklet</A>
    <DT><A HREF="http://top.example/" ADD_DATE="1500000006">Top</A>
</DL><p>
"""


def run(*arguments):
    result = subprocess.run(arguments, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError("%s ended with %d: %s" % (arguments, result.returncode, result.stderr))
    return result.stdout


def tree_on_disk(root):
    """(folder path, title, address, date) of every link document below root, and every folder."""
    items = set()
    for folder, folders, files in os.walk(root):
        relative = os.path.relpath(folder, root)
        path = () if relative == "." else tuple(relative.split(os.sep))
        for name in folders:
            items.add((path, name, None, int(os.stat(os.path.join(folder, name)).st_mtime)))
        for name in files:
            text = open(os.path.join(folder, name), encoding="utf-8").read()
            title = html.unescape(re.search(r"<title>(.*)</title>", text).group(1))
            address = re.search(r'location\.href="([^"]*)"', text).group(1)
            items.add((path, title, address, int(os.stat(os.path.join(folder, name)).st_mtime)))
    return items


def tree_in_profile(places):
    """The same for the bookmarks menu of a profile, as Firefox stores them."""
    connection = sqlite3.connect("file:%s?mode=ro" % places, uri=True)
    rows = connection.execute(
        "SELECT b.id, b.parent, b.type, b.title, p.url, b.dateAdded FROM moz_bookmarks b "
        "LEFT JOIN moz_places p ON p.id = b.fk").fetchall()
    menu = connection.execute("SELECT id FROM moz_bookmarks WHERE guid = 'menu________'").fetchone()[0]
    connection.close()
    by_id = {row[0]: row for row in rows}

    def path_of(parent):
        path = []
        while parent != menu:
            if parent not in by_id or by_id[parent][1] == 0:
                return None  # not below the menu
            path.insert(0, by_id[parent][3])
            parent = by_id[parent][1]
        return tuple(path)

    items = set()
    for identifier, parent, kind, title, url, added in rows:
        path = path_of(parent)
        if path is None or identifier == menu:
            continue
        if kind == 1:
            items.add((path, title, url, added // 1000000))
        elif kind == 2:
            items.add((path, title, None, added // 1000000))
    return items


def main():
    pindlo = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        fixture = os.path.join(work, "fixture.html")
        open(fixture, "w", encoding="utf-8").write(FIXTURE)
        first_tree = os.path.join(work, "first")
        run(pindlo, "--import-bookmarks", fixture, first_tree)
        exported = os.path.join(work, "exported.html")
        run(pindlo, "--export-bookmarks", first_tree, exported)
        expected = tree_on_disk(first_tree)
        assert len([item for item in expected if item[2]]) == 4, expected
        # Pindlo's half runs everywhere; the browser's only where it is installed.
        if shutil.which("firefox-esr") is None:
            print("SKIP: firefox-esr is not installed")
            return 77

        # Firefox imports the file at start-up and writes its own export there on exit.
        firefox_file = os.path.join(work, "firefox.html")
        shutil.copy(exported, firefox_file)
        firefox = Firefox(os.path.join(work, "firefox"), {
            "browser.bookmarks.file": firefox_file,
            "browser.places.importBookmarksHTML": True,
            "browser.bookmarks.autoExportHTML": True,
        })
        firefox.quit()

        in_profile = tree_in_profile(firefox.places())
        assert in_profile == expected, "Firefox holds\n%s\nthe folder tree\n%s" % (
            sorted(in_profile, key=str), sorted(expected, key=str))

        with open(firefox_file, encoding="utf-8") as f:
            assert f.read() != open(exported, encoding="utf-8").read(), "Firefox wrote no export of its own"
        second_tree = os.path.join(work, "second")
        run(pindlo, "--import-bookmarks", firefox_file, second_tree)
        # Firefox's export holds its empty roots (toolbar, other bookmarks) as folders of their own.
        second = {item for item in tree_on_disk(second_tree)
                  if not (item[0] == () and item[2] is None and not os.listdir(os.path.join(second_tree, item[1])))}
        assert second == in_profile, "Pindlo made\n%s\nFirefox holds\n%s" % (
            sorted(second, key=str), sorted(in_profile, key=str))
    print("PASS: the folder tree, Firefox's bookmarks and Firefox's own export agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
