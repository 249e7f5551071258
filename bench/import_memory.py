#!/usr/bin/env python3
"""Peak memory of the real binary's bookmark import, against the size of the file it reads.

Makes a bookmark file of a million bookmarks (in 10,000 folders) in each format Pindlo reads
(Netscape bookmarks.html, Chromium's Bookmarks JSON, a Firefox JSON backup, plain and packed as
Firefox packs it, .jsonlz4), runs
`pindlo --import-bookmarks FILE DIR` on each and takes the child's peak resident size from
wait4(). DIR lies below a plain file, so the import stops with "cannot make the folder" right
after the whole file is read and held as bookmarks: the peak of reading, without a million link
files on the disk (writing them holds only one file's bytes more). The baseline is the same run on
a file of one bookmark. Each file is made by a child process that ends before Pindlo starts:
the peak that wait4() reports for a child counts what the parent held when it forked, and Python
keeps the memory of building a million bookmarks. A packed backup counts against its bytes and its
unpacked text together, as both are held while it is read. A format whose file is refused as too large is measured again with fewer
bookmarks, halved until it is read.

--smoke: 2,000 bookmarks, no figures kept (CTest: the script and the binary still agree).
"""

import argparse
import ctypes
import json
import multiprocessing
import os
import subprocess
import sys
import tempfile

FOLDERS = 10_000


def netscape(count, folders):
    per = max(1, count // folders)
    yield '<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<META HTTP-EQUIV="Content-Type" CONTENT="text/html; charset=UTF-8">\n'
    yield "<TITLE>Bookmarks</TITLE>\n<H1>Bookmarks</H1>\n<DL><p>\n"
    made = 0
    for f in range(folders):
        if made >= count:
            break
        yield f'    <DT><H3 ADD_DATE="1500000000">Folder {f}</H3>\n    <DL><p>\n'
        for b in range(min(per, count - made)):
            yield (f'        <DT><A HREF="https://site{b}.example/page/{f}?q={b}&amp;r=1" ADD_DATE="1500000001">'
                   f"Page {b} of folder {f}</A>\n")
            made += 1
        yield "    </DL><p>\n"
    yield "</DL><p>\n"


def chromium_children(count, folders):
    per = max(1, count // folders)
    made = 0
    for f in range(folders):
        if made >= count:
            break
        links = []
        for b in range(min(per, count - made)):
            links.append({"type": "url", "name": f"Page {b} of folder {f}", "date_added": "13150000000000000",
                          "url": f"https://site{b}.example/page/{f}?q={b}&r=1"})
            made += 1
        yield {"type": "folder", "name": f"Folder {f}", "date_added": "13150000000000000", "children": links}


def chromium(count, folders):
    bar = {"type": "folder", "name": "Bookmarks bar", "children": list(chromium_children(count, folders))}
    return json.dumps({"version": 1, "roots": {"bookmark_bar": bar}}, indent=3)


def firefox(count, folders):
    def convert(node):
        if node["type"] == "url":
            return {"type": "text/x-moz-place", "title": node["name"], "dateAdded": 1500000001000000,
                    "uri": node["url"]}
        return {"type": "text/x-moz-place-container", "title": node["name"], "dateAdded": 1500000000000000,
                "children": [convert(child) for child in node["children"]]}

    menu = {"type": "text/x-moz-place-container", "root": "bookmarksMenuFolder", "title": "menu",
            "children": [convert(folder) for folder in chromium_children(count, folders)]}
    return json.dumps({"type": "text/x-moz-place-container", "root": "placesRoot", "title": "",
                       "children": [menu]})


def mozlz4(text):
    """`text` packed as Firefox packs its backups: a mark, the unpacked size and one LZ4 block (liblz4)."""
    lz4 = ctypes.CDLL("liblz4.so.1")
    raw = text.encode("utf-8")
    bound = lz4.LZ4_compressBound(len(raw))
    block = ctypes.create_string_buffer(bound)
    packed = lz4.LZ4_compress_default(raw, block, len(raw), bound)
    return b"mozLz40\0" + len(raw).to_bytes(4, "little") + block.raw[:packed]


FORMATS = {
    "bookmarks.html": lambda count, folders: "".join(netscape(count, folders)),
    "Bookmarks (Chromium JSON)": chromium,
    "bookmarks.json (Firefox backup)": firefox,
    "bookmarks.jsonlz4 (Firefox backup, packed)": lambda count, folders: mozlz4(firefox(count, folders)),
}


def write_file(make, count, path):
    made = make(count, min(FOLDERS, count))
    with open(path, "wb") as out:
        out.write(made if isinstance(made, bytes) else made.encode("utf-8"))


def unpacked_size(path):
    with open(path, "rb") as file:
        head = file.read(12)
    return int.from_bytes(head[8:12], "little") if head.startswith(b"mozLz40\0") else 0


def peak_of(pindlo, path, work):
    """The run's peak resident size in bytes, and what it said on stderr."""
    blocker = os.path.join(work, "a-file")
    open(blocker, "w").close()
    process = subprocess.Popen([pindlo, "--import-bookmarks", path, os.path.join(blocker, "tree")],
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                               env=dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8", LANGUAGE="en"))
    err = process.stderr.read().decode("utf-8", "replace")
    _, status, usage = os.wait4(process.pid, 0)
    process.returncode = os.waitstatus_to_exitcode(status)
    return usage.ru_maxrss * 1024, err


def measure(pindlo, name, make, count, work):
    while True:
        path = os.path.join(work, "input")
        writer = multiprocessing.get_context("fork").Process(target=write_file, args=(make, count, path))
        writer.start()
        writer.join()
        size = os.path.getsize(path)
        unpacked = unpacked_size(path)
        peak, err = peak_of(pindlo, path, work)
        os.remove(path)
        read = "could not be made" in err  # it got as far as making the folder
        if read or count <= 1000:
            return {"format": name, "bookmarks": count, "file_bytes": size, "unpacked_bytes": unpacked,
                    "held_bytes": size + unpacked, "peak_bytes": peak,
                    "read": read, "message": err.strip().splitlines()[-1] if err.strip() else ""}
        count //= 2


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--pindlo", required=True)
    parser.add_argument("--bookmarks", type=int, default=1_000_000)
    parser.add_argument("--out", help="folder for import_memory.json")
    parser.add_argument("--smoke", action="store_true")
    args = parser.parse_args()
    count = 2000 if args.smoke else args.bookmarks

    with tempfile.TemporaryDirectory() as work:
        baseline = measure(args.pindlo, "baseline", FORMATS["bookmarks.html"], 1, work)["peak_bytes"]
        rows = [measure(args.pindlo, name, make, count, work) for name, make in FORMATS.items()]

    print(f"baseline (one bookmark): {baseline / 2**20:.0f} MiB")
    print("| format | bookmarks | file (+ unpacked) | peak | peak - baseline | (peak - baseline) / bytes held |")
    print("|---|---|---|---|---|---|")
    for row in rows:
        extra = row["peak_bytes"] - baseline
        note = "" if row["read"] else f" (not read: {row['message']})"
        unpacked = f" + {row['unpacked_bytes'] / 2**20:.0f} MiB" if row["unpacked_bytes"] else ""
        print(f"| {row['format']} | {row['bookmarks']:,} | {row['file_bytes'] / 2**20:.0f} MiB{unpacked} | "
              f"{row['peak_bytes'] / 2**20:.0f} MiB | {extra / 2**20:.0f} MiB | {extra / row['held_bytes']:.1f}x |"
              f"{note}")
    failed = [row for row in rows if not row["read"]]
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "import_memory.json"), "w") as out:
            json.dump({"baseline_bytes": baseline, "rows": rows}, out, indent=1)
    # The smoke run's files are far below every limit: each must be read whole.
    return 1 if args.smoke and failed else 0


if __name__ == "__main__":
    sys.exit(main())
