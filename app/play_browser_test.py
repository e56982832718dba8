#!/usr/bin/env python3
"""The play page in a real browser: headless chromium, driven by selenium, clicks the picture.

It opens the page of `qmclient --play`, clicks the register button at its place on the
picture and sees the registration box in the page's dump and in /dump; types the account into
the edit boxes it clicked, signs up, picks a server the gateway refuses for the client's old
version, then clicks a control behind the message box that says so (nothing happens) and the
box's own OK (the box is answered).

Side by side, in a client and a browser of its own, it plays a new player's game by clicks
alone: signs up, picks the server, creates the character and enters the game in the tutorial
dungeon; the first task's tracker row walks the leader to its NPC, the story's pages are clicked
through and the reward window's button claims the task; the city button, once the level opens
it, leaves the tutorial for the city; a click on the portal opens the dungeon map, a click on
the dungeon its choice box, whose button enters it; a click on a monster walks up to it and
starts the battle, a skill clicked each round fights it and the result's button leaves it, won
(the monster is gone from the dungeon); the city button leaves the dungeon, and in the city an
NPC's dialog closes at a click beside its buttons. Clicks on the ground walk the leader across
the city to the portal. The test server is told only what a game server holds of the character already (the
level the dungeon asks for), through the steps standard input takes.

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

W, H = 1024, 768  # the screen's own size; its y runs up from the bottom
LIMIT = 30  # seconds: the longest any wait lasts


class Client:
    """qmclient --play in a fresh data folder, its standard output read as it comes."""

    def __init__(self, binary, work, *options):
        self.lines = []
        self.err = open(os.path.join(work, "stderr.txt"), "w")
        self.out = open(os.path.join(work, "stdout.txt"), "w")
        self.proc = subprocess.Popen(
            [binary, "--play", "--fresh", "--data", os.path.join(work, "data"), "--png-dir", work]
            + list(options),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=self.err, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def step(self, line):
        """A step typed at the program's standard input."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def frames(self, ms=100):
        """Returns once the program has run its frames for ms more (a "wait" step it reports
        on its output): what a touch sent has been answered and drawn by then."""
        seen = len(self.lines)
        self.step("wait %d" % ms)
        wait_for(lambda: any(re.search(r"^== step \d+: wait %d" % ms, line)
                             for line in self.lines[seen:]), "the program's frames")

    def _read(self):
        for line in self.proc.stdout:
            self.lines.append(line.rstrip("\n"))
            self.out.write(line)
            self.out.flush()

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
        self.reader.join(timeout=LIMIT)  # the output's last lines written
        self.err.close()
        self.out.close()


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
    """Every node of the screen tree, with the layer it stands in (and its parent in "up")."""
    out = []

    def walk(n, layer, up=None):
        n["up"] = up
        out.append((n, layer))
        for c in n.get("children", []):
            walk(c, layer, n)
    for layer in tree["layers"]:
        walk(layer, layer.get("name"))
    return out


def tree(base):
    """The screen tree, once the screen is drawn."""
    def drawn():
        try:
            return json.loads(get(base + "screen.json"))
        except urllib.error.HTTPError as e:
            if e.code != 503:
                raise
            return None
    return wait_for(drawn, "the screen to be drawn")


def find(base, pred, what, limit=LIMIT):
    def found():
        for n, layer in nodes(tree(base)):
            if n.get("shown") and pred(n, layer):
                return n
        return None
    return wait_for(found, what, limit)


def shown_all(base, pred):
    return [n for n, layer in nodes(tree(base)) if n.get("shown") and pred(n, layer)]


def by_picture(picture):
    return lambda n, _: n.get("picture") == picture


def by_handler(handler):
    return lambda n, _: n.get("handlers", {}).get("touch") == handler


def by_text(text):
    return lambda n, _: text in (n.get("text") or "")


def by_exact(text, layer=None):
    return lambda n, at: n.get("text") == text and (layer is None or at == layer)


def figure(base, name):
    """The walking scene's figure of that name (its name is a label over it)."""
    label = find(base, lambda n, layer: layer == "scene" and n.get("kind") == "label" and
                 n.get("text") == name, "the figure " + name)
    return label["up"]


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


def leader_still(base):
    """Waits until the leader has stood where it is for half a second: a walk is over."""
    seen = {"pos": None, "since": time.monotonic()}

    def still():
        pos = figure(base, "云游侠")["pos"]
        if pos != seen["pos"]:
            seen.update(pos=pos, since=time.monotonic())
        return time.monotonic() - seen["since"] >= 0.5
    wait_for(still, "the leader to stand")


def answer_ok(page, base, text):
    """Clicks the OK the host draws on the message box saying text."""
    box = find(base, lambda n, _: n.get("kind") == "msgbox" and text in (n.get("text") or ""),
               "the box " + text)
    bx, by, bw, _ = box["box"]
    said = page.click_at(bx + (bw - 260) / 2 + 55 if box.get("boxType") == 1
                         else bx + bw / 2, by + 38)
    check(said.startswith("answer ok msgbox"), "the box's OK answers it: " + said)


def create_a_character(page, base, account, password):
    """Signs up, picks the first server and creates the character 云游侠 by clicks, until the
    game is entered in the tutorial dungeon, by the woman at the pond."""
    def click(n):
        return page.click_at(*centre(n))
    click(find(base, by_picture("button_register_00%d.png"), "the register button"))
    box = find(base, by_picture("newUI_register_box.png"), "the registration box")
    for edit, text in zip([n for n, _ in nodes({"layers": [box]})
                           if n.get("kind") == "editbox"], [account, password]):
        click(edit)
        page.type(text)
    click(find(base, by_picture("sceneLoadTexture/btn_OK_000%d.png"), "the OK"))
    click(find(base, by_exact("一区"), "the server list"))
    # The name the server offers arrives after the creation screen.
    click(find(base, lambda n, _: n.get("kind") == "editbox" and n.get("text"),
               "the name the server offers in its edit box"))
    page.type("云游侠")
    said = click(find(base, by_picture("button_startgame_00%d.png"), "the creation"))
    check("QMCreateOkbtn" in said, "the start button creates the character")
    figure(base, "池中女子")


class Player:
    """A player with a client and a browser of its own in a folder of its own, clicking the
    page; `with` stops both, keeping what the page showed when a check failed."""

    def __init__(self, binary, work):
        os.makedirs(work)
        self.work = work
        self.client = Client(binary, work)
        self.driver = None
        self.base = self.client.address()
        self.driver = browser(os.path.join(work, "profile"))
        self.page = Page(self.driver, self.base)

    def __enter__(self):
        return self

    def __exit__(self, failed, *_):
        if failed is not None and self.driver:
            try:
                self.keep_the_failure()
            except Exception:
                pass
        self.stop()

    def keep_the_failure(self):
        """What the page showed when a check failed, beside the run's other files."""
        with open(os.path.join(self.work, "failed-dump.txt"), "w") as f:
            f.write(self.page.dump())
        self.page.img.screenshot(os.path.join(self.work, "failed.png"))

    def stop(self):
        if self.driver:
            self.driver.quit()
        self.client.stop()

    def find(self, pred, what, limit=LIMIT):
        return find(self.base, pred, what, limit)

    def shown(self, pred):
        return shown_all(self.base, pred)

    def click(self, n):
        return self.page.click_at(*centre(n))

    def in_dump(self, text, what, limit=LIMIT):
        """Waits until the page's dump shows the text; returns the dump."""
        seen = {}

        def shows():
            seen["dump"] = self.page.dump()
            return text in seen["dump"]
        wait_for(shows, what, limit)
        return seen["dump"]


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

    def drag_at(self, x0, y0, x1, y1):
        """Drags on the picture from the screen point (x0, y0) to (x1, y1); returns what the
        page tells of it."""
        self.d.execute_script("document.getElementById('status').textContent = ''")
        w, h = self.d.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.width, r.height]", self.img)

        def offset(x, y):
            return round(x * w / W - w / 2), round((H - y) * h / H - h / 2)
        chain = ActionChains(self.d).move_to_element_with_offset(self.img, *offset(x0, y0))
        chain.click_and_hold()
        for k in (1, 2, 3):
            chain.move_to_element_with_offset(
                self.img, *offset(x0 + (x1 - x0) * k / 3, y0 + (y1 - y0) * k / 3))
        chain.release().perform()
        return wait_for(self.status, "the page to tell what the drag did")

    def dump(self):
        """The dump the page's button fetches; a fetch lost on a loaded machine is asked again
        after a few seconds, within the bound."""
        end = time.monotonic() + LIMIT
        while True:
            self.d.execute_script("document.getElementById('dump').textContent = ''")
            self.d.find_element(By.ID, "dumpbtn").click()
            try:
                return wait_for(lambda: self.d.find_element(By.ID, "dump").text,
                                "the dump in the page", min(5, max(1, end - time.monotonic())))
            except AssertionError:
                if time.monotonic() > end:
                    raise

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
    # The new player's game has a client, a browser and a folder of its own: it plays while the
    # page's guards are checked, both waiting on the wall clock.
    game = {"error": None}

    def play():
        try:
            play_a_new_game(binary, os.path.join(work, "game"))
        except BaseException as e:  # told after the guards, which fail on their own
            game["error"] = e
    player = threading.Thread(target=play)
    player.start()
    try:
        check_the_guards(binary, work)
    finally:
        player.join()
    if game["error"] is not None:
        raise game["error"]
    shutil.rmtree(work, ignore_errors=True)
    print("play page: every check passed")
    return 0


def check_the_guards(binary, work):
    work = os.path.join(work, "guards")
    os.makedirs(work)
    client = Client(binary, work, "--client-version", "0.0.1")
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
        client.frames()
        check(json.loads(get(base + "screen.json"))["layers"] == json.loads(before)["layers"],
              "and nothing on the screen changed")

        # The box's own OK, drawn by the host, answers it.
        said = page.click_at(bx + (bw - 260) / 2 + 55 if msgbox.get("boxType") == 1
                             else bx + bw / 2, by + 38)
        check(said.startswith("answer ok msgbox"), "the box's OK answers it: " + said)
        wait_for(lambda: not any(n.get("kind") == "msgbox" for n, _ in
                                 nodes(json.loads(get(base + "screen.json")))), "the box to go")
    finally:
        if driver:
            driver.quit()
        client.stop()


def leave_by_the_city_button(page, base):
    """The city button clicked and its box answered OK by a click: the city stands."""
    button = find(base, by_handler("_qmMainUIButtonTouchCity"), "the city button")
    page.click_at(*centre(button))
    answer_ok(page, base, "你是否要回到公共主城")
    figure(base, "元芳")


def play_a_new_game(binary, work):
    os.makedirs(work)
    client = Client(binary, work)
    driver = None
    try:
        base = client.address()
        driver = browser(os.path.join(work, "profile"))
        page = Page(driver, base)

        def click(n):
            return page.click_at(*centre(n))

        # Signing up, the server, the character: a new character enters the game in the
        # tutorial dungeon, by the woman at the pond.
        create_a_character(page, base, "player02", "secret02")
        check(not shown_all(base, lambda n, layer: layer == "scene" and n.get("text") == "元芳"),
              "the game is entered in the tutorial dungeon, by the woman at the pond")

        # The first task: a talk with the woman at the pond. Its tracker row walks the leader to
        # her, whose talk ends it; the story's pages go on by clicks, the reward window's button
        # claims it. The test server gives a new character its first task with the entry.
        find(base, by_handler("_onClickTaskIcon"), "the task tracker's row")
        # The tracker stands folded away when a scene is entered without a task shown: its
        # button unfolds it.
        def row_on_screen():
            return [n for n in shown_all(base, by_handler("_onClickTaskIcon"))
                    if 0 <= centre(n)[0] < W]
        if not row_on_screen():
            click(find(base, by_handler("_onClickTaskHandUpButton"), "the tracker's button"))
        # The tracker slides in: the row is clicked where it stands once it has come to rest.
        last = {"at": None}

        def row_at_rest():
            rows = row_on_screen()
            at = centre(rows[0]) if rows else None
            rest = at is not None and at == last["at"]
            last["at"] = at
            return rows[0] if rest else None
        row = wait_for(row_at_rest, "the task tracker's row at rest on the screen")
        check("_onClickTaskIcon" in click(row), "the tracker row is clicked")
        find(base, by_text("少侠，池中那位是我的姐姐。"), "the task's end words")
        check(True, "the leader walked to the NPC and the talk was reported")
        click(find(base, by_handler("QMClickPlot"), "the story page"))
        find(base, by_text("我这就去救她出来。"), "the story's next page")
        click(find(base, by_handler("QMClickPlot"), "the story page"))
        accept = find(base, by_handler("QMAcceptRewards"), "the task's reward window")
        check("QMAcceptRewards" in click(accept), "the reward window's button is clicked")
        find(base, by_text("山贼作乱"), "the next task in the tracker")
        check(not shown_all(base, by_handler("QMAcceptRewards")),
              "the task is claimed: its window is gone and the next task is listed")
        # The level the portal's dungeon asks for (hours of play), which opens the city button
        # as well: its box, answered OK by a click, leaves the tutorial dungeon for the city.
        client.step("server level 10")
        leave_by_the_city_button(page, base)
        check(True, "the tutorial dungeon is left by the city button: the city stands")

        # The portal's dungeon choice, the dungeon entered.
        # The portal stands far across the city: clicks on the ground walk the leader towards
        # it until it is on the screen.

        for _ in range(12):
            px, py = centre(figure(base, "传送阵"))
            if 100 <= px < W - 100 and 150 <= py < H - 150:
                break
            lx, ly = centre(figure(base, "云游侠"))
            before = figure(base, "云游侠")["pos"]
            said = page.click_at(min(max(px, lx - 300), lx + 300, W - 200) if px > lx else
                                 max(min(px, lx + 300), lx - 300, 200),
                                 min(max(py, ly - 200), ly + 200, H - 200) if py > ly else
                                 max(min(py, ly + 200), ly - 200, 160))
            check(said.startswith("ground tile"), "a click on the ground: " + said)
            leader_still(base)
            check(figure(base, "云游侠")["pos"] != before, "the leader walked there")
        said = click(figure(base, "传送阵"))
        check(said.startswith("figure") and "传送阵" in said, "a click on the portal touches it")
        said = click(find(base, by_picture("res/FBIcon/fb002.png"), "the dungeon map"))
        check("QMClickDuplicate" in said, "the dungeon is picked on the map")
        find(base, by_text("请选择操作"), "the dungeon's choice box")
        click(find(base, by_handler("QMMsgOnClickDupEnter"), "the choice's enter button"))

        # The dungeon's monsters: every figure of the scene but the leader and the portal.
        def monsters():
            return [n for n, layer in nodes(tree(base)) if n.get("shown") and layer == "scene"
                    and n.get("kind") == "label" and n.get("text")
                    and n.get("text") not in ("云游侠", "传送阵")]
        wait_for(lambda: not shown_all(base, lambda n, layer: layer == "scene" and
                                       n.get("text") == "元芳"), "the city to be left")
        first = wait_for(lambda: (monsters() or [None])[0], "the dungeon's monsters")
        name = first["text"]
        before = len(monsters())
        check(before > 0, "the dungeon stands with its monsters: " + name)

        # A monster: the leader walks up to it and the battle starts.
        said = click(figure(base, name))
        check(said.startswith("figure") and name in said, "a click on a monster touches it")
        # Each round a skill of the bar is clicked, until the result shows.
        def fought():
            leave = shown_all(base, by_handler("QMExitBat"))
            if leave:
                return leave[0]
            skills = shown_all(base, lambda n, layer: by_handler("MsgUISkillBtOnClick")(n, layer)
                               and n.get("enabled", True) and not n.get("gray"))
            if skills:
                before = get(base + "screen.json")
                page.click_at(*centre(skills[0]))
                # The next click waits for the screen to take this one up.
                wait_for(lambda: json.loads(get(base + "screen.json"))["layers"] !=
                         json.loads(before)["layers"], "the screen to answer the skill")
            return None
        leave = wait_for(fought, "the battle's result", 90)
        find(base, by_picture("public_expflag.png"), "the won battle's experience")
        check(True, "the battle ends with a won battle's rewards")
        click(leave)
        wait_for(lambda: len(monsters()) == before - 1, "the beaten monster gone from the dungeon")
        check(True, "back in the dungeon, the beaten monster is gone")

        # The city button's box, answered OK by a click, leaves the dungeon for the city.
        leave_by_the_city_button(page, base)
        check(True, "the dungeon is left: the city stands with its NPCs")

        # An NPC's dialog, closed by a click on its backdrop beside its buttons.
        said = click(figure(base, "元芳"))
        check(said.startswith("figure") and "元芳" in said, "a click on the NPC touches it")
        find(base, by_text("大人，城中近来不太平。"), "the NPC's dialog")
        said = page.click_at(250, 150)
        check("tiplayer" in said, "a click beside the dialog's buttons closes it: " + said)
        wait_for(lambda: not shown_all(base, by_text("大人，城中近来不太平。")), "the dialog to go")

    finally:
        if driver:
            driver.quit()
        client.stop()


if __name__ == "__main__":
    sys.exit(main())
