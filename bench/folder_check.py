#!/usr/bin/python3
"""The folder check on a simulated web in the real web's shapes: link files in every format
Pindlo reads (and other programs' link documents), pointing at hosts on 127.0.0.x whose answers
are known in advance (SimulatedWeb.py), checked by the real `pindlo --check --json`; the same list
of addresses, on one HTML page, checked by linkchecker and linkinator where they are installed.
Measures for each the wall time against the lower bound the politeness rules allow on this web,
peak resident memory, the verdicts against the web's truth (per shape, false Dead, false OK),
requests per link and connection reuse at the servers. Pindlo must agree on every link: the exit
status is 1 when it does not. With --names the hosts have names, in a network namespace whose
name server is the web's.

    folder_check.py --pindlo BIN [--out DIR] [--links N] [--hosts N] [--linkinator DIR] [--smoke] [--names]
"""

import argparse
import csv
import html
import io
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from collections import Counter, defaultdict

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from SimulatedWeb import HOST_KINDS, MIX, NO_SERVER, SHAPES, SimulatedWeb, charset_title, latency  # noqa: E402

# Pindlo's politeness, the same for the peers where they have such a setting.
JOBS = 16
PER_HOST = 2
SPACING = 0.25
LINK_LIMIT = 15.0

# Formats of the files, each but the first written by `pindlo --convert` from a shortcut.
FORMATS = ["url", "html", "website", "webloc", "webloc-binary", "desktop"]
ENDINGS = {"url": ".url", "html": ".html", "website": ".website", "webloc": ".webloc",
           "webloc-binary": ".webloc", "desktop": ".desktop"}
# CPU seconds (user and system) of each program measured, by its first argument.
CPU_SECONDS = {}
# Truth verdicts a link checker that only reads status codes calls working.
ALIVE = {"ok", "moved", "redirected", "secure"}
# The goals: at most this times the bound on the hosts that ask for no wait; at least this
# share of requests on a reused connection where the server keeps connections alive.
WALL_GOAL = 1.1
REUSE_GOAL = 0.9
# Paths of a parked domain's links besides its front page.
PARKED_PATHS = ["/about/{i}", "/products/{i}.html", "/blog/{i}/", "/index.php?page={i}"]


def host_kinds(hosts, names):
    """The hosts in turn; with a name server, a name that does not exist and one whose name
    server fails end each round."""
    kinds = HOST_KINDS + (["nxdomain", "servfail"] if names else [])
    return [kinds[i % len(kinds)] for i in range(hosts)]


def path_of(shape, i):
    return {"vanished-aspx": f"/shop/{i}.aspx", "vanished-search": f"/article/{i}", "vanished-error": f"/doc/{i}",
            "notfound-200": f"/page/{i}", "amp": f"/item/{i}?id={i}&lang=en"}.get(shape, f"/{shape}/{i}")


class Plan:
    """The addresses, the files that hold them and the truth, all from one seed."""

    def __init__(self, web, links, smoke):
        rng = random.Random(20261217)
        mix = {k: v for k, v in MIX.items() if not (smoke and k == "slow")}
        kinds, weights = list(mix), list(mix.values())
        distinct = links - links // 20  # one file in twenty repeats an address
        hosts = [h for h in web.hosts if h.kind != "parking-service"]
        self.addresses = []  # (url, host, shape, path, the title the page has when it matters)
        on_host = Counter()
        normal = 0
        for i in range(distinct):
            host = hosts[i % len(hosts)]
            title = None
            if host.kind == "normal":
                # Every kind once before the mix decides, so that a small web has them all.
                shape = kinds[normal] if normal < len(kinds) else rng.choices(kinds, weights)[0]
                normal += 1
                path = path_of(shape, i)
            elif host.kind.startswith("parked"):
                shape = host.kind
                path = "/" if not on_host[host] else PARKED_PATHS[i % len(PARKED_PATHS)].format(i=i)
            elif host.kind == "retry":
                shape, path = f"retry-{host.retry}", f"/ok/{i}"
            elif host.kind == "charset":
                shape, path = "charset", f"/ok/{i}"
                title = charset_title(host.variant, i)[1]
            else:
                shape, path = host.kind, f"/ok/{i}"
            on_host[host] += 1
            self.addresses.append((f"{host.origin}{path}", host, shape, path, title))
        self.files = [i if i < distinct else rng.randrange(distinct) for i in range(links)]

    def address(self, file_index):
        return self.addresses[self.files[file_index]]

    def shape(self, file_index):
        return self.address(file_index)[2]

    def truth(self, file_index):
        return SHAPES[self.shape(file_index)]

    def requests(self, web, url, host, shape, path):
        """The requests a careful checker makes for one address: [(host, seconds)], and the
        hosts whose answer to an address that cannot exist it needs (a page with a title is
        compared with it; a page from another host also with its own host's)."""
        low, high = web.low_ms, web.high_ms
        first = [(host, latency(host.address + path, 0, low, high))]
        if shape == "slow":
            return [(host, LINK_LIMIT)], set()
        if shape in ("dead", "gone"):
            return first + [(host, latency(host.address + path, 1, low, high))], set()
        if shape in ("error", "self", "retry-hour") or shape in NO_SERVER:
            return ([(host, 0.0)] if shape in NO_SERVER else first), set()
        if shape == "parked-lander":
            target = host.lander_target(path.partition("?")[0])
            return first + [(host.lander, latency(host.lander.address + target, 0, low, high))], {host, host.lander}
        p, _, query = path.partition("?")
        status, headers, _, _ = host.site_answer(p, query, 0) if host.kind in ("normal",) else (200, {}, b"", 0)
        location = headers.get("Location", "")
        if status in (301, 302, 307) and location:
            target = location.replace(host.origin, "")
            second = [(host, latency(host.address + target, 0, low, high))]
            if shape == "loop":
                return first + second, set()
            return first + second, {host}
        return first, {host}

    def bound(self, web, hosts=None):
        """The shortest time any checker keeping the rules could take (see docs/performance.md);
        with `hosts`, to be done with those hosts: their requests and chains, while the requests
        of the others still take their places among the 16."""
        per_host = defaultdict(list)  # host -> durations of its requests
        waits = {}  # host -> the wait a rate-limited host asks for once
        longest_chain = 0.0
        probed = set()
        requests = 0
        asked_for_an_hour = set()
        for url, host, shape, path, _ in self.addresses:
            if shape == "retry-hour":
                if host in asked_for_an_hour:
                    continue  # not asked again once it asked for an hour
                asked_for_an_hour.add(host)
            chain, probes = self.requests(web, url, host, shape, path)
            wait = 0.0
            if shape in ("retry-seconds", "retry-date", "retry-503"):
                # The first request of the host is told to wait; once waited, the rest answer.
                wait = 1 + host.variant % 3
                if host not in waits:
                    waits[host] = wait
                    per_host[host].append(web.low_ms / 1000.0)
            for h, seconds in chain:
                per_host[h].append(seconds)
            requests += sum(1 for h, _ in chain if h.kind not in NO_SERVER)
            if hosts is None or host in hosts:
                longest_chain = max(longest_chain, sum(s for _, s in chain) + wait)
            probed |= probes
        for host in probed:  # one probe each, its latency at least the least
            per_host[host].append(web.low_ms / 1000.0)
        requests += len(probed) + len(waits)
        overall = sum(sum(d) for d in per_host.values()) / JOBS
        host_bound = max(max((len(d) - 1) * SPACING + min(d), sum(d) / PER_HOST) + waits.get(h, 0.0)
                         for h, d in per_host.items() if hosts is None or h in hosts)
        return {"bound_s": max(overall, host_bound, longest_chain), "bound_overall_s": overall,
                "bound_per_host_s": host_bound, "bound_chain_s": longest_chain, "requests": requests}


def foreign_document(url, title, variant):
    """A link document as other programs write it: the address's "&" as a character reference."""
    amp = ("&amp;", "&#38;", "&#x26;")[variant % 3]
    written = url.replace("&", amp)
    refresh = ("0; URL=", "0;url=", "0; url=")[variant % 3]
    return (f"<html>\n<head>\n<meta http-equiv=\"Refresh\" content=\"{refresh}{written}\">\n<title>{title}</title>\n"
            f"</head>\n<body>\nRedirecting to <a href=\"{written}\">{written}</a>\n</body>\n</html>\n")


def write_files(plan, folder, pindlo):
    """The link files, spread over 50 folders; returns file index -> path. An address whose
    query has two parameters is written as another program's link document would hold it."""
    by_format = defaultdict(list)
    for j, a in enumerate(plan.files):
        sub = os.path.join(folder, f"folder {j % 50:02d}")
        os.makedirs(sub, exist_ok=True)
        url = plan.addresses[a][0]
        if plan.addresses[a][2] == "amp":
            path = os.path.join(sub, f"link {j}.html")
            with open(path, "w", newline="") as f:
                f.write(foreign_document(url, f"Item {j}", j))
            by_format["foreign"].append((j, path))
            continue
        shortcut = os.path.join(sub, f"link {j}.url")
        with open(shortcut, "w", newline="") as f:
            f.write(f"[InternetShortcut]\r\nURL={url}\r\n")
        by_format[FORMATS[j % len(FORMATS)]].append((j, shortcut))
    paths = {}
    for fmt, entries in by_format.items():
        if fmt in ("url", "foreign"):
            paths.update({j: p for j, p in entries})
            continue
        done = subprocess.run([pindlo, "--convert", fmt] + [p for _, p in entries], capture_output=True,
                              env=dict(os.environ, LC_ALL="C.UTF-8"))
        if done.returncode != 0:
            sys.exit(f"folder_check: pindlo --convert {fmt} failed: {done.stderr.decode()[:500]}")
        for j, shortcut in entries:
            converted = shortcut[:-4] + ENDINGS[fmt]
            if not os.path.exists(converted):
                sys.exit(f"folder_check: pindlo --convert {fmt} did not write {converted}")
            os.remove(shortcut)
            paths[j] = converted
    return paths


def measure(command, stdout_path, env=None):
    """Runs `command` to its end: (wall seconds, peak resident MB, exit status, monotonic start);
    the CPU seconds it used go to CPU_SECONDS[command[0]]."""
    with open(stdout_path, "wb") as out, open(stdout_path + ".err", "wb") as err:
        started = time.monotonic()
        child = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - started
        child.returncode = os.waitstatus_to_exitcode(status)
    CPU_SECONDS[command[0]] = usage.ru_utime + usage.ru_stime
    return wall, usage.ru_maxrss / 1024.0, child.returncode, started


def score(plan, right, dead, alive):
    """What a checker's answers are worth against the truth; each argument tells, for a file
    index, whether the checker was right, called the link dead (or broken) and called it working."""
    shapes = Counter(plan.shape(j) for j in range(len(plan.files)))
    agree = Counter(plan.shape(j) for j in range(len(plan.files)) if right(j))
    false_dead = [j for j in range(len(plan.files)) if plan.truth(j) != "dead" and dead(j)]
    return {"agree": sum(agree.values()),
            "agree_by_shape": {s: f"{agree[s]}/{n}" for s, n in sorted(shapes.items())},
            "shapes_missed": sorted(s for s, n in shapes.items() if agree[s] < n),
            # Any link that is not dead called dead; of them, pages that answer (live or parked).
            "false_dead": len(false_dead),
            "false_dead_pages": sum(1 for j in false_dead if plan.truth(j) in ALIVE | {"changed"}),
            # A parked, vanished or soft-404 page called working.
            "false_ok": sum(1 for j in range(len(plan.files)) if plan.truth(j) == "changed" and alive(j))}


def web_figures(web, started, hosts):
    """Requests, connections and reuse at the servers since the last reset; the time from
    `started` to the last answer of `hosts`."""
    alive = [h for h in web.hosts if h.keep_alive is not None and h.kind not in NO_SERVER]
    on_kept = sum(len(h.starts) for h in alive)
    asked = sum(len(h.starts) for h in web.hosts)
    ends = [e for h in hosts for e in h.ends]
    return {"connections": sum(h.connections for h in web.hosts),
            "connections_per_request": sum(h.connections for h in web.hosts) / asked if asked else 0.0,
            "reused_share": sum(h.reused for h in alive) / on_kept if on_kept else 0.0,
            "no_wait_hosts_s": (max(ends) - started) if ends else 0.0}


def probes_told(web, plan, wrong, started):
    """For each host with a wrong verdict: when its links' addresses were first asked, and when
    addresses no link holds (such as a probe of one that cannot exist), as its server saw them."""
    hosts = {h.origin: h for h in web.hosts}
    lines = []
    for origin in sorted({url.split("/", 3)[0] + "//" + url.split("/", 3)[2] for _, url, *_ in wrong}):
        host = hosts.get(origin)
        if host is None:
            continue
        held = {path for _, h, _, path, _ in plan.addresses if h is host}
        asked = sorted((t - started, p) for p, t in host.first_asked.items())
        pages = [t for t, p in asked if p in held]
        others = [f"{t:.1f} s" for t, p in asked if p not in held]
        lines.append(f"    host {origin}: {len(pages)} of its links' addresses first asked from "
                     f"{min(pages, default=0):.1f} s to {max(pages, default=0):.1f} s; addresses no link holds "
                     f"(redirection targets, probes) at {', '.join(others) or 'no time'}")
    return lines


def run_pindlo(pindlo, folder, plan, paths, work):
    out = os.path.join(work, "pindlo.jsonl")
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    wall, peak, status, started = measure([pindlo, "--check", folder, "--json", "--per-host", str(PER_HOST),
                                           "--jobs", str(JOBS)], out, env)
    answers = {}
    with open(out, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                entry = json.loads(line)
                answers[entry["path"]] = entry
    verdict = {j: answers.get(path, {}).get("verdict", "missing") for j, path in paths.items()}

    def right(j):
        want_title = plan.address(j)[4]
        return verdict[j] == plan.truth(j) and (want_title is None or
                                                answers.get(paths[j], {}).get("pageTitle") == want_title)

    wrong = [(paths[j], plan.address(j)[0], plan.shape(j), plan.truth(j), verdict[j],
              answers.get(paths[j], {}).get("reason", ""), answers.get(paths[j], {}).get("pageTitle", ""))
             for j in sorted(paths) if not right(j)]
    result = {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS[pindlo], "exit": status,
              "links": len(paths), "wrong": wrong[:40]}
    result.update(score(plan, right, lambda j: verdict[j] == "dead", lambda j: verdict[j] in ALIVE))
    return result, started


def page_of(plan, work):
    """The HTML page listing every file's address, readable by linkchecker's dropped user."""
    os.chmod(work, 0o755)
    path = os.path.join(work, "links.html")
    with open(path, "w") as f:
        f.write("<!DOCTYPE html><html><head><title>Links</title></head><body><ul>\n")
        for a in plan.files:
            f.write(f"<li><a href=\"{html.escape(plan.addresses[a][0])}\">link</a></li>\n")
        f.write("</ul></body></html>\n")
    os.chmod(path, 0o644)
    return path


def peer_score(plan, alive_of):
    """A peer only says working or not: right when that matches the truth."""
    def alive(j):
        return alive_of.get(plan.address(j)[0])

    return score(plan, lambda j: alive(j) is not None and alive(j) == (plan.truth(j) in ALIVE),
                 lambda j: alive(j) is False, lambda j: alive(j) is True)


def run_linkchecker(plan, page, work):
    if shutil.which("linkchecker") is None:
        return {"skipped": "linkchecker is not installed (scripts/setup bench)"}, None
    config = os.path.join(work, "linkcheckerrc")
    with open(config, "w") as f:
        # No setting for connections per host: it limits the rate per host instead (about a
        # third of the maximum on average, its manual says); 4 a second is one each 250 ms.
        f.write(f"[checking]\nthreads={JOBS}\ntimeout={int(LINK_LIMIT)}\nmaxrequestspersecond=4\n"
                "robotstxt=0\nrecursionlevel=1\n")
    os.chmod(config, 0o644)
    out = os.path.join(work, "linkchecker.csv")
    wall, peak, status, started = measure(["linkchecker", "-f", config, "--no-status", "--verbose", "--check-extern",
                                           "-r", "1", "--no-robots", "-t", str(JOBS), "--timeout",
                                           str(int(LINK_LIMIT)), "-o", "csv", page], out)
    with open(out, encoding="utf-8", errors="replace") as f:
        rows = [line for line in f if not line.startswith("#")]
    alive = {}
    for row in csv.DictReader(io.StringIO("".join(rows)), delimiter=";"):
        url = row.get("urlname") or row.get("url")
        if url and url.startswith("http"):
            alive[url] = row.get("valid") == "True"
            alive.setdefault(html.unescape(url), alive[url])  # should it give the address as the page writes it
    result = {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS["linkchecker"], "exit": status,
              "links": len(plan.files),
              "settings": f"{JOBS} threads, at most 4 requests a second to one host, {int(LINK_LIMIT)} s timeout; "
                          "no limit of connections per host"}
    result.update(peer_score(plan, alive))
    return result, started


def run_linkinator(plan, page, work, folder):
    binary = os.path.join(folder or "", "node_modules", ".bin", "linkinator")
    if not folder or not os.path.exists(binary) or shutil.which("node") is None:
        return {"skipped": "linkinator is not installed (bench/run installs it with npm)"}, None
    out = os.path.join(work, "linkinator.json")
    wall, peak, status, started = measure(["node", binary, page, "--concurrency", str(JOBS), "--timeout",
                                           str(int(LINK_LIMIT * 1000)), "--format", "json"], out)
    with open(out, encoding="utf-8") as f:
        text = f.read()
    report = json.loads(text[text.index("{"):]) if "{" in text else {"links": []}
    alive = {link["url"]: link.get("state") == "OK" for link in report.get("links", [])}
    result = {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS["node"], "exit": status,
              "links": len(plan.files),
              "settings": f"concurrency {JOBS}, {int(LINK_LIMIT)} s timeout; no limit or spacing per host"}
    result.update(peer_score(plan, alive))
    return result, started


def summary(name, r, bound, no_wait_bound):
    """The lines printed for one checker."""
    lines = [f"  {name}: {r['wall_s']:.1f} s ({r['wall_s'] / bound:.2f}x the bound), hosts that ask for no wait "
             f"done after {r['no_wait_hosts_s']:.1f} s ({r['no_wait_hosts_s'] / no_wait_bound:.2f}x their bound), "
             f"peak {r['peak_MB']:.0f} MB, CPU {r['cpu_s']:.1f} s",
             f"    {r['agree']}/{r['links']} agree; false Dead {r['false_dead']} ({r['false_dead_pages']} of them "
             f"pages that answer), false OK {r['false_ok']}; {r['requests_per_link']:.2f} requests a link, "
             f"{r['connections_per_request']:.2f} connections a request, {100 * r['reused_share']:.0f} % of requests "
             f"on a reused connection (servers that keep them); shortest gap to one host "
             f"{r['shortest_gap_s'] * 1000 if r['shortest_gap_s'] else 0:.0f} ms (a {r['shortest_gap_host']} host), "
             f"at most {r['most_at_once_per_host']} at once to one host",
             "    by shape: " + ", ".join(f"{s} {a}" for s, a in r["agree_by_shape"].items())]
    return lines


def goals(r, no_wait_bound):
    """The goals of the check's verdicts, each (what, met); connection reuse is reported, not
    yet held against the exit status."""
    return [("no false Dead", r["false_dead"] == 0),
            ("every shape caught" + (f" (missed: {', '.join(r['shapes_missed'])})" if r["shapes_missed"] else ""),
             not r["shapes_missed"]),
            (f"hosts that ask for no wait within {WALL_GOAL}x their bound "
             f"({r['no_wait_hosts_s']:.1f} s of {no_wait_bound:.1f} s)",
             r["no_wait_hosts_s"] <= WALL_GOAL * no_wait_bound),
            (f">= {100 * REUSE_GOAL:.0f} % of requests on a reused connection ({100 * r['reused_share']:.0f} %)",
             r["reused_share"] >= REUSE_GOAL)]


def in_namespace():
    """Runs this script again in a user, mount and network namespace of its own, whose
    /etc/resolv.conf names the web's name server; None where no such namespace can be made."""
    if shutil.which("unshare") is None or shutil.which("ip") is None:
        return None
    with tempfile.NamedTemporaryFile("w", prefix="pindlo-resolv-", suffix=".conf") as resolv:
        resolv.write("nameserver 127.0.0.1\noptions timeout:1 attempts:2\n")
        resolv.flush()
        os.chmod(resolv.name, 0o644)
        inside = ["unshare", "--user", "--map-root-user", "--mount", "--net", "sh", "-c",
                  'ip link set lo up && mount --bind "$0" /etc/resolv.conf && exec "$@"', resolv.name]
        if subprocess.run(inside + ["true"], capture_output=True).returncode != 0:
            return None
        return subprocess.run(inside + [sys.executable, os.path.abspath(__file__)] + sys.argv[1:],
                              env=dict(os.environ, PINDLO_BENCH_NAMESPACE="1")).returncode


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pindlo", required=True)
    parser.add_argument("--out", help="folder for folder_check.json")
    parser.add_argument("--links", type=int, default=5000)
    parser.add_argument("--hosts", type=int, default=250)
    parser.add_argument("--linkinator", help="the npm folder holding node_modules/.bin/linkinator")
    parser.add_argument("--no-peers", action="store_true")
    parser.add_argument("--smoke", action="store_true", help="a few seconds: 100 links, 25 hosts, no slow pages")
    parser.add_argument("--names", action="store_true",
                        help="hosts by name, in a network namespace with the web's own name server, with names "
                             "that do not exist (NXDOMAIN) and a failing name server (SERVFAIL)")
    args = parser.parse_args()
    names = args.names and bool(os.environ.get("PINDLO_BENCH_NAMESPACE"))
    if args.names and not names:
        status = in_namespace()
        if status is not None:
            return status
        print("folder check: no network namespace can be made here: names that do not exist and failing "
              "name servers are left out", flush=True)
    kinds = host_kinds(len(HOST_KINDS) + 2 if args.smoke else args.hosts, names)
    links, hosts = (100, len(kinds)) if args.smoke else (args.links, args.hosts)
    low, high = (5, 20) if args.smoke else (20, 300)

    with tempfile.TemporaryDirectory(prefix="pindlo-folder-check-") as work, \
            SimulatedWeb(kinds, low, high, names) as web:
        plan = Plan(web, links, args.smoke)
        folder = os.path.join(work, "links")
        paths = write_files(plan, folder, os.path.abspath(args.pindlo))
        bound = plan.bound(web)
        no_wait = [h for h in web.hosts if h.kind != "retry"]
        no_wait_bound = plan.bound(web, set(no_wait))["bound_s"]
        print(f"folder check: {links} link files ({len(plan.addresses)} addresses) on {hosts} hosts; "
              f"{bound['requests']} requests; bound {bound['bound_s']:.1f} s, on the hosts that ask for no wait "
              f"{no_wait_bound:.1f} s", flush=True)
        result = {"links": links, "hosts": hosts, "addresses": len(plan.addresses), **bound,
                  "no_wait_bound_s": no_wait_bound, "truth": dict(Counter(plan.truth(j) for j in range(links))),
                  "shapes": dict(Counter(plan.shape(j) for j in range(links)))}

        def figures(r, started):
            (gap, gap_host), most, asked = web.politeness()
            r.update({"shortest_gap_s": gap, "shortest_gap_host": gap_host, "most_at_once_per_host": most,
                      "requests": asked, "requests_per_link": asked / links, **web_figures(web, started, no_wait)})

        web.reset()
        pindlo, started = run_pindlo(os.path.abspath(args.pindlo), folder, plan, paths, work)
        figures(pindlo, started)
        pindlo["goals"] = {what: met for what, met in goals(pindlo, no_wait_bound)}
        result["pindlo"] = pindlo
        print("\n".join(summary("pindlo", pindlo, bound["bound_s"], no_wait_bound)), flush=True)
        for path, url, shape, want, got, reason, title in pindlo["wrong"]:
            print(f"    wrong: {os.path.basename(path)} ({url}), {shape}: truth {want}, pindlo {got}: {reason}"
                  + (f" [{title}]" if title else ""))
        for line in probes_told(web, plan, pindlo["wrong"], started):
            print(line)

        if not args.smoke and not args.no_peers:
            page = page_of(plan, work)
            for name, run in (("linkchecker", lambda: run_linkchecker(plan, page, work)),
                              ("linkinator", lambda: run_linkinator(plan, page, work, args.linkinator))):
                web.reset()
                peer, started = run()
                if "skipped" not in peer:
                    figures(peer, started)
                    print("\n".join(summary(name, peer, bound["bound_s"], no_wait_bound)) +
                          f" (pindlo {pindlo['wall_s'] / peer['wall_s']:.2f}x its wall time)", flush=True)
                else:
                    print(f"  {name}: skipped: {peer['skipped']}", flush=True)
                result[name] = peer

    print("goals:")
    for what, met in pindlo["goals"].items():
        print(f"  {'yes' if met else 'NO '}  {what}")
    if args.out:
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "folder_check.json"), "w") as f:
            json.dump(result, f, indent=1)
    return 0 if pindlo["agree"] == pindlo["links"] else 1


if __name__ == "__main__":
    sys.exit(main())
