#!/usr/bin/env python3
"""The play page in a real browser: headless chromium, driven by selenium, clicks the picture.

It opens the page of `qmclient --play`, clicks the register button at its place on the
picture and sees the registration box in the page's dump and in /dump; types the account into
the edit boxes it clicked, signs up, picks a server the gateway refuses for the client's old
version, then clicks a control behind the message box that says so (nothing happens) and the
box's own OK (the box is answered).

Usage: play_browser_test.py PATH-TO-QMCLIENT [SCREENSHOT.png]
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.error
import urllib.request

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

W, H = 1024, 768  # the screen's own size; its y runs up from the bottom
LIMIT = 30  # seconds: the longest any wait lasts


class Client:
    """qmclient --play in a fresh data folder, its standard output read as it comes."""

    def __init__(self, binary, work):
        self.lines = []
        self.err = open(os.path.join(work, "stderr.txt"), "w")
        self.proc = subprocess.Popen(
            [binary, "--play", "--fresh", "--data", os.path.join(work, "data"), "--png-dir", work,
             "--client-version", "0.0.1"],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.rstrip("\n"))

    def address(self):
        def found():
            for line in self.lines:
                m = re.search(r"play: open (http://127\.0\.0\.1:\d+/)", line)
                if m:
                    return m.group(1)
            if self.proc.poll() is not None:
                raise AssertionError("qmclient ended: " + "\n".join(self.lines[-20:]))
            return None
        return wait_for(found, "the address line on standard output")

    def stop(self):
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
            self.proc.wait(timeout=LIMIT)
        except Exception:
            self.proc.kill()
            self.proc.wait(timeout=LIMIT)
        self.err.close()


def wait_for(cond, what, limit=LIMIT):
    end = time.monotonic() + limit
    while True:
        v = cond()
        if v:
            return v
        if time.monotonic() > end:
            raise AssertionError("waited %ds for %s" % (limit, what))
        time.sleep(0.1)


def get(url):
    with urllib.request.urlopen(url, timeout=LIMIT) as r:
        return r.read().decode("utf-8")


def nodes(tree):
    """Every node of the screen tree, with the layer it stands in."""
    out = []

    def walk(n, layer):
        out.append((n, layer))
        for c in n.get("children", []):
            walk(c, layer)
    for layer in tree["layers"]:
        walk(layer, layer.get("name"))
    return out


def find(base, pred, what):
    def found():
        for n, layer in nodes(json.loads(get(base + "screen.json"))):
            if n.get("shown") and pred(n, layer):
                return n
        return None
    return wait_for(found, what)


def settled(base):
    """The screen tree once it has stood still for a second (the server's last answers in)."""
    seen = {"tree": get(base + "screen.json"), "since": time.monotonic()}

    def still():
        now = get(base + "screen.json")
        if json.loads(now)["layers"] != json.loads(seen["tree"])["layers"]:
            seen.update(tree=now, since=time.monotonic())
        return seen["tree"] if time.monotonic() - seen["since"] >= 1 else None
    return wait_for(still, "the screen to settle")


def centre(n):
    x, y, w, h = n["box"]
    return x + w / 2, y + h / 2


def browser(profile):
    opts = Options()
    opts.binary_location = "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + profile, "--window-size=1600,1000"]:
        opts.add_argument(flag)
    if os.geteuid() == 0:
        opts.add_argument("--no-sandbox")  # chromium's sandbox refuses to run as root
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=opts)
    driver.set_page_load_timeout(LIMIT)
    driver.set_script_timeout(LIMIT)
    return driver


class Page:
    def __init__(self, driver, base):
        self.d = driver
        self.d.get(base)
        self.img = self.d.find_element(By.ID, "screen")
        wait_for(lambda: self.d.execute_script(
            "return arguments[0].complete && arguments[0].naturalWidth === 1024", self.img),
            "the picture in the page")

    def status(self):
        return self.d.find_element(By.ID, "status").text

    def click_at(self, x, y):
        """Clicks the picture where the screen point (x, y) is drawn; returns what it touched."""
        self.d.execute_script("document.getElementById('status').textContent = ''")
        w, h = self.d.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height]", self.img)
        px, py = x * w / W, (H - y) * h / H
        ActionChains(self.d).move_to_element_with_offset(
            self.img, round(px - w / 2), round(py - h / 2)).click().perform()
        return wait_for(self.status, "the page to tell what the click touched")

    def dump(self):
        self.d.execute_script("document.getElementById('dump').textContent = ''")
        self.d.find_element(By.ID, "dumpbtn").click()
        return wait_for(lambda: self.d.find_element(By.ID, "dump").text, "the dump in the page")

    def type(self, text):
        field = self.d.find_element(By.ID, "text")
        wait_for(field.is_displayed, "the typing field")
        self.d.execute_script("document.getElementById('status').textContent = ''")
        field.clear()
        field.send_keys(text + Keys.ENTER)
        return wait_for(self.status, "the page to tell where the text went")


def check(cond, what):
    if not cond:
        raise AssertionError(what)
    print("ok:", what)


def main():
    binary = sys.argv[1]
    work = tempfile.mkdtemp(prefix="qmplay-")
    client = Client(binary, work)
    driver = None
    try:
        base = client.address()
        # Requests that name another host are turned away.
        req = urllib.request.Request(base + "dump", headers={"Host": "elsewhere.example:80"})
        try:
            urllib.request.urlopen(req, timeout=LIMIT)
            check(False, "a foreign Host header is refused")
        except urllib.error.HTTPError as e:
            check(e.code == 403, "a foreign Host header is refused")

        # So are actions that do not come from the page itself.
        for headers in [{}, {"X-Play": "1", "Origin": "http://elsewhere.example"}]:
            req = urllib.request.Request(base + "touch?x=150&y=110", data=b"", headers=headers)
            try:
                urllib.request.urlopen(req, timeout=LIMIT)
                check(False, "a touch from elsewhere is refused")
            except urllib.error.HTTPError as e:
                check(e.code == 403, "a touch from elsewhere is refused (%s)" % sorted(headers))

        driver = browser(os.path.join(work, "profile"))
        page = Page(driver, base)

        register = find(base, lambda n, _: n.get("picture") == "button_register_00%d.png",
                        "the register button")
        said = page.click_at(*centre(register))
        check("QMRegisterbtn" in said, "the click on the picture touched the register button")
        wait_for(lambda: "newUI_register_box.png" in page.dump(), "the registration box")
        check("newUI_register_box.png" in get(base + "dump"), "the registration box is in /dump")

        # Typing goes to the edit box a click focused.
        box = find(base, lambda n, _: n.get("picture") == "newUI_register_box.png", "the box")
        edits = [n for n, _ in nodes({"layers": [box]}) if n.get("kind") == "editbox"]
        check(len(edits) == 2, "the registration box has two edit boxes")
        for edit, text in zip(edits, ["player01", "secret01"]):
            check("focus editbox" in page.click_at(*centre(edit)), "a click focuses an edit box")
            check("typed into editbox" in page.type(text), "typing reaches the focused edit box")
        check("secret01" not in get(base + "dump"), "the password is masked in the dump")
        ok = find(base, lambda n, _: n.get("picture") == "sceneLoadTexture/btn_OK_000%d.png",
                  "the registration's OK")
        check("QMRegisterOkbtn" in page.click_at(*centre(ok)), "the OK is touched")

        # The gateway refuses this client's version: a message box says so.
        server = find(base, lambda n, _: n.get("text") == "一区", "the server list")
        page.click_at(*centre(server))
        msgbox = find(base, lambda n, _: n.get("kind") == "msgbox", "the version's message box")
        bx, by, bw, bh = msgbox["box"]
        if len(sys.argv) > 2:  # a picture of the page, for the README
            driver.set_window_size(1200, 660)
            driver.execute_script("document.body.style.zoom = '0.6'")
            page.dump()
            time.sleep(1)
            driver.save_screenshot(sys.argv[2])
            driver.execute_script("document.body.style.zoom = ''")
            driver.set_window_size(1600, 1000)

        def beside_the_box(n, layer):
            x, y = centre(n)
            return (n.get("kind") == "button" and layer != "msgbox" and
                    not (bx <= x < bx + bw and by <= y < by + bh))
        behind = find(base, beside_the_box, "a control behind the message box")
        before = settled(base)
        said = page.click_at(*centre(behind))
        check(said.startswith("blocked by msgbox"),
              "a control behind the box takes no touch (%s): %s" % (behind.get("picture"), said))
        time.sleep(0.5)
        check(json.loads(get(base + "screen.json"))["layers"] == json.loads(before)["layers"],
              "and nothing on the screen changed")

        # The box's own OK, drawn by the host, answers it.
        said = page.click_at(bx + (bw - 260) / 2 + 55 if msgbox.get("boxType") == 1
                             else bx + bw / 2, by + 38)
        check(said.startswith("answer ok msgbox"), "the box's OK answers it: " + said)
        wait_for(lambda: not any(n.get("kind") == "msgbox" for n, _ in
                                 nodes(json.loads(get(base + "screen.json")))), "the box to go")
        print("play page: every check passed")
        return 0
    finally:
        if driver:
            driver.quit()
        client.stop()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
