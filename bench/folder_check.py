#!/usr/bin/python3
"""The folder check on a simulated web: link files in every format Pindlo reads, pointing at
hosts on 127.0.0.x whose answers are known in advance (SimulatedWeb.py), checked by the real
`pindlo --check --json`; the same list of addresses, on one HTML page, checked by linkchecker
and linkinator where they are installed. Measures the wall time and peak resident memory of
each, the lower bound the politeness rules allow on this web, and how many verdicts agree with
the web's truth. Pindlo must agree on every link: the exit status is 1 when it does not.

    folder_check.py --pindlo BIN [--out DIR] [--links N] [--hosts N] [--linkinator DIR] [--smoke]
"""

import argparse
import csv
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
from SimulatedWeb import KINDS, SLOW_SECONDS, SimulatedWeb, latency  # noqa: E402

# Pindlo's politeness, the same for the peers where they have such a setting.
JOBS = 16
PER_HOST = 2
SPACING = 0.25
LINK_LIMIT = 15.0

# How often each kind of link occurs on a normal host (per thousand).
MIX = {"ok": 560, "moved": 100, "redirected": 50, "dead": 100, "gone": 30, "error": 55, "slow": 5}
# Formats of the files, each but the first written by `pindlo --convert` from a shortcut.
FORMATS = ["url", "html", "website", "webloc", "webloc-binary", "desktop"]
ENDINGS = {"url": ".url", "html": ".html", "website": ".website", "webloc": ".webloc",
           "webloc-binary": ".webloc", "desktop": ".desktop"}
# CPU seconds (user and system) of each program measured, by its first argument.
CPU_SECONDS = {}
# Truth verdicts a link checker that only reads status codes calls working.
ALIVE = {"ok", "moved", "redirected", "secure"}


def host_kinds(hosts):
    period = min(25, hosts)
    return ["parked" if i % period == 3 else "soft404" if i % period == period - 1 else "normal"
            for i in range(hosts)]


class Plan:
    """The addresses, the files that hold them and the truth, all from one seed."""

    def __init__(self, web, links, smoke):
        rng = random.Random(20261217)
        mix = {k: v for k, v in MIX.items() if not (smoke and k == "slow")}
        kinds, weights = list(mix), list(mix.values())
        distinct = links - links // 20  # one file in twenty repeats an address
        self.addresses = []  # (url, host, kind, path)
        for i in range(distinct):
            host = web.hosts[i % len(web.hosts)]
            kind = rng.choices(kinds, weights)[0] if host.kind == "normal" else "ok"
            path = f"/{kind}/{i}"
            truth = host.kind if host.kind != "normal" else kind
            self.addresses.append((f"http://{host.address}:{host.port}{path}", host, truth, path))
        self.files = [i if i < distinct else rng.randrange(distinct) for i in range(links)]

    def truth(self, file_index):
        return KINDS[self.addresses[self.files[file_index]][2]][0]

    def bound(self, web):
        """The shortest time any checker keeping the rules could take (see docs/performance.md)."""
        per_host = defaultdict(list)  # host -> durations of its requests
        longest_chain = 0.0
        titled_hosts = set()
        for url, host, kind, path in self.addresses:
            name = host.address + path
            if kind == "slow":
                chain = [LINK_LIMIT]
            elif kind in ("moved", "redirected"):
                target = path.replace("/moved/", "/new/").replace("/redirected/", "/elsewhere/")
                chain = [latency(name, 0, web.low_ms, web.high_ms),
                         latency(host.address + target, 0, web.low_ms, web.high_ms)]
            elif kind in ("dead", "gone"):
                chain = [latency(name, 0, web.low_ms, web.high_ms), latency(name, 1, web.low_ms, web.high_ms)]
            else:
                chain = [latency(name, 0, web.low_ms, web.high_ms)]
            per_host[host.address] += chain
            longest_chain = max(longest_chain, sum(chain))
            if KINDS[kind][2]:
                titled_hosts.add(host.address)
        for address in titled_hosts:  # one soft-404 probe each, its latency at least the least
            per_host[address].append(web.low_ms / 1000.0)
        requests = sum(len(d) for d in per_host.values())
        overall = sum(sum(d) for d in per_host.values()) / JOBS
        host_bound = max(max((len(d) - 1) * SPACING + min(d), sum(d) / PER_HOST) for d in per_host.values())
        return {"bound_s": max(overall, host_bound, longest_chain), "bound_overall_s": overall,
                "bound_per_host_s": host_bound, "bound_chain_s": longest_chain, "requests": requests}


def write_files(plan, folder, pindlo):
    """The link files, spread over 50 folders; returns file index -> path."""
    by_format = defaultdict(list)
    for j, a in enumerate(plan.files):
        sub = os.path.join(folder, f"folder {j % 50:02d}")
        os.makedirs(sub, exist_ok=True)
        shortcut = os.path.join(sub, f"link {j}.url")
        with open(shortcut, "w", newline="") as f:
            f.write(f"[InternetShortcut]\r\nURL={plan.addresses[a][0]}\r\n")
        by_format[FORMATS[j % len(FORMATS)]].append((j, shortcut))
    paths = {}
    for fmt, entries in by_format.items():
        if fmt == "url":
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
    """Runs `command` to its end: (wall seconds, peak resident MB, exit status); the CPU seconds
    it used go to CPU_SECONDS[command[0]]."""
    with open(stdout_path, "wb") as out, open(stdout_path + ".err", "wb") as err:
        started = time.monotonic()
        child = subprocess.Popen(command, stdout=out, stderr=err, env=env)
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - started
        child.returncode = os.waitstatus_to_exitcode(status)
    CPU_SECONDS[command[0]] = usage.ru_utime + usage.ru_stime
    return wall, usage.ru_maxrss / 1024.0, child.returncode


def run_pindlo(pindlo, folder, plan, paths, work):
    out = os.path.join(work, "pindlo.jsonl")
    env = dict(os.environ, LC_ALL="C.UTF-8", LANG="C.UTF-8")
    wall, peak, status = measure([pindlo, "--check", folder, "--json", "--per-host", str(PER_HOST),
                                  "--jobs", str(JOBS)], out, env)
    verdicts = {}
    with open(out, encoding="utf-8") as f:
        for line in f:
            if line.strip():
                entry = json.loads(line)
                verdicts[entry["path"]] = entry["verdict"]
    wrong = []
    for j, path in paths.items():
        got, want = verdicts.get(path, "missing"), plan.truth(j)
        if got != want:
            wrong.append((path, plan.addresses[plan.files[j]][0], want, got))
    return {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS[pindlo], "exit": status,
            "agree": len(paths) - len(wrong),
            "links": len(paths), "wrong": wrong[:10]}


def page_of(plan, work):
    """The HTML page listing every file's address, readable by linkchecker's dropped user."""
    os.chmod(work, 0o755)
    path = os.path.join(work, "links.html")
    with open(path, "w") as f:
        f.write("<!DOCTYPE html><html><head><title>Links</title></head><body><ul>\n")
        for a in plan.files:
            f.write(f"<li><a href=\"{plan.addresses[a][0]}\">link</a></li>\n")
        f.write("</ul></body></html>\n")
    os.chmod(path, 0o644)
    return path


def peer_agreement(plan, alive_of):
    """Files whose peer answer (working or not) matches the truth, overall and by truth verdict."""
    agree, by_truth = 0, Counter()
    for j, a in enumerate(plan.files):
        truth = plan.truth(j)
        alive = alive_of.get(plan.addresses[a][0])
        if alive is not None and alive == (truth in ALIVE):
            agree += 1
            by_truth[truth] += 1
    totals = Counter(plan.truth(j) for j in range(len(plan.files)))
    return agree, {t: f"{by_truth[t]}/{n}" for t, n in sorted(totals.items())}


def run_linkchecker(plan, page, work):
    if shutil.which("linkchecker") is None:
        return {"skipped": "linkchecker is not installed (scripts/setup bench)"}
    config = os.path.join(work, "linkcheckerrc")
    with open(config, "w") as f:
        # No setting for connections per host: it limits the rate per host instead (about a
        # third of the maximum on average, its manual says); 4 a second is one each 250 ms.
        f.write(f"[checking]\nthreads={JOBS}\ntimeout={int(LINK_LIMIT)}\nmaxrequestspersecond=4\n"
                "robotstxt=0\nrecursionlevel=1\n")
    os.chmod(config, 0o644)
    out = os.path.join(work, "linkchecker.csv")
    wall, peak, status = measure(["linkchecker", "-f", config, "--no-status", "--verbose", "--check-extern", "-r", "1",
                                  "--no-robots", "-t", str(JOBS), "--timeout", str(int(LINK_LIMIT)), "-o", "csv",
                                  page], out)
    with open(out, encoding="utf-8", errors="replace") as f:
        rows = [line for line in f if not line.startswith("#")]
    alive = {}
    for row in csv.DictReader(io.StringIO("".join(rows)), delimiter=";"):
        url = row.get("urlname") or row.get("url")
        if url and url.startswith("http"):
            alive[url] = row.get("valid") == "True"
    agree, by_truth = peer_agreement(plan, alive)
    return {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS["linkchecker"], "exit": status, "agree": agree,
            "links": len(plan.files), "agree_by_truth": by_truth,
            "settings": f"{JOBS} threads, at most 4 requests a second to one host, {int(LINK_LIMIT)} s timeout; "
                        "no limit of connections per host"}


def run_linkinator(plan, page, work, folder):
    binary = os.path.join(folder or "", "node_modules", ".bin", "linkinator")
    if not folder or not os.path.exists(binary) or shutil.which("node") is None:
        return {"skipped": "linkinator is not installed (bench/run installs it with npm)"}
    out = os.path.join(work, "linkinator.json")
    wall, peak, status = measure(["node", binary, page, "--concurrency", str(JOBS), "--timeout",
                                  str(int(LINK_LIMIT * 1000)), "--format", "json"], out)
    with open(out, encoding="utf-8") as f:
        text = f.read()
    report = json.loads(text[text.index("{"):]) if "{" in text else {"links": []}
    alive = {link["url"]: link.get("state") == "OK" for link in report.get("links", [])}
    agree, by_truth = peer_agreement(plan, alive)
    return {"wall_s": wall, "peak_MB": peak, "cpu_s": CPU_SECONDS["node"], "exit": status, "agree": agree,
            "links": len(plan.files), "agree_by_truth": by_truth,
            "settings": f"concurrency {JOBS}, {int(LINK_LIMIT)} s timeout; no limit or spacing per host"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--pindlo", required=True)
    parser.add_argument("--out", help="folder for folder_check.json")
    parser.add_argument("--links", type=int, default=5000)
    parser.add_argument("--hosts", type=int, default=250)
    parser.add_argument("--linkinator", help="the npm folder holding node_modules/.bin/linkinator")
    parser.add_argument("--no-peers", action="store_true")
    parser.add_argument("--smoke", action="store_true", help="a few seconds: 48 links, 8 hosts, no slow pages")
    args = parser.parse_args()
    links, hosts = (48, 8) if args.smoke else (args.links, args.hosts)
    low, high = (5, 20) if args.smoke else (20, 300)

    with tempfile.TemporaryDirectory(prefix="pindlo-folder-check-") as work, \
            SimulatedWeb(host_kinds(hosts), low, high) as web:
        plan = Plan(web, links, args.smoke)
        folder = os.path.join(work, "links")
        paths = write_files(plan, folder, os.path.abspath(args.pindlo))
        bound = plan.bound(web)
        print(f"folder check: {links} link files ({len(plan.addresses)} addresses) on {hosts} hosts; "
              f"{bound['requests']} requests; bound {bound['bound_s']:.1f} s", flush=True)
        result = {"links": links, "hosts": hosts, "addresses": len(plan.addresses), **bound,
                  "truth": dict(Counter(plan.truth(j) for j in range(links)))}

        web.reset()
        pindlo = run_pindlo(os.path.abspath(args.pindlo), folder, plan, paths, work)
        gap, most, asked = web.politeness()
        pindlo.update({"shortest_gap_s": gap, "most_at_once_per_host": most, "requests": asked})
        result["pindlo"] = pindlo
        print(f"  pindlo: {pindlo['wall_s']:.1f} s ({pindlo['wall_s'] / bound['bound_s']:.2f}x the bound), "
              f"peak {pindlo['peak_MB']:.0f} MB, CPU {pindlo['cpu_s']:.1f} s, {pindlo['agree']}/{pindlo['links']} verdicts agree; "
              f"{asked} requests, shortest gap to one host {gap * 1000 if gap else 0:.0f} ms, "
              f"at most {most} at once to one host", flush=True)
        for path, url, want, got in pindlo["wrong"]:
            print(f"    wrong: {path} ({url}): truth {want}, pindlo {got}")

        if not args.smoke and not args.no_peers:
            page = page_of(plan, work)
            for name, run in (("linkchecker", lambda: run_linkchecker(plan, page, work)),
                              ("linkinator", lambda: run_linkinator(plan, page, work, args.linkinator))):
                web.reset()
                peer = run()
                if "skipped" not in peer:
                    gap, most, asked = web.politeness()
                    peer.update({"shortest_gap_s": gap, "most_at_once_per_host": most, "requests": asked})
                    print(f"  {name}: {peer['wall_s']:.1f} s (pindlo {pindlo['wall_s'] / peer['wall_s']:.2f}x), "
                          f"peak {peer['peak_MB']:.0f} MB, CPU {peer['cpu_s']:.1f} s, {peer['agree']}/{peer['links']} agree "
                          f"{peer['agree_by_truth']}; {asked} requests, shortest gap "
                          f"{gap * 1000 if gap else 0:.0f} ms, at most {most} at once to one host", flush=True)
                else:
                    print(f"  {name}: skipped: {peer['skipped']}", flush=True)
                result[name] = peer

    if args.out:
        os.makedirs(args.out, exist_ok=True)
        with open(os.path.join(args.out, "folder_check.json"), "w") as f:
            json.dump(result, f, indent=1)
    return 0 if pindlo["agree"] == pindlo["links"] else 1


if __name__ == "__main__":
    sys.exit(main())
