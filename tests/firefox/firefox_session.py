"""A headless Firefox with a fresh profile in a folder of its own, started and quit the way a user
would (its shutdown runs in full, so that it writes what it writes on exit). Nothing leaves the
machine: every connection goes to a closed local port."""

import json
import os
import socket
import subprocess
import time

PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "startup.homepage_welcome_url": "",
    "browser.aboutwelcome.enabled": False,
    "app.update.enabled": False,
    "app.update.auto": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.healthreport.uploadEnabled": False,
    "toolkit.telemetry.enabled": False,
    "browser.safebrowsing.update.enabled": False,
    "extensions.update.enabled": False,
    "browser.search.update": False,
    "network.captive-portal-service.enabled": False,
    "network.connectivity-service.enabled": False,
    # Whatever still tries to reach out meets a closed port on this machine.
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "",
    "network.proxy.allow_hijacking_localhost": True,
}


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Marionette:
    """Firefox's remote control protocol: "length:json" messages."""

    def __init__(self, port, deadline):
        while True:
            try:
                self.sock = socket.create_connection(("127.0.0.1", port), timeout=max(1, deadline - time.monotonic()))
                break
            except OSError:
                if time.monotonic() > deadline:
                    raise
                time.sleep(0.1)
        self.next_id = 1
        self.read()  # the greeting

    def read(self):
        length = b""
        while not length.endswith(b":"):
            chunk = self.sock.recv(1)
            if not chunk:
                raise ConnectionError("Firefox closed the connection")
            length += chunk
        size = int(length[:-1])
        data = b""
        while len(data) < size:
            chunk = self.sock.recv(size - len(data))
            if not chunk:
                raise ConnectionError("Firefox closed the connection")
            data += chunk
        return json.loads(data)

    def call(self, name, parameters):
        message = json.dumps([0, self.next_id, name, parameters]).encode()
        self.next_id += 1
        self.sock.sendall(str(len(message)).encode() + b":" + message)
        return self.read()


class Firefox:
    def __init__(self, root, preferences, seconds=60):
        self.root = root
        self.profile = os.path.join(root, "profile")
        os.makedirs(os.path.join(root, "home"), exist_ok=True)
        os.makedirs(self.profile, exist_ok=True)
        self.port = free_port()
        everything = dict(PREFERENCES, **preferences)
        everything["marionette.port"] = self.port
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for key, value in everything.items():
                f.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.deadline = time.monotonic() + seconds
        environment = dict(os.environ, HOME=os.path.join(root, "home"), MOZ_HEADLESS="1")
        environment.pop("DISPLAY", None)
        environment.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(root, "firefox.log"), "w")
        self.process = subprocess.Popen(
            ["firefox-esr", "--headless", "--marionette", "--no-remote", "--profile", self.profile, "about:blank"],
            env=environment, stdout=self.log, stderr=subprocess.STDOUT)
        try:
            self.marionette = Marionette(self.port, self.deadline)
            self.marionette.call("WebDriver:NewSession", {"capabilities": {}})
        except BaseException:
            self.stop()
            raise

    def places(self):
        return os.path.join(self.profile, "places.sqlite")

    def wait_until(self, test):
        while not test():
            if time.monotonic() > self.deadline:
                raise TimeoutError("Firefox did not get there in time")
            time.sleep(0.2)

    def quit(self):
        try:
            self.marionette.call("Marionette:Quit", {"flags": ["eAttemptQuit"]})
        except (ConnectionError, OSError):
            pass
        try:
            self.process.wait(timeout=max(1, self.deadline - time.monotonic()))
        finally:
            self.stop()

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.log.close()
