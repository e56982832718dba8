#!/usr/bin/env python3
"""A new player's features by clicks in a real browser, on the play page of `qmclient --play`.

Two roads, each from a fresh account of its own, so that ctest runs them side by side:

  bar       the feature bar as the level opens it (the strengthen button and the mall flying
            in at level 7; the friends' and synthesis' buttons at level 24, after which the gift
            centre opens by itself and closes at one click of its close button), the mail's
            gift opened and its attachment claimed, a piece strengthened in the smithy, a
            purchase in the mall, a friend added from the friend list, an item made in synthesis
  places    the tower entered from its keeper's dialog and left by the city button, the public
            boss entered from the activities hub and fought, the personal city and its garden
            entered and left

Every step is a click on the picture where the thing stands, or text typed into the box a
click focused; what each shows is read back from the page's dump. The test server is told only
what an operator does (a gift mail, the bosses' clock) and, through `server level`, the levels
a new player would reach only after hours of play, and through `server leave-dungeon` the
tutorial dungeon played through, from which a new character comes to the city.

Usage: play_browser_features_test.py PATH-TO-QMCLIENT bar|places
(QM_PLAY_KEEP=1 keeps the run's folder, with the browser's pictures at each check.)
"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from play_browser_test import (W, H, Client, Page, browser, by_handler, by_picture, centre,  # noqa: E402
                               check, figure, find, nodes, shown_all, tree, wait_for)

FLY_INS = 150  # seconds: a feature's icon flies in five seconds after the one before


def by_exact(text, layer=None):
    return lambda n, at: n.get("text") == text and (layer is None or at == layer)


def on_screen(n):
    x, y = centre(n)
    return 0 <= x < W and 0 <= y < H


class Player:
    """A new account's character in the city, played through the page."""

    def __init__(self, binary, work, account):
        os.makedirs(work)
        self.work = work
        self.client = Client(binary, work)
        self.driver = None
        self.base = self.client.address()
        self.driver = browser(os.path.join(work, "profile"))
        self.page = Page(self.driver, self.base)
        self.sign_up(account)

    def picture(self, name):
        """What the browser shows, once its picture is the screen's latest frame: saved beside
        the run's other files, which a failed run leaves for a look."""
        wait_for(lambda: self.driver.execute_script(
            "const i = document.getElementById('screen');"
            "return i.complete && i.naturalWidth === 1024 && i.src.endsWith('frame=' + frame)"),
            "the page's picture to show the latest frame")
        self.page.img.screenshot(os.path.join(self.work, name + ".png"))

    def stop(self):
        if self.driver:
            self.driver.quit()
        self.client.stop()

    def find(self, pred, what, limit=30):
        return find(self.base, pred, what, limit)

    def shown(self, pred):
        return shown_all(self.base, pred)

    def click(self, n):
        return self.page.click_at(*centre(n))

    def click_text(self, text, what=None, layer=None):
        return self.click(self.find(by_exact(text, layer), what or text))

    def gone(self, pred, what, limit=30):
        wait_for(lambda: not self.shown(pred), what, limit)

    def in_dump(self, text, what, limit=30):
        """Waits until the page's dump shows the text; returns the dump."""
        seen = {}

        def shows():
            seen["dump"] = self.page.dump()
            return text in seen["dump"]
        wait_for(shows, what, limit)
        return seen["dump"]

    def answer_ok(self, text):
        """Clicks the OK the host draws on the message box saying text."""
        box = self.find(lambda n, _: n.get("kind") == "msgbox" and text in (n.get("text") or ""),
                        "the box " + text)
        bx, by, bw, _ = box["box"]
        said = self.page.click_at(bx + (bw - 260) / 2 + 55 if box.get("boxType") == 1
                                  else bx + bw / 2, by + 38)
        check(said.startswith("answer ok msgbox"), "the box's OK answers it: " + said)

    def sign_up(self, account):
        self.click(self.find(by_picture("button_register_00%d.png"), "the register button"))
        box = self.find(by_picture("newUI_register_box.png"), "the registration box")
        for edit, text in zip([n for n, _ in nodes({"layers": [box]})
                               if n.get("kind") == "editbox"], [account, "secret" + account[-2:]]):
            self.click(edit)
            self.page.type(text)
        self.click(self.find(by_picture("sceneLoadTexture/btn_OK_000%d.png"), "the OK"))
        self.click(self.find(by_exact("一区"), "the server list"))
        self.click(self.find(lambda n, _: n.get("kind") == "editbox" and n.get("text"),
                             "the name the server offers in its edit box"))
        self.page.type("云游侠")
        said = self.click(self.find(by_picture("button_startgame_00%d.png"), "the creation"))
        check("QMCreateOkbtn" in said, "the start button creates the character")
        figure(self.base, "池中女子")
        check(True, "the game is entered: the tutorial dungeon stands")
        # A character of level 1 has no city button yet: the test server moves it to the city,
        # standing for the tutorial played through.
        self.client.step("server leave-dungeon")
        figure(self.base, "元芳")
        check(True, "the tutorial is left: the city stands")

    def bar_icons(self):
        """The feature buttons standing on the screen's bars, by picture (an icon still flying
        is a picture that takes no touch)."""
        return {n.get("picture") for n, layer in nodes(tree(self.base))
                if n.get("shown") and layer == "menu" and on_screen(n) and
                n.get("handlers", {}).get("touch") and
                (n.get("picture") or "").startswith("main_icon_icon")}

    def icons_fly_in(self, pictures, what):
        wait_for(lambda: set(pictures) <= self.bar_icons(), what, FLY_INS)
        dump = self.page.dump()
        check(all(p in dump for p in pictures), what + ", in the dump")

    def close_gift_centre_when_it_opens(self):
        """Once the last icon has flown in, the gift centre opens by itself: one click on its
        close button closes it."""
        self.find(by_exact("礼包中心"), "the gift centre opening by itself", FLY_INS)
        said = self.click(self.find(by_handler("MsgClickCloseGiftView"), "its close button"))
        check("MsgClickCloseGiftView" in said, "the gift centre's close button is clicked: " + said)
        self.gone(by_exact("礼包中心"), "the gift centre to close")
        check("礼包中心" not in self.page.dump(), "one click closed the gift centre")

    def walk_to(self, name):
        """Clicks on the ground walk the leader towards the figure until it stands well inside
        the screen."""
        def settled_leader():
            seen = {"pos": None, "since": time.monotonic()}

            def still():
                pos = figure(self.base, "云游侠")["pos"]
                if pos != seen["pos"]:
                    seen.update(pos=pos, since=time.monotonic())
                return time.monotonic() - seen["since"] >= 0.5
            wait_for(still, "the leader to stand")
        for _ in range(12):
            px, py = centre(figure(self.base, name))
            if 150 <= px < W - 150 and 150 <= py < H - 200:
                return
            lx, ly = centre(figure(self.base, "云游侠"))
            said = self.page.click_at(min(max(px, lx - 300), lx + 300, W - 200) if px > lx else
                                      max(min(px, lx + 300), lx - 300, 200),
                                      min(max(py, ly - 200), ly + 200, H - 200) if py > ly else
                                      max(min(py, ly + 200), ly - 200, 160))
            check(said.startswith("ground tile"), "a click on the ground: " + said)
            settled_leader()
        raise AssertionError("the leader did not reach " + name)

    def back_to_the_city(self):
        self.click(self.find(by_handler("_qmMainUIButtonTouchCity"), "the city button"))
        self.answer_ok("你是否要回到公共主城")
        figure(self.base, "元芳")


def play_the_bar(binary, work):
    p = Player(binary, work, "player05")
    try:
        icons = p.bar_icons()
        check("main_icon_iconBottom_004.png" not in icons and
              "main_icon_iconTop_7_0.png" not in icons,
              "at level 1 neither the strengthen button nor the mall stands on a bar")

        # Mail: the operator's gift mail, read from its row, its attachment claimed.
        p.client.step("server mail-gift")
        p.click(p.find(by_handler("_qmMainUIButtonTouchMail"), "the mail button"))
        said = p.click_text("发件人:系统", "the gift mail's row")
        check("_onClickEmailButton" in said, "a click on the mail's row opens it: " + said)
        p.in_dump("恭贺新春，请收下这份薄礼。", "the mail's text")
        p.click(p.find(by_handler("_onClickAttachButton"), "the mail's attachment"))
        said = p.click(p.find(by_handler("MsgClickMailAttachEx"), "the attachment's claim"))
        check("MsgClickMailAttachEx" in said, "the attachment's claim button is clicked")
        p.find(by_exact("5500", "menu"), "the 500 spirit stones in the head bar")
        check(True, "the attachment is claimed: 5500 spirit stones")
        p.picture("mail-attachment-claimed")
        p.click(p.find(by_handler("OnCloseEmailUI"), "the mail's close button"))
        p.gone(by_handler("_onClickEmailButton"), "the mail window to close")

        # Level 7: the strengthen button flies to the bottom bar, the mall to the right bar.
        p.client.step("server level 7")
        p.icons_fly_in(["main_icon_iconBottom_001.png", "main_icon_iconBottom_003.png",
                        "main_icon_iconBottom_004.png", "main_icon_iconTop_7_0.png"],
                       "the bag, skills, strengthen and mall buttons fly in at level 7")
        p.picture("bar-level-7")

        # The smithy: the worn sword strengthened.
        p.click(p.find(by_picture("main_icon_iconBottom_004.png"), "the strengthen button"))
        p.in_dump("幸运符可以增加强化的成功率", "the smithy's strengthen tab")
        p.click(p.find(lambda n, layer: layer == "interface" and
                       n.get("picture") == "res/icon/zb001.png", "the worn sword in the smithy"))
        # The sword's tip stands: a click on strengthen only closes it, and strengthens nothing.
        said = p.click(p.find(by_handler("_qmSmithyStrengthenNoFuncTouchStrengthen"),
                              "the strengthen button"))
        check("close tiplayer" in said, "the first click closes the sword's tip: " + said)
        said = p.click(p.find(by_handler("_qmSmithyStrengthenNoFuncTouchStrengthen"),
                              "the strengthen button"))
        check("_qmSmithyStrengthenNoFuncTouchStrengthen" in said, "strengthen is clicked: " + said)
        p.in_dump("新手木剑  +1", "the sword strengthened to +1")
        check(True, "the smithy strengthened the sword: 新手木剑 +1")
        p.picture("smithy-strengthened")
        p.click(p.find(lambda n, _: n.get("picture") == "button/btnclose_00%d.png" and
                       by_handler("clickSmithySceneButton")(n, _), "the smithy's close button"))
        p.gone(by_handler("_qmSmithyStrengthenNoFuncTouchStrengthen"), "the smithy to close")

        # The mall: a bag of spirit stones bought for 8 diamonds.
        p.click(p.find(by_picture("main_icon_iconTop_7_0.png"), "the mall button"))
        goods = p.find(lambda n, _: (n.get("text") or "").startswith("灵石袋"), "the mall's goods")
        gy = centre(goods)[1]
        buy = min(p.shown(by_handler("QMMallClickBuy")), key=lambda n: abs(centre(n)[1] - gy))
        said = p.click(buy)
        check("QMMallClickBuy" in said, "the bag's buy button is clicked")
        p.find(by_exact("92", "menu"), "8 of the 100 diamonds spent")
        check("灵石袋" in p.page.dump(), "the purchase is made: 92 diamonds left")
        p.picture("mall-bought")
        p.click(p.find(by_handler("QMMallClose"), "the mall's close button"))
        p.gone(by_handler("QMMallClickBuy"), "the mall to close")

        # Level 24: the friends' and synthesis' buttons fly in; after the last icon the gift
        # centre opens by itself.
        p.client.step("server level 24")
        p.icons_fly_in(["main_icon_iconBottom_0010.png", "main_icon_iconBottom_002.png"],
                       "the friends' and synthesis' buttons fly in at level 24")
        p.picture("bar-level-24")
        p.close_gift_centre_when_it_opens()

        # A friend added by name from the friend list.
        p.click(p.find(by_picture("main_icon_iconBottom_0010.png"), "the friends' button"))
        p.in_dump("青禾", "the friend list with its robot friend")
        p.click(p.find(by_handler("QMAddBtn"), "the add button"))
        p.in_dump("请输入要添加好友的玩家名字", "the box asking for a name")
        said = p.click(p.find(lambda n, _: n.get("kind") == "editbox", "the name's edit box"))
        check("focus editbox" in said, "a click focuses the name's box")
        check("typed into editbox" in p.page.type("云中客"), "the name is typed")
        p.click(p.find(by_handler("QMBoxRequestAdd"), "the request's OK"))
        p.find(by_exact("云中客", "interface"), "the new friend in the list")
        check(True, "a friend is added: 云中客 in the friend list")
        p.picture("friend-added")
        p.click(p.find(by_handler("QMCloseFriendInterface"), "the friend list's close button"))
        p.gone(by_handler("QMAddBtn"), "the friend list to close")

        # Synthesis: a better lucky charm made from the item tab.
        p.click(p.find(by_picture("main_icon_iconBottom_002.png"), "the synthesis button"))
        p.in_dump("合成的装备会比一般副本掉落的装备属性要高", "the synthesis window")
        p.click(p.find(by_picture("button/label_3_0.png"), "the item tab"))
        p.in_dump("可以合成更高品质的道具", "the item tab's hint")
        said = p.click_text("幸运符", "the lucky charms' row", "interface")
        check("dealWithSynthesisMenuButtonFather" in said,
              "a click on the row's name opens the lucky charms: " + said)
        p.find(by_exact("高级幸运符(1)"), "one better lucky charm to make")
        p.click(p.find(by_handler("synthesisLogicClickMakeButton"), "the make button"))
        p.gone(by_exact("高级幸运符(1)"), "the charm made")
        check("高级幸运符" in p.page.dump(), "synthesis made the better lucky charm")
        p.picture("synthesis-made")
        p.click(p.find(lambda n, _: n.get("picture") == "button/btnclose_00%d.png" and
                       by_handler("uiClickSynthesisLabelButton")(n, _), "synthesis' close button"))
        p.gone(by_handler("synthesisLogicClickMakeButton"), "synthesis to close")
    finally:
        p.stop()


def play_the_places(binary, work):
    p = Player(binary, work, "player06")
    try:
        # Level 20 opens the tower, the bosses and the personal city; while their icons fly in,
        # clicks on the ground walk the leader to the tower's keeper.
        p.client.step("server level 20")
        p.walk_to("守塔使者")
        p.icons_fly_in(["main_icon_iconBottom_city_1.png", "main_icon_iconTop_3_0.png"],
                       "the personal city's and the activities' buttons fly in at level 20")
        # Level 20 is a milestone to share: its box stands over the gift centre.
        p.find(lambda n, _: "恭喜少侠顺利升到20级" in (n.get("text") or ""),
               "the level's share box", FLY_INS)
        said = p.click(p.find(by_handler("OnCloseWeiboShared"), "the share box's close button"))
        check("OnCloseWeiboShared" in said, "the share box's close button is clicked: " + said)
        p.gone(by_handler("OnCloseWeiboShared"), "the share box to close")
        p.close_gift_centre_when_it_opens()

        # The tower: entered from its keeper's dialog, left by the city button.
        said = p.click(figure(p.base, "守塔使者"))
        check(said.startswith("figure") and "守塔使者" in said, "a click on the keeper: " + said)
        said = p.click_text("进入通天塔", "the keeper's feature button")
        check("OnClickFuncTip" in said, "a click on the button's name takes it: " + said)
        p.in_dump("最高层数 0", "the tower's start window")
        p.click_text("开始挑战", "the start button")
        p.in_dump("通天塔 第1层", "the tower's first floor")
        check(True, "the tower is entered: its first floor stands")
        p.picture("tower-floor-1")
        p.back_to_the_city()
        check(True, "the tower is left by the city button: the city stands")

        # The public boss: the operator moves the bosses' clock to its opening; the hub enters
        # the boss's scene, where it is fought once it has come.
        p.client.step("server bosses clock 13:00:00")
        p.click(p.find(by_picture("main_icon_iconTop_3_0.png"), "the activities' button"))
        p.in_dump("13:00~14:00，22:00~23:00", "the activities hub with the public boss")
        entry = max(p.shown(by_handler("QMClickSplendidEntry")), key=lambda n: centre(n)[1])
        said = p.click(entry)
        check("QMClickSplendidEntry" in said, "the public boss's entry is clicked: " + said)
        p.in_dump("少侠莫急,稍等片刻后有他好看的!", "the public boss's scene, before it comes")
        check(True, "the public boss's scene is entered")
        p.picture("public-boss")
        p.client.step("server bosses clock 13:10:00")
        said = p.click(figure(p.base, "上古魔神"))
        check(said.startswith("figure") and "上古魔神" in said, "a click on the boss: " + said)
        done = p.find(by_handler("QMExitBat"), "the boss battle's result", 90)
        check(True, "the boss is fought to the battle's result")
        p.click(done)
        p.find(by_handler("MsgPublicBossOnClickMainUIButton"), "the boss's scene again")
        p.back_to_the_city()
        check(True, "the boss's scene is left by the city button: the city stands")

        # The personal city and its garden (level 25), entered and left by their buttons.
        p.client.step("server level 25")
        p.click(p.find(by_handler("_qmMainUIButtonTouchCity"), "the city button"))
        p.in_dump("洞天福地", "the personal city")
        p.click(p.find(by_handler("host:cityGarden"), "the garden's building"))
        p.find(lambda n, _: "的药园" in (n.get("text") or ""), "the garden")
        check(True, "the garden is entered")
        p.picture("garden")
        p.click(p.find(by_handler("host:gardenExit"), "the garden's close button"))
        p.in_dump("洞天福地", "the personal city again")
        p.click(p.find(by_handler("_qmMainUIButtonTouchCity"), "the city button"))
        figure(p.base, "元芳")
        wait_for(lambda: "host loading-view" not in p.page.dump(), "the loading view to go")
        dump = p.page.dump()
        check("洞天福地" not in dump and "msgbox text" not in dump,
              "the personal city is left: the city stands, with no loading view or box")
        p.picture("city-again")
    finally:
        p.stop()


def main():
    binary, road = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="qmplay-" + road + "-")
    {"bar": play_the_bar, "places": play_the_places}[road](binary, os.path.join(work, "game"))
    if os.environ.get("QM_PLAY_KEEP"):
        print("the pictures the browser showed are in", os.path.join(work, "game"))
    else:
        shutil.rmtree(work, ignore_errors=True)
    print("play page, the %s road: every check passed" % road)
    return 0


if __name__ == "__main__":
    sys.exit(main())
