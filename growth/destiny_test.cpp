// Destiny orbs against the local test server's destiny service over loopback: the tables and
// lookups, the divination board with its checks and replies, the orb pop-up box, the orb bag
// with its locks, drags, upgrades and wearing, and the points exchange with its picker.
#include "devserver/destiny.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "growth/growth.h"
#include "host/ops_destiny.h"
#include "hud/guide.h"
#include "hud/hud.h"
#include "model/char_data.h"
#include "runtime/util.h"
#include "testsupport/again.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// The client, the test service and one logged-in character, with helpers to open the scenes. It is
// kept apart from the gtest fixture so that a plain TEST can build a new world for each of its
// cases.
class DestinyWorld : public test::World {
 public:
  DestinyWorld() {
    use_plain_connect_slots();
    sheet.charId = 7;
    sheet.level = 40;
    sheet.gold = 100000;
    sheet.diamond = 50;
    sheet.vip = 0;
    // Whatever the connection, the service works on this one sheet, so a test can change gold or
    // level here between two requests and the next answer follows it. The lambda holds this
    // object's address, so a copied world would still point at the old one.
    svc.me = [this](int) { return &sheet; };
    svc.serve_on(gateway());
    fd = connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    L.g.globalCharId = 7;
    L.g.globalBeInGameScene = true;
    // The client's own money starts equal to the server's, since both sides keep a figure.
    L.golbalCharData().money = sheet.gold;
    L.golbalCharData().diamond = sheet.diamond;
    // The host's description hook is given the table-based function, so the texts on screen can be
    // compared with the table's.
    hh.host.destiny.CQMGetQualityDes = [](int id, int lv) { return destiny_description(id, lv); };
  }
  Destiny& d() { return L.growth.destiny; }
  // The server's side of the orbs. What a test writes here reaches the client only with a later
  // reply, while d() is what the client holds.
  devserver::DestinySheet& mine() { return svc.sheet(fd); }
  // Waits for the busy state to end, within a limit of 300. It says that the request is over, not
  // that it succeeded, so tests check the outcome themselves.
  bool settle() {
    return run_until([&] { return !hh.busy; }, 300);
  }
  // Returns void because the ASSERT macros need it. A failure inside leaves this helper only, and
  // the calling test runs on.
  void open_board() {
    d().MsgClientClickUIDivineButton();
    ASSERT_TRUE(settle());
    ASSERT_NE(d().destinyInterfaceObjectId, 0);
  }
  // Goes through the board's own button, so the board is opened first and the bag then takes its
  // place.
  void open_bag() {
    open_board();
    hh.screen.touch(d().boardButtons.quality);
    ASSERT_TRUE(settle());
    ASSERT_NE(d().qualityInterfaceObjectId, 0);
  }
  // The newest control of that handler.
  int button(const char* handler) {
    auto all = hh.screen.find_by_handler(handler);
    return all.empty() ? 0 : all.back();
  }
  // Looks through all the toasts kept so far, not just the last; a test that repeats a step clears
  // the list first.
  bool toast(const std::string& text) const {
    return std::any_of(hh.screen.toasts.begin(), hh.screen.toasts.end(),
                       [&](const auto& t) { return t.text == text; });
  }
  bool sheet_loaded(const std::string& plist) const {
    const auto& l = hh.screen.loaded_plists;
    return std::find(l.begin(), l.end(), plist) != l.end();
  }
  // Seats count from 1, while the server's arrays and the cell lists are indexed from 0:
  // bag_cell(1) shows mine().bag[0]. Gives 0 for an empty seat. Tests ask again after each redraw
  // rather than keep the id.
  int bag_cell(int seat) {
    for (const auto& c : d().qualityLeftList) {
      if (c.positionId == seat) return c.btnid;
    }
    return 0;
  }
  // The same lookup for the worn side: worn_cell(3) shows mine().worn[2].
  int worn_cell(int seat) {
    for (const auto& c : d().qualityRightList) {
      if (c.positionId == seat) return c.btnid;
    }
    return 0;
  }

  devserver::DestinyService svc;
  devserver::CharacterSheet sheet;
  int fd = -1;
};

class DestinyF : public ::testing::Test, public DestinyWorld {};

TEST(DestinyData, TablesAndLookups) {
  const DestinyTables& t = DestinyTables::standard();
  // No orb, an unknown one and the bad-luck orb share one picture.
  EXPECT_EQ(QMGetYS(-1), QMGetYS(0));
  EXPECT_EQ(QMGetYS(0), QMGetYS(kOrbBadLuck));
  EXPECT_EQ(QMGetYS(36010), "res/icon/" + t.res(36010)->icon + ".png");
  EXPECT_NE(QMGetYS(36010), QMGetYS(0));
  EXPECT_EQ(FDGetEXP_text(36010, 1), "50");
  EXPECT_EQ(FDGetEXP_text(36010, 9), "38400");
  // Level 9 is the last with a figure of its own here; level 10 reads like level 1.
  EXPECT_EQ(FDGetEXP_text(36010, 10), "50");
  EXPECT_EQ(FDGetEXP_text(36001, 1), "0");
  EXPECT_EQ(FDGetEXP_text(12, 1), "50");
  EXPECT_EQ(QMGetColorById(36001), 0xFF4343);
  EXPECT_EQ(QMGetColorById(36010), 0x63FF2D);
  EXPECT_EQ(QMGetColorById(0), 0xFFFFFF);
  // The character level that opens a worn slot: slots 1 and 3 need 25, slot 4 needs 40 and slot 8
  // needs 80. The lock and drag tests below rely on these.
  EXPECT_EQ(destiny_slot_level(1), 25);
  EXPECT_EQ(destiny_slot_level(3), 25);
  EXPECT_EQ(destiny_slot_level(4), 40);
  EXPECT_EQ(destiny_slot_level(8), 80);
  EXPECT_EQ(destiny_description(36010, 1), "物攻+85");
  // Every orb of the pools has its orb row and its resource row, and each pool weighs 10000.
  for (const auto& [lv, row] : t.divination) {
    ASSERT_EQ(row.pools.size(), 6u);
    for (const std::string& pool : row.pools) {
      int total = 0;
      // A pool is a text of "id,weight" records parted by semicolons; "36010,2500;36100,7500"
      // would add up to the 10000 wanted.
      for (const std::string& rec : QMUtilStringSplit2(pool, ";")) {
        auto f = QMUtilStringSplit2(rec, ",");
        ASSERT_EQ(f.size(), 2u);
        EXPECT_NE(t.row(std::stoi(f[0])), nullptr) << f[0];
        EXPECT_NE(t.res(std::stoi(f[0])), nullptr) << f[0];
        total += std::stoi(f[1]);
      }
      EXPECT_EQ(total, 10000) << lv;
    }
    // The chances of the star going up and going down share the same 10000.
    EXPECT_EQ(row.divination_upgradep + row.divination_degradep, 10000);
  }
  // Exact sizes, so a row added or lost shows up here. The 27 exchange rows are also what gives
  // the exchange its three pages.
  EXPECT_EQ(t.destiny.size(), 62u);
  EXPECT_EQ(t.change.size(), 27u);
}

// Builds resource rows by hand to try the forms a field can take: a list, a text or a number. The
// last three fields of a row are the effect's file, x and y.
TEST(DestinyData, EffectsOfResourceRows) {
  DestinyTables t;
  auto list = [](std::vector<std::string> l) {
    ResField f;
    f.kind = ResField::Kind::list;
    f.list = std::move(l);
    return f;
  };
  auto text = [](std::string s) {
    ResField f;
    f.kind = ResField::Kind::text;
    f.text = std::move(s);
    return f;
  };
  auto number = [](double n) {
    ResField f;
    f.kind = ResField::Kind::number;
    f.number = n;
    return f;
  };
  t.resources[36010] = {"a", "a", list({"x", "y"}), list({"1"}), list({"1", "2"})};
  EXPECT_FALSE(QMGetYS_effect(36010, t));  // the file list is longer than the x list
  t.resources[36010] = {"a", "a", list({"x", "", "z"}), list({"1", "2", "3"}),
                        list({"4", "5", "6"})};
  auto e = QMGetYS_effect(36010, t);
  ASSERT_TRUE(e);
  // The empty file name in the middle is skipped together with its x and y: three entries give two
  // effects, and the second is z with y 6, not 5.
  ASSERT_EQ(e->size(), 2u);
  EXPECT_EQ((*e)[1].file, "particle_effect/z");
  EXPECT_EQ((*e)[1].y, 6);
  t.resources[36010] = {"a", "a", text("f"), text("3"), text("4")};
  ASSERT_TRUE(QMGetYS_effect(36010, t));
  // A single file may carry its position as texts, and "3" is read as the number 3.
  EXPECT_EQ(QMGetYS_effect(36010, t)->front().x, 3);
  t.resources[36010] = {"a", "a", text("f"), number(7), number(8)};
  EXPECT_EQ(QMGetYS_effect(36010, t)->front().y, 8);
  t.resources[36010] = {"a", "a", text(""), number(7), number(8)};
  // An empty file name means no effect, even with a good position.
  EXPECT_FALSE(QMGetYS_effect(36010, t));
  t.resources[36010] = {"a", "a", text("f"), text("1"), number(8)};
  // The x and y have to be of the same kind; a text beside a number is refused, although each
  // could be read alone.
  EXPECT_FALSE(QMGetYS_effect(36010, t));
  t.resources[36010] = {"a", "a", text("f"), {}, number(8)};
  // A field left at its default is not taken as 0; the effect is refused.
  EXPECT_FALSE(QMGetYS_effect(36010, t));
}

TEST(DestinyData, PayloadTexts) {
  // The comma at the end does not make an empty third entry.
  EXPECT_EQ(parse_board_list("36010,36101,"), (std::vector<std::string>{"36010", "36101"}));
  for (const char* empty : {" ", "empty", ""}) EXPECT_TRUE(parse_board_list(empty).empty());
  auto recs = parse_orb_records("1,36010,3,0;2,0,1,0;;3,-1,1,0;");
  // The doubled semicolon and the one at the end add no records, while those with the ids 0 and -1
  // are kept: three in all.
  ASSERT_EQ(recs.size(), 3u);
  EXPECT_EQ(recs[0].id_n(), 36010);
  EXPECT_EQ(recs[0].lv_n(), 3);
  EXPECT_EQ(recs[2].id_n(), -1);
  EXPECT_TRUE(parse_orb_records("empty").empty());
  EXPECT_TRUE(parse_orb_records(" ").empty());
}

TEST(DestinyServer, DrawsRepeatWithTheSeed) {
  // Two new services with nothing set on them must start from the same seed, or tests that draw
  // orbs could not be repeated.
  devserver::DestinyService a, b;
  std::vector<int> da, db;
  for (int i = 0; i < 50; ++i) {
    // Runs through stars 1 to 5 ten times, so a difference in any star's pool would split the two
    // lists.
    da.push_back(a.draw(1 + i % 5));
    db.push_back(b.draw(1 + i % 5));
  }
  EXPECT_EQ(da, db);
  // Star 1 draws only qualities 1-3: the bad-luck orb and the 361xx and 360xx blocks.
  for (int i = 0; i < 200; ++i) {
    int id = a.draw(1);
    EXPECT_TRUE(id == 36000 || (id >= 36010 && id <= 36017) || (id >= 36100 && id <= 36107)) << id;
  }
}

TEST_F(DestinyF, OpenDrawsTheBoardAndItsFigures) {
  // The server's figures are set before the board is opened, as the opening reply carries them to
  // the client.
  mine().board = {36010, 36011, 36012, 36013, 36014, 36015, 36100};
  mine().energy = 120;
  mine().points = 3000;
  mine().star = 3;
  open_board();
  EXPECT_EQ(d().destinyDivine.divLuckballNumber, 7);
  ASSERT_EQ(d().divineLuckballList.size(), 7u);
  // Position 7 stands at the left of the bottom row.
  const auto& c7 = *hh.screen.node(d().divineLuckballList[6].btnid);
  const auto& c1 = *hh.screen.node(d().divineLuckballList[0].btnid);
  // Equal x and a y lower by 160 show that the seventh orb starts a new row under the first.
  EXPECT_EQ(c7.x, c1.x);
  EXPECT_EQ(c1.y - c7.y, 160);
  EXPECT_EQ(hh.screen.node(d().divineData[0].text)->text, "120");
  EXPECT_EQ(hh.screen.node(d().divineData[1].text)->text, "3000");
  // Star 3 alone is lit. The star counts from 1 and the list from 0, hence the i - 1.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(hh.screen.node(d().divineLv[i - 1])->gray, i != 3) << i;
  EXPECT_FALSE(hh.screen.find_by_text("6000").empty());  // the third star's cost
}

TEST_F(DestinyF, SuccessOutsideTheWalkingSceneOpensAndSaysNothing) {
  // The reply still arrives and ends the busy state, but outside the walking scene it neither
  // opens the board nor shows an error.
  L.g.globalBeInGameScene = false;
  d().MsgClientClickUIDivineButton();
  ASSERT_TRUE(settle());
  EXPECT_EQ(d().destinyInterfaceObjectId, 0);
  EXPECT_FALSE(toast("系统错误"));
  EXPECT_TRUE(hh.screen.toasts.empty());
}

TEST_F(DestinyF, AFullBoardRefusesDivinationAndSendsNothing) {
  // Twelve orbs fill the board. Both buttons must be refused by the client itself, which is why
  // the test looks at what was sent.
  mine().board.assign(12, 36010);
  open_board();
  clear_sent();
  hh.screen.touch(d().boardButtons.divine);
  hh.screen.touch(d().boardButtons.onekey);
  frame();
  EXPECT_TRUE(sent(protDivineHandleId).empty());
  EXPECT_TRUE(sent(protDivineOneKeyHandleId).empty());
  EXPECT_EQ(std::count_if(hh.screen.toasts.begin(), hh.screen.toasts.end(),
                          [](const auto& t) { return t.text == "没有足够的星运格子"; }),
            2);
  // With eleven the divination goes out with the star level.
  mine().board.assign(11, 36010);
  // Asking for the board again brings the eleven orbs to the client; changing the server's list
  // alone would leave twelve on its side.
  d().MsgClientClickUIDivineButton();
  ASSERT_TRUE(settle());
  clear_sent();
  hh.screen.touch(d().boardButtons.divine);
  ASSERT_TRUE(settle());
  ASSERT_EQ(sent(protDivineHandleId).size(), 1u);
  EXPECT_EQ(sent_one(protDivineHandleId).i("divLv"), 1);
}

TEST_F(DestinyF, AnEmptyDrawReturnsItsMoneyAndLeavesTheBoard) {
  mine().board = {36010};
  open_board();
  // The reply is handed in directly, so the outcome does not depend on a draw. divIsWhite 0
  // together with an unchanged orb list is the empty draw.
  deliver(protDivineHandleId, {{"result", 0},
                               {"divLv", 4},
                               {"divIsWhite", 0},
                               {"divLotId", "36010,"},
                               {"divPoints", 900},
                               {"divCoins", 5}});
  EXPECT_TRUE(toast("大侠什么也没占卜到，返还1200灵石"));
  // The result code is 0, yet the toast is of the failure kind.
  EXPECT_EQ(hh.screen.toasts.back().kind, kToastFailure);
  EXPECT_EQ(d().divineLuckballList.size(), 1u);
  // The star and the points are still taken from an empty draw's reply; only the orbs stay as they
  // were.
  EXPECT_EQ(d().destinyDivine.divQuality, 4);
  EXPECT_EQ(d().destinyDivine.divPoints, 900);
  EXPECT_FALSE(hh.screen.node(d().divineLv[3])->gray);
  // A found orb is drawn at the next position; the old ones stay as they are.
  int first = d().divineLuckballList[0].btnid;
  deliver(protDivineHandleId, {{"result", 0},
                               {"divLv", 2},
                               {"divIsWhite", 1},
                               {"divLotId", "36010,36200,"},
                               {"divPoints", 950},
                               {"divCoins", 5}});
  ASSERT_EQ(d().divineLuckballList.size(), 2u);
  // The same button id shows that the first orb was left standing rather than drawn anew.
  EXPECT_EQ(d().divineLuckballList[0].btnid, first);
  EXPECT_EQ(d().divineLuckballList[1].positionId, 2);
  EXPECT_EQ(d().destinyDivine.divEnergy, 0);  // never changed by a divination
}

TEST_F(DestinyF, TheServerDivinesChargesAndRefusesWithoutMoney) {
  open_board();
  // The exact price and the orb drawn are left open here; the test compares the client with
  // whatever the server now holds.
  std::int64_t before = sheet.gold;
  hh.screen.touch(d().boardButtons.divine);
  ASSERT_TRUE(settle());
  EXPECT_LT(sheet.gold, before);
  EXPECT_EQ(d().destinyDivine.divQuality, mine().star);
  EXPECT_EQ(d().destinyDivine.divLuckballNumber, static_cast<int>(mine().board.size()));
  // Lowered on the server's sheet only, so the refusal has to come back as a reply.
  sheet.gold = 10;
  hh.screen.touch(d().boardButtons.divine);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("您的灵石不多了，留着下次再来吧"));
  // The one-key divination asks for VIP 4.
  hh.screen.touch(d().boardButtons.onekey);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("您当前VIP等级不够，开通VIP4后才能使用"));
}

// Its texts, the question's too, read through the divination's context.
TEST_F(DestinyF, OneKeyConvertWarnsAbovePurple) {
  test::translate_in_context(hh,
                             {{"占卜系统", "没有星运可以卖出"},
                              {"占卜系统", "卖出成功，获得能量%d点"},
                              {"占卜系统", "您卖出的运数包含有紫色品质以上的运数，确定卖出吗？"}});
  struct Case {
    // The orbs on the board, then whether the question box is expected, then whether the request
    // goes out at once.
    std::vector<int> board;
    bool box;
    bool sends;
  };
  // The 36200 orb brings up the question; without it the sale goes straight out, and an empty
  // board does neither.
  for (const Case& c : {Case{{36010, 36100, 36200}, true, false}, Case{{36010, 36100}, false, true},
                        Case{{}, false, false}}) {
    mine().board = c.board;
    d().MsgClientClickUIDivineButton();
    ASSERT_TRUE(settle());
    clear_sent();
    // Toasts are searched as a whole, so those of the round before are dropped first.
    hh.screen.toasts.clear();
    hh.screen.touch(d().boardButtons.energy);
    ASSERT_TRUE(settle());
    int box = hh.screen.top_box();
    EXPECT_EQ(box != 0, c.box) << c.board.size();
    if (box) {
      EXPECT_EQ(hh.screen.node(box)->text,
                test::translated("您卖出的运数包含有紫色品质以上的运数，确定卖出吗？"));
    }
    // While the question stands nothing may have been sent; the request follows the answer.
    EXPECT_EQ(sent(protDivineOneKeyConvertId).size(), c.sends ? 1u : 0u) << c.board.size();
    if (c.board.empty()) {
      EXPECT_TRUE(toast(test::translated("没有星运可以卖出")));
    }
    if (c.box) {
      // Answer 1 confirms the sale.
      hh.screen.answer_box(box, 1);
      ASSERT_TRUE(settle());
      EXPECT_EQ(sent(protDivineOneKeyConvertId).size(), 1u);
      EXPECT_TRUE(mine().board.empty());
      EXPECT_TRUE(toast(test::translated("卖出成功，获得能量130点")));  // 10 + 30 + 90
      EXPECT_TRUE(d().divineLuckballList.empty());
    }
    // Closes the board, so the next case starts from a new one.
    ASSERT_TRUE(test::finger(hh.screen, d().boardButtons.close));
  }
}

TEST_F(DestinyF, PopupBoxPicksUpAndConverts) {
  mine().board = {36010, 36001};
  mine().energy = 100;
  open_board();
  // Starts with the second orb, the energy orb, whose box differs from an ordinary orb's.
  hh.screen.touch(d().divineLuckballList[1].btnid);
  ASSERT_TRUE(d().destinyPopbox);
  // The energy orb: a blank energy and its row's description.
  EXPECT_FALSE(hh.screen.find_by_text("能转化出500点能量").empty());
  EXPECT_EQ(hh.screen.node(d().destinyPopbox->energytext)->text, " ");
  hh.screen.touch(button("QMDivineClickTF"));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("卖出成功，获得能量500点"));
  EXPECT_FALSE(d().destinyPopbox);
  // The sold orb is gone and the other has become the first in the list, which the next touch
  // uses.
  EXPECT_EQ(d().divineLuckballList.size(), 1u);
  hh.screen.touch(d().divineLuckballList[0].btnid);
  // The level 1 figure for 36010, the same 50 the table test reads.
  EXPECT_EQ(hh.screen.node(d().destinyPopbox->energytext)->text, "50");
  hh.screen.touch(button("QMDivineClickPU"));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(d().divineLuckballList.empty());
  EXPECT_EQ(d().destinyDivine.divLuckballNumber, 0);
  // The orb picked up lies in the first bag seat on the server, not merely gone from the client's
  // board.
  EXPECT_EQ(mine().bag[0].id, 36010);
}

// Each button of the orb pop-up box takes its own touch at its middle, on the board's box and
// on the orb bag's for a bag orb and a worn one: a finger on the wear button that reached the
// convert button under it would turn the orb into energy, and one on the close button an
// upgrade.
TEST(DestinyPopup, EachButtonTakesItsOwnTouch) {
  struct Case {
    int box;  // 0 the board's orb, 1 a worn orb, 2 a bag orb
    const char* handler;
    int request;  // 0: the box closes and nothing is sent
  };
  const Case cases[] = {
      {0, "QMDivineClickTF", protDivineEnergyConvertId},
      {0, "QMDivineClickPU", protDivinePickId},
      {0, "QMDestinyPopboxCloseBtn", 0},
      {1, "QMDivineClickUse", protDivineEquipId},
      {1, "QMDivineClickUpgrade", protDivineUpgradeId},
      {1, "QMDestinyPopboxCloseBtn", 0},
      {2, "QMDivineClickUse", protDivineEquipId},
      {2, "QMDivineClickTF", protDivineEnergyConvertId},
      {2, "QMDivineClickUpgrade", protDivineUpgradeId},
      {2, "QMDestinyPopboxCloseBtn", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.box) + " " + c.handler);
    // A new world for each case, because most of these buttons sell, move or upgrade the orb they
    // are tried on.
    DestinyWorld w;
    w.mine().board = {36010};
    w.mine().bag[0] = {36011, 1, 0};
    // Index 2 is the third worn slot, which the character's level 40 has opened; worn_cell(3)
    // finds it below.
    w.mine().worn[2] = {36012, 2, 0};
    // Enough for the upgrades, so lack of energy cannot hide a request.
    w.mine().energy = 100000;
    if (c.box == 0) {
      w.open_board();
      ASSERT_TRUE(test::finger(w.hh.screen, w.d().divineLuckballList.at(0).btnid));
    } else {
      w.open_bag();
      ASSERT_TRUE(test::finger(w.hh.screen, c.box == 1 ? w.worn_cell(3) : w.bag_cell(1)));
    }
    ASSERT_TRUE(w.d().destinyPopbox);
    // The box's own type uses the same numbers as the case table.
    ASSERT_EQ(w.d().destinyPopbox->type, c.box);
    w.clear_sent();
    ASSERT_TRUE(test::touch_handler(w.hh.screen, c.handler));
    ASSERT_TRUE(w.settle());
    // Goes through the whole range of orb requests: the expected one was sent exactly once and no
    // other was sent, so a touch that reached a neighbouring button would show.
    for (int id = protDivineOperId; id <= C2S_protDivineMoveToId; ++id) {
      EXPECT_EQ(w.sent(id).size(), id == c.request ? 1u : 0u) << id;
    }
    if (c.request == 0) {
      EXPECT_TRUE(test::controls(w.hh.screen, "QMDestinyPopboxCloseBtn").empty());
    }
  }
}

TEST_F(DestinyF, RepliesThatEmptyTheBoardOrFail) {
  // The three texts that stand for an empty list. Each must clear a board of two orbs, not be read
  // as an orb.
  for (const char* empty : {" ", "empty", ""}) {
    mine().board = {36010, 36011};
    d().MsgClientClickUIDivineButton();
    ASSERT_TRUE(settle());
    ASSERT_EQ(d().divineLuckballList.size(), 2u);
    deliver(protDivinePickId, {{"result", 0}, {"divIds", empty}});
    EXPECT_EQ(d().destinyDivine.divLuckballNumber, 0) << '"' << empty << '"';
    EXPECT_TRUE(d().divineLuckballList.empty());
    // The board is closed again so that the next round opens a new one.
    ASSERT_TRUE(test::finger(hh.screen, d().boardButtons.close));
  }
  // A refused orb bag keeps the board open and says why.
  d().MsgClientClickUIDivineButton();
  ASSERT_TRUE(settle());
  int board = d().destinyInterfaceObjectId;
  deliver(protDivineCharLotId, {{"result", 1101001}});
  EXPECT_TRUE(toast("占卜数据错误"));
  EXPECT_EQ(d().destinyInterfaceObjectId, board);
  EXPECT_TRUE(hh.screen.exists(board));
  EXPECT_EQ(d().qualityInterfaceObjectId, 0);
  // A figure out of range keeps the old value.
  std::int64_t points = d().destinyDivine.divPoints.value_or(-1);
  // Star 9 and -5 points are both out of range. The reply counts as a success, but these two
  // figures are dropped and the earlier ones stay.
  deliver(
      protDivineHandleId,
      {{"result", 0}, {"divLv", 9}, {"divIsWhite", 1}, {"divLotId", "empty"}, {"divPoints", -5}});
  EXPECT_EQ(d().destinyDivine.divPoints, points);
  EXPECT_EQ(d().destinyDivine.divQuality, 1);
}

// The board's and the orb bag's answers received again build each anew in place of the one
// standing, never one over the other.
TEST_F(DestinyF, TheBoardAndTheBagReceivedAgainStandOnce) {
  open_board();
  // Hands in the opening answer again while the board is up; a second board laid over the first
  // would add controls to the screen.
  test::expect_received_again_shows_no_more(
      *this, protDivineOperId,
      {{"result", 0}, {"divEnergy", 100}, {"divPoints", 10}, {"divLv", 1}, {"divNoPickIds", ""}});
  EXPECT_EQ(hh.screen.find_by_handler("QMDestinyCloseBtn").size(), 1u);
  test::expect_received_again_shows_no_more(
      *this, protDivineCharLotId,
      {{"result", 0}, {"energy", 100}, {"unusedIds", ""}, {"useIds", ""}});
  // The bag's answer also takes down the board it came from.
  EXPECT_EQ(d().destinyInterfaceObjectId, 0);
  EXPECT_EQ(hh.screen.find_by_handler("QMQualityCloseBtn").size(), 1u);
}

TEST_F(DestinyF, TheBagKeepsTheSheetTheBoardLetsGo) {
  open_board();
  // The board and the bag draw from the same picture sheet, and each holds it for itself.
  EXPECT_TRUE(sheet_loaded(kDestinySheet));
  hh.screen.touch(d().boardButtons.quality);
  ASSERT_TRUE(settle());
  EXPECT_NE(d().qualityInterfaceObjectId, 0);
  EXPECT_EQ(d().destinyInterfaceObjectId, 0);
  EXPECT_EQ(d().divineInterface, 0);
  EXPECT_FALSE(hh.screen.exists(d().boardButtons.quality));
  // The board's destructor has run while the bag shows: the frames stay.
  EXPECT_TRUE(sheet_loaded(kDestinySheet));
  hh.screen.touch(d().bagButtons.close);
  // The bag was the last to hold the sheet, so closing it lets the sheet go.
  EXPECT_FALSE(sheet_loaded(kDestinySheet));
  EXPECT_EQ(d().qualityInterfaceObjectId, 0);
}

// The lock hints read through the divination's context.
TEST_F(DestinyF, LockedCellsExplainWhatOpensThem) {
  test::translate_in_context(hh, {{"占卜系统", "%d级开放"}, {"占卜系统", "VIP%d免费开放"}});
  sheet.level = 30;  // slots 1-3 open
  open_bag();
  auto& right = d().qualityRight;
  auto& left = d().qualityLeft;
  // Lock 0 is an open cell and -1 a closed one, which has a lock button to explain itself. The
  // lists count from 0, so right[3] is slot 4.
  EXPECT_EQ(right[2].lock, 0);
  ASSERT_EQ(right[3].lock, -1);
  hh.screen.touch(right[3].lockBtn);
  EXPECT_TRUE(toast(test::translated("40级开放")));
  hh.screen.touch(right[7].lockBtn);
  EXPECT_TRUE(toast(test::translated("80级开放")));
  EXPECT_EQ(left[7].lock, 0);  // VIP 0: two rows
  ASSERT_EQ(left[8].lock, -1);
  // The bag has four cells to a row. Index 9 lies in the third row, which VIP 1 opens, and index
  // 13 in the fourth, which needs VIP 2.
  hh.screen.touch(left[9].lockBtn);
  EXPECT_TRUE(toast(test::translated("VIP1免费开放")));
  hh.screen.touch(left[13].lockBtn);
  EXPECT_TRUE(toast(test::translated("VIP2免费开放")));
}

TEST_F(DestinyF, DragsMoveOrbsAndTheServerDecides) {
  test::translate_in_context(hh, {{"占卜系统", "幸运格未开放"}});
  sheet.level = 30;
  mine().bag[0] = {36010, 3, 50};
  mine().bag[1] = {36014, 1, 0};
  mine().worn[0] = {36100, 2, 0};  // type 2001, like 36010
  open_bag();
  ASSERT_NE(bag_cell(1), 0);
  // A locked worn slot sends nothing.
  clear_sent();
  // Index 5 is slot 6, still closed at level 30. The client refuses the drop itself, so only the
  // toast is seen and no request.
  EXPECT_TRUE(hh.screen.drop_cell(bag_cell(1), d().qualityRight[5].bg));
  EXPECT_TRUE(toast(test::translated("幸运格未开放")));
  EXPECT_TRUE(sent(protDivineEquipMoveId).empty());
  // To an open empty worn slot: 1112, then the orb stands in the slot, its level with it.
  EXPECT_TRUE(hh.screen.drop_cell(bag_cell(2), d().qualityRight[1].bg));
  ASSERT_TRUE(settle());
  ASSERT_EQ(sent(protDivineEquipMoveId).size(), 1u);
  // The request counts seats from 1: the cell at index 1 goes out as seat 2.
  EXPECT_EQ(sent_one(protDivineEquipMoveId).i("bodySeatId"), 2);
  EXPECT_EQ(sent_one(protDivineEquipMoveId).i("bagSeatId"), 2);
  EXPECT_EQ(bag_cell(2), 0);
  ASSERT_NE(worn_cell(2), 0);
  // The note about the orb being moved is cleared once the answer is in, so that the next drag
  // starts clean.
  EXPECT_FALSE(d()._moveInfo);
  // A second orb of the worn orb's type is refused with -2.
  EXPECT_TRUE(hh.screen.drop_cell(bag_cell(1), d().qualityRight[2].bg));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("不能装备同种品质的星运"));
  // A refused move leaves the orb where it was, and the target slot stays empty.
  EXPECT_NE(bag_cell(1), 0);
  EXPECT_EQ(worn_cell(3), 0);
  // A worn orb onto an occupied bag cell: the two change places, levels included.
  EXPECT_TRUE(hh.screen.drop_cell(worn_cell(1), d().qualityLeft[0].bg));
  ASSERT_TRUE(settle());
  const QualityCell* worn1 = nullptr;
  for (const auto& c : d().qualityRightList) {
    if (c.positionId == 1) worn1 = &c;
  }
  ASSERT_NE(worn1, nullptr);
  // The level 3 came over with the orb. The worn orb 36100 now lies in bag seat 1, and that is the
  // one moved next.
  EXPECT_EQ(worn1->id, 36010);
  EXPECT_EQ(worn1->lblv, 3);
  // Inside the bag: 1113 with type 2; the orb moves to the empty cell.
  clear_sent();
  EXPECT_TRUE(hh.screen.drop_cell(bag_cell(1), d().qualityLeft[5].bg));
  ASSERT_TRUE(settle());
  ASSERT_EQ(sent(C2S_protDivineMoveToId).size(), 1u);
  EXPECT_EQ(sent_one(C2S_protDivineMoveToId).i("typeId"), 2);
  EXPECT_EQ(bag_cell(1), 0);
  EXPECT_NE(bag_cell(6), 0);
  // Seat 6 on screen is index 5 on the server; both sides agree on the move.
  EXPECT_EQ(mine().bag[5].id, 36100);
  // A locked bag cell sends nothing.
  clear_sent();
  // Index 12 begins the fourth row, closed to VIP 0.
  EXPECT_TRUE(hh.screen.drop_cell(bag_cell(6), d().qualityLeft[12].bg));
  EXPECT_TRUE(sent(C2S_protDivineMoveToId).empty());
}

// The upgrade's toast reads through the divination's context, the box's top-level title
// through the box's.
TEST_F(DestinyF, UpgradeAndWearFromThePopupBox) {
  test::translate_in_context(hh, {{"占卜系统", "升级成功"}, {"占卜ui", "当前已是最高等级"}});
  sheet.level = 30;
  mine().bag[0] = {36010, 1, 0};
  // One level below the top, so a single upgrade shows the state at the highest level.
  mine().worn[2] = {36011, 9, 0};
  mine().energy = 1000;
  open_bag();
  hh.screen.touch(worn_cell(3));
  ASSERT_TRUE(d().destinyPopbox);
  EXPECT_EQ(d().destinyPopbox->type, 1);
  hh.screen.touch(button("QMDivineClickUpgrade"));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("您的能量不足"));  // 38400 needed
  mine().energy = 40000;
  hh.screen.touch(button("QMDivineClickUpgrade"));
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast(test::translated("升级成功")));
  // The worn orb went from 9 to 10. The next line looks at the same index of the bag list: a level
  // written to the wrong list would show there.
  EXPECT_EQ(d().destinyDivine.divWearlb[2].lv, "10");
  EXPECT_EQ(d().destinyDivine.divUnWearlb[2].lv, "1");
  // The box stays open after an upgrade and follows the new level. At level 10 there is no next
  // step, so its energy text is blank.
  EXPECT_EQ(d().destinyPopbox->lblv, 10);
  EXPECT_FALSE(hh.screen.find_by_text(test::translated("当前已是最高等级")).empty());
  EXPECT_EQ(hh.screen.node(d().destinyPopbox->energytext)->text, "");
  d().close_popbox();
  // Wearing the bag orb: the server picks the slot and both sides are drawn anew.
  hh.screen.touch(bag_cell(1));
  EXPECT_EQ(d().destinyPopbox->type, 2);
  hh.screen.touch(button("QMDivineClickUse"));
  ASSERT_TRUE(settle());
  EXPECT_FALSE(d().destinyPopbox);
  EXPECT_EQ(bag_cell(1), 0);
  // The server chose the first slot, which was free. With the orb in slot 3 that makes two worn.
  EXPECT_NE(worn_cell(1), 0);
  EXPECT_EQ(d().qualityRightList.size(), 2u);
}

// The detail pane's caption and the success toast read through the exchange's context.
TEST_F(DestinyF, ExchangeListsTwentySevenOrbsInThreePages) {
  test::translate_in_context(hh, {{"占卜积分兑换", "升级能量:"}, {"占卜积分兑换", "兑换成功"}});
  // Set before the bag is opened so that the balance has reached the client when the exchange
  // copies it.
  mine().points = 20000;
  open_bag();
  hh.screen.touch(d().bagButtons.redeem);
  ASSERT_NE(d().destinyRedeemId, 0);
  // The exchange takes the bag's place; closing it later brings the bag back.
  EXPECT_EQ(d().qualityInterfaceObjectId, 0);
  ASSERT_EQ(d().redeemData.size(), 27u);
  EXPECT_EQ(d().redeemPages, 3);
  EXPECT_EQ(d().redeemData[0].itemid, 36001);
  EXPECT_EQ(d().redeemData[0].point, 1000);
  // One energy orb and these eight fill the first page of nine, so index 9 begins the second.
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(d().redeemData[k].itemid, 36400 + k - 1);
    EXPECT_EQ(d().redeemData[k].point, 15000);
  }
  EXPECT_EQ(d().redeemData[9].itemid, 36300);
  // The first entry is selected: the energy orb needs no upgrade energy.
  EXPECT_EQ(d().redeemDesc.itemid, 36001);
  EXPECT_EQ(hh.screen.node(d().redeemDesc.textenergy)->text, test::translated("升级能量:") + "0");
  // Buying one of 15000 with 20000.
  hh.screen.touch(d().redeemData[1].btnid);
  hh.screen.touch(d().redeemButtons.redeem);
  ASSERT_NE(d().redeemPopbox, 0);
  EXPECT_FALSE(hh.screen.find_by_text("花费15000积分兑换混元天命").empty());
  hh.screen.touch(d().redeemButtons.ok);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast(test::translated("兑换成功")));
  EXPECT_EQ(d().redeemPopbox, 0);
  EXPECT_EQ(d().destinyDivine.divPoints, 5000);
  // The balance in the open exchange is rewritten in place: 20000 - 15000 = 5000.
  EXPECT_EQ(hh.screen.node(d().redeemDesc.textpoint)->text, "5000");
  EXPECT_EQ(mine().bag[0].id, 36400);
  // Again without the points: refused, the balance stays.
  hh.screen.touch(d().redeemButtons.redeem);
  hh.screen.touch(d().redeemButtons.ok);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(toast("积分不足"));
  EXPECT_EQ(d().redeemPopbox, 0);
  EXPECT_EQ(d().destinyDivine.divPoints, 5000);
  // Closing asks for the bag again.
  hh.screen.touch(d().redeemButtons.close);
  ASSERT_TRUE(settle());
  EXPECT_EQ(d().destinyRedeemId, 0);
  EXPECT_NE(d().qualityInterfaceObjectId, 0);
  // The exchange has its own picture sheet, let go when it closes.
  EXPECT_FALSE(sheet_loaded(kRedeemSheet));
}

TEST_F(DestinyF, TwoQuickTapsSendOnePurchase) {
  mine().points = 5000;
  L.router.QMgameOpenOneFunction(kRouterOpenDestinyRedeem);
  // Opened through the router with no board reply before it, the exchange has no balance to copy,
  // so the test sets one.
  d().totalPoint = 5000;
  // Nothing has been tapped in the list: the first entry, the energy orb at 1000 points, is
  // selected from the start.
  hh.screen.touch(d().redeemButtons.redeem);
  clear_sent();
  hh.screen.touch(d().redeemButtons.ok);
  // No frame runs between the two taps, so the box is still up and this one meets the purchase
  // still waiting.
  hh.screen.touch(d().redeemButtons.ok);
  EXPECT_TRUE(hh.busy);
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(protDivinePointsExchangeId).size(), 1u);
  // Charged once on both sides: 5000 - 1000 = 4000.
  EXPECT_EQ(mine().points, 4000);
  EXPECT_EQ(d().destinyDivine.divPoints, 4000);
  // Once answered, the next purchase goes out.
  hh.screen.touch(d().redeemButtons.redeem);
  hh.screen.touch(d().redeemButtons.ok);
  ASSERT_TRUE(settle());
  EXPECT_EQ(sent(protDivinePointsExchangeId).size(), 2u);
}

TEST_F(DestinyF, ThePickerCountsWhatTheBalancePays) {
  L.router.QMgameOpenOneFunction(kRouterOpenDestinyRedeem);
  mine().points = 15000;
  // Must come after the opening, which writes totalPoint itself.
  d().totalPoint = 15000;
  d().QMExchaneShowScene(36300);  // 7500 each
  auto& o = d().Redeem_Exchange_objectId;
  // 15000 / 7500 = 2, the highest count the buttons may reach.
  EXPECT_EQ(d().qualityInfo.count, 2);
  EXPECT_EQ(hh.screen.node(o.sendcount)->text, "1");
  hh.screen.touch(o.add);
  EXPECT_EQ(hh.screen.node(o.sendcount)->text, "2");
  EXPECT_EQ(hh.screen.node(o.needpointId)->text, "15000");
  // A third step would cost 22500, so the count stays at 2.
  hh.screen.touch(o.add);
  EXPECT_EQ(d().qualityInfo.sendcount, 2);
  hh.screen.touch(o.minus);
  // Minus has brought the count to 1, so the maximum button has a step to make.
  hh.screen.touch(o.max);
  EXPECT_EQ(d().qualityInfo.sendcount, 2);
  clear_sent();
  hh.screen.touch(o.sell);
  ASSERT_TRUE(settle());
  ASSERT_EQ(sent(protDivinePointsExchangeId).size(), 1u);
  EXPECT_EQ(sent_one(protDivinePointsExchangeId).i("divNum"), 2);
  EXPECT_EQ(d().totalPoint, 0);
  // Two orbs were bought in one request; the second seat is filled as well.
  EXPECT_EQ(mine().bag[1].id, 36300);
  hh.screen.touch(o.close);
  EXPECT_FALSE(hh.screen.exists(o.sceneId));
  // A balance below the price: grey exchange, maximum keeps 1, exchange sends nothing.
  d().QMExchaneShowScene(36300);
  auto& p = d().Redeem_Exchange_objectId;
  EXPECT_EQ(d().qualityInfo.count, 0);
  EXPECT_FALSE(hh.screen.node(p.sell)->enabled);
  // The handlers are called directly to try their own limits. With a count of 0 the maximum gives
  // 1, and adding stops because 1 is not below 0.
  d()._click_exchange_max_btv();
  d()._click_exchange_add_btv();
  EXPECT_EQ(d().qualityInfo.sendcount, 1);
  clear_sent();
  // Even with the button passed over, 1 is more than the 0 that can be paid for and no request
  // goes out.
  d()._click_exchange_exchange_btv();
  frame();
  EXPECT_TRUE(sent(protDivinePointsExchangeId).empty());
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(DestinyF, AReopenedBoardAndBagHoldTheirGuideTargetsWithTheirNewButtons) {
  const Guide& g = L.hud.guide;
  open_board();
  // The id is copied, as boardButtons will hold other ids after the board is opened again.
  const int divine = d().boardButtons.divine;
  EXPECT_EQ(g.bound_object(371), divine);
  EXPECT_EQ(g.bound_object(373), d().boardButtons.quality);
  hh.screen.touch(d().boardButtons.close);
  ASSERT_TRUE(settle());
  ASSERT_EQ(d().destinyInterfaceObjectId, 0);
  open_board();
  // Makes sure that the button really is a new one; otherwise the checks after it would pass with
  // a binding left from the first board.
  ASSERT_NE(d().boardButtons.divine, divine);
  EXPECT_EQ(g.bound_object(371), d().boardButtons.divine);
  EXPECT_EQ(g.bound_object(373), d().boardButtons.quality);
  // The old button's id must no longer lead to a guide target.
  EXPECT_FALSE(g.bound_target(divine));

  // The orb bag, opened from the board, closed and opened again.
  hh.screen.touch(d().boardButtons.quality);
  ASSERT_TRUE(settle());
  const int close = d().bagButtons.close;
  EXPECT_EQ(g.bound_object(375), close);
  hh.screen.touch(close);
  // Goes through a new board as well, so both scenes have been rebuilt by the time the close
  // button's binding is checked.
  open_bag();
  ASSERT_NE(d().bagButtons.close, close);
  EXPECT_EQ(g.bound_object(375), d().bagButtons.close);
}

}  // namespace
}  // namespace qm
