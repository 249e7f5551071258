"""A simulated web on loopback for the folder check benchmark: hosts on 127.0.0.x, each a
small HTTP/1.1 server (GET and HEAD, keep-alive as real servers keep it) whose every answer is
decided by the address, so that the truth of every link is known before any checker runs.

The hosts take the shapes of the real web (HOST_KINDS): ordinary sites, parked domains (a
marketplace's for-sale page, a registrar's placeholder, a page of sponsored links, in several
languages), parked domains that send every address to a parking service's lander, hosts that
answer every address with the same page, rate-limited hosts (429 or 503 with Retry-After in
seconds or as an HTTP date, and one that asks for an hour), sites whose pages declare their
encoding only by `<meta charset>`, an address where nothing listens, and, where the web has its
own name server (names=True), a name that does not exist and one whose name server fails. Most
servers keep connections alive for a while and count them. An ordinary site's
addresses are /ok/N, /moved/N (301 to /new/N), /redirected/N (302 to /elsewhere/N), /dead/N
(404), /gone/N (410), /error/N (500), /slow/N (answers after SLOW_SECONDS), /loop/N (two
addresses redirecting to each other), /self/N (redirecting to itself), /shop/N.aspx (sent to
the site's error page with aspxerrorpath), /article/N (sent to the site's search), /doc/N (sent
to an error page that answers 200), /page/N ("not found" served with 200) and /item/N?id=N&lang=en
(an application that needs both query parameters). Every answer waits its latency first:
fixed for each address and attempt."""

import asyncio
import email.utils
import hashlib
import math
import socket
import threading
import time
import urllib.parse
from collections import defaultdict

SLOW_SECONDS = 20.0

# What a careful human would call each shape, in Pindlo's verdict keys.
SHAPES = {
    "ok": "ok", "moved": "moved", "redirected": "redirected", "dead": "dead", "gone": "dead",
    "error": "unknown", "slow": "unknown",  # the 15 s limit ends it
    "loop": "unknown", "self": "unknown",
    "vanished-aspx": "changed", "vanished-search": "changed", "vanished-error": "changed",
    "notfound-200": "changed", "amp": "ok",
    "parked-sale": "changed", "parked-registrar": "changed", "parked-sponsored": "changed",
    "parked-lander": "changed", "soft404": "changed",
    "retry-seconds": "ok", "retry-date": "ok", "retry-503": "ok", "retry-hour": "unknown",
    "charset": "ok", "refused": "unknown",
    "nxdomain": "dead", "servfail": "unknown",  # only where the web has a name server (names=True)
}
# Hosts no server answers for: nothing listens, or the name does not resolve.
NO_SERVER = {"refused", "nxdomain", "servfail"}
# With a name server, the hosts' names: a word, the host's number and a country's domain.
NAME_WORDS = ["harbourbooks", "kaffeehaus", "velo-atelier", "nordlicht", "olivegrove", "tinyfarm",
              "stadtarchiv", "petitbistro", "fietsmaker", "bogcafe", "laplaya", "trattoria"]
NAME_ENDINGS = ["com", "de", "fr", "nl", "org", "dk", "es", "it"]
# The link kinds of an ordinary site, and how often each occurs (per thousand).
MIX = {"ok": 500, "moved": 90, "redirected": 45, "dead": 90, "gone": 25, "error": 45, "slow": 5,
       "loop": 25, "self": 15, "vanished-aspx": 25, "vanished-search": 25, "vanished-error": 25,
       "notfound-200": 40, "amp": 45}
# Hosts in turn, 25 to a round; "parking-service" holds the landers and has no links of its own.
HOST_KINDS = ["normal", "normal", "parked-sale", "normal", "parked-lander", "normal", "retry",
              "normal", "charset", "normal", "parked-registrar", "normal", "refused", "normal",
              "parked-sponsored", "normal", "retry", "normal", "charset", "normal", "parked-sale",
              "retry", "parking-service", "normal", "soft404"]
# A wait asked for longer than a checker should make.
HOUR = 3600

# The encodings sites declare only by <meta charset>, with titles in their languages.
CHARSET_TITLES = [
    ("windows-1252", "Café crème – “Smörgåsbord” für Käufer, Menü Nr. {n}"),
    ("shift_jis", "東京の天気予報 第{n}回"),
    ("iso-8859-2", "Zażółć gęślą jaźń - Žluťoučký kůň {n}"),
]
# Marketplaces' for-sale titles; "{d}" is the domain.
SALE_TITLES = [
    "{d} is for sale | NameBazaar", "{d} - This domain may be for sale!",
    "The domain name {d} is for sale", "Buy this domain: {d}",
    "{d} steht zum Verkauf", "Diese Domain kaufen – {d}", "{d} est à vendre !",
    "Este dominio está en venta - {d}", "{d} è in vendita", "{d} is te koop", "{d} er til salg",
]
# Registrars' placeholders: (title, words of the page).
PLACEHOLDERS = [
    ("{d}", "This domain has been registered by NetRegistrar. Future home of something quite cool. "
            "Coming soon."),
    ("Domain {d}", "Hier entsteht eine neue Internetpräsenz. Diese Domain ist reserviert."),
    ("{d}", "Ce nom de domaine a été réservé par HébergeurPlus. Bientôt en ligne."),
    ("{d} - registered at Domainwerk", "{d} is parked. Parked free, courtesy of Domainwerk."),
    ("", "Este dominio ha sido registrado por RegistroWeb."),
]
# Sponsored-listing pages: (heading of the related searches, of the listings).
SPONSORED = [("Related Searches", "Sponsored Listings"), ("Ähnliche Suchanfragen", "Gesponserte Links"),
             ("Recherches associées", "Liens sponsorisés"), ("Búsquedas relacionadas", "Enlaces patrocinados")]
# "Not found" titles served with 200; "{s}" is the site's name.
NOT_FOUND_TITLES = ["Page not found – {s}", "404 Not Found", "Page Not Found | {s}", "Seite nicht gefunden – {s}",
                    "Page introuvable - {s}", "Página no encontrada - {s}", "Pagina non trovata | {s}",
                    "404 - Pagina niet gevonden", "Error 404 | {s}"]
# Where a site sends an address it no longer has: "{p}" the old path, "{w}" its words.
ASPX_PAGES = ["/404.html?aspxerrorpath={p}", "/Error.aspx?aspxerrorpath={p}", "/404.aspx?aspxerrorpath={p}"]
SEARCH_PAGES = ["/search?q={w}", "/?s={w}", "/suche?q={w}", "/search/?query={w}"]
ERROR_PAGES = ["/error", "/errors/404.html", "/not-found", "/error.html?code=404", "/404/"]
REASONS = {200: "OK", 301: "Moved Permanently", 302: "Found", 307: "Temporary Redirect", 404: "Not Found",
           410: "Gone", 429: "Too Many Requests", 500: "Internal Server Error", 503: "Service Unavailable"}


def latency(path, attempt, low_ms, high_ms):
    """Seconds an answer waits: fixed for the address and the how-manieth time it is asked."""
    digest = hashlib.blake2b(f"{path}#{attempt}".encode(), digest_size=4).digest()
    return (low_ms + int.from_bytes(digest, "little") % (high_ms - low_ms + 1)) / 1000.0


def page(title, words="Some text of the page.", head="<meta charset=\"utf-8\">"):
    return (f"<!DOCTYPE html><html><head>{head}<title>{title}</title></head>"
            f"<body><h1>{title}</h1><p>{words}</p></body></html>")


def charset_title(index, n):
    """(encoding, title) of page `n` of the `index`th such site: a site's older pages keep
    the encoding they were written in."""
    encoding, title = CHARSET_TITLES[(index + int(n)) % len(CHARSET_TITLES)]
    return encoding, title.format(n=n)


def charset_page(index, n):
    """(bytes, title) of a page whose encoding only its <meta charset> declares."""
    encoding, title = charset_title(index, n)
    # Spelled as pages spell it: quoted or not, any case, first in the head or after a viewport.
    heads = [f"<meta charset=\"{encoding}\">", f"<meta name=\"viewport\" content=\"width=device-width\">"
             f"<META CHARSET={encoding.upper()}>", f"<meta charset='{encoding}' />"]
    return page(title, title, heads[int(n) // len(CHARSET_TITLES) % len(heads)]).encode(encoding), title


class Host:
    def __init__(self, web, index, address, kind, variant, name):
        self.web = web
        self.index = index
        self.address = address
        self.name = name  # what links call it: its address, or a name the web's name server knows
        self.kind = kind  # one of HOST_KINDS
        self.variant = variant  # how-manieth host of its kind
        self.port = 0
        self.lander = None  # a parked-lander host's parking service
        # Most servers keep a connection for some seconds of silence (Apache 5, others 15 to
        # 75); one ordinary site in seven closes after every answer.
        self.keep_alive = None if kind == "normal" and index % 7 == 5 else (5, 15, 60, 75)[index % 4]
        if kind == "retry":
            self.retry = "hour" if variant == 0 else ("date", "seconds", "503")[(variant - 1) % 3]
        self.open_until = 0.0  # a rate-limited host answers nothing else before this
        self.reset()

    def reset(self):
        self.asked = defaultdict(int)  # path -> times asked
        self.first_asked = {}  # path -> monotonic time it was first asked
        self.starts = []  # monotonic times of request starts
        self.ends = []  # and of their answers (or of the client leaving)
        self.running = 0
        self.most_running = 0
        self.connections = 0  # TCP connections accepted
        self.reused = 0  # requests on a connection that had answered one before
        self.open_until = 0.0

    @property
    def origin(self):
        return f"http://{self.name}:{self.port}"

    def lander_target(self, path):
        """Where a parked-lander host sends `path` on its parking service."""
        target = f"/lander?d={self.name}"
        return target + "&subid=" + urllib.parse.quote(path, safe="") if self.variant % 2 else target

    def retry_answer(self, arrived, answered):
        """A rate limiter whose first window is closed: (status, headers) for a request that
        arrived before it opens, told at `answered` to come back when it does."""
        if self.retry == "hour":
            return 429, {"Retry-After": str(HOUR)}
        if not self.open_until:
            self.open_until = answered + 1 + self.variant % 3
        if arrived >= self.open_until:
            return None
        if self.retry == "date":
            # Whole seconds, as dates are: the second after the window opens.
            opens = time.time() + (self.open_until - time.monotonic())
            return 429, {"Retry-After": email.utils.formatdate(math.ceil(opens), usegmt=True)}
        wait = str(math.ceil(self.open_until - answered))
        return (503 if self.retry == "503" else 429), {"Retry-After": wait}

    def answer(self, target):
        """(status, headers, body bytes, delay) for `target`, counting the attempt."""
        path, _, query = target.partition("?")
        attempt = self.asked[target]
        self.asked[target] += 1
        self.first_asked.setdefault(target, time.monotonic())
        delay = latency(f"{self.address}{target}", attempt, self.web.low_ms, self.web.high_ms)
        d = self.name
        html = lambda text: text.encode()
        if self.kind == "parked-sale":
            return 200, {}, html(page(SALE_TITLES[self.variant % len(SALE_TITLES)].format(d=d),
                                      f"Make an offer. {d} – secure transfer, buyer protection.")), delay
        if self.kind == "parked-registrar":
            title, words = PLACEHOLDERS[self.variant % len(PLACEHOLDERS)]
            return 200, {}, html(page(title.format(d=d), words.format(d=d))), delay
        if self.kind == "parked-sponsored":
            related, listings = SPONSORED[self.variant % len(SPONSORED)]
            links = " · ".join(f"<a href=\"/search?q={w}\">{w}</a>" for w in
                               ("Cheap Flights", "Car Insurance", "Online Degree", "Credit Cards"))
            return 200, {}, html(page(d, f"{related}: {links}</p><p>{listings}</p><p>© {d}. Privacy Policy")), delay
        if self.kind == "parked-lander":
            return 302, {"Location": self.lander.origin + self.lander_target(path)}, b"", delay
        if self.kind == "parking-service":
            if path != "/lander":
                return 404, {}, html(page("404 Not Found")), delay
            domain = urllib.parse.parse_qs(query).get("d", [""])[0]
            if len(domain) % 2 == 0:  # about half the landers: a page made by its script alone
                return 200, {}, html(f"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>{domain}</title>"
                                     "<script src=\"/js/lander.js\"></script></head><body><div id=\"target\">"
                                     "</div></body></html>"), delay
            return 200, {}, html(page(domain, f"{domain} — Related Searches: Travel · Insurance · Loans")), delay
        if self.kind == "soft404":
            return 200, {}, html(page(f"Welcome to {d}")), delay
        if self.kind == "retry":
            arrived = time.monotonic()
            limited = self.retry_answer(arrived, arrived + delay)
            if limited:
                return limited[0], limited[1], html(page(REASONS[limited[0]])), delay
        return self.site_answer(path, query, delay)

    def site_answer(self, path, query, delay):
        """An ordinary site's answer (also a rate-limited site's, once it answers)."""
        kind, _, rest = path.strip("/").partition("/")
        number = rest.split("/")[0].split(".")[0]
        site = f"Site {self.index}"
        title = f"Page {number} of {site}"
        html = lambda text: text.encode()
        choose = lambda table: table[int(number or 0) % len(table)]
        if kind == "ok" and self.kind == "charset":
            body, _ = charset_page(self.variant, number)
            return 200, {"Content-Type": "text/html"}, body, delay
        if kind == "error" and number:
            return 500, {}, html(page("Internal error")), delay
        if kind in ("ok", "new", "elsewhere", "slow"):
            return 200, {}, html(page(title)), SLOW_SECONDS if kind == "slow" else delay
        if kind == "moved":
            return 301, {"Location": f"/new/{number}"}, b"", delay
        if kind == "redirected":
            return 302, {"Location": f"/elsewhere/{number}"}, b"", delay
        if kind == "loop":
            other = f"/loop/{number}" if path.endswith("/b") else f"/loop/{number}/b"
            return choose((301, 302, 307)), {"Location": other}, b"", delay
        if kind == "self":
            # Often a cookie check that sends the visitor back where it came from.
            target = choose((path, f"{self.origin}{path}"))
            return 302, {"Location": target, "Set-Cookie": "visited=1; Path=/"}, b"", delay
        if kind == "shop":
            return 302, {"Location": choose(ASPX_PAGES).format(p=urllib.parse.quote(path))}, b"", delay
        if kind == "article":
            return choose((301, 302)), {"Location": choose(SEARCH_PAGES).format(w=f"article+{number}")}, b"", delay
        if kind == "doc":
            return 302, {"Location": choose(ERROR_PAGES)}, b"", delay
        if kind == "page":
            return 200, {}, html(page(choose(NOT_FOUND_TITLES).format(s=site),
                                      "Sorry, the page you are looking for does not exist.")), delay
        if kind == "item":
            asked = urllib.parse.parse_qs(query)
            if asked.get("id") == [number] and asked.get("lang"):
                return 200, {}, html(page(title)), delay
            return 404, {}, html(page("Not Found")), delay
        if (kind in ("404.html", "Error.aspx", "404.aspx", "error", "errors", "not-found", "error.html", "404")
                or kind in ("search", "suche") or (path == "/" and "s=" in query)):
            what = "Search results" if "search" in kind or "suche" in kind or "s=" in query else "Error"
            return 200, {}, html(page(f"{what} – {site}")), delay
        if kind == "gone":
            return 410, {}, html(page("Gone")), delay
        return 404, {}, html(page("Not found")), delay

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
        self.connections += 1
        answered = 0
        try:
            while True:
                # A server closes a connection silent for longer than its keep-alive.
                head = await asyncio.wait_for(reader.readuntil(b"\r\n\r\n"), self.keep_alive or 60)
                lines = head.decode("latin-1").split("\r\n")
                method, target, version = (lines[0].split(" ") + ["", ""])[:3]
                asked = " ".join(line.lower() for line in lines[1:] if line.lower().startswith("connection:"))
                close = ("close" in asked or self.keep_alive is None or
                         (version == "HTTP/1.0" and "keep-alive" not in asked))
                self.starts.append(time.monotonic())
                self.reused += answered > 0
                answered += 1
                self.running += 1
                self.most_running = max(self.most_running, self.running)
                try:
                    status, headers, body, delay = self.answer(target)
                    left = not await self.wait_unless_left(reader, delay)
                finally:
                    self.running -= 1
                    self.ends.append(time.monotonic())
                if left:
                    break  # a checker that gave up is no longer asking
                out = [f"HTTP/1.1 {status} {REASONS[status]}", f"Content-Length: {len(body)}"]
                content_type = headers.pop("Content-Type", "text/html; charset=utf-8")
                if body:
                    out.append(f"Content-Type: {content_type}")
                out += [f"{k}: {v}" for k, v in headers.items()]
                if close:
                    out.append("Connection: close")
                elif self.keep_alive == 5:
                    out.append("Keep-Alive: timeout=5, max=100")
                writer.write(("\r\n".join(out) + "\r\n\r\n").encode() + (body if method != "HEAD" else b""))
                await writer.drain()
                if close:
                    break
        except (asyncio.IncompleteReadError, ConnectionError, asyncio.LimitOverrunError,
                asyncio.CancelledError, asyncio.TimeoutError):
            pass  # the client left, stayed silent too long, or the web closes
        finally:
            writer.close()


class NameServer(asyncio.DatagramProtocol):
    """A name server on 127.0.0.1:53 for the hosts' names: an address for each, "no such name"
    (NXDOMAIN) for every other name, a failure (SERVFAIL) for the names in `failing`."""

    def __init__(self, addresses, failing):
        self.addresses = addresses  # lower-case name -> IPv4 address
        self.failing = failing

    def connection_made(self, transport):
        self.transport = transport

    def datagram_received(self, data, sender):
        if len(data) < 12:
            return
        at, labels = 12, []
        while at < len(data) and data[at]:
            labels.append(data[at + 1:at + 1 + data[at]].decode("ascii", "replace"))
            at += 1 + data[at]
        question = data[12:at + 5]
        kind = int.from_bytes(data[at + 1:at + 3], "big")
        name = ".".join(labels).lower()
        address = self.addresses.get(name)
        code = 2 if name in self.failing else 0 if address else 3
        answers = b""
        if address and kind == 1:  # A; any other type of a known name has no record (NODATA)
            answers = b"\xc0\x0c\x00\x01\x00\x01" + (60).to_bytes(4, "big") + b"\x00\x04" + socket.inet_aton(address)
        flags = 0x8400 | (int.from_bytes(data[2:4], "big") & 0x0100) | 0x0080 | code
        head = data[:2] + flags.to_bytes(2, "big") + b"\x00\x01" + (1 if answers else 0).to_bytes(2, "big") + bytes(4)
        self.transport.sendto(head + question + answers, sender)


def closed_port(address):
    """A port on `address` where nothing listens: connecting is refused."""
    with socket.socket() as s:
        s.bind((address, 0))
        return s.getsockname()[1]


class SimulatedWeb:
    """Hosts 127.0.0.2, 127.0.0.3, ... served on a thread of their own; with `names`, each has a
    name that a name server on 127.0.0.1:53 resolves (which only a network namespace of one's
    own, whose /etc/resolv.conf names it, lets a checker ask)."""

    def __init__(self, host_kinds, low_ms=20, high_ms=300, names=False):
        self.low_ms, self.high_ms, self.names = low_ms, high_ms, names
        seen = defaultdict(int)
        self.hosts = []
        for i, kind in enumerate(host_kinds):
            address = f"127.0.{(i + 2) // 256}.{(i + 2) % 256}"
            name = f"{NAME_WORDS[i % len(NAME_WORDS)]}{i}.{NAME_ENDINGS[i % len(NAME_ENDINGS)]}" if names else address
            self.hosts.append(Host(self, i, address, kind, seen[kind], name))
            seen[kind] += 1
        services = [h for h in self.hosts if h.kind == "parking-service"]
        for host in self.hosts:
            if host.kind == "parked-lander":
                host.lander = services[host.variant % len(services)] if services else None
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
        if self.names:
            known = {h.name: h.address for h in self.hosts if h.kind not in ("nxdomain", "servfail")}
            failing = {h.name for h in self.hosts if h.kind == "servfail"}
            transport, _ = await self.loop.create_datagram_endpoint(lambda: NameServer(known, failing),
                                                                    local_addr=("127.0.0.1", 53))
            self.servers.append(transport)
        for host in self.hosts:
            if host.kind in NO_SERVER:
                host.port = closed_port(host.address)
                continue
            server = await asyncio.start_server(host.serve, host.address, 0, backlog=64)
            host.port = server.sockets[0].getsockname()[1]
            self.servers.append(server)

    def reset(self):
        """Forgets what was asked, before the next checker runs."""
        async def clear():
            for host in self.hosts:
                host.reset()

        asyncio.run_coroutine_threadsafe(clear(), self.loop).result()

    def politeness(self):
        """((the shortest gap between two request starts to one host, that host's kind), the most
        requests at once to one host, requests in all) since the last reset."""
        gaps = [(b - a, host.kind) for host in self.hosts for a, b in zip(sorted(host.starts), sorted(host.starts)[1:])]
        return (min(gaps) if gaps else (None, None), max(h.most_running for h in self.hosts),
                sum(len(h.starts) for h in self.hosts))
