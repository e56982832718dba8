#!/usr/bin/env python3
"""A new player's features by clicks in a real browser, on the play page of `qmclient --play`.

Roads each from a fresh account of its own, so that ctest runs them side by side:

  bar       the feature bar as the level opens it (the strengthen button and the mall flying
            in at level 7; the friends' and synthesis' buttons at level 24, after which the gift
            centre opens by itself and closes at one click of its close button), the mail's
            gift opened and its attachment claimed, a piece strengthened in the smithy, a
            purchase in the mall, a friend added from the friend list, an item made in synthesis
  places    the tower entered from its keeper's dialog and left by the city button, the public
            boss entered from the activities hub and fought, the personal city and its garden
            entered and left

and, from a level of 25 the operator gives, the tutorial left by the city button, what a player
does first in each subsystem:

  shops     a recharge paid, a gem bought in the mall, a chest of the lottery opened and its
            prizes picked up from the prize warehouse, the worn sword strengthened, the gem
            dragged into a socket of the armour, a better lucky charm made in synthesis
  growth    a reward task accepted from the reward keeper's board, spirit stones and war soul
            from the personal city's exchange, divinations that finish the task, whose window
            claims it, an orb picked up and worn, a partner upgraded; the first mount unlocked
            and trained, its missing fragment bought with diamonds
  home      the personal city's main building raised, a seed bought and planted in the garden,
            the herb quickened and harvested once ripe, a friend added, a chat line sent
  fights    the tower's first floor: its guard beaten, its chest opened, the transfer circle to
            the second floor; the public boss fought twice, a revive's wait between, and its
            reward mail's attachment taken once the opening closes

Every step is a click on the picture where the thing stands, a drag, or text typed into the box
a click focused; what each shows is read back from the page's dump. The test server is told
only what an operator does: a gift mail (bar), the bosses' clock (which moves the whole server's
day, so a herb ripens), a payment's report, the ten fragments of the first mount that the
arena's store, which this build lacks, would exchange (growth), and, through `server level`,
the levels a new player would reach only after hours of play; the first two roads leave the tutorial dungeon
through `server leave-dungeon`, standing for the tutorial played through. The roads keep to the
wall clock (the icons fly in on it), each waiting only for what its dump shows, within bounds.

Usage: play_browser_features_test.py PATH-TO-QMCLIENT bar|places|shops|growth|home|fights
(QM_PLAY_KEEP=1 keeps the run's folder, with the browser's pictures at each check.)
"""
import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import play_browser_test  # noqa: E402
from play_browser_test import (  # noqa: E402
    W, H, answer_ok, by_exact, by_handler, by_picture, by_text, centre, check,
    create_a_character, figure, leader_still, leave_by_the_city_button, nodes, tree, wait_for)

FLY_INS = 150  # seconds: a feature's icon flies in five seconds after the one before


def on_screen(n):
    x, y = centre(n)
    return 0 <= x < W and 0 <= y < H


class Player(play_browser_test.Player):
    """A new account's character in the city, played through the page."""

    def __init__(self, binary, work, account, level=None):
        super().__init__(binary, work)
        self.sign_up(account, level)

    def picture(self, name):
        """What the browser shows, once its picture is the screen's latest frame: saved beside
        the run's other files, which a failed run leaves for a look."""
        wait_for(lambda: self.driver.execute_script(
            "const i = document.getElementById('screen');"
            "return i.complete && i.naturalWidth === 1024 && i.src.endsWith('frame=' + frame)"),
            "the page's picture to show the latest frame")
        self.page.img.screenshot(os.path.join(self.work, name + ".png"))

    def click_text(self, text, what=None, layer=None):
        return self.click(self.find(by_exact(text, layer), what or text))

    def gone(self, pred, what, limit=30):
        wait_for(lambda: not self.shown(pred), what, limit)

    def answer_ok(self, text):
        answer_ok(self.page, self.base, text)

    def answer_cancel(self, text):
        """Clicks the cancel the host draws beside the OK of the message box saying text."""
        box = self.find(lambda n, _: n.get("kind") == "msgbox" and text in (n.get("text") or ""),
                        "the box " + text)
        bx, by, bw, _ = box["box"]
        said = self.page.click_at(bx + (bw - 260) / 2 + 205, by + 38)
        check(said.startswith("answer cancel msgbox"), "the box's cancel answers it: " + said)

    def sign_up(self, account, level=None):
        create_a_character(self.page, self.base, account, "secret" + account[-2:])
        check(True, "the game is entered: the tutorial dungeon stands")
        if level is None:
            # A character of level 1 has no city button yet: the test server moves it to the
            # city, standing for the tutorial played through.
            self.client.step("server leave-dungeon")
            figure(self.base, "元芳")
            check(True, "the tutorial is left: the city stands")
            return
        # The level hours of play bring opens the city button, which leaves the tutorial.
        self.client.step("server level %d" % level)
        self.back_to_the_city()
        check(True, "at level %d the city button leaves the tutorial: the city stands" % level)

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
            leader_still(self.base)
        raise AssertionError("the leader did not reach " + name)

    def back_to_the_city(self):
        leave_by_the_city_button(self.page, self.base)

    # ---- What the second roads share ----------------------------------------------------------

    def touch(self, pred, what, limit=30):
        """Clicks the shown node the predicate finds; returns what the page says it touched."""
        return self.click(self.find(pred, what, limit))

    def press(self, handler, what, limit=30):
        """Clicks a control by its handler once it takes a touch, and checks the click
        reached it."""
        said = self.touch(lambda n, layer: by_handler(handler)(n, layer) and
                          n.get("enabled", True), what, limit)
        check(handler in said, "%s is clicked: %s" % (what, said))
        return said

    def toast(self, text, what, limit=30):
        """Waits for a floating text the dump tells."""
        return self.in_dump('toast text="%s' % text, what, limit)

    def head_bar(self, what, want):
        """Waits until the head bar shows the number (spirit stones, diamonds ...)."""
        self.find(by_exact(str(want), "menu"), "%s %s in the head bar" % (what, want))

    def head_number(self, flag):
        """The number the head bar shows beside its picture (public_moneyflag.png ...)."""
        def read():
            all_nodes = nodes(tree(self.base))
            pics = [n for n, layer in all_nodes if layer == "menu" and n.get("shown") and
                    n.get("picture") == flag]
            if not pics:
                return None
            px, py = centre(pics[0])
            beside = [n for n, layer in all_nodes if layer == "menu" and n.get("shown") and
                      (n.get("text") or "").isdigit() and abs(centre(n)[1] - py) < 8 and
                      0 < centre(n)[0] - px < 120]
            return int(beside[0]["text"]) if beside else None
        return wait_for(read, "the head bar's number beside " + flag)

    def close_tip(self):
        """The tip a touch on an item opens is closed by a touch beside it, which acts on
        nothing under it."""
        def tip():
            return any(n.get("kind") == "tiplayer" for n, _ in nodes(tree(self.base)))
        wait_for(tip, "the item's tip")
        said = self.page.click_at(8, 8)
        check("tiplayer" in said, "a click beside the tip closes it: " + said)
        wait_for(lambda: not tip(), "the tip to close")

    def settle_at_the_level(self, icons):
        """The icons a level brings fly in one by one; once the last has come, the gift centre
        opens by itself and one click closes it. What the level's milestones share waits in
        boxes a click closes."""
        def flown():
            for n in self.shown(by_handler("OnCloseWeiboShared")):
                self.click(n)
            return set(icons) <= self.bar_icons()
        wait_for(flown, "the level's icons to fly in", FLY_INS)
        self.close_gift_centre_when_it_opens()

    def ground(self, x, y):
        """Clicks the ground of the walking scene near (x, y), beside every control that
        stands over it."""
        boxes = [n["box"] for n, layer in nodes(tree(self.base))
                 if layer != "scene" and n.get("shown") and n.get("handlers", {}).get("touch")]

        def free(px, py):
            return all(not (bx - 12 <= px < bx + bw + 12 and by - 12 <= py < by + bh + 12)
                       for bx, by, bw, bh in boxes)
        for dx, dy in [(0, 0), (0, -60), (0, 60), (-60, 0), (60, 0), (-80, -80), (80, -80),
                       (-80, 80), (80, 80), (0, -120), (0, 120)]:
            px, py = min(max(x + dx, 20), W - 20), min(max(y + dy, 20), H - 20)
            if free(px, py):
                said = self.page.click_at(px, py)
                check(said.startswith("ground tile") or said.startswith("figure"),
                      "a click on the ground: " + said)
                return said
        raise AssertionError("no ground to click near %d %d" % (x, y))

    def walk_near(self, where, what):
        """Clicks on the ground walk the leader towards what where() finds (a node of the
        scene) until it stands well inside the screen; returns that node."""
        for _ in range(12):
            n = where()
            px, py = centre(n)
            if 150 <= px < W - 150 and 150 <= py < H - 200:
                return n
            lx, ly = centre(figure(self.base, "云游侠"))
            self.ground(min(max(px, lx - 300), lx + 300, W - 200) if px > lx else
                        max(min(px, lx + 300), lx - 300, 200),
                        min(max(py, ly - 200), ly + 200, H - 200) if py > ly else
                        max(min(py, ly + 200), ly - 200, 160))
            leader_still(self.base)
        raise AssertionError("the leader did not reach " + what)

    def talk_to(self, name, button):
        """Walks up to an NPC of the city, clicks it and its dialog's feature button."""
        npc = self.walk_near(lambda: figure(self.base, name), name)
        said = self.click(npc)
        check(said.startswith("figure") and name in said, "a click on %s: %s" % (name, said))
        said = self.click_text(button, "%s's feature button" % name)
        check("OnClickFuncTip" in said, "a click on the button's name takes it: " + said)

    def add_a_friend(self):
        """云中客 added by name from the friend list, which then closes."""
        self.touch(by_picture("main_icon_iconBottom_0010.png"), "the friends' button")
        self.in_dump("青禾", "the friend list with its robot friend")
        self.press("QMAddBtn", "the add button")
        self.in_dump("请输入要添加好友的玩家名字", "the box asking for a name")
        said = self.touch(lambda n, _: n.get("kind") == "editbox", "the name's edit box")
        check("focus editbox" in said, "a click focuses the name's box")
        check("typed into editbox" in self.page.type("云中客"), "the name is typed")
        self.press("QMBoxRequestAdd", "the request's OK")
        self.find(by_exact("云中客", "interface"), "the new friend in the list")
        check(True, "a friend is added: 云中客 in the friend list")
        self.picture("friend-added")
        self.press("QMCloseFriendInterface", "the friend list's close button")
        self.gone(by_handler("QMAddBtn"), "the friend list to close")

    def drag(self, source, target, what):
        """Drags a cell onto a target, as a finger does."""
        said = self.page.drag_at(*centre(source), *centre(target))
        check(said == "dragged a cell", "%s: %s" % (what, said))


def play_the_bar(binary, work):
    with Player(binary, work, "player05") as p:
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
        p.add_a_friend()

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


def play_the_places(binary, work):
    with Player(binary, work, "player06") as p:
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


# What level 25 brings to the bars, each icon flying in after the one before.
LEVEL_25_ICONS = ["main_icon_iconBottom_00%d.png" % k for k in range(1, 9)] + [
    "main_icon_iconBottom_0010.png"] + ["main_icon_iconTop_%d_0.png" % k for k in range(2, 11)]


def play_the_shops(binary, work):
    with Player(binary, work, "player07", level=25) as p:
        p.settle_at_the_level(LEVEL_25_ICONS)

        # A recharge: the product is clicked, the channel's payment is the operator's report.
        p.press("_qmMainUIButtonTouchCosume", "the recharge button")
        said = p.click_text("68元", "the 700 diamonds' product")
        check("QMConsumeClickBuy" in said, "a click on the price buys the product: " + said)
        p.client.step("server pay qm.sc2")
        p.answer_ok("你已成功充值700灵钻")
        p.press("QMVipNoticeClose", "the VIP notice's close button")
        p.press("QMConsumeClose", "the recharge's close button")
        p.head_bar("diamonds", 800)
        check(True, "the recharge is paid: 800 diamonds")

        # The mall: a gem bought on its tab.
        p.touch(by_picture("main_icon_iconTop_7_0.png"), "the mall button")
        said = p.click_text("宝石", "the mall's gem tab", "interface")
        check("QMMallClickTab" in said, "the gem tab is clicked: " + said)
        p.find(lambda n, _: (n.get("text") or "").endswith("石  5灵钻"), "the gems on sale")
        buy = max(p.shown(by_handler("QMMallClickBuy")), key=lambda n: centre(n)[1])
        check("QMMallClickBuy" in p.click(buy), "the first gem's buy button is clicked")
        p.toast("你获得了", "the gem bought")
        p.head_bar("diamonds", 795)
        p.picture("mall-gem-bought")
        p.press("QMMallClose", "the mall's close button")

        # The lottery: a chest opened once, its prizes picked up from the prize warehouse.
        p.touch(by_picture("main_icon_iconTop_8_0.png"), "the lottery button")
        p.in_dump("初级宝箱", "the lottery's chests")
        once = min(p.shown(by_handler("QMLotteryClickChest")),
                   key=lambda n: (centre(n)[0], -centre(n)[1]))
        check("QMLotteryClickChest" in p.click(once), "the low chest is opened once")
        p.answer_ok("是否花费10灵钻开启宝箱")
        p.find(lambda n, _: (n.get("text") or "").endswith("石 × 1"), "the chest's gem")
        p.head_bar("diamonds", 785)
        said = p.click_text("奖品仓库", "the prize warehouse's button")
        check("QMLotteryToStorage" in said, "the warehouse is opened: " + said)
        p.find(by_handler("_storage_TouchFunc_item"), "the prizes waiting in the warehouse")
        said = p.click_text("全部提取", "the pick-up of every prize")
        check("_storage_TouchFunc_pickUpPage" in said, "the prizes are picked up: " + said)
        p.toast("提取成功，请大侠留意背包", "the prizes picked up")
        p.gone(by_handler("_storage_TouchFunc_item"), "the warehouse to empty")
        p.picture("warehouse-picked-up")
        p.press("_storage_TouchFunc_closeScene", "the warehouse's close button")
        p.press("QMLotteryClose", "the lottery's close button")

        # The smithy: the worn sword strengthened, then a gem inlaid into the armour by drags.
        p.touch(by_picture("main_icon_iconBottom_004.png"), "the strengthen button")
        p.in_dump("幸运符可以增加强化的成功率", "the smithy's strengthen tab")
        p.touch(lambda n, layer: layer == "interface" and n.get("picture") == "res/icon/zb001.png",
                "the worn sword in the smithy")
        p.close_tip()
        p.press("_qmSmithyStrengthenNoFuncTouchStrengthen", "the strengthen button")
        p.in_dump("新手木剑  +1", "the sword strengthened to +1")
        check(True, "the smithy strengthened the sword: 新手木剑 +1")
        p.touch(by_picture("smithy_labelS_2_0.png"), "the inlay tab")
        p.in_dump("镶嵌宝石可以拖拽宝石到宝石框位置直接可以完成镶嵌。", "the inlay tab")
        p.drag(p.find(by_picture("res/icon/zb053.png"), "the armour in the smithy's list"),
               p.find(by_picture("public_equipbox.png"), "the piece's box"),
               "the armour dragged into the piece's box")
        p.find(by_exact("玄铁甲"), "the armour in the piece's box")
        sockets = len(p.shown(by_exact("未镶嵌")))
        check(sockets == 2, "the armour has two empty sockets")
        p.drag(p.find(by_picture("res/icon/bs001.png"), "the gem in the smithy's list"),
               p.find(by_picture("public_gembox.png"), "a socket"), "the gem dragged into a socket")
        p.toast("镶嵌成功", "the gem inlaid")
        wait_for(lambda: len(p.shown(by_exact("未镶嵌"))) == 1, "one socket to hold the gem")
        check(True, "a gem is inlaid: one socket of the armour holds it")
        p.picture("smithy-inlaid")
        p.touch(lambda n, _: n.get("picture") == "button/btnclose_00%d.png" and
                by_handler("clickSmithySceneButton")(n, _), "the smithy's close button")
        p.gone(by_handler("_qmSmithyMosaicNoFuncRemove"), "the smithy to close")

        # Synthesis: a better lucky charm made from the charms the chest and the start gave.
        make_a_lucky_charm(p)


def play_the_growth(binary, work):
    with Player(binary, work, "player08", level=25) as p:
        p.settle_at_the_level(LEVEL_25_ICONS)

        # A reward task taken from the board of the reward keeper: divinations.
        p.talk_to("金榜使者", "进入悬赏任务")
        # The chosen row's frame stands hidden: another row is chosen by a click on its frame.
        name = p.find(by_exact("提升实力（占卜）", "interface"), "the divination task's row")
        for row in p.shown(by_handler("onClickRewardsButton")):
            if abs(centre(row)[1] - centre(name)[1]) < 20:
                said = p.click(row)
                check("onClickRewardsButton" in said, "a click on the row chooses it: " + said)
        asks = p.find(lambda n, _: re.fullmatch(r"占卜\(0/\d\)次", n.get("text") or ""),
                      "what the task asks")["text"]
        times = int(asks[5])
        said = p.click_text("接受任务", "the accept button")
        check("_onClickAccept" in said, "the task is accepted: " + said)
        p.find(by_exact("已接取"), "the task taken")
        p.press("_onCloseRewardTask", "the board's close button")

        # The personal city's exchange turns diamonds into spirit stones and war soul.
        p.press("_qmMainUIButtonTouchCity", "the city button")
        p.in_dump("洞天福地", "the personal city")
        p.press("host:cityExchange", "the exchange")
        # A new character's city stands at level 3: 3000 spirit stones or 150 war soul for 10
        # diamonds.
        # Each exchange answered counts a use of the day off its row; while the stove's fire
        # burns after it, the buttons take no touch.
        for k in range(1, times + 1):
            p.press("QMClickJuLingButton", "the spirit stones' exchange")
            p.find(by_exact(str(20 - k), "interface"), "%d uses of the day left" % (20 - k))
        p.press("QMClickJuHunButton", "the war soul's exchange")
        p.toast("成功获得150战魂", "150 war soul")
        p.press("QMClickCloseButton", "the exchange's close button")
        p.press("_qmMainUIButtonTouchCity", "the city button")
        figure(p.base, "元芳")
        p.head_bar("spirit stones", 5000 + 3000 * times)
        p.head_bar("diamonds", 100 - 10 * (times + 1))
        p.head_bar("war soul", 150)
        check(True, "the exchange gave spirit stones and war soul for diamonds")

        # Divination, as often as the task asks; an orb drawn is picked up and worn in the
        # orb bag.
        p.touch(by_picture("main_icon_iconBottom_006.png"), "the divination button")
        p.in_dump("8000", "the divination board")
        for _ in range(times):
            p.press("MsgClientClickDivineButton", "the divine button")
            p.client.frames()  # the divination answered and drawn
        # The divinations finished the reward task: its window, over the board, claims it.
        p.find(by_text("提升实力（占卜）(已完成)"), "the finished task's window")
        p.picture("reward-task-done")
        p.press("QMAcceptRewards", "the task's reward button")
        p.gone(by_handler("QMAcceptRewards"), "the reward window to close")
        orb = p.find(by_handler("QMDivineLBBtn"), "an orb on the board")
        orb_picture = orb.get("picture")
        check("QMDivineLBBtn" in p.click(orb), "the orb is clicked")
        p.press("QMDivineClickPU", "the orb's pick-up button")
        p.gone(by_handler("QMDivineClickPU"), "the orb's pop-up to close")
        p.press("QMDestinyClickQuality", "the orb bag's button")
        cell = p.find(lambda n, _: by_handler("QMQualityClick")(n, _) and
                      n.get("picture") == orb_picture, "the orb in the bag")
        bag_x = centre(cell)[0]
        check("QMQualityClick" in p.click(cell), "the orb in the bag is clicked")
        p.press("QMDivineClickUse", "the orb's wear button")
        worn = p.find(lambda n, _: by_handler("QMQualityClick")(n, _) and
                      n.get("picture") == orb_picture and centre(n)[0] > 480,
                      "the orb in a worn slot")
        check(bag_x < 480, "the orb went from the bag (x %d) to a worn slot (x %d)" %
              (bag_x, centre(worn)[0]))
        p.picture("orb-worn")
        p.press("QMQualityCloseBtn", "the orb bag's close button")
        p.gone(by_handler("QMQualityCloseBtn"), "the orb bag to close")

        p.talk_to("金榜使者", "进入悬赏任务")
        p.find(by_exact("已完成"), "the task claimed on the board")
        check(True, "the reward task is accepted, done and claimed")
        p.picture("reward-task-claimed")
        p.press("_onCloseRewardTask", "the board's close button")

        # A partner upgraded with the war soul the exchange gave.
        p.touch(by_picture("main_icon_iconBottom_007.png"), "the formation button")
        p.touch(by_picture("uiPartner_tab_001.png"), "the partners' page")
        p.find(by_exact("伙伴41000 Lv.1 出战"), "the partner in the fight")
        p.press("MsgSendPartnerUpgrade", "the upgrade button")
        p.find(by_exact("伙伴41000 升级成功！"), "the partner window saying it is upgraded")
        p.find(by_exact("伙伴41000 Lv.2 出战"), "the partner at level 2")
        p.picture("partner-upgraded")
        p.press("host:partnerClose", "the partner window's close button")

        # The mount window: the first mount's fragments come from the arena's store, and the
        # unlock says so. The store is not built: the operator gives the ten fragments it would
        # exchange. The mount unlocked, its first training buys the fragment it lacks.
        p.touch(by_picture("main_icon_iconBottom_008.png"), "the mount button")
        p.find(by_exact("本次解锁需要消耗：七彩祥云碎片X10"), "what the first mount's unlock takes")
        p.press("QMZQClickLockBtn", "the unlock button")
        p.answer_cancel("七彩祥云碎片不足，前往竞技场商店消耗玉牌可以兑换！")
        p.client.step("server give-items 30522 10")
        p.press("QMZQClickLockBtn", "the unlock button")
        p.toast("解锁成功", "the mount unlocked")
        p.find(by_exact("本次培养需要消耗：七彩祥云碎片X1"), "what the first training takes")
        p.press("QMZQClickTrainBtn", "the train button")
        p.answer_ok("七彩祥云碎片不足，是否花费5灵钻快捷购买1个七彩祥云碎片？")
        p.toast("培养成功", "the mount trained")
        # Level 1 adds a twentieth of the mount's 208 life.
        p.find(by_exact("+218", "interface"), "the trained mount's life")
        p.picture("mount-trained")
        p.press("QMZuoqiCloseBtn", "the mount window's close button")
        p.head_bar("diamonds", 100 - 10 * (times + 1) - 5)
        check(True, "a mount is unlocked and trained: the fragment it lacked bought for 5 diamonds")


def play_the_home(binary, work):
    with Player(binary, work, "player09", level=25) as p:
        p.settle_at_the_level(LEVEL_25_ICONS)

        # The personal city: its main building raised a level.
        p.press("_qmMainUIButtonTouchCity", "the city button")
        p.in_dump("洞天福地", "the personal city")
        p.press("OnMsgClickMainBuilding", "the main building")
        p.find(by_exact("1020 /小时"), "the main building's window at level 3")
        p.press("QMOnClickRise", "the rise button")
        p.toast("升级成功", "the main building raised")
        p.find(by_exact("1260 /小时"), "the main building's income at level 4")
        check(True, "the main building is raised to level 4")
        p.picture("main-building-raised")
        p.press("OnMsgClickMainBuildingClose", "the main building's close button")

        # The garden: a seed bought and planted, the herb quickened, and, once it is ripe
        # (the operator moves the server's clock on), harvested.
        p.press("host:cityGarden", "the garden's building")
        p.find(lambda n, _: "云游侠的药园  等级1" in (n.get("text") or ""), "the own garden")
        p.press("QMCreateGardenShop", "the seed shop")
        p.find(by_exact("聚灵草种"), "the first seed, chosen")
        p.touch(by_picture("button/btv_buy_%d.png"), "the buy button")
        p.touch(by_picture("sceneLoadTexture/btn_OK_0000.png"), "the purchase box's OK")
        p.toast("购买成功！", "the seed bought")
        p.touch(lambda n, _: n.get("picture") == "button/btnclose_00%d.png" and
                by_handler("uiClickGardenShopLabelBtv")(n, _), "the seed shop's close button")
        p.press("host:gardenPlant", "the plant button")
        p.find(by_exact("成熟时间1小时"), "the seed in the seed storage")
        p.press("clickSeekToPlanting", "the seed's plant button")
        p.find(by_text("地块1:31501 还需"), "the herb growing in the first plot")
        p.press("host:gardenQuicken", "the quicken button")
        p.toast("加速仙药成功", "the herb quickened")
        p.picture("herb-planted")
        # Two moves of the clock bring it half a day on at least, wherever the day stands.
        p.client.step("server bosses clock 00:00:00")
        p.client.step("server bosses clock 12:00:00")
        p.client.frames()
        p.press("host:gardenExit", "the garden's close button")
        p.press("host:cityGarden", "the garden's building")
        p.find(by_text("地块1:31501 已成熟"), "the herb ripe")
        p.press("host:gardenPlot", "the ripe plot")
        wait_for(lambda: not p.shown(by_text("地块1:")), "the plot harvested")
        p.find(lambda n, _: "云游侠的药园  等级1  经验2" in (n.get("text") or ""),
               "the garden's experience of the harvest")
        check(True, "the herb is planted, quickened and harvested")
        p.picture("herb-harvested")
        p.press("host:gardenExit", "the garden's close button")
        p.in_dump("洞天福地", "the personal city again")
        p.press("_qmMainUIButtonTouchCity", "the city button")
        figure(p.base, "元芳")

        # A friend added by name.
        p.add_a_friend()

        # A chat line sent from the chat view: the bar folded, the chat button opens it.
        p.press("_qmTouchMainOpenButton", "the bar's fold button")
        p.press("_qmMainUICharButtonTouch", "the chat button")
        said = p.touch(lambda n, layer: n.get("kind") == "editbox" and layer == "msgbox",
                       "the chat view's edit box")
        check("focus editbox" in said, "a click focuses the chat line's box")
        check("typed into editbox" in p.page.type("各位道友好"), "the line is typed")
        p.press("host:chatSend", "the send button")
        p.find(by_text("各位道友好"), "the line in the chat view")
        p.press("host:chatClose", "the chat view's close button")
        p.find(lambda n, layer: layer == "menu" and n.get("text") == "云游侠：各位道友好",
               "the line in the main screen's chat box")
        check(True, "a chat line is sent: it shows in the main screen's chat box")
        p.picture("chat-line-sent")


def play_the_fights(binary, work):
    with Player(binary, work, "player10", level=25) as p:
        p.settle_at_the_level(LEVEL_25_ICONS)

        # The tower: its first floor's chest opened and its guard beaten, the transfer circle
        # climbs to the second floor.
        p.talk_to("守塔使者", "进入通天塔")
        p.in_dump("最高层数 0", "the tower's start window")
        p.click_text("开始挑战", "the start button")
        p.in_dump("通天塔 第1层", "the tower's first floor")
        # The guard first: it stands between the entrance and the chest.
        guard = p.walk_near(lambda: figure(p.base, "守塔妖兵"), "the floor's guard")
        said = p.click(guard)
        check(said.startswith("figure") and "守塔妖兵" in said, "a click on the guard: " + said)
        fight_to_the_end(p)
        p.gone(lambda n, layer: layer == "scene" and n.get("text") == "守塔妖兵",
               "the beaten guard to be gone")
        check(True, "the floor's guard is beaten")
        chest = p.walk_near(lambda: p.find(by_handler("host:towerChest"), "the floor's chest"),
                            "the floor's chest")
        check("host:towerChest" in p.click(chest), "the chest is clicked")
        p.find(by_exact("宝箱奖励"), "the chest's rewards")
        p.picture("tower-chest-opened")
        p.press("host:towerChestOk", "the chest window's OK")
        p.gone(by_handler("host:towerChest"), "the chest to go from the floor")
        check(True, "the first floor's chest is opened")
        circle = p.walk_near(lambda: figure(p.base, "传送阵"), "the transfer circle")
        said = p.click(circle)
        check(said.startswith("figure") and "传送阵" in said, "a click on the circle: " + said)
        p.in_dump("通天塔 第2层", "the tower's second floor")
        check(True, "the tower is climbed: its second floor stands")
        p.picture("tower-floor-2")
        p.back_to_the_city()

        # The public boss, fought twice once it has come; the opening's close brings its
        # rewards by mail, whose attachment is taken.
        p.client.step("server bosses clock 13:00:00")
        p.touch(by_picture("main_icon_iconTop_3_0.png"), "the activities' button")
        p.in_dump("13:00~14:00，22:00~23:00", "the activities hub with the public boss")
        entry = max(p.shown(by_handler("QMClickSplendidEntry")), key=lambda n: centre(n)[1])
        check("QMClickSplendidEntry" in p.click(entry), "the public boss's entry is clicked")
        p.in_dump("少侠莫急,稍等片刻后有他好看的!", "the public boss's scene, before it comes")
        p.client.step("server bosses clock 13:10:00")
        # A fight takes 8% of the boss's HP and leaves it standing: the fight is lost, and the
        # leader waits out the revive's countdown before the next.
        for fight in (1, 2):
            if fight == 2:
                p.toast("等待复活", "the boss refused while the leader is dead")
                wait_for(lambda: 'dead="1"' not in p.page.dump(), "the leader to revive", 60)
            said = p.click(figure(p.base, "上古魔神"))
            check(said.startswith("figure") and "上古魔神" in said, "a click on the boss: " + said)
            fight_to_the_end(p)
            p.find(by_handler("MsgPublicBossOnClickMainUIButton"), "the boss's scene again")
            p.find(by_exact("我的伤害:%d%%" % (8 * fight)), "the damage of the fights on the panel")
            figure(p.base, "上古魔神")
            check(True, "the public boss is fought (%d), and stands" % fight)
            if fight == 1:
                said = p.click(figure(p.base, "上古魔神"))
                check(said.startswith("figure") and "上古魔神" in said,
                      "a click on the boss while dead: " + said)
        p.picture("public-boss-fought-twice")
        p.back_to_the_city()
        p.client.step("server bosses clock 14:00:00")
        stones = p.head_number("public_moneyflag.png")
        p.press("_qmMainUIButtonTouchMail", "the mail button")
        said = p.click_text("发件人:系统", "the reward mail's row")
        check("_onClickEmailButton" in said, "a click on the mail's row opens it: " + said)
        p.in_dump("伤害排名第1", "the reward mail's text")
        p.press("_onClickAttachButton", "the mail's attachment")
        p.press("MsgClickMailAttachEx", "the attachment's claim")
        p.head_bar("spirit stones", stones + 8000)
        check(True, "the reward mail's attachment is taken: 8000 spirit stones")
        p.picture("boss-reward-taken")
        p.press("OnCloseEmailUI", "the mail's close button")


def fight_to_the_end(p):
    """A battle the touch started, played by clicks on a skill while it waits for one, to its
    result box, whose button leaves it (or its count-down, when it comes first): the walking
    scene again."""
    # The battle's figures carry their names too: the leader's name alone does not tell the
    # walking scene from the battle, the battle's own background does. It stands on the scene
    # layer itself, where a map's background (the public boss's is a battle picture too) stands
    # inside the map's node.
    def in_battle():
        return p.shown(lambda n, layer: layer == "scene" and n["up"] is not None and
                       n["up"]["up"] is None and
                       (n.get("picture") or "").startswith("res/battleBackground/"))

    def leader():
        return not in_battle() and p.shown(
            lambda n, layer: layer == "scene" and n.get("text") == "云游侠")
    wait_for(lambda: in_battle() or p.shown(by_handler("QMExitBat")), "the battle to begin")

    def fought():
        leave = p.shown(by_handler("QMExitBat"))
        if leave:
            p.click(leave[0])
            return False
        if leader():
            return True
        skills = p.shown(lambda n, layer: by_handler("MsgUISkillBtOnClick")(n, layer) and
                         n.get("enabled", True) and not n.get("gray"))
        if skills:
            p.click(skills[0])
            p.client.frames()
        return False
    wait_for(fought, "the battle's end and the walking scene again", 90)


def make_a_lucky_charm(p):
    """Synthesis: a better lucky charm made from the item tab."""
    p.click(p.find(by_picture("main_icon_iconBottom_002.png"), "the synthesis button"))
    p.in_dump("合成的装备会比一般副本掉落的装备属性要高", "the synthesis window")
    p.click(p.find(by_picture("button/label_3_0.png"), "the item tab"))
    p.in_dump("可以合成更高品质的道具", "the item tab's hint")
    said = p.click_text("幸运符", "the lucky charms' row", "interface")
    check("dealWithSynthesisMenuButtonFather" in said,
          "a click on the row's name opens the lucky charms: " + said)
    p.find(lambda n, _: (n.get("text") or "").startswith("高级幸运符("), "a better charm to make")
    p.click(p.find(by_handler("synthesisLogicClickMakeButton"), "the make button"))
    p.toast("合成成功", "the charm made")
    check("高级幸运符" in p.page.dump(), "synthesis made the better lucky charm")
    p.picture("synthesis-made")
    p.click(p.find(lambda n, _: n.get("picture") == "button/btnclose_00%d.png" and
                   by_handler("uiClickSynthesisLabelButton")(n, _), "synthesis' close button"))
    p.gone(by_handler("synthesisLogicClickMakeButton"), "synthesis to close")


def main():
    binary, road = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="qmplay-" + road + "-")
    roads = {"bar": play_the_bar, "places": play_the_places, "shops": play_the_shops,
             "growth": play_the_growth, "home": play_the_home, "fights": play_the_fights}
    roads[road](binary, os.path.join(work, "game"))
    if os.environ.get("QM_PLAY_KEEP"):
        print("the pictures the browser showed are in", os.path.join(work, "game"))
    else:
        shutil.rmtree(work, ignore_errors=True)
    print("play page, the %s road: every check passed" % road)
    return 0


if __name__ == "__main__":
    sys.exit(main())
