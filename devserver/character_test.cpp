#include "devserver/character.h"

#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "account/char_tables.h"
#include "headless/headless_host.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "items/bag_protocol.h"
#include "model/char_data.h"
#include "runtime/logic.h"

namespace qm::devserver {
namespace {

// The logic on a loopback gateway served by the character service alone; the test plays the
// accepted selection by sending message 4 itself.
struct CharacterServerFixture : ::testing::Test {
  headless::HeadlessHost hh;
  Logic L{hh.host};
  Gateway gw;
  AccountBook book;
  CharacterService chars;
  CharacterRow row;

  CharacterServerFixture() {
    hh.attach(&L);
    L.start();
    gw.use_schemas([this](int id) -> const Schema* {
      const Message* m = L.net.QMProtGetBase(id);
      return m ? &m->schema() : nullptr;
    });
    EXPECT_TRUE(gw.listen(0));
    chars.serve_on(gw, book);
    book.add_server(open_server("s1", "一区", "127.0.0.1", gw.port(), 3));
    book.register_account("abcde", "d1");
    EXPECT_EQ(book.create_character(10001, "s1", "云游侠", 2, 0, &row), 0);
    L.net.MsgNetOnConnect = [this](int fd) { L.g.globalFd = fd; };
    L.net.QMNetStart("127.0.0.1", gw.port());
    EXPECT_TRUE(pump([this] { return L.g.globalFd > 0 && gw.connections() == 1; }));
  }

  // Frames and gateway rounds until cond holds; at most a few hundred rounds.
  template <class F>
  bool pump(F cond) {
    for (int i = 0; i < 400; ++i) {
      if (cond()) return true;
      round();
    }
    return cond();
  }
  // A frame and a gateway round. Bytes already readable on the logic's side are the next
  // frame's, and with nothing on its way there is nothing to wait for: a wait on the gateway's
  // sockets then would only run out its time-out.
  void round() {
    hh.advance_ms(5);
    hh.frame();
    const bool on_its_way = gw.in_flight() || hh.sockets.in_flight();
    if (on_its_way && !hh.sockets.readable()) {
      gw.wait(5);
    } else {
      gw.poll();
    }
  }
  // The selection accepted, then the hand-over's open-feature query.
  void enter_game() {
    L.g.globalCharId = row.charid;
    L.net.send(4, {{"charid", Value(row.charid)}, {"accountid", 10001}});
    L.hud.functionOpen.sendMsgToQueryMainUIOpen();
    ASSERT_TRUE(pump([this] { return L.golbalCharData().lv != -1; }));
  }
  const CharData& rec() const { return L.golbalCharData(); }
  std::string last_toast() const {
    return hh.screen.toasts.empty() ? "" : hh.screen.toasts.back().text;
  }
  int conn() const { return gw.latest(); }
};

TEST(CharacterRules, AttributesGrowByClass) {
  const auto a = attributes_of(1, 11);
  EXPECT_EQ(a.atk, 60 + 8 * 10);
  EXPECT_EQ(a.def, 15 + 2 * 10);
  EXPECT_EQ(a.maxHp, 500 + 60 * 10);
  const auto b = attributes_of(2, 1);
  EXPECT_EQ(b.power, static_cast<std::int64_t>(60 * 1.2 + 15 + 20 * 1.2 + 5 + 400 * 0.24 +
                                               20 * 0.9 + 20 * 0.3));
  EXPECT_EQ(stamina_purchases_allowed(0), 3);
  EXPECT_EQ(stamina_purchases_allowed(9), 10);
}

TEST_F(CharacterServerFixture, DetailFollowsTheSelectionUnasked) {
  enter_game();
  EXPECT_EQ(rec().name, "云游侠");
  EXPECT_EQ(rec().classId, 2);
  EXPECT_EQ(rec().avatarId, 100002);
  EXPECT_EQ(rec().lv, 1);
  EXPECT_EQ(rec().maxExp, 1000);
  EXPECT_EQ(rec().vp, 120);
  EXPECT_EQ(rec().vpBuyCount, 0);
  // The features open at level 1 came with the list.
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(8));
  EXPECT_FALSE(L.hud.functionOpen.QMGetFunctonOpenState(41));
}

TEST_F(CharacterServerFixture, LevelAndCurrencyChangesReachTheRecord) {
  enter_game();
  chars.set_level(gw, conn(), 22);
  ASSERT_TRUE(pump([this] { return rec().lv == 22; }));
  EXPECT_EQ(rec().maxExp, 93366);
  EXPECT_EQ(rec().attack, 60 + 10 * 21);
  // Level 22 opens the assistant by the client's own rules, and tells the server.
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(41));
  ASSERT_TRUE(pump([this] { return gw.count(protMainUIOpenNotice_C2S_Id) > 0; }));
  chars.add_currency(gw, conn(), 250, 40);
  ASSERT_TRUE(pump([this] { return rec().money == 5250; }));
  EXPECT_EQ(rec().diamond, 140);
}

// Experience raises the level as the level table says, whatever gave it: the detail carries
// the levels it filled with the rest carried over, the client opens what the level opens,
// and the service tells who waits for the level.
TEST_F(CharacterServerFixture, ExperienceFillsLevels) {
  enter_game();
  std::vector<int> rose;
  chars.level_rose = [&](Gateway&, int, int level) { rose.push_back(level); };
  chars.add_exp(gw, conn(), 999);
  ASSERT_TRUE(pump([this] { return rec().currentExp == 999; }));
  EXPECT_EQ(rec().lv, 1);
  EXPECT_TRUE(rose.empty());
  // 1000 fills level 1, 2000 level 2: 3001 in all leaves 1 of level 3's 3000.
  chars.me(conn())->exp += 2002;
  chars.send_detail(gw, conn());
  ASSERT_TRUE(pump([this] { return rec().lv == 3; }));
  EXPECT_EQ(rec().currentExp, 1);
  EXPECT_EQ(rec().maxExp, 3000);
  EXPECT_EQ(rose, (std::vector<int>{3}));
  EXPECT_TRUE(L.hud.functionOpen.QMGetFunctonOpenState(1));  // the bag, at level 3
  EXPECT_EQ(book.character(row.charid)->level, 3);

  // The table's last level keeps what it has.
  CharacterSheet top;
  top.level = 80;
  top.exp = 1'000'000'000;
  EXPECT_EQ(settle_experience(top), 0);
  EXPECT_EQ(top.level, 80);
  CharacterSheet many;
  many.exp = 1000 + 2000 + 3000;
  EXPECT_EQ(settle_experience(many), 3);
  EXPECT_EQ(many.level, 4);
  EXPECT_EQ(many.exp, 0);
  chars.set_level(gw, conn(), 2);  // down: nobody waits for a lower level
  EXPECT_EQ(rose.size(), 1u);
}

// The server keeps the character, not the connection: after a reconnect the selection finds
// the level, the purse and the stamina as the last connection left them, and the road's book
// lists the level reached.
TEST_F(CharacterServerFixture, AReconnectFindsTheCharacterAsItWasLeft) {
  enter_game();
  chars.set_level(gw, conn(), 12);
  chars.add_currency(gw, conn(), 250, -40);
  chars.add_stamina(gw, conn(), 30);
  ASSERT_TRUE(pump([this] { return rec().lv == 12 && rec().vp == 150; }));
  EXPECT_EQ(book.character(row.charid)->level, 12);
  gw.close(conn());
  ASSERT_TRUE(pump([this] { return gw.connections() == 0; }));
  L.g.globalFd = 0;
  L.golbalCharData().lv = -1;
  L.net.QMNetStart("127.0.0.1", gw.port());
  ASSERT_TRUE(pump([this] { return L.g.globalFd > 0 && gw.connections() == 1; }));
  enter_game();
  EXPECT_EQ(rec().lv, 12);
  EXPECT_EQ(rec().money, 5250);
  EXPECT_EQ(rec().diamond, 60);
  EXPECT_EQ(rec().vp, 150);
  // Retired: the account has no character, and a new one with the name starts afresh.
  EXPECT_EQ(chars.command(gw, "new-character nobody"), "no account \"nobody\"");
  EXPECT_EQ(chars.command(gw, "new-character abcde"), std::nullopt);
  EXPECT_EQ(chars.me(conn()), nullptr);
  EXPECT_EQ(book.character(row.charid), std::nullopt);
  EXPECT_EQ(gw.characters.get(row.charid, "character"), std::nullopt);
}

// The settings screen's request is answered, so that no reply watchdog waits on it.
TEST_F(CharacterServerFixture, TheSettingsLookIsAnswered) {
  enter_game();
  hh.advance_ms(2000);  // later than all heard so far
  L.net.send(protCharInfoLast_C2S_Id, {{"charId", row.charid}});
  ASSERT_TRUE(pump([this] { return gw.count(protCharInfoLast_C2S_Id) == 1; }));
  // The reply reached the logic: the watchdog has heard the server since the request.
  ASSERT_TRUE(pump([this] {
    const auto& wd = L.net.watchdog();
    return wd.send_time && wd.recv_time && *wd.recv_time >= *wd.send_time;
  }));
}

// A stamina potion used restores the character's stamina, which the detail pushes to the
// screens; at the cap the use is refused and the potion stays.
TEST_F(CharacterServerFixture, AStaminaPotionRestoresTheCharactersStamina) {
  BagService bag;
  bag.serve_on(gw);
  chars.keep_bags_of(bag);
  enter_game();
  const auto potions = [&] {
    for (const auto& e : bag.contents(conn()).items) {
      if (e.id == 31231) return e.count;
    }
    return std::int64_t{0};
  };
  const std::int64_t before = potions();
  ASSERT_GE(before, 1);
  L.net.send(protUseItem_C2S_Id, {{"itemId", 31231}, {"count", 1}});
  ASSERT_TRUE(pump([this] { return rec().vp == 170; }));
  EXPECT_EQ(potions(), before - 1);
  chars.add_stamina(gw, conn(), 1000);
  ASSERT_TRUE(pump([this] { return rec().vp == data_VP::VP().limit2; }));
  L.net.send(protUseItem_C2S_Id, {{"itemId", 31231}, {"count", 1}});
  ASSERT_TRUE(pump([this] { return gw.count(protUseItem_C2S_Id) == 2; }));
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(potions(), before - 1);
  EXPECT_EQ(rec().vp, data_VP::VP().limit2);
}

TEST_F(CharacterServerFixture, StaminaPurchasesRiseInPriceUntilTheDaysLimit) {
  enter_game();
  const std::int64_t diamonds = rec().diamond;
  std::int64_t spent = 0;
  for (int i = 0; i < 3; ++i) {
    spent += L.character.stamina.price();
    L.character.stamina.QMMainUIshowPopBoxBuysinew();
    hh.screen.touch(hh.screen.find_by_handler("clickMainUIshowPopBoxBuysinewButton_ok")[0]);
    ASSERT_TRUE(pump([&] { return rec().vpBuyCount == i + 1 && !hh.busy; })) << i;
    EXPECT_EQ(last_toast(), "成功购买体力");
  }
  ASSERT_TRUE(pump([&] { return rec().vp == 120 + 3 * 40; }));
  EXPECT_EQ(spent, 10 + 20 + 30);
  EXPECT_EQ(rec().diamond, diamonds - spent);
  EXPECT_EQ(gw.count(protCharVPBuy_C2S_Id), 3);

  // VIP 0 allows three a day: the fourth is refused with the VIP text; nothing changes.
  L.character.stamina.sBbuySinew();
  ASSERT_TRUE(pump([&] { return !hh.busy; }));
  EXPECT_EQ(last_toast(), "提高VIP等级可购买更多体力。");
  EXPECT_EQ(hh.screen.toasts.back().kind, 1);
  EXPECT_EQ(rec().vpBuyCount, 3);

  // At VIP 9 the day's ten end with the other text.
  chars.me(conn())->buyCount = 10;
  chars.set_vip(gw, conn(), 9);
  ASSERT_TRUE(pump([&] { return rec().vipLevel == 9; }));
  L.character.stamina.sBbuySinew();
  ASSERT_TRUE(pump([&] { return last_toast() == "体力购买次数达到上限。"; }));
}

TEST_F(CharacterServerFixture, TooFewDiamondsIsRefused) {
  enter_game();
  chars.add_currency(gw, conn(), 0, -rec().diamond + 5);
  ASSERT_TRUE(pump([&] { return rec().diamond == 5; }));
  L.character.stamina.sBbuySinew();
  ASSERT_TRUE(pump([&] { return last_toast() == "灵钻不足"; }));
  EXPECT_EQ(rec().vpBuyCount, 0);
}

TEST_F(CharacterServerFixture, AnotherPlayersViewWithPartnersAndRelationship) {
  enter_game();
  L.character.playerInfo.QMCreatePlayerInfo("玄机子", 0, 1, 2100001, 1);
  auto& screen = L.character.screen;
  ASSERT_TRUE(pump([&] {
    return screen.objects().partner_box && L.character.playerInfo.add_button.has_value();
  }));
  EXPECT_EQ(hh.screen.node(*screen.objects().name)->text, "玄机子");
  EXPECT_EQ(hh.screen.node(*screen.objects().level)->text, "LV26");
  EXPECT_EQ(hh.screen.find_by_picture("quality_box_001.png", *screen.objects().partner_box).size(),
            2u);
  EXPECT_TRUE(L.character.playerInfo.whisper_button);
  EXPECT_EQ(rec().name, "云游侠");  // the record stays the own
}

TEST_F(CharacterServerFixture, AnUnknownPlayerLeavesTheWindowEmpty) {
  enter_game();
  L.character.playerInfo.QMCreatePlayerInfo("无名", 0, 1, 31337, 1);
  ASSERT_TRUE(pump([&] { return last_toast() == "角色不存在"; }));
  EXPECT_EQ(hh.screen.node(*L.character.screen.objects().name)->text, "");
  EXPECT_FALSE(L.character.screen.objects().partner_box);
  EXPECT_TRUE(L.character.screen.root());
}

TEST_F(CharacterServerFixture, SessionCommands) {
  EXPECT_TRUE(chars.command(gw, "level 11").has_value());  // nobody in the game yet
  enter_game();
  const struct {
    const char* command;
    bool ok;
  } cases[] = {{"level 11", true},      {"level 0", false},    {"level x", false},
               {"currency 5 -5", true}, {"currency 5", false}, {"vip 3", true},
               {"vip 10", false},       {"fly", false}};
  for (auto c : cases) {
    EXPECT_EQ(CharacterService::knows(c.command), std::string(c.command) != "fly") << c.command;
    EXPECT_EQ(!chars.command(gw, c.command).has_value(), c.ok) << c.command;
  }
  ASSERT_TRUE(pump([&] { return rec().vipLevel == 3; }));
  EXPECT_EQ(rec().lv, 11);
  EXPECT_EQ(rec().money, 5005);
}

}  // namespace
}  // namespace qm::devserver
