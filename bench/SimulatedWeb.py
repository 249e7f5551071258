"""A simulated web on loopback for the folder check benchmark: hosts on 127.0.0.x, each a
small HTTP/1.1 server (keep-alive, GET and HEAD) whose every answer is decided by the address
alone, so that the truth of every link is known before any checker runs.

Each host is normal, parked (every page is a domain-for-sale page) or a soft-404 host (every
address answers 200 with the same page). A normal host's addresses are /ok/N, /moved/N (301 to
/new/N), /redirected/N (302 to /elsewhere/N), /dead/N (404), /gone/N (410), /error/N (500) and
/slow/N (answers after SLOW_SECONDS). Every answer waits its latency first: 20-300 ms, fixed
for each address and attempt."""

import asyncio
import hashlib
import threading
import time
from collections import defaultdict

SLOW_SECONDS = 20.0

# The verdict Pindlo's check must come to for a link of each kind, and the requests the
# politeness rules ask for: (requests, whether the page has a title that calls for the host's
# soft-404 probe).
KINDS = {
    "ok": ("ok", 1, True),
    "moved": ("moved", 2, True),
    "redirected": ("redirected", 2, True),
    "dead": ("dead", 2, False),  # confirmed by one retry
    "gone": ("dead", 2, False),
    "error": ("unknown", 1, False),
    "slow": ("unknown", 1, False),  # the 15 s limit ends it
    "parked": ("changed", 1, True),
    "soft404": ("changed", 1, True),
}


def latency(path, attempt, low_ms, high_ms):
    """Seconds an answer waits: fixed for the address and the how-manieth time it is asked."""
    digest = hashlib.blake2b(f"{path}#{attempt}".encode(), digest_size=4).digest()
    return (low_ms + int.from_bytes(digest, "little") % (high_ms - low_ms + 1)) / 1000.0


def page(title):
    return (f"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{title}</title></head>"
            f"<body><h1>{title}</h1><p>Some text of the page.</p></body></html>").encode()


class Host:
    def __init__(self, web, address, kind):
        self.web = web
        self.address = address
        self.kind = kind  # normal, parked, soft404
        self.port = 0
        self.asked = defaultdict(int)  # path -> times asked
        self.starts = []  # monotonic times of request starts
        self.running = 0
        self.most_running = 0

    def answer(self, path):
        """(status, headers, body, delay) for `path`, counting the attempt."""
        attempt = self.asked[path]
        self.asked[path] += 1
        delay = latency(f"{self.address}{path}", attempt, self.web.low_ms, self.web.high_ms)
        if self.kind == "parked":
            return 200, {}, page(f"{self.address} - this domain is for sale"), delay
        if self.kind == "soft404":
            return 200, {}, page(f"Welcome to {self.address}"), delay
        kind, _, number = path.strip("/").partition("/")
        title = f"Page {number} of {self.address}"
        if kind in ("ok", "new", "elsewhere", "slow"):
            return 200, {}, page(title), SLOW_SECONDS if kind == "slow" else delay
        if kind == "moved":
            return 301, {"Location": f"/new/{number}"}, b"", delay
        if kind == "redirected":
            return 302, {"Location": f"/elsewhere/{number}"}, b"", delay
        if kind == "gone":
            return 410, {}, page("Gone"), delay
        if kind == "error":
            return 500, {}, page("Internal error"), delay
        return 404, {}, page("Not found"), delay

    @staticmethod
    async def wait_unless_left(reader, delay):
        """Waits `delay` seconds; False as soon as the client closes its side (or sends more
        before its answer, which no checker does)."""
        sleeper = asyncio.ensure_future(asyncio.sleep(delay))
        left = asyncio.ensure_future(reader.read(1))
        done, _ = await asyncio.wait({sleeper, left}, return_when=asyncio.FIRST_COMPLETED)
        if left in done:
            sleeper.cancel()
            return False
        left.cancel()
        try:
            await left  # the reader is free again only once the cancelled read has ended
        except asyncio.CancelledError:
            pass
        return True

    async def serve(self, reader, writer):
        try:
            while True:
                head = await reader.readuntil(b"\r\n\r\n")
                lines = head.decode("latin-1").split("\r\n")
                method, target, _ = (lines[0].split(" ") + ["", ""])[:3]
                close = any(line.lower().startswith("connection:") and "close" in line.lower()
                            for line in lines[1:])
                path = target.split("?")[0]
                self.starts.append(time.monotonic())
                self.running += 1
                self.most_running = max(self.most_running, self.running)
                try:
                    status, headers, body, delay = self.answer(path)
                    if not await self.wait_unless_left(reader, delay):
                        break  # a checker that gave up is no longer asking
                finally:
                    self.running -= 1
                reason = {200: "OK", 301: "Moved Permanently", 302: "Found", 404: "Not Found",
                          410: "Gone", 500: "Internal Server Error"}[status]
                out = [f"HTTP/1.1 {status} {reason}", f"Content-Length: {len(body)}"]
                if body:
                    out.append("Content-Type: text/html; charset=utf-8")
                out += [f"{k}: {v}" for k, v in headers.items()]
                if close:
                    out.append("Connection: close")
                writer.write(("\r\n".join(out) + "\r\n\r\n").encode() + (body if method != "HEAD" else b""))
                await writer.drain()
                if close:
                    break
        except (asyncio.IncompleteReadError, ConnectionError, asyncio.LimitOverrunError,
                asyncio.CancelledError):
            pass  # the client left, or the web closes
        finally:
            writer.close()


class SimulatedWeb:
    """Hosts 127.0.0.2, 127.0.0.3, ... served on a thread of their own."""

    def __init__(self, host_kinds, low_ms=20, high_ms=300):
        self.low_ms, self.high_ms = low_ms, high_ms
        self.hosts = [Host(self, f"127.0.0.{i + 2}", kind) for i, kind in enumerate(host_kinds)]
        self.loop = asyncio.new_event_loop()
        self.thread = threading.Thread(target=self.loop.run_forever, daemon=True)
        self.servers = []

    def __enter__(self):
        self.thread.start()
        asyncio.run_coroutine_threadsafe(self.listen(), self.loop).result()
        return self

    def __exit__(self, *_):
        async def close():
            for server in self.servers:
                server.close()
            for task in asyncio.all_tasks():
                if task is not asyncio.current_task():
                    task.cancel()

        asyncio.run_coroutine_threadsafe(close(), self.loop).result()
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join()

    async def listen(self):
        for host in self.hosts:
            server = await asyncio.start_server(host.serve, host.address, 0, backlog=64)
            host.port = server.sockets[0].getsockname()[1]
            self.servers.append(server)

    def reset(self):
        """Forgets what was asked, before the next checker runs."""
        def clear():
            for host in self.hosts:
                host.asked.clear()
                host.starts.clear()
                host.most_running = 0

        self.loop.call_soon_threadsafe(clear)

    def politeness(self):
        """(the shortest gap between two request starts to one host, the most requests at once
        to one host, requests in all) since the last reset."""
        gaps = [b - a for host in self.hosts for a, b in zip(sorted(host.starts), sorted(host.starts)[1:])]
        return (min(gaps) if gaps else None, max(h.most_running for h in self.hosts),
                sum(len(h.starts) for h in self.hosts))
