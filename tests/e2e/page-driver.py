#!/usr/bin/python3
"""Drives the remote page in headless Chromium over the DevTools protocol.

Usage (each prints key=value lines; Chromium is gone when it returns):
  page-driver.py --profile DIR weiter PAGE_URL RECORDING
      opens the page, clicks "Beginnen", waits until its announcement has
      ended on the sound sink, then records the sink from the click on
      "Weiter" on into RECORDING (raw s16le, 44.1 kHz, stereo) and measures,
      in the browser's clock, the time from the click to the page showing
      the next movement.
  page-driver.py --profile DIR refused PAGE_URL RECORDING
      opens the page (without or with a wrong PIN) and tries from it what
      the page's buttons would do, recording the sink meanwhile.
  page-driver.py --profile DIR foreign FOREIGN_PAGE_URL RECORDING
      opens a page of another origin that tries to command the program.

The sound sink is PulseAudio's source E2E_SINK_MONITOR (default e2e.monitor).
"""

import argparse
import ctypes
import json
import math
import os
import shutil
import signal
import struct
import subprocess
import sys
import threading
import time
import urllib.parse
import urllib.request

import websocket

RATE = 44100
FRAME_BYTES = 4  # s16le, two channels
LOUD = 0.005
SILENT = 0.0005


def end_with_driver():
    """In a child: ends it when the driver ends, however that ends."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def rms_of(chunk):
    samples = struct.unpack("<%dh" % (len(chunk) // 2), chunk[: len(chunk) // 2 * 2])
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples)) / 32768.0


def wait_for(what, condition, seconds):
    """Polls `condition` until it gives a true value; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError("waited %g s in vain for %s" % (seconds, what))
        time.sleep(0.05)


class Sink:
    """The sound sink's monitor, read in tenths of a second in the background."""

    def __init__(self):
        device = os.environ.get("E2E_SINK_MONITOR", "e2e.monitor")
        self.proc = subprocess.Popen(
            ["parec", "--device=" + device, "--format=s16le", "--rate=%d" % RATE,
             "--channels=2", "--latency-msec=20"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=end_with_driver)
        self.lock = threading.Lock()
        self.levels = []  # RMS of each tenth of a second since the start
        self.saving = None  # file the sound goes to, while one is open
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        tenth = RATE // 10 * FRAME_BYTES
        while True:
            chunk = self.proc.stdout.read(tenth)
            if not chunk:
                return
            with self.lock:
                self.levels.append(rms_of(chunk))
                if self.saving:
                    self.saving.write(chunk)

    def tenths(self):
        with self.lock:
            return len(self.levels)

    def loud_since(self, tenth):
        with self.lock:
            return any(level > LOUD for level in self.levels[tenth:])

    def quiet_for(self, tenths):
        with self.lock:
            last = self.levels[-tenths:]
        return len(last) == tenths and all(level < SILENT for level in last)

    def save_to(self, path):
        with self.lock:
            self.saving = open(path, "wb")

    def record_for(self, seconds):
        """Goes on saving until `seconds` more of sound have been read."""
        end = self.tenths() + int(seconds * 10)
        wait_for("the recording", lambda: self.tenths() >= end, seconds + 10)

    def close(self):
        self.proc.terminate()
        self.proc.wait()
        self.reader.join()
        with self.lock:
            if self.saving:
                self.saving.close()
                self.saving = None


class Browser:
    """Headless Chromium on a throwaway profile, and its one page over the protocol."""

    def __init__(self, profile):
        self.profile = profile
        os.makedirs(profile, exist_ok=True)
        args = ["chromium", "--headless=new", "--user-data-dir=" + profile,
                "--remote-debugging-port=0", "--no-first-run", "--no-default-browser-check",
                "--disable-gpu", "--disable-extensions", "--disable-sync",
                "--disable-background-networking", "--disable-component-update",
                "--window-size=480,1000", "about:blank"]
        if os.geteuid() == 0:
            args.insert(1, "--no-sandbox")
        log = open(os.path.join(profile, "chromium.log"), "wb")
        # Its own process group, so that all its helpers go with it; the group
        # is named beside the profile for a test that must end it after a
        # driver that could not.
        self.proc = subprocess.Popen(args, stdout=log, stderr=log, start_new_session=True,
                                     preexec_fn=end_with_driver)
        self.group_file = profile.rstrip("/") + ".pgid"
        with open(self.group_file, "w") as f:
            f.write("%d\n" % self.proc.pid)
        self.events = []
        self.next_id = 0
        self.ws = None

    def connect(self):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        port = wait_for("Chromium's debugging port",
                        lambda: self._read_port(port_file), 30)
        page = wait_for("Chromium's page", lambda: self._page_target(port), 10)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"],
                                              suppress_origin=True, timeout=30)
        self.call("Page.enable")
        self.call("Network.enable")
        self.call("Runtime.enable")

    def _read_port(self, path):
        if self.proc.poll() is not None:
            raise RuntimeError("Chromium ended at its start (%d)" % self.proc.returncode)
        try:
            with open(path) as f:
                lines = f.read().split("\n")
        except FileNotFoundError:
            return None
        return lines[0] if len(lines) > 1 and lines[0] else None

    @staticmethod
    def _page_target(port):
        with urllib.request.urlopen("http://127.0.0.1:%s/json/list" % port, timeout=5) as answer:
            targets = json.load(answer)
        return next((t for t in targets if t.get("type") == "page"), None)

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def eval(self, expression):
        """The value of a JavaScript expression in the page (promises awaited)."""
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("in the page: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def pump(self):
        """Takes in the events that have come meanwhile."""
        self.call("Browser.getVersion")

    def open(self, url):
        """Navigates to `url` and waits until it has loaded (or its error page has)."""
        start = len(self.events)
        self.call("Page.navigate", url=url)

        def loaded():
            self.pump()
            return any(e["method"] == "Page.loadEventFired" for e in self.events[start:])

        wait_for("the page " + url, loaded, 30)

    def click(self, selector):
        """A user's click: the mouse pressed and released on the element's middle."""
        box = self.eval("(() => { const e = document.querySelector(%s);"
                        " e.scrollIntoView({block: 'center'});"
                        " const r = e.getBoundingClientRect();"
                        " return [r.x + r.width / 2, r.y + r.height / 2]; })()"
                        % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0], y=box[1],
                      button="left", clickCount=1)

    def statuses(self, path_part, kind="Fetch"):
        """The HTTP status of each answer so far of the given kind (Document,
        Fetch, Preflight, ...) whose address contains `path_part`."""
        self.pump()
        return [e["params"]["response"]["status"] for e in self.events
                if e["method"] == "Network.responseReceived" and e["params"].get("type") == kind
                and path_part in e["params"]["response"]["url"]]

    def close(self):
        if self.ws:
            try:
                self.ws.close()
            except Exception:
                pass
        try:
            os.killpg(self.proc.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.proc.wait()
        # Its helpers are gone once nobody of its process group is left.
        wait_for("the end of Chromium's helpers", lambda: not self._group_left(), 10)
        os.remove(self.group_file)

    def _group_left(self):
        try:
            os.killpg(self.proc.pid, 0)
            return True
        except ProcessLookupError:
            return False


def weiter(browser, sink, page_url, recording):
    browser.open(page_url)
    wait_for("the live state", lambda: browser.eval(
        "document.getElementById('verbindung').textContent === 'Verbunden'"
        " && document.getElementById('nummer').textContent !== ''"), 20)
    # "Beginnen" speaks the test's entry; "Weiter" waits behind it, so the
    # next step is given once it has ended.
    start = sink.tenths()
    browser.click("button[data-befehl=beginnen]")
    wait_for("the entry's announcement", lambda: sink.loud_since(start), 15)
    wait_for("the end of the entry's announcement", lambda: sink.quiet_for(10), 60)

    # The click and the page's change, both stamped with the page's clock.
    before = browser.eval("""(() => {
        window.stamps = {};
        const weiter = document.querySelector('button[data-befehl=weiter]');
        weiter.addEventListener('click', () => { stamps.click = performance.now(); }, true);
        const nummer = document.getElementById('nummer');
        const before = nummer.textContent;
        new MutationObserver(() => {
            if (stamps.shown === undefined && stamps.click !== undefined
                && nummer.textContent !== before) {
                stamps.shown = performance.now();
                stamps.text = nummer.textContent;
            }
        }).observe(document.getElementById('lektion'),
                   {subtree: true, childList: true, characterData: true});
        return before;
    })()""")
    print("before=%s" % before.rstrip("."))
    sink.save_to(recording)
    browser.click("button[data-befehl=weiter]")
    stamps = wait_for("the next movement on the page",
                      lambda: browser.eval("stamps.shown !== undefined && stamps"), 20)
    sink.record_for(4)
    print("after=%s" % stamps["text"].rstrip("."))
    print("shown_ms=%.1f" % (stamps["shown"] - stamps["click"]))
    print("befehl=%s" % " ".join(map(str, browser.statuses("/befehl/"))))
    print("page_errors=%s" % " | ".join(
        e["params"]["exceptionDetails"].get("exception", {}).get("description", "?")
        for e in browser.events if e["method"] == "Runtime.exceptionThrown"))


def refused(browser, sink, page_url, recording):
    sink.save_to(recording)
    browser.open(page_url)
    print("page=%s" % " ".join(map(str, browser.statuses(page_url, "Document"))))
    print("buttons=%d" % browser.eval("document.querySelectorAll('button[data-befehl]').length"))
    # What the page's buttons would send, with the PIN the address carries. The
    # browser's own error page has no origin of its own: the requests go as
    # simple ones, whose answers only the protocol sees.
    query = urllib.parse.urlsplit(page_url).query
    base = urllib.parse.urljoin(page_url, "/")
    # After a wrong PIN the program closes the connection: a request the
    # browser sent on it just then fails without an answer ("dropped").
    outcomes = browser.eval("""(async () => {
        const outcomes = [];
        const tries = [['befehl/beginnen', 'POST'], ['befehl/weiter', 'POST'], ['zustand', 'GET']];
        for (const [path, method] of tries) {
            try {
                await fetch(%(base)s + path + %(query)s, {method, mode: 'no-cors'});
                outcomes.push('answered');
            } catch (e) {
                outcomes.push('dropped');
            }
        }
        return outcomes;
    })()""" % {"base": json.dumps(base), "query": json.dumps("?" + query if query else "")})
    answered = outcomes.count("answered")
    statuses = iter(wait_for("the answers to the page's requests",
                             lambda: len(browser.statuses(base)) == answered
                             and browser.statuses(base), 30) if answered else [])
    print("fetches=%s" % " ".join(str(next(statuses)) if outcome == "answered" else outcome
                                  for outcome in outcomes))
    sink.record_for(3)


def foreign(browser, sink, page_url, recording):
    sink.save_to(recording)
    browser.open(page_url)
    result = wait_for("the foreign page's tries",
                      lambda: browser.eval("window.outcome || null"), 30)
    for key, value in sorted(result.items()):
        print("%s=%s" % (key, value))
    print("befehl=%s" % " ".join(map(str, browser.statuses("/befehl/"))))
    print("preflight=%s" % " ".join(map(str, browser.statuses("/befehl/", "Preflight"))))
    # Last, a form posted to the program as a hostile page would: the browser
    # follows it, and the program's answer is what the page then shows.
    browser.eval("document.getElementById('formular').submit()")
    answer = wait_for("the form's answer",
                      lambda: browser.statuses("/befehl/allesstoppen", "Document"), 30)
    print("form=%s" % " ".join(map(str, answer)))
    sink.record_for(3)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--profile", required=True, help="a new folder for Chromium's profile")
    parser.add_argument("scenario", choices=["weiter", "refused", "foreign"])
    parser.add_argument("url")
    parser.add_argument("recording")
    args = parser.parse_args()

    # A SIGTERM (timeout, the test's trap) ends the browser too.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    browser = None
    sink = Sink()
    try:
        browser = Browser(args.profile)
        browser.connect()
        {"weiter": weiter, "refused": refused, "foreign": foreign}[args.scenario](
            browser, sink, args.url, args.recording)
        return 0
    except (TimeoutError, RuntimeError) as error:
        print("error=%s" % error)
        return 1
    finally:
        if browser:
            browser.close()
        sink.close()
        shutil.rmtree(args.profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
