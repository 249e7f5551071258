"""A real Firefox (headless, fresh profile) follows the link documents Pindlo writes: the script,
the refresh and the anchor of each reach the address Firefox reaches when it is given the address
itself, and Firefox reads the title Pindlo wrote.

Each (address, title) is given to Pindlo as a link entry written here and converted with
`pindlo --convert html`. Every request goes to a recording proxy on 127.0.0.1, so nothing leaves
the machine and every host, IDN or not, is seen as Firefox sends it.

Usage: link_document_test.py PINDLO"""

import glob
import http.server
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from firefox_session import Firefox  # noqa: E402

CASES = [
    ("http://example.com/?a=1&b=2", 'R&D "lab" <b> &amp; &#65;'),
    ("http://example.com/a<b>/\"q\"?x=<y>", "<script>x</script>"),
    ("http://example.com/a\\b\\n?q=\\u0041", "C:\\temp\\u0041"),
    ("http://example.com/a\tb\r\nc d", "tab\there\r\nand  two  blanks"),
    ("http://example.com/\ufeffa?\ufeff", "a\ufefftitle\ufeff"),
    ("http://b\u00fccher.example/s\u00f8g?q=\u00e6#\u00e5", "B\u00f8ger \u65e5\u672c"),
    ("http://\u65e5\u672c.example/\u30d1\u30b9", "\u2028line\u2029ends"),
    ("http://example.com/" + "x" * 5000 + "\u00e6" * 4980, "long"),
]


def desktop_value(text):
    """A link entry's value as the key-file format escapes it."""
    value = text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")
    return "\\s" + value[1:] if value.startswith(" ") else value


def as_written(address):
    """The address as a link file holds it: control characters percent-escaped."""
    return "".join("%%%02X" % ord(c) if ord(c) < 0x20 or ord(c) == 0x7F else c for c in address)


def shown_title(title):
    """document.title: blanks stripped and collapsed; Pindlo writes control characters as blanks."""
    title = "".join(" " if ord(c) < 0x20 or ord(c) == 0x7F else c for c in title)
    return " ".join(t for t in re.split("[ \t\n\f\r]+", title) if t)


class Recorder(http.server.BaseHTTPRequestHandler):
    seen = []

    def do_GET(self):  # noqa: N802 (the server's name)
        # A page's icon is Firefox's own request, not the link's.
        if not self.path.endswith("/favicon.ico"):
            Recorder.seen.append(self.path)
        body = b"<html><title>reached</title></html>"
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *arguments):
        pass


def reached(firefox, url):
    """The absolute address the proxy sees when Firefox goes to `url`."""
    before = len(Recorder.seen)
    firefox.deadline = time.monotonic() + 60  # each step has its own time
    firefox.marionette.call("WebDriver:Navigate", {"url": url})
    firefox.wait_until(lambda: len(Recorder.seen) > before)
    # The proxy sees the request before Firefox shows its answer: a load still under way would
    # land on the next step's blank page, and a fragment-only step from there asks for nothing.
    firefox.wait_until(lambda: firefox.marionette.call("WebDriver:GetTitle", {})[3]["value"] == "reached")
    return Recorder.seen[before]


def recording_firefox(work, proxy):
    """A Firefox whose every request goes to `proxy`, a Recorder, and is never served from a cache."""
    port = proxy.server_address[1]
    return Firefox(os.path.join(work, "firefox"), {
        "network.proxy.http": "127.0.0.1", "network.proxy.http_port": port,
        "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": port,
        "browser.fixup.alternate.enabled": False,
        "dom.security.https_first": False,
        "browser.chrome.site_icons": False,
        "browser.cache.disk.enable": False,
        "browser.cache.memory.enable": False,
    }, seconds=60)


def main():
    pindlo = sys.argv[1]
    if shutil.which("firefox-esr") is None:
        print("firefox-esr is not installed: skipped")
        return 77
    with tempfile.TemporaryDirectory() as work:
        proxy = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Recorder)
        threading.Thread(target=proxy.serve_forever, daemon=True).start()
        documents = []
        for number, (address, title) in enumerate(CASES):
            entry = os.path.join(work, "case%d.desktop" % number)
            with open(entry, "w", encoding="utf-8") as f:
                f.write("[Desktop Entry]\nType=Link\nName=%s\nURL=%s\n" % (desktop_value(title), desktop_value(address)))
            subprocess.run([pindlo, "--convert", "html", entry], check=True, capture_output=True, timeout=60)
            documents.append(glob.glob(os.path.join(work, "case%d*.html" % number))[0])
        firefox = recording_firefox(work, proxy)
        failures = []
        try:
            for (address, title), document in zip(CASES, documents):
                text = open(document, encoding="utf-8").read()
                typed = reached(firefox, as_written(address))
                by_script = reached(firefox, "file://" + document)
                # The refresh alone: the same document without its script.
                without_script = document + ".refresh.html"
                with open(without_script, "w", encoding="utf-8") as f:
                    f.write(re.sub(r"<script>\n.*\n</script>\n", "", text))
                by_refresh = reached(firefox, "file://" + without_script)
                firefox.marionette.call("WebDriver:Navigate", {"url": "about:blank"})
                parsed = firefox.marionette.call("WebDriver:ExecuteScript", {
                    "script": "const d = new DOMParser().parseFromString(arguments[0], 'text/html');"
                              "return [d.title, d.querySelector('a').href];",
                    "args": [text]})[3]["value"]
                by_anchor = reached(firefox, parsed[1])
                for what, got in (("script", by_script), ("refresh", by_refresh), ("anchor", by_anchor)):
                    if got != typed:
                        failures.append("%r: the %s reaches %r, the address %r" % (address[:80], what, got[:200], typed[:200]))
                if parsed[0] != shown_title(title):
                    failures.append("%r: Firefox reads the title %r" % (title, parsed[0]))
        finally:
            firefox.quit()
            proxy.shutdown()
    for failure in failures:
        print(failure)
    print("%d cases, %d failures" % (len(CASES), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
