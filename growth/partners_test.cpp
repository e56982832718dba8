// Partners against a started logic over loopback: the table's formulas, the partner list handed
// to the host, the window and its pages, the replies with their prompts, the formation, the
// resource push, the partner room with its cooldown, and the catalogue's shared ids.
#include "growth/partners.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "account/account.h"
#include "account/char_messages.h"
#include "account/char_module.h"
#include "growth/growth.h"
#include "growth/partner_magic_weapon.h"
#include "growth/skill_data.h"
#include "host/ops_partner.h"
#include "hud/function_open.h"
#include "model/char_data.h"
#include "model/city_data.h"
#include "model/mount_data.h"
#include "model/partner_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// One id serves as the logic's own character and as the charId of the detail pushes, so those
// pushes are taken as being about this character.
constexpr std::int64_t kMe = 7;

// One call of the host's partner list hook, with its members in the order of the hook's arguments,
// so that the braces in the recorder line up with them.
struct ListCall {
  std::int64_t id, level;
  int fight, owned;
  std::int64_t active, passive;
};

// Sets the connection, the character id and the resources by hand instead of logging in, then taps
// the list hook. Tests push server messages with deliver, act through touches or host calls, and
// read back the partners' state, the host's screen and what the gateway received.
class PartnerWorld : public ::testing::Test {
 public:
  PartnerWorld() {
    w.use_plain_connect_slots();
    fd = w.connect();
    L.g.globalFd = fd;
    L.g.globalCharId = kMe;
    // The four resources start at different amounts, so a lookup that mixes up two kinds returns a
    // wrong number. Level 12 lies below the unlock levels that the availability test relies on.
    CharData& c = L.golbalCharData();
    c.lv = 12;
    c.classId = 2;
    c.sexId = 1;
    c.money = 1000;
    c.soul = 50;
    c.honor = 10;
    c.diamond = 20;
    // The host's own handler is kept and called after recording. Without that call the headless
    // partner screens would get no list, and the tests that touch their controls or read their
    // formation would have nothing to work on.
    auto inner = hh.host.partner.CQMPartnerOnGetPartnerList.fn();
    hh.host.partner.CQMPartnerOnGetPartnerList = [this, inner](std::int64_t id, std::int64_t lv,
                                                               int fight, int owned, std::int64_t a,
                                                               std::int64_t p) {
      listed.push_back({id, lv, fight, owned, a, p});
      inner(id, lv, fight, owned, a, p);
    };
  }
  Partners& partners() { return L.growth.partners; }
  // The features open for the character, as the server's login list reports them.
  void open_features(const std::string& ids) {
    // The ids travel as one text; result 0 marks the message as a success.
    w.deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", Value(ids)}, {"result", 0}});
  }
  // Opens the window on a page and lets the host's loading end.
  void open_window(int page) {
    // A failed ASSERT leaves only this helper, not the calling test, which then runs on with no
    // window open.
    partners().QMPartnerScene(page);
    ASSERT_TRUE(hh.screen.finish_loading());
    ASSERT_TRUE(partners().window().window);
  }
  // Compares the whole text, not a part of it. Toasts pile up over a test, so one that has to tell
  // an earlier toast from a later one clears the list in between.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  // Touches, as a player, the one shown control of that handler made for arg (a partner's id).
  ::testing::AssertionResult press(std::string_view handler, int arg) {
    // Several controls can share one handler, one for each partner or page, so the argument
    // decides. None or more than one match is a failure, which keeps a touch from landing on a
    // control the player could not single out.
    std::vector<int> found;
    for (int id : test::controls(hh.screen, handler)) {
      if (hh.screen.touch_arg[id] == arg) found.push_back(id);
    }
    if (found.size() != 1) {
      return ::testing::AssertionFailure()
             << found.size() << " controls of " << handler << " for " << arg;
    }
    return test::finger(hh.screen, found[0]);
  }
  void detail(std::initializer_list<std::pair<std::string, Value>> fields) {
    // Puts the charId in front of the given fields. The resources are not filled in from the
    // fixture, so a test lists each one it wants in the push.
    devserver::Fields all{{"charId", Value(kMe)}};
    all.insert(all.end(), fields.begin(), fields.end());
    w.deliver(protCharDetailInfo_S2C_Id, all);
  }

  // The world has to stay declared ahead of the two references, because members are initialised in
  // declaration order and both bind to parts of it.
  test::World w;
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  int fd = -1;
  std::vector<ListCall> listed;
};

// ---- Data and formulas ---------------------------------------------------------------------

TEST(PartnerData, CostColumnsGiveTheirLevels) {
  const PartnerRow& r = *DataPartner::standard().row(41000);
  // Entry lv - 1 is the cost at level lv, so level 3 costs 32 of kind 1 and 270 of kind 2.
  const double money[] = {20, 24, 32, 50};
  const double soul[] = {100, 180, 270, 376};
  for (int lv = 1; lv <= 4; ++lv) {
    EXPECT_DOUBLE_EQ(partner_upgrade_cost(r, lv, 1), money[lv - 1]) << lv;
    EXPECT_DOUBLE_EQ(partner_upgrade_cost(r, lv, 2), soul[lv - 1]) << lv;
  }
  // Upgrading has no cost of kind 3, which reads as 0 and not as an error.
  EXPECT_DOUBLE_EQ(partner_upgrade_cost(r, 3, 3), 0);
}

TEST(PartnerData, UnlockValuesDefaultsAndTexts) {
  const DataPartner& d = DataPartner::standard();
  const PartnerRow& a = *d.row(41000);
  const PartnerRow& b = *d.row(41001);
  EXPECT_EQ(partner_unlock_value(a, 1), 0);  // cannot be bought
  EXPECT_EQ(partner_unlock_value(a, 2), 0);
  EXPECT_EQ(partner_unlock_value(a, 3), 1);
  EXPECT_EQ(partner_unlock_value(b, 3), 1000);
  EXPECT_EQ(partner_unlock_value(a, 4), 0);
  // Works on a copy, since the standard table is shared and constant. With the appearance text
  // emptied, the value of kind 3 falls from 1 to 0.
  PartnerRow none = a;
  none.partner_appearance.clear();
  EXPECT_EQ(partner_unlock_value(none, 3), 0);
  const PartnerRow& offered = *d.row(41002);
  EXPECT_EQ(partner_unlock_value(offered, 1), 500);
  EXPECT_EQ(partner_unlock_value(offered, 2), 50);
  // The two partners mirror each other: 41000 brings only an active skill and 41001 only a passive
  // one. The kind a partner lacks reads as 0.
  EXPECT_EQ(partner_default_skills(a).active, 44038);
  EXPECT_EQ(partner_default_skills(a).passive, 0);
  EXPECT_EQ(partner_default_skills(b).active, 0);
  EXPECT_EQ(partner_default_skills(b).passive, 70060);
  EXPECT_EQ(partner_type_res(a), "uiPartner_class_002.png");
  EXPECT_EQ(partner_reward_level(a), 20);
  // For 3 and 2 the result is the first argument plus 100001, while 9 ends at 100000.
  EXPECT_EQ(partner_char_res_id(3, 0), 100004);
  EXPECT_EQ(partner_char_res_id(2, 7), 100003);
  EXPECT_EQ(partner_char_res_id(9, 0), 100000);
  // 70060 is looked up in the partner table. 41999 lies below 42000, under both ranges that the
  // lookup knows, so its name and description are empty.
  EXPECT_EQ(partner_skill_name(70060), "白素清心");
  EXPECT_EQ(partner_skill_name(41999), "");
  EXPECT_EQ(partner_skill_desc(41999), "");
}

TEST_F(PartnerWorld, AttributesAddTheTechBonus) {
  Partners& p = partners();
  // The expected sums take the coefficients from the table itself, so only the base figures 930
  // and 112.5 are fixed here.
  const double lifeGain = *TechCoefficient_att2(46005);
  const double attGain = *TechCoefficient_att2(46001);
  // The city not yet loaded: every tech at level 1.
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(41000, 10, 0), 930 + lifeGain);
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(41000, 2, 1), 112.5 + attGain);
  // The tech levels sit in the subRoom of building 13001. 46005 at level 4 counts its coefficient
  // four times and 46001 at level 2 twice, where each counted once before.
  w.deliver(1203, {{"data", "{[13001]={level=3,subRoom={[46005]=4,[46001]=2}},elapsedTime=0}"}});
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(41000, 10, 0), 930 + 4 * lifeGain);
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(41000, 2, 1), 112.5 + 2 * attGain);
  // An unknown last argument and an unknown partner both give a plain 0, with no tech bonus added.
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(41000, 2, 5), 0);
  EXPECT_DOUBLE_EQ(p.QMPartnerGetPartnerAtt(99999, 2, 0), 0);
}

TEST_F(PartnerWorld, NextUnlockLevelAndAvailability) {
  Partners& p = partners();
  EXPECT_EQ(p.QMPartnerGetNextUnlockLevel(), 30);  // 41003 comes next at 30
  EXPECT_TRUE(p.QMPartnerGetPartnerAvailable(41002));
  EXPECT_TRUE(p.QMPartnerGetPartnerAvailable(41003));
  EXPECT_FALSE(p.QMPartnerGetPartnerAvailable(41999));
  EXPECT_FALSE(p.QMPartnerGetPartnerAvailable(41001));
  // The level is set straight on the character data with no message sent, so the next call has to
  // read it afresh.
  L.golbalCharData().lv = 80;
  // With no partner left to unlock the answer is a very large number instead of 0. A limit that
  // high shuts nobody out, and 41999 becomes available.
  EXPECT_EQ(p.QMPartnerGetNextUnlockLevel(), 10000000);
  EXPECT_TRUE(p.QMPartnerGetPartnerAvailable(41999));
}

// The host's partner screens, which it draws itself, ask these by their fixed names.
TEST_F(PartnerWorld, LookupsTheHostAsksByName) {
  // The functions are found by text at run time, so renaming one would still compile and fail only
  // here or in the host.
  auto ask = [&](const char* n, std::initializer_list<Value> a) { return hh.call(n, a); };
  EXPECT_EQ(ask("QMPartnerGetRewardString", {41000}).as_text(), "主角增加200生命");
  EXPECT_EQ(ask("QMPartnerGetPartnerAtkTypeName", {41000}).as_text(), "物理攻击");
  EXPECT_EQ(ask("QMPartnerGetPartnerAtkTypeName", {41002}).as_text(), "法术攻击");
  EXPECT_EQ(ask("QMPartnerGetUnlock", {41002, 3}).as_int(), 10);
  // The same figure as the cost column of kind 1 at level 3.
  EXPECT_DOUBLE_EQ(ask("QMPartnerGetUpgrade", {41000, 3, 1}).as_real(), 32);
  // Kind 2 is the fixture's soul of 50; kind 6 stands for no resource and gives 0.
  EXPECT_EQ(ask("QMPartnerGetMyResourcesValue", {2}).as_int(), 50);
  EXPECT_EQ(ask("QMPartnerGetMyResourcesValue", {6}).as_int(), 0);
  EXPECT_EQ(ask("QMPartnerGetMyAvatar", {}).as_text(), "res/icon/C003T2.png");
  EXPECT_EQ(ask("QMPartnerGetSkillIconById", {70060}).as_text(), "res/icon/hbjn060.png");
  // An unknown skill gives an empty text here, whereas skill_icon_path answers with a default
  // picture for an id it has no entry for.
  EXPECT_EQ(ask("QMPartnerGetSkillIconById", {41999}).as_text(), "");
  EXPECT_EQ(ask("QMPartnerGetAnimPlist", {41000}).as_text(),
            "texturePvr/animation/Partner/xiaoqing/xiaoqing_stand.plist");
  EXPECT_EQ(ask("QMPartnerGetAnimFrameCount", {41000}).as_int(), 6);
  Value anchor = ask("QMPartnerGetAnimAnchor", {41000});
  ASSERT_TRUE(anchor.is_table());
  // The anchor is a table counted from 1, so key 1 holds its first number. The cast makes the key
  // a 64-bit integer.
  EXPECT_EQ(anchor.table()->find(Key(std::int64_t{1}))->as_int(), 60);
  EXPECT_EQ(partners().QMPartnerGetFreeCoolVipLevel(), 2);
  // When the neighbour knows no VIP level the answer becomes 1024 instead of 0, which would have
  // made clearing free for everybody.
  partners().neighbours.clear1_viplv = [] { return std::optional<int>(); };
  EXPECT_EQ(partners().QMPartnerGetFreeCoolVipLevel(), 1024);
}

// ---- Partner list and window ---------------------------------------------------------------

TEST_F(PartnerWorld, EmptyListHandsEveryPricedPartnerToTheHost) {
  // A list without owned partners arrives as the word "empty", not as an empty text.
  w.deliver(protPartnerListId_S2C, {{"partnerList", "empty"}});
  std::vector<std::int64_t> ids;
  for (const ListCall& c : listed) {
    ids.push_back(c.id);
    // A partner not yet owned is shown at level 1, out of the fight and with the default skills of
    // its row.
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(c.fight, 0);
    EXPECT_EQ(c.owned, 0);
    PartnerDefaultSkills d = partners().QMPartnerGetDefaultSkillId(c.id);
    EXPECT_EQ(c.active, d.active);
    EXPECT_EQ(c.passive, d.passive);
  }
  // 41999 is handed over although it is not yet available at level 12; availability is a separate
  // question, asked when the window loads.
  EXPECT_EQ(ids, (std::vector<std::int64_t>{41002, 41003, 41999}));
  // The id list holds the partners on offer too, so being in it does not mean being owned.
  EXPECT_EQ(partners().globalPartnerIdList.size(), 3u);
}

TEST_F(PartnerWorld, OwnedRecordsWithMissingSkillFieldsGiveZero) {
  // A record reads id, level, fight flag, active skill, passive skill, and records are parted by
  // semicolons. The input has an empty active field, a record ending after the flag, one lacking
  // only the passive skill, and an empty record between two semicolons that must add no call.
  w.deliver(protPartnerListId_S2C,
            {{"partnerList", "41001,5,1,,70060;;41000,3,0;41002,2,0,42031"}});
  // Guards the indexing below. Three owned and two offered partners make the five calls expected
  // at the end.
  ASSERT_GE(listed.size(), 3u);
  EXPECT_EQ(listed[0].id, 41001);
  EXPECT_EQ(listed[0].level, 5);
  EXPECT_EQ(listed[0].fight, 1);
  EXPECT_EQ(listed[0].active, 0);
  EXPECT_EQ(listed[0].passive, 70060);
  // A missing field gives 0 and not the partner's default, which for 41000 would be 44038.
  EXPECT_EQ(listed[1].active, 0);
  EXPECT_EQ(listed[1].passive, 0);
  EXPECT_EQ(listed[2].owned, 1);
  // The owned 41002 is not offered again; 41003 and 41999 are.
  EXPECT_EQ(listed.size(), 5u);
}

TEST_F(PartnerWorld, WindowOpensLoadsAvailablePartnersAndSwapsPages) {
  // Gives the text a translation in the partners' context only, so the toast matches only if it
  // was looked up there.
  test::translate_in_context(hh, {{"伙伴系统partner", "功能未开放"}});
  // Page 1 is refused while no partner list has come. Page 2 is not: other tests open it in the
  // same state.
  partners().QMPartnerScene(1);
  EXPECT_TRUE(toast(test::translated("功能未开放")));
  // The refusal comes before loading starts, so no loading screen is left hanging.
  EXPECT_FALSE(hh.screen.loading);
  w.deliver(protPartnerListId_S2C, {{"partnerList", "41000,1,1,44038"}});
  open_window(2);
  // Bound to the live state, so the flags read after the page change are the new ones.
  const PartnerWindowState& s = partners().window();
  EXPECT_TRUE(s.format);
  EXPECT_FALSE(s.detail);
  // 41999 lies beyond the next unlock level: neither its sheet nor its icon is loaded.
  for (const std::string& icon : s.icons) EXPECT_NE(icon, "res/icon/hb999.png");
  EXPECT_EQ(s.icons.size(), 3u);
  ASSERT_TRUE(press("host:partnerPage", 1));
  EXPECT_TRUE(s.detail);
  EXPECT_FALSE(s.format);
  EXPECT_FALSE(hh.screen.find_text_containing("伙伴41000 Lv.1").empty());
  ASSERT_TRUE(test::touch_handler(hh.screen, "host:partnerClose"));
  EXPECT_FALSE(partners().window().window);
  EXPECT_FALSE(partners().window().detail);
}

TEST_F(PartnerWorld, RefusedUpgradePromptsWithTheWindowOpenAndTellsWithItClosed) {
  // The same refusal has two forms. With the window open the player gets a prompt, with it closed
  // only a short toast. In these codes 7000003 means too little money, 7000004 too little soul and
  // 7000002 too few diamonds.
  open_window(2);
  w.deliver(protPartnerUpdateId_S2C, {{"partnerId", 41000}, {"result", 7000003}});
  EXPECT_TRUE(toast("你的灵石不足"));  // the assistant is closed: the prompt's own text
  // With feature 41 open the prompt becomes a message box instead of a toast.
  open_features("41");
  w.deliver(protPartnerUpdateId_S2C, {{"partnerId", 41000}, {"result", 7000004}});
  int box = hh.screen.top_box();
  // A top box of 0 means that no box is shown.
  ASSERT_NE(box, 0);
  EXPECT_NE(hh.screen.node(box)->text.find("战魂"), std::string::npos);
  // The box is answered so that the later check for no box speaks only of the refusal with the
  // window closed.
  hh.screen.answer_box(box, 0);
  ASSERT_TRUE(test::touch_handler(hh.screen, "host:partnerClose"));
  hh.screen.toasts.clear();
  w.deliver(protPartnerUpdateId_S2C, {{"partnerId", 41000}, {"result", 7000003}});
  EXPECT_TRUE(toast("没有足够的灵石"));
  EXPECT_EQ(hh.screen.top_box(), 0);
  // With the window closed the shortage of diamonds is only told; the next test has it open and
  // gets a question.
  w.deliver(protPartnerUnlockId_S2C, {{"partnerId", 41002}, {"result", 7000002}});
  EXPECT_TRUE(toast("没有足够的灵钻"));
}

TEST_F(PartnerWorld, UnlockShortOfDiamondsOffersRecharge) {
  open_window(2);
  std::vector<int> opened;
  // Takes the place of whatever screen 403 opens, so the test sees that it was asked for without
  // needing that screen.
  L.router.register_opener(403, [&](std::span<const Value>) {
    opened.push_back(403);
    return Value();
  });
  w.deliver(protPartnerUnlockId_S2C, {{"partnerId", 41002}, {"result", 7000002}});
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(hh.screen.node(box)->text, "灵钻不足，是否进行充值？");
  // Answer 1 accepts and leads on to screen 403; answer 0, used in the test before, turns the box
  // down.
  hh.screen.answer_box(box, 1);
  EXPECT_EQ(opened, std::vector<int>{403});
}

TEST_F(PartnerWorld, RequestsCarryTheirFields) {
  // Gives each request a fitting partner: 41000 is owned and can be upgraded, 41002 is owned but
  // not fighting, and 41003 is not owned and can be unlocked.
  w.deliver(protPartnerListId_S2C, {{"partnerList", "41000,1,1;41002,1,0"}});
  open_window(2);
  ASSERT_TRUE(press("host:partnerPage", 1));
  // Each action control is made for the partner selected at the time, so the selection has to come
  // before the touch.
  ASSERT_TRUE(press("host:partnerSelect", 41000));
  ASSERT_TRUE(press("MsgSendPartnerUpgrade", 41000));
  ASSERT_TRUE(press("host:partnerSelect", 41002));
  ASSERT_TRUE(press("MsgSendPartnerSetFight", 41002));
  ASSERT_TRUE(press("host:partnerSelect", 41003));
  ASSERT_TRUE(press("MsgSendPartnerUnlock", 41003));
  // The unlock is sent last, and one connection keeps its order, so once it has arrived the other
  // two can be checked without waiting.
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protPartnerUnlockId_C2S) == 1; }));
  EXPECT_TRUE(w.received(protPartnerUpdateId_C2S, {{"partnerId", 41000}}));
  EXPECT_TRUE(w.received(protPartnerFightId_C2S, {{"partnerId", 41002}, {"partnerFightFlag", 1}}));
  EXPECT_TRUE(w.received(protPartnerUnlockId_C2S, {{"partnerId", 41003}}));
  // The host stays busy from the request until the server's answer.
  EXPECT_TRUE(hh.busy);
  w.deliver(protPartnerUnlockId_S2C, {{"partnerId", 41003}, {"result", 0}});
  EXPECT_FALSE(hh.busy);
}

TEST_F(PartnerWorld, LevelOnlyDetailUpdatesOnlyThePageInfo) {
  // Repeats the fixture's values to give the comparison a known start. The hooks go in only
  // afterwards, so this push is not recorded.
  detail({{"charLevel", 12},
          {"charGold", 1000},
          {"charSoul", 50},
          {"charHonor", 10},
          {"charDiamond", 20}});
  std::vector<std::string> calls;
  hh.host.partner.CQMPartnerUIUpdateMyResources = [&](std::optional<int>, int k, std::int64_t v) {
    calls.push_back("ui " + std::to_string(k) + " " + std::to_string(v));
  };
  hh.host.partner.CQMPartnerRoomUpdateMyResources = [&](std::optional<int>, int, std::int64_t v) {
    calls.push_back("room " + std::to_string(v));
  };
  hh.host.partner.CQMPartnerUpdatePageInfo = [&] { calls.push_back("page"); };
  // Only the level differs from the push before, so no resource is announced, but the page info is
  // still refreshed.
  detail({{"charLevel", 13},
          {"charGold", 1000},
          {"charSoul", 50},
          {"charHonor", 10},
          {"charDiamond", 20}});
  EXPECT_EQ(calls, std::vector<std::string>{"page"});
  calls.clear();
  detail({{"charLevel", 13},
          {"charGold", 900},
          {"charSoul", 50},
          {"charHonor", 10},
          {"charDiamond", 25}});
  // Money fell by 100 and diamonds rose by 5, so only kinds 1 and 4 reach the window. The room
  // hears of money alone, and the page info comes last. The comparison fixes this order as well.
  EXPECT_EQ(calls, (std::vector<std::string>{"room 900", "ui 1 900", "ui 4 25", "page"}));
}

// ---- Formation ------------------------------------------------------------------------------

TEST_F(PartnerWorld, FormationIsKeptOnlyOnceTheServerAcceptsIt) {
  test::translate_in_context(hh, {{"伙伴系统partner", "阵型设置成功！"}});
  // Each entry is a partner id and its position; the empty entry between the semicolons is
  // skipped.
  w.deliver(protPartnerFormationInfoId_S2C, {{"list", "41000,5;;41001,2"}});
  EXPECT_EQ(partners().globalPartnerFormat,
            (std::map<std::int64_t, std::int64_t>{{41000, 5}, {41001, 2}}));
  // The host's formation page hands the whole formation it built by this fixed name; a text
  // of one placed partner stands for it, so that what is kept is the server's answer alone.
  hh.call("QMPartnerSendFormation", {"41000,1"});
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protPartnerFormationSaveId_C2S) == 1; }));
  EXPECT_TRUE(w.received(protPartnerFormationSaveId_C2S, {{"list", "41000,1"}}));
  w.deliver(protPartnerFormationSaveId_S2C, {{"result", 7010001}});
  EXPECT_TRUE(toast("阵型设置失败"));
  EXPECT_EQ(partners().globalPartnerFormat.size(), 2u);  // the refused one is not kept
  // The formation page shows what the server holds.
  std::vector<std::pair<std::int64_t, std::int64_t>> placed;
  // Set before the window opens, because opening page 2 is what hands over the formation. The
  // entries come in rising order of id.
  hh.host.partner.CQMPartnerOnGetFormation = [&](int, std::int64_t id, std::int64_t pos) {
    placed.emplace_back(id, pos);
  };
  open_window(2);
  EXPECT_EQ(placed, (std::vector<std::pair<std::int64_t, std::int64_t>>{{41000, 5}, {41001, 2}}));
  hh.call("QMPartnerSendFormation", {"41000,3"});
  w.deliver(protPartnerFormationSaveId_S2C, {{"result", 0}});
  EXPECT_TRUE(toast(test::translated("阵型设置成功！")));
  // The accepted text replaces the formation as a whole: 41001 is not in it, so its old place is
  // gone.
  EXPECT_EQ(partners().globalPartnerFormat, (std::map<std::int64_t, std::int64_t>{{41000, 3}}));
}

TEST_F(PartnerWorld, EntryIntoTheGameForgetsTheLastCharactersPartners) {
  w.deliver(protPartnerListId_S2C, {{"partnerList", "41000,3,1"}});
  EXPECT_TRUE(partners().globalPartnerIdList.count(41000));
  // One of the steps of entering the game, called on its own here. It empties the list at once,
  // before any answer, so partners of the last character cannot show in between.
  L.account.handover.steps.MsgSendGetPartnerFormation();
  EXPECT_TRUE(partners().globalPartnerIdList.empty());
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protPartnerFormationInfoId_C2S) == 1; }));
}

TEST_F(PartnerWorld, UpdateWhileTheRoomIsOpenOpensTheWindow) {
  partners().QMPartnerRoomCreate();
  ASSERT_TRUE(partners().room());
  // Counted because the expectations inside the hook would pass unnoticed if it were never called.
  int updates = 0;
  hh.host.partner.CQMPartnerOnGetPartnerUpdate = [&](std::int64_t id, std::int64_t lv, int fight,
                                                     int, std::int64_t a, std::int64_t p,
                                                     std::optional<int>) {
    ++updates;
    EXPECT_EQ(id, 41001);
    EXPECT_EQ(lv, 5);
    EXPECT_EQ(fight, 1);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(p, 70060);
  };
  // The push closes the room and opens the window by itself; no touch or scene call comes in
  // between.
  w.deliver(protPartnerUpdateListId_S2C, {{"partnerList", "41001,5,1,,70060"}});
  EXPECT_EQ(updates, 1);
  EXPECT_FALSE(partners().room());
  EXPECT_TRUE(partners().window().window);
}

TEST_F(PartnerWorld, HostScreensKeepTheListFormationAndCooldown) {
  w.deliver(protPartnerListId_S2C, {{"partnerList", "41000,3,1;41002,2,1;41003,1,0"}});
  // Only partners with the fight flag count, so 41003 is left out, and the two that fight fill one
  // place each.
  UsingPartners using_ = L.character.screen.services.QMPartnerGetUsingPartner();
  EXPECT_EQ(using_.demonId, std::optional<std::int64_t>(41000));
  EXPECT_EQ(using_.demonLv, 3);
  EXPECT_EQ(using_.fairyId, std::optional<std::int64_t>(41002));
  EXPECT_EQ(L.character.screen.services.QMPartnerGetPartnerName(41002), "赤炎");
  w.deliver(protPartnerFormationInfoId_S2C, {{"list", "41000,5"}});
  open_window(2);
  EXPECT_EQ(hh.partners.formation_text(), "41000,5");
  hh.partners.pick(41002);
  hh.partners.place(5);  // takes the place of the one standing there
  hh.partners.pick(41000);
  hh.partners.place(1);
  hh.partners.save_formation();
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protPartnerFormationSaveId_C2S) == 1; }));
  // The saved text is ordered by partner id and not by the order of placing, in which 41002 came
  // first.
  EXPECT_TRUE(w.received(protPartnerFormationSaveId_C2S, {{"list", "41000,1;41002,5"}}));
  hh.server_seconds = 1000;
  hh.host.partner.CQMPartnerRoomInitTime(100);
  // The clock is moved by hand, so no real time passes. Of 100 seconds 40 are gone and 60 remain;
  // after another 100 the rest would be -40 and is held at 0.
  hh.server_seconds += 40;
  EXPECT_EQ(partners().QMPartnerRoomGetCoolTime(), 60);
  hh.server_seconds += 100;
  EXPECT_EQ(partners().QMPartnerRoomGetCoolTime(), 0);
}

// ---- Partner room ---------------------------------------------------------------------------

TEST_F(PartnerWorld, RoomCooldownByVipLevel) {
  test::translate_in_context(hh, {{"伙伴系统partner", "妖仙阁升级成功"}});
  // The time left is taken as of the sending: 300 less the 100 already elapsed gives 200.
  w.deliver(1203, {{"data", "{[13003]={level=4,leftTime=300},elapsedTime=100}"}});
  EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 4);
  EXPECT_EQ(hh.partners.cool_left(), 200);
  EXPECT_EQ(partners().QMPartnerRoomUpgradeMoney(), 525);  // floor(350 x 1.5)
  struct Case {
    int vip;
    std::int64_t cool;
  };
  // The cases lie on both sides of VIP level 2, from which the cooldown is free.
  for (Case c : {Case{0, 240}, Case{1, 240}, Case{2, 0}, Case{3, 0}}) {
    L.golbalCharData().vipLevel = c.vip;
    // Puts the room back to level 4, since each round's upgrade raises it to 5.
    w.deliver(1203, {{"data", "{[13003]={level=4},elapsedTime=0}"}});
    partners().QMPartnerRoomCreate();
    if (c.vip >= 2) {
      EXPECT_EQ(hh.partners.cool_left(), 0) << c.vip;
    }
    // The success answer carries no level; the client adds the one itself and starts the cooldown.
    w.deliver(1201, {{"buildingType", 13003}, {"errorCode", 0}});
    EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 5) << c.vip;
    EXPECT_EQ(hh.partners.cool_left(), c.cool) << c.vip;  // ceil(40 x 6) below VIP 2
    EXPECT_TRUE(toast(test::translated("妖仙阁升级成功")));
  }
  // The building's visit went out once.
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(1214) == 1; }));
}

TEST_F(PartnerWorld, RoomLoadEdgesAndRefusals) {
  // Before any city data has come, the level and the price are 0.
  EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 0);
  EXPECT_EQ(partners().QMPartnerRoomUpgradeMoney(), 0);
  // More time has passed than was left, 130 against 100, so the cooldown is 0 and not -30.
  w.deliver(1203, {{"data", "{[13003]={level=2,leftTime=100},elapsedTime=130}"}});
  EXPECT_EQ(hh.partners.cool_left(), 0);
  // A building without a leftTime is still read, and its level is taken.
  w.deliver(1203, {{"data", "{[13003]={level=3},elapsedTime=5}"}});
  EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 3);
  w.deliver(1203, {{"data", "{[13003]={level=9"}});  // unreadable: nothing changes
  EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 3);
  w.deliver(1201, {{"buildingType", 13003}, {"errorCode", 1200003}});
  EXPECT_TRUE(toast("冷却时间未到"));
  EXPECT_EQ(partners().QMPartnerRoomGetLevel(), 3);
  hh.screen.toasts.clear();
  w.deliver(1201, {{"buildingType", 13003}, {"errorCode", 1200004}});
  EXPECT_TRUE(toast("灵石不够"));  // the room is closed: the plain text
  partners().QMPartnerRoomCreate();
  // The same code as before, now with the room open, gives the prompt's text. It is a toast and
  // not a box because no feature has been opened.
  w.deliver(1201, {{"buildingType", 13003}, {"errorCode", 1200004}});
  EXPECT_TRUE(toast("你的灵石不足"));
}

// The question and the answer without a cooldown read through the partners' context.
TEST_F(PartnerWorld, ClearingTheCooldown) {
  test::translate_in_context(
      hh, {{"伙伴系统partner", "是否花费10灵钻消除冷却时间？"}, {"伙伴系统partner", "无需消除"}});
  partners().QMPartnerRoomCreate();
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMPartnerRoomClearMsgBoxCreate"));
  int box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(hh.screen.node(box)->text, test::translated("是否花费10灵钻消除冷却时间？"));
  // With no cooldown running, accepting only tells the player that there is nothing to clear.
  hh.screen.answer_box(box, 1);
  EXPECT_TRUE(toast(test::translated("无需消除")));
  // With a cooldown running and the box ticked away, the request goes out at once.
  w.deliver(1203, {{"data", "{[13003]={level=3,leftTime=60},elapsedTime=0}"}});
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMPartnerRoomClearMsgBoxCreate"));
  box = hh.screen.top_box();
  ASSERT_NE(box, 0);
  hh.screen.tick_box(box, true);
  hh.screen.answer_box(box, 1);
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(1212) == 1; }));
  EXPECT_TRUE(w.received(1212, {{"charId", kMe}, {"buildingId", 13003}, {"index", -1}}));
  // The tick is remembered, so this touch shows no box and sends the second request directly.
  ASSERT_TRUE(test::touch_handler(hh.screen, "QMPartnerRoomClearMsgBoxCreate"));
  EXPECT_EQ(hh.screen.top_box(), 0);
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(1212) == 2; }));
  w.deliver(1213, {{"buildingId", 13003}, {"errorCode", 1200017}});
  EXPECT_TRUE(toast("灵钻不足"));
  // A refusal leaves the cooldown as it was; only the answer with code 0 ends it.
  EXPECT_EQ(hh.partners.cool_left(), 60);
  w.deliver(1213, {{"buildingId", 13003}, {"errorCode", 0}});
  EXPECT_TRUE(toast("消除冷却成功"));
  EXPECT_EQ(hh.partners.cool_left(), 0);
}

// ---- The catalogue --------------------------------------------------------------------------

TEST_F(PartnerWorld, SharedIdsEndAsTheMagicWeaponMessages) {
  // For an id claimed twice the later entry has to win; the mwId field shows that the magic weapon
  // message did. Its number fields start at -1.
  const Message* unlock = L.net.QMProtGetBase(53);
  ASSERT_NE(unlock, nullptr);
  EXPECT_EQ(unlock->get("mwId").as_int(), -1);
  EXPECT_TRUE(unlock->get("charId").is_int());
  const Message* item = L.net.QMProtGetBase(57);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->get("itemCount").as_int(), -1);
  // The message can be built for sending, but nothing is set to receive it.
  EXPECT_EQ(L.net.QMProtGetHandler(57), nullptr);
  EXPECT_EQ(DataFabao::standard().fabao.size(), 11u);
  // The two tables share their ids, so each magic weapon needs a mount row of the same name.
  for (const auto& [id, row] : DataFabao::standard().fabao) {
    ASSERT_NE(DataRide::standard().base(id), nullptr) << id;
    EXPECT_EQ(row.name, DataRide::standard().base(id)->name) << id;
  }
  EXPECT_EQ(DataFabao::standard().spirit.at(10).spirit, 347000);
}

}  // namespace
}  // namespace qm
