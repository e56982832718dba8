/*
 * Delivers character detail messages to a started logic and compares the record afterwards,
 * together with the listeners that ran and their order. A shared fixture swaps the listener slots
 * for recorders that append to one list, and beside each entry it stores the level the record held
 * at that moment. Most tests send a first detail as a baseline, clear the list and then send the
 * message under test, because the first detail after an unknown record follows rules of its own.
 * Two parameterized suites cover the notifications for a change of level, VIP or money, and the
 * refusal of bad values.
 */
#include "account/char_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "account/account.h"
#include "account/char_messages.h"
#include "account/char_module.h"
#include "account/gateway_road.h"
#include "model/char_data.h"
#include "testsupport/world.h"

namespace qm {
namespace {

// The id of the selected character: a detail with this id counts as the own one, while 8, 9 and 99
// stand for other characters below.
constexpr std::int64_t kMe = 7;

// A started logic whose record listeners write what they hear, in order.
struct RecordFixture : ::testing::Test {
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  // One entry per listener call, in call order; level_seen grows with it, so equal indexes belong
  // to the same call.
  std::vector<std::string> heard;
  // What the record held while each listener ran.
  std::vector<std::int64_t> level_seen;

  RecordFixture() {
    L.start();
    w.use_plain_connect_slots();
    // Without a selected id no detail would count as the own one, and the record would stay
    // unknown.
    L.g.globalCharId = kMe;
    auto& ls = L.character.listeners;
    // Reads the level from the live record at the moment of the call, which is what shows whether
    // a listener ran before or after the copy. Each recorder below holds its own copy of this
    // lambda.
    auto note = [this](std::string what) {
      heard.push_back(std::move(what));
      level_seen.push_back(L.golbalCharData().lv);
    };
    // Assigned after start(), so the recorders replace whatever start() put into these slots.
    ls.QMMsgEffcetCreate = [note](int k) { note("effect " + std::to_string(k)); };
    ls.QMGuideSetStatusWithLevel = [note](std::int64_t l) { note("guide " + std::to_string(l)); };
    ls.charLvUpgradeForShare = [note](std::int64_t l) { note("share " + std::to_string(l)); };
    ls.QMMonitorPlayerLevelFunctionOpen = [note](std::int64_t l, std::int64_t v) {
      note("open " + std::to_string(l) + "/" + std::to_string(v));
    };
    ls.QMGetEquipStrengthenCount = [note](std::int64_t m) {
      note("strengthen " + std::to_string(m));
    };
    ls.QMCharUpLevelGetSynthesisCont = [note](std::int64_t l) {
      note("synthesis " + std::to_string(l));
    };
    ls.QMDrawMainUIMailVipButton = [note](std::int64_t v) { note("vip " + std::to_string(v)); };
    ls.QMPartnerOnUpdateMyResources = [note](const CharData&, const CharData&) { note("partner"); };
    ls.QMDupRaidUpdateCostInfo = [note](const CharData&, const CharData&) { note("sweep"); };
    ls.QMUiSetMainCharInfo = [note] { note("headbar"); };
    ls.qmEnterCityBuildingHand = [note] { note("city"); };
    ls._getOtherCharDataReikiLevel = [note](std::int64_t r) { note("reiki " + std::to_string(r)); };
  }

  // A character detail as the decoder leaves it: the declared defaults, then the given fields.
  void detail(std::initializer_list<std::pair<std::string, Value>> fields,
              std::int64_t charId = kMe) {
    // The id goes first and the caller's fields follow in their order, so a caller can name a
    // field twice and have the later value come last.
    devserver::Fields all{{"charId", Value(charId)}};
    all.insert(all.end(), fields.begin(), fields.end());
    w.deliver(protCharDetailInfo_S2C_Id, all);
  }
  // The defaults are sent too: level(80) followed by level(81) repeats VIP 0 and gold 100, so the
  // level is the one thing that differs between the two messages.
  void level(std::int64_t lv, std::int64_t vip = 0, std::int64_t gold = 100) {
    detail({{"charLevel", Value(lv)}, {"charVIPLevel", Value(vip)}, {"charGold", Value(gold)}});
  }
  // A reference to the live record; a test that compares before and after has to take a copy
  // first, as in "const CharData before = rec()".
  const CharData& rec() const { return L.golbalCharData(); }
};

// The -1 marks a value as not known yet, and the page shows such a value as an empty text. VIP and
// the experience coefficient start at 0 instead.
TEST(CharDataTest, StartsUnknownWithVipAndBuffAtZero) {
  CharData d;
  EXPECT_EQ(d.lv, -1);
  EXPECT_EQ(d.money, -1);
  EXPECT_EQ(d.vpBuyCount, -1);
  EXPECT_EQ(d.maxExp, -1);
  EXPECT_EQ(d.vipLevel, 0);
  EXPECT_EQ(d.exorcism, 0);
  EXPECT_TRUE(d.name.empty());
}

TEST_F(RecordFixture, FirstDetailFillsEveryFieldAndPlaysNoLevelUp) {
  detail({{"charName", "青云"},
          {"charJobs", 2},
          {"charSex", 1},
          {"charLevel", 1},
          {"charTitle", "新秀"},
          {"charHonor", 30},
          {"charImage", 100003},
          {"BattleEff", 1500},
          {"charExp", 400},
          {"charGold", 5000},
          {"charDiamond", 80},
          {"charHP", 350},
          {"charMaxHP", 400},
          {"charVP", 120},
          {"Str", 1},
          {"Int", 2},
          {"Dex", 3},
          {"Vit", 4},
          {"ReikiLv", 2},
          {"Atk", 60},
          {"Def", 15},
          {"Matk", 20},
          {"Mdef", 5},
          {"Spd", 20},
          {"Blk", 6},
          {"Crit", 21},
          {"charSoul", 11},
          {"charVIPLevel", 0},
          {"charTodayBuyVPCount", 2},
          {"charKnowledge", 9},
          {"charStatus", 0},
          {"charVPUpdateLeftTime", 200}});
  const CharData& d = rec();
  EXPECT_EQ(d.name, "青云");
  EXPECT_EQ(d.classId, 2);
  EXPECT_EQ(d.sexId, 1);
  EXPECT_EQ(d.avatarId, 100003);
  EXPECT_EQ(d.title, "新秀");
  EXPECT_EQ(d.honor, 30);
  EXPECT_EQ(d.lv, 1);
  EXPECT_EQ(d.money, 5000);
  EXPECT_EQ(d.diamond, 80);
  EXPECT_EQ(d.soul, 11);
  EXPECT_EQ(d.knowledge, 9);
  EXPECT_EQ(d.liveStatus, 0);
  EXPECT_EQ(d.vp, 120);
  EXPECT_EQ(d.vpBuyCount, 2);
  EXPECT_EQ(d.currentExp, 400);
  // No field of the message carries this number; it follows from level 1 through the experience
  // table.
  EXPECT_EQ(d.maxExp, 1000);
  EXPECT_EQ(d.currentHp, 350);
  EXPECT_EQ(d.maxHp, 400);
  // The four values sent are 1, 2, 3 and 4, so the sum is 10.
  EXPECT_EQ(d.attStr + d.attInt + d.attDex + d.attVit, 10);
  EXPECT_EQ(d.attack, 60);
  EXPECT_EQ(d.defense, 15);
  EXPECT_EQ(d.mAttack, 20);
  EXPECT_EQ(d.mDefense, 5);
  EXPECT_EQ(d.speed, 20);
  EXPECT_EQ(d.block, 6);
  EXPECT_EQ(d.crit, 21);
  EXPECT_EQ(d.battleEff, 1500);
  EXPECT_EQ(d.reikiLv, 2);
  EXPECT_EQ(d.exorcism, 0);
  // No effect, no feature rule, no VIP redraw; money (-1 before) and the city badge run.
  EXPECT_EQ(heard, (std::vector<std::string>{"strengthen 5000", "synthesis 1", "partner", "sweep",
                                             "headbar", "city"}));
  // The first battle power is taken as the value to compare later ones with, and the power flag
  // stays down.
  EXPECT_FALSE(L.character.power.QMGetCharPowerFlag());
  EXPECT_EQ(L.character.power.old_power(), 1500);
  // The own portrait and, below level 15, the level-up window's sheet stay cached.
  EXPECT_EQ(hh.screen.retained_images.count("res/pic/C003M.pvr.ccz"), 1u);
  EXPECT_EQ(hh.screen.retained_plists.count("uitexture/QMUpgrade.plist"), 1u);
  // The message carries the seconds left, 200, and the logic keeps the end as a point on the
  // server's clock.
  EXPECT_EQ(L.character.stamina.charVpUpEndtime, hh.server_seconds + 200);
}

TEST_F(RecordFixture, ListenersRunInOrderAroundTheCopy) {
  // A baseline at level 10, so that the next detail is a real rise and not the first detail, which
  // plays no level-up.
  level(10, 0, 100);
  // Both lists are cleared together because they are compared index by index below.
  heard.clear();
  level_seen.clear();
  detail({{"charLevel", 11}, {"charVIPLevel", 1}, {"charGold", 250}});
  EXPECT_EQ(heard, (std::vector<std::string>{"effect 0", "guide 11", "share 11", "open 11/1",
                                             "strengthen 250", "synthesis 11", "vip 1", "partner",
                                             "sweep", "headbar", "city"}));
  // Every listener before the head bar sees the old record; the head bar and city the new.
  ASSERT_EQ(level_seen.size(), heard.size());
  // Eleven calls are expected, so indexes 0 to 8 must have seen level 10, and 9 and 10 level 11.
  // Writing i + 2 < size avoids the unsigned wrap that size - 2 would give for a list shorter than
  // two.
  for (std::size_t i = 0; i + 2 < heard.size(); ++i) EXPECT_EQ(level_seen[i], 10) << heard[i];
  EXPECT_EQ(level_seen[heard.size() - 2], 11);
  EXPECT_EQ(level_seen.back(), 11);
  // The maximum belongs to the new level 11, so it is replaced in the same copy as the level.
  EXPECT_EQ(rec().maxExp, 38800);
}

// The values before, the values after, and the exact list of listeners the second message must
// cause.
struct ChangeCase {
  const char* name;
  std::int64_t lv0, vip0, gold0;
  std::int64_t lv1, vip1, gold1;
  std::vector<std::string> heard;
};

// GoogleTest builds a new fixture for each case, so each one starts from an unknown record and no
// case depends on the one before.
class RecordChanges : public RecordFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(RecordChanges, NotifiesWhatChanged) {
  const ChangeCase& c = GetParam();
  // The first message only sets the starting values; what it caused is dropped before the second
  // is sent.
  level(c.lv0, c.vip0, c.gold0);
  heard.clear();
  level(c.lv1, c.vip1, c.gold1);
  EXPECT_EQ(heard, c.heard);
}

// Read together, the rows give the rules. Synthesis, partner, sweep and head bar run in all of
// them; strengthen needs a change of money, and vip a change of VIP in either direction. Open
// needs a rise of level or VIP, so VipDown has none, and city needs a change of level or money, so
// the two VIP rows have none.
INSTANTIATE_TEST_SUITE_P(
    Sequences, RecordChanges,
    ::testing::Values(
        // Several levels in one message are one level-up: one effect, the share for 13 alone.
        ChangeCase{"JumpOfThreeLevels",
                   10,
                   0,
                   100,
                   13,
                   0,
                   100,
                   {"effect 0", "guide 13", "share 13", "open 13/0", "synthesis 13", "partner",
                    "sweep", "headbar", "city"}},
        ChangeCase{"VipUpWithoutLevel",
                   12,
                   0,
                   100,
                   12,
                   1,
                   100,
                   {"open 12/1", "synthesis 12", "vip 1", "partner", "sweep", "headbar"}},
        ChangeCase{"VipDown",
                   12,
                   2,
                   100,
                   12,
                   1,
                   100,
                   {"synthesis 12", "vip 1", "partner", "sweep", "headbar"}},
        ChangeCase{"NothingChanged",
                   12,
                   0,
                   100,
                   12,
                   0,
                   100,
                   {"synthesis 12", "partner", "sweep", "headbar"}},
        ChangeCase{"MoneyOnly",
                   12,
                   0,
                   100,
                   12,
                   0,
                   90,
                   {"strengthen 90", "synthesis 12", "partner", "sweep", "headbar", "city"}},
        ChangeCase{"LevelDownIsNoLevelUp",
                   12,
                   0,
                   100,
                   11,
                   0,
                   100,
                   {"synthesis 11", "partner", "sweep", "headbar", "city"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 80 has a row in the experience table and 81 has none, so the record takes the new level
// and keeps 98522400. The page built from a message differs here: it shows a maximum of 0 for such
// a level.
TEST_F(RecordFixture, ALevelWithoutARowKeepsTheLastMaximum) {
  level(80);
  EXPECT_EQ(rec().maxExp, 98522400);
  level(81);
  EXPECT_EQ(rec().lv, 81);
  EXPECT_EQ(rec().maxExp, 98522400);
}

TEST_F(RecordFixture, AnotherCharactersDetailOnlySetsTheirReikiLevel) {
  level(12);
  // A copy, taken so that the comparison below is not made between the live record and itself.
  const CharData before = rec();
  heard.clear();
  // Level 40 and gold 1 both differ from the record's 12 and 100, so either of them leaking into
  // it would fail the comparison.
  detail({{"charLevel", 40}, {"charGold", 1}, {"ReikiLv", 4}}, 99);
  EXPECT_EQ(heard, std::vector<std::string>{"reiki 4"});
  EXPECT_EQ(rec(), before);
}

// Another character selected in the same run starts from an unknown record, whether its first
// detail comes before the selection's reply or after the game is entered: the last character's
// level and VIP carry nothing over, so no level-up or opening is played for the switch.
TEST_F(RecordFixture, AnotherCharacterSelectedStartsFromAnUnknownRecord) {
  for (bool detailFirst : {true, false}) {
    SCOPED_TRACE(detailFirst ? "detail before the selection's reply" : "detail after it");
    // Each pass goes back to the first character, because the pass before left another one
    // selected and recorded.
    L.g.globalCharId = kMe;
    level(12, 3);
    ASSERT_EQ(rec().lv, 12);
    heard.clear();
    // Two different ids, so the second pass also switches to a character the record has not held.
    const std::int64_t other = detailFirst ? 8 : 9;
    L.g.globalCharId = other;
    // Level 30 after 12 would count as a rise if the old record were still the basis for the
    // comparison.
    auto second = [&] { detail({{"charLevel", 30}, {"charVIPLevel", 0}, {"charGold", 7}}, other); };
    if (detailFirst) second();
    L.account.road.MsgClientClickSelectCharButton();
    w.deliver(road_ids::protCharSelectId, {{"result", 0}});
    if (!detailFirst) {
      EXPECT_EQ(rec().lv, -1);  // entered: nothing of the last character is shown
      EXPECT_EQ(rec().vipLevel, 0);
      second();
    }
    EXPECT_EQ(rec().lv, 30);
    EXPECT_EQ(rec().money, 7);
    for (const std::string& h : heard) {
      // With start position 0, rfind can match only at the beginning of the text, so a result of 0
      // means that the entry has this prefix.
      EXPECT_NE(h.rfind("effect", 0), 0u) << h;
      EXPECT_NE(h.rfind("guide", 0), 0u) << h;
      EXPECT_NE(h.rfind("open", 0), 0u) << h;
    }
  }
  // The same character entering again keeps its record.
  L.account.road.MsgClientClickSelectCharButton();
  // The selected id is still 9 from the last pass, which is the character the record already
  // holds, so level 30 must survive the reply.
  w.deliver(road_ids::protCharSelectId, {{"result", 0}});
  EXPECT_EQ(rec().lv, 30);
}

// Here the message's id and the selected id are both -1. Equality alone must not make it the own
// detail, so the record stays unknown.
TEST_F(RecordFixture, NoSelectedCharacterMeansNoOwnDetail) {
  L.g.globalCharId = -1;
  detail({{"charLevel", 40}}, -1);
  EXPECT_EQ(rec().lv, -1);
}

// A bad value from the server leaves the field as it was.
struct BadCase {
  const char* name;
  const char* field;
  Value value;
};

// As with the change cases, each value gets a fixture of its own, so a warning found in the log
// cannot come from another case.
class RecordBadValues : public RecordFixture, public ::testing::WithParamInterface<BadCase> {};

TEST_P(RecordBadValues, KeepTheRecordSound) {
  level(12, 1, 500);
  // Gives sound values to the fields that level() does not send, so that a refused stamina,
  // purchase count or power has something to keep.
  detail({{"charVP", 50}, {"charTodayBuyVPCount", 3}, {"charName", "青云"}, {"BattleEff", 900}});
  const CharData before = rec();
  const BadCase& c = GetParam();
  // The sound values are repeated and the bad one comes last, under a name already used above it.
  detail({{"charLevel", 12},
          {"charVIPLevel", 1},
          {"charGold", 500},
          {"charVP", 50},
          {"charTodayBuyVPCount", 3},
          {"charName", "青云"},
          {"BattleEff", 900},
          {c.field, c.value}});
  EXPECT_EQ(rec(), before);
  EXPECT_TRUE(hh.logged("【Warning】")) << c.field;
  // The screens still draw from it.
  auto root = L.character.screen.QMCharScene(kMe, 1);
  ASSERT_TRUE(root);
  EXPECT_NE(hh.screen.first_by_text("LV12", *root), 0);
}

// The rows hold texts that are no numbers, negative values, and 1e30, which lies far beyond the
// largest 64-bit integer of about 9.2e18.
INSTANTIATE_TEST_SUITE_P(Values, RecordBadValues,
                         ::testing::Values(BadCase{"TextForLevel", "charLevel", Value("abc")},
                                           BadCase{"NegativeMoney", "charGold", Value(-40)},
                                           BadCase{"NegativePurchases", "charTodayBuyVPCount",
                                                   Value(-3)},
                                           BadCase{"TextForStamina", "charVP", Value("lots")},
                                           BadCase{"NegativeVip", "charVIPLevel", Value(-2)},
                                           BadCase{"FractionOutOfRange", "BattleEff", Value(1e30)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordFixture, MissingFieldsKeepTheirValues) {
  level(12, 1, 500);
  const CharData before = rec();
  // Built on the schema and given straight to the handler, because a delivered message would have
  // the declared defaults filled in and no field would be missing.
  Message m(&L.net.QMProtGetBase(protCharDetailInfo_S2C_Id)->schema());
  m.set({{"charId", Value(kMe)}});
  L.character.record.MsgOnCharDetailInfo(0, m);  // every other field nil
  EXPECT_EQ(rec(), before);
  // A missing field is not a refused one, so nothing is logged.
  EXPECT_FALSE(hh.logged("【Warning】"));
}

// The counterpart of the "abc" case: a text is refused for not reading as a number, not for being
// a text.
TEST_F(RecordFixture, ANumberInATextReadsAsTheNumber) {
  detail({{"charLevel", "15"}, {"charGold", "2000"}});
  EXPECT_EQ(rec().lv, 15);
  EXPECT_EQ(rec().money, 2000);
}

TEST_F(RecordFixture, ExperienceBuffPushSetsOnlyTheCoefficient) {
  level(12);
  // A copy of the record with one field changed by hand; comparing whole records then shows that
  // the push touched nothing else.
  CharData expect = rec();
  heard.clear();
  w.deliver(2457, {{"BuffId", 60001}, {"Coefficient", 3}});
  expect.exorcism = 3;
  EXPECT_EQ(rec(), expect);
  EXPECT_EQ(L.character.globalBufferId, 60001);
  EXPECT_TRUE(heard.empty());
}

TEST_F(RecordFixture, HostAsksTheOwnNameAndFigure) {
  detail({{"charName", "青云"}, {"charLevel", 3}});
  EXPECT_EQ(hh.call("QMCharGetGlobalCharName").as_text(), "青云");
  // The object id is nil until one is set, so the host can tell "none yet" from a number.
  EXPECT_TRUE(hh.call("QMCharGetGlobalObjId").is_nil());
  L.g.globalCharObjectId = 345;
  EXPECT_EQ(hh.call("QMCharGetGlobalObjId").as_int(), 345);
}

}  // namespace
}  // namespace qm
