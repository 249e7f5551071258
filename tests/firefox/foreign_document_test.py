"""A real Firefox (headless, fresh profile) follows the refresh of link documents that other
programs write, whose address holds character references; `pindlo --convert url` must write the
address Firefox goes to, so that Pindlo reads such a document as browsers do.

Usage: foreign_document_test.py PINDLO"""

import glob
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from link_document_test import Recorder, reached, recording_firefox  # noqa: E402

# Refresh addresses as other programs write them.
ADDRESSES = [
    "http://shop.example/item?id=14&amp;lang=en",
    "http://shop.example/item?id=14&#38;lang=en&#x26;x=1&#X26;y=2",
    "http://shop.example/?a=1&b=2&copy=3&lang=da",
    "http://shop.example/?reg&reg_id=5&amp",
    "http://shop.example/a;b?x=1&y=2;z&eacute/",
    "http://shop.example/search?q=&lt;b&gt;&apos;",
]

DOCUMENT = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>Item</title>
<meta http-equiv="refresh" content="0; url=%s">
</head>
<body><p>Redirecting&hellip;</p></body>
</html>
"""


def shortcut_address(path):
    with open(path, encoding="utf-8") as f:
        for line in f.read().splitlines():
            if line.startswith("URL="):
                return line[4:]
    return None


def main():
    pindlo = sys.argv[1]
    if shutil.which("firefox-esr") is None:
        print("firefox-esr is not installed: skipped")
        return 77
    failures = []
    with tempfile.TemporaryDirectory() as work:
        proxy = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
        threading.Thread(target=proxy.serve_forever, daemon=True).start()
        firefox = recording_firefox(work, proxy)
        try:
            for number, address in enumerate(ADDRESSES):
                document = os.path.join(work, "foreign%d.html" % number)
                with open(document, "w", encoding="utf-8") as f:
                    f.write(DOCUMENT % address)
                subprocess.run([pindlo, "--convert", "url", document], check=True, capture_output=True, timeout=60)
                converted = shortcut_address(glob.glob(os.path.join(work, "foreign%d*.url" % number))[0])
                followed = reached(firefox, "file://" + document)
                # Firefox and the shortcut escape different characters; the address is the same.
                if converted is None or urllib.parse.unquote(converted) != urllib.parse.unquote(followed):
                    failures.append("%r: Firefox goes to %r, Pindlo reads %r" % (address, followed, converted))
        finally:
            firefox.quit()
            proxy.shutdown()
    for failure in failures:
        print(failure)
    print("%d documents, %d failures" % (len(ADDRESSES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
