#!/usr/bin/env python3
"""A new player's first hour by clicks in a real browser, on the play page of `qmclient --play`.

From a fresh account, by clicks on the picture and text typed into the box a click focused,
with no step of the test server at all: the sign-up, the server, the character; the whole
tutorial as a player plays it (each task's tracker row finds its road to the NPC to talk to or
the bandits its battles count, every story is read on by clicks, every battle is fought to its
result and left, every reward window's button claims its task) until its last claim brings the
character to the public city; then the first task after it, found from its tracker row: the
city's portal opens the dungeon map on its dungeon, entered from the choice box, where the row
leads to the wolves until the task is done and claimed. What each shows is read back from the
page's dump.

Usage: play_browser_tutorial_test.py PATH-TO-QMCLIENT
(QM_PLAY_KEEP=1 keeps the run's folder, with the browser's pictures at each check.)
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_browser_test  # noqa: E402
from play_browser_test import (W, by_exact, by_handler, by_picture, centre, check,  # noqa: E402
                               create_a_character, nodes, wait_for)

BATTLE = 120  # seconds: a battle's rounds play on the wall clock


class Player(play_browser_test.Player):
    def __init__(self, binary, work):
        super().__init__(binary, work)
        self.pictures = 0

    def picture(self, name):
        """What the browser shows now, beside the run's other files."""
        self.pictures += 1
        self.page.img.screenshot(os.path.join(self.work, "%02d-%s.png" % (self.pictures, name)))

    def sign_up(self):
        create_a_character(self.page, self.base, "player07", "secret07")
        check(True, "the game is entered: the tutorial dungeon stands, its woman at the pond")

    def in_city(self):
        # The city's portal stands only there.
        return bool(self.shown(lambda n, layer: layer == "scene" and n.get("text") == "传送阵"))

    def main_row(self, limit=30):
        """The main task's row of the tracker where it stands on the screen, at rest; none when
        it does not come there in time (a window over the tracker's button, say)."""
        def on_screen():
            for row in self.shown(by_handler("_onClickTaskIcon")):
                titles = [n.get("text") or "" for n, _ in nodes({"layers": [row]})]
                if any(t.startswith("[主]") for t in titles) and 0 <= centre(row)[0] < W:
                    return row
            return None
        if not on_screen():
            hand = self.shown(by_handler("_onClickTaskHandUpButton"))
            if hand and self.click(hand[0]).startswith("blocked"):
                return None
        last = {"at": None}

        def at_rest():
            row = on_screen()
            at = centre(row) if row else None
            rest = at is not None and at == last["at"]
            last["at"] = at
            return row if rest else None
        try:
            return wait_for(at_rest, "the main task's row at rest on the screen", limit)
        except AssertionError:
            return None

    def next_click(self):
        """What a player clicks next in the tutorial: a story read on, a battle's result left, a
        task's reward claimed, else the main task's row. What it was."""
        # The topmost first: a reward window opens over what a story leaves behind.
        for handler in ("QMAcceptRewards", "QMExitBat", "QMClickPlot"):
            there = self.shown(by_handler(handler))
            if there:
                said = self.click(there[0])
                if said.startswith("blocked"):
                    return "blocked"  # something on its way over it: the next look decides
                check(handler in said, "a click on " + handler + ": " + said)
                return handler
        if self.shown(lambda n, _: n.get("picture") == "uiBattle_roundBg.png"):
            return "battle"  # its rounds play by themselves
        row = self.main_row(5)
        if row is None:
            return "waited"
        said = self.click(row)
        if said.startswith("blocked"):
            return "blocked"  # a window came up over the row meanwhile
        check("_onClickTaskIcon" in said, "the main task's row is clicked: " + said)
        return "row"

    def settle(self):
        """The screen taken up what the last click did: the page's next picture has come."""
        self.client.frames(300)

    def play_the_tutorial(self):
        battles = claims = 0
        seen = set()
        for _ in range(400):
            if self.in_city():
                break
            what = self.next_click()
            if what == "QMExitBat":
                battles += 1
            if what == "QMAcceptRewards":
                claims += 1
            if what == "row":
                # The row's road: a walk, then a talk, a story or a battle. Wait for one of them.
                wait_for(lambda: any(self.shown(by_handler(h)) for h in
                                     ("QMClickPlot", "QMAcceptRewards", "QMExitBat")) or
                         self.shown(lambda n, _: n.get("picture") == "uiBattle_roundBg.png") or
                         self.in_city(), "the row's road to end in a talk, a story or a battle",
                         BATTLE)
            if what == "battle":
                wait_for(lambda: self.shown(by_handler("QMExitBat")), "the battle's result",
                         BATTLE)
            self.settle()
            for text in ("山贼作乱", "深入山寨", "回报元芳", "夺回钱财", "池边疑云", "剿灭黑风寨"):
                if text not in seen and self.shown(lambda n, _: text in (n.get("text") or "")):
                    seen.add(text)
                    self.picture("task-" + text)
        check(self.in_city(), "the tutorial's end brings the character to the public city")
        check(claims == 7, "the tutorial's seven tasks were claimed by their windows (%d)" % claims)
        check(battles == 8, "eight battles, each counted for its task (%d)" % battles)
        dump = self.in_dump("[主]张家庄之危(未完成)", "the chain's next task in the tracker")
        check("LV.5" in dump, "the tutorial brought the character to level 5")
        self.picture("city")

    def row(self):
        return wait_for(self.main_row, "the main task's row at rest on the screen")

    def play_the_first_task_after_it(self):
        said = self.click(self.row())
        check("_onClickTaskIcon" in said, "the first task's row is clicked in the city")
        self.click(self.find(by_picture("res/FBIcon/fb002.png"),
                             "the dungeon map the portal opens on the task's dungeon", 90))
        self.find(by_exact("请选择操作"), "the dungeon's choice box")
        said = self.click(self.find(by_handler("QMMsgOnClickDupEnter"), "the choice's enter"))
        check("QMMsgOnClickDupEnter" in said, "the dungeon is entered from its choice box")
        wait_for(lambda: not self.in_city() and self.shown(
            lambda n, layer: layer == "scene" and n.get("text") == "野狼"), "the wolves")
        self.picture("dungeon")
        for reached in ("击败野狼(1/2)", "击败野狼(2/2)"):
            said = self.click(self.row())
            check("_onClickTaskIcon" in said, "the row finds the road to the wolves")
            leave = self.find(by_handler("QMExitBat"), "the battle's result", BATTLE)
            self.click(leave)
            self.in_dump(reached, "the battle counted: " + reached)
            check(True, "a won battle counts for the task: " + reached)
        accept = self.find(by_handler("QMAcceptRewards"), "the task's reward window")
        check("[主]张家庄之危(已完成)" in self.page.dump(), "the window is the task's")
        self.picture("first-task-done")
        check("QMAcceptRewards" in self.click(accept), "its button claims the task")
        self.in_dump("[主]狼王(未完成)", "the chain's next task in the tracker")
        check(True, "the first task after the tutorial is claimed and the chain goes on")


def main():
    binary = sys.argv[1]
    work = tempfile.mkdtemp(prefix="qmplay-tutorial-")
    with Player(binary, os.path.join(work, "game")) as player:
        player.sign_up()
        player.play_the_tutorial()
        player.play_the_first_task_after_it()
    if os.environ.get("QM_PLAY_KEEP"):
        print("kept", work)
    else:
        shutil.rmtree(work, ignore_errors=True)
    print("play page: the tutorial and the first task after it, by clicks")
    return 0


if __name__ == "__main__":
    sys.exit(main())
