// The skill window against the local test server's skills over loopback: opening, the tree
// and the bar, the automatic placing of a learnt skill, drags, the talents and their buttons.
#include "devserver/skills.h"

#include <gtest/gtest.h>

#include "growth/growth.h"
#include "growth/skill_data.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "model/char_data.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

using headless::Node;

// Fixture that runs the client and the local test server's skill service against one character
// sheet. The constructor fills the sheet, starts the service, connects, and then copies the sheet
// into the client's record. The service and the client therefore start from the same figures, but
// a later change to the sheet reaches the client's record only through sync_character().
class SkillWorld : public test::World {
 public:
  SkillWorld() {
    use_plain_connect_slots();
    sheet.charId = 7;
    sheet.job = 1;
    sheet.level = 35;
    sheet.gold = 100000;
    sheet.exp = 100000;
    sheet.diamond = 500;
    // The connection number is ignored, so the service sees this one sheet by address. A test can
    // change the level or the diamonds after construction and the service works with the new
    // value.
    svc.me = [this](int) { return &sheet; };
    svc.serve_on(gateway());
    fd = connect();
    // EXPECT and not ASSERT, because gtest's ASSERT macros return from the function and cannot be
    // used in a constructor. A failed connection is reported and the rest still runs.
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    sync_character();
  }
  // The client's record as the character detail would fill it.
  void sync_character() {
    // Only the fields copied here follow the sheet. A test that changes the level must call this
    // before opening the window, or the client judges slots and costs by the old level.
    auto& c = L.golbalCharData();
    c.classId = sheet.job;
    c.lv = sheet.level;
    c.vipLevel = sheet.vip;
    c.money = sheet.gold;
    c.currentExp = sheet.exp;
    c.diamond = sheet.diamond;
  }
  Skills& skills() { return L.growth.skills; }
  void open(int tab = 1) {
    // The first value tells whether the talents are asked for, the second is the tab number:
    // open() passes false and 1, open(2) passes true and 2.
    L.router.QMgameOpenOneFunction(kRouterOpenSkill, {Value(tab == 2), Value(tab)});
  }
  bool settle() {
    return run_until([&] { return !hh.busy; }, 300);
  }
  // The skill tab with its tree and bar loaded.
  void open_skills() {
    // The bar request follows the tree's reply, so waiting for it first keeps settle() from ending
    // between the two loads. The wait looks at the count of requests received so far, so in a
    // world that has already asked for the bar it passes at once. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    open(1);
    ASSERT_TRUE(run_until([&] { return gateway().count(protCharSkillListGet_C2S_Id) > 0; }));
    ASSERT_TRUE(settle());
    frame();
  }
  // A tree icon's index points into skillTree, which is where the skill id is found. The result is
  // 0 when the skill has no icon, so tests check it against 0 before touching it.
  int tree_icon(int skillId) {
    for (const auto& icon : skills().skillPart_.skillIcon) {
      if (skills().SkillLogicNo_.skillTree[icon.index].id == skillId) return icon.object;
    }
    return 0;
  }
  // Here the index is the slot number itself, 1-5, unlike the cell index of a tree icon. A slot
  // with no icon drawn gives 0.
  int bar_icon(int slot) {
    for (const auto& icon : skills().skillPart_.weaeIcon) {
      if (icon.index == slot) return icon.object;
    }
    return 0;
  }
  // The slot must be 1-5, as nothing checks it. The result is the box of the slot and not the icon
  // in it, so it can serve as a drop target.
  int bar_place(int slot) { return skills().skillPart_.wearBox[slot - 1].bottom; }
  // Matches the whole text against every toast the screen holds, so one shown earlier in the same
  // world counts too. Tests that look for the same text twice need a new world.
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }

  devserver::SkillsService svc;
  devserver::CharacterSheet sheet;
  // Stays -1 until the constructor connects. Tests also use it to address pushes to the client and
  // to pick the service's own record of skills, bar and points.
  int fd = -1;
};

TEST(SkillData, LevelRowsByPairAndPrefixes) {
  EXPECT_EQ(getStaticDataSkillName(42001), getStaticDataSkillName(42001, 1));
  EXPECT_EQ(getStaticDataSkillName(42001), "明王印");
  // The key of a level row is not the skill's own id: level 2 of 42001 has key 42002. Rows are
  // therefore found by the pair of id and level.
  const SkillRow* second = DataSkill::standard().row(42001, 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->key, 42002);
  EXPECT_EQ(getStaticDataSkillMaxLevel(42001), 30);
  EXPECT_TRUE(getStaticDataSkillPreFix(42001).empty());
  auto pre = getStaticDataSkillPreFix(42081, 1);
  ASSERT_EQ(pre.size(), 2u);
  EXPECT_EQ(pre[0].id, 42051);
  EXPECT_EQ(getStaticDataSkillCostenergy(42000), -2);
  // A talent level beyond the table costs nothing and needs no level.
  EXPECT_EQ(getStaticDataSkillCostMoney(999), 0);
  EXPECT_EQ(getStaticDataSkillUpLvLimit(999), 0);
  // The last level is 30, so 31 has no row and the name comes back empty instead of repeating that
  // of level 30.
  EXPECT_EQ(getStaticDataSkillName(42001, 31), "");
  // Every class has a tree cell at row 1, column 3 and nine talent places.
  for (int job = 1; job <= 3; ++job) {
    // Counting catches a doubled cell as well as an absent one. The first load selects the cell at
    // row 1, column 3, and the talent tab has exactly nine places to fill.
    int first = 0, talents = 0;
    for (const auto& [id, r] : DataSkill::standard().skilltree) {
      if (r.occupation != job) continue;
      if (r.kind == 1 && r.a == 1 && r.b == 3) ++first;
      if (r.kind == 2) ++talents;
    }
    EXPECT_EQ(first, 1) << job;
    EXPECT_EQ(talents, 9) << job;
  }
}

TEST(SkillMessages, TreeAndBarLists) {
  // The fields are id, level, highest level and a flag; a flag of 1 reads as canUp false.
  auto one = parse_tree_list("42001,3,30,1");
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].level, 3);
  EXPECT_EQ(one[0].maxLevel, 30);
  EXPECT_FALSE(one[0].canUp);
  // Two entries are written but one cell comes out, so an empty piece between semicolons is not
  // simply skipped over.
  EXPECT_EQ(parse_tree_list("42001,1,30,0;;42031,1,10,0").size(), 1u);
  // A list without entries is sent as the word "empty", which must not be parsed as a cell.
  EXPECT_TRUE(parse_tree_list("empty").empty());
  auto bar = parse_bar_list("42001,1,2;42041,3,5");
  // The size is asserted first because the next lines index the second entry.
  ASSERT_EQ(bar.size(), 2u);
  EXPECT_EQ(bar[1].id, 42041);
  EXPECT_EQ(bar[1].slot, 5);
}

TEST(SkillWindow, OpeningAsksTreeThenOneBar) {
  SkillWorld w;
  w.sheet.level = 35;
  w.svc.sheet(w.fd).skills = {{42001, 2}};
  w.open_skills();
  EXPECT_EQ(w.gateway().count(protCharSkillTreeGet_C2S_Id), 1);
  EXPECT_EQ(w.gateway().count(protCharSkillListGet_C2S_Id), 1);
  // A later push of the tree asks for no bar.
  w.gateway().send(w.fd, protCharSkillTreeGet_S2C_Id,
                   {{"skillTree", "42001,2,30,0"}, {"skillPoint", 4}});
  // An absence cannot be waited for, so a fixed run of frames gives an unwanted request time to
  // arrive before the count is compared.
  for (int k = 0; k < 10; ++k) w.frame();
  EXPECT_EQ(w.gateway().count(protCharSkillListGet_C2S_Id), 1);
  // The first load selects the cell at row 1, column 3.
  const auto& st = w.skills().SkillLogicNo_;
  ASSERT_TRUE(st.clickSkill.has_value());
  EXPECT_EQ(st.clickSkill->info.id, 42001);
  // The 4 is the skillPoint of the push above: its points are taken over although it asks for no
  // bar.
  EXPECT_EQ(st.studyCount, 4);
  EXPECT_FALSE(w.hh.screen.find_by_text("明王印").empty());
}

TEST(SkillWindow, TreeRepliesWhileTalentsShownAreDropped) {
  SkillWorld w;
  // Talents open at level 50, so the level is raised and synced before the tab is opened; at the
  // fixture's 35 the tab would be refused.
  w.sheet.level = 60;
  w.sync_character();
  w.open(2);
  ASSERT_TRUE(w.settle());
  w.gateway().send(w.fd, protCharSkillTreeGet_S2C_Id, {{"skillTree", "empty"}, {"skillPoint", 1}});
  for (int k = 0; k < 10; ++k) w.frame();
  EXPECT_EQ(w.gateway().count(protCharSkillListGet_C2S_Id), 0);
}

TEST(SkillBar, SlotsOpenByOpenType) {
  SkillWorld w;
  struct Case {
    int level, vip, slot;
    bool open;
  };
  // Slot 4: level 30 or VIP 3 (open type 0). Slot 5: level 40 and VIP 5 (open type 1).
  const Case cases[] = {{30, 0, 4, true},  {10, 3, 4, true},  {29, 2, 4, false},
                        {40, 0, 5, false}, {10, 5, 5, false}, {40, 5, 5, true}};
  for (const Case& c : cases) {
    // The client's record is written directly because whether a slot is open is worked out on the
    // client. No message is sent in this test.
    w.L.golbalCharData().lv = c.level;
    w.L.golbalCharData().vipLevel = c.vip;
    // Even an empty bar list works out all five slots anew, which is what lets one world serve
    // every case.
    w.skills().GetWearingSkillListLogic("empty");
    EXPECT_EQ(w.skills().SkillLogicNo_.wearList[c.slot - 1].isOpen, c.open)
        << "level " << c.level << " vip " << c.vip << " slot " << c.slot;
  }
}

TEST(SkillBar, LockedSlotsTellTheirCondition) {
  SkillWorld w;
  w.sheet.level = 12;
  w.sync_character();
  w.open_skills();
  auto& locks = w.skills().skillPart_.wearBoxLock;
  // At level 12 slots 1 and 2 are open, while slot 3 still needs level 20 or VIP 2.
  ASSERT_EQ(locks.size(), 3u);  // slots 3, 4 and 5
  for (const auto& l : locks) w.hh.screen.touch(l.object);
  EXPECT_TRUE(w.toast("该技能栏20级或者VIP2免费开放！"));
  EXPECT_TRUE(w.toast("该技能栏30级或者VIP3免费开放！"));
  EXPECT_TRUE(w.toast("该技能栏VIP5免费开放！"));
}

TEST(SkillBar, UpgradedActiveSkillFliesIntoFirstFreeSlot) {
  SkillWorld w;
  auto& s = w.svc.sheet(w.fd);
  s.skills = {{42001, 1}, {42041, 1}};
  // Slot 1 is taken by the other skill, so the first free slot is 2. At level 35 slot 4 is open as
  // well, so the choice of 2 shows that the lowest one wins.
  s.bar = {42041, 0, 0, 0, 0};
  w.open_skills();
  ASSERT_NE(w.tree_icon(42001), 0);
  // The upgrade button acts on the selected skill, so the icon is touched first. No use button is
  // touched afterwards: the put-on request awaited below is sent by the client itself.
  w.hh.screen.touch(w.tree_icon(42001));
  w.hh.screen.touch(w.skills().skillPart_.upLevelBtv);
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protCharSkillListSet_C2S_Id) > 0; }));
  EXPECT_TRUE(w.received(protCharSkillListSet_C2S_Id, {{"skillId", 42001}, {"skillPos", 2}}));
  ASSERT_TRUE(w.settle());
  w.frame();
  // The id is kept in a local because the checks after the landing still ask for this object once
  // it is gone.
  int flying = w.skills().skillPart_.flying;
  ASSERT_NE(flying, 0);
  const Node* f = w.hh.screen.node(flying);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->picture, skill_icon_path(42001));
  EXPECT_TRUE(f->extra.count("flyTo"));
  EXPECT_EQ(w.bar_icon(2), 0);  // drawn once the icon lands
  // Ending the flight by hand runs its closing step, which removes the flying picture and draws
  // the icon in the slot.
  EXPECT_TRUE(w.hh.screen.finish_action(flying));
  EXPECT_FALSE(w.hh.screen.exists(flying));
  EXPECT_NE(w.bar_icon(2), 0);
  // The view is indexed from 0, so index 1 is slot 2.
  EXPECT_EQ(w.skills().bar_skills()[1], 42001);
  EXPECT_TRUE(w.toast("升级成功"));
}

TEST(SkillBar, UpgradeLeavesTheBarAloneWhenNothingToPlace) {
  struct Case {
    const char* what;
    std::map<int, int> skills;
    std::array<int, 5> bar;
    int upgrade;
  };
  // Level 12: slots 1 and 2 open.
  const Case cases[] = {
      {"skill already on the bar", {{42001, 1}}, {42001, 0, 0, 0, 0}, 42001},
      {"no free slot", {{42001, 1}, {42041, 1}, {42031, 1}}, {42041, 42031, 0, 0, 0}, 42001},
      {"passive skill", {{42001, 2}, {42031, 0}}, {0, 0, 0, 0, 0}, 42031},
  };
  // Each case gets its own world, since toasts and request counts add up within one. In the second
  // case the zeros stand in locked slots and so do not count as free. In the third the whole bar
  // is empty, so only the skill being passive keeps it off.
  for (const Case& c : cases) {
    SkillWorld w;
    w.sheet.level = 12;
    w.sync_character();
    w.svc.sheet(w.fd).skills = c.skills;
    w.svc.sheet(w.fd).bar = c.bar;
    w.open_skills();
    ASSERT_TRUE(test::finger(w.hh.screen, w.tree_icon(c.upgrade))) << c.what;
    ASSERT_TRUE(test::touch_handler(w.hh.screen, "clickSkillSceneUpgradeLevelButton")) << c.what;
    ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protCharSkillUpdate_C2S_Id) > 0; }))
        << c.what;
    ASSERT_TRUE(w.settle());
    for (int k = 0; k < 10; ++k) w.frame();
    // The success toast shows that the upgrade went through, so the zero below does not come from
    // a refused request.
    EXPECT_TRUE(w.toast("升级成功")) << c.what;
    EXPECT_EQ(w.gateway().count(protCharSkillListSet_C2S_Id), 0) << c.what;
  }
}

TEST(SkillBar, FailedUpgradeLeavesNoKindForALaterTree) {
  SkillWorld w;
  w.svc.sheet(w.fd).skills = {{42001, 1}};
  // One point is enough for the button to be usable when the tree is loaded.
  w.svc.sheet(w.fd).skillPoints = 1;
  w.open_skills();
  // The point is spent elsewhere meanwhile: the button stands, the server refuses the upgrade.
  w.svc.sheet(w.fd).skillPoints = 0;
  ASSERT_TRUE(test::finger(w.hh.screen, w.tree_icon(42001)));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "clickSkillSceneUpgradeLevelButton"));
  ASSERT_TRUE(w.run_until([&] { return w.toast("升级失败"); }));
  // A tree the server pushes later must not put the skill on the bar.
  w.gateway().send(w.fd, protCharSkillTreeGet_S2C_Id,
                   {{"skillTree", "42001,2,30,0"}, {"skillPoint", 0}});
  // Had the refused upgrade left its request kind behind, this tree would be taken for its result
  // and the skill would be put on the bar.
  for (int k = 0; k < 10; ++k) w.frame();
  EXPECT_EQ(w.gateway().count(protCharSkillListSet_C2S_Id), 0);
}

TEST(SkillBar, DragSwapsAndDropOutsideTakesOff) {
  SkillWorld w;
  auto& s = w.svc.sheet(w.fd);
  s.skills = {{42001, 2}, {42041, 1}};
  s.bar = {42001, 42041, 0, 0, 0};
  w.open_skills();
  ASSERT_NE(w.bar_icon(1), 0);
  // Onto its own slot: nothing.
  EXPECT_TRUE(w.hh.screen.drop_cell(w.bar_icon(1), w.bar_place(1)));
  w.frame();
  // Both counts are checked because a drop on a slot can send either a swap or a put-on.
  EXPECT_EQ(w.gateway().count(protCharSkillExchangeSet_C2S_Id), 0);
  EXPECT_EQ(w.gateway().count(protCharSkillListSet_C2S_Id), 0);
  // Onto the other skill: a swap, and the server's bar follows.
  EXPECT_TRUE(w.hh.screen.drop_cell(w.bar_icon(1), w.bar_place(2)));
  // Waits for the reported bar and not for the request: bar_skills() changes only when the
  // server's bar arrives.
  ASSERT_TRUE(w.run_until([&] { return w.skills().bar_skills()[0] == 42041; }));
  EXPECT_TRUE(
      w.received(protCharSkillExchangeSet_C2S_Id, {{"skillId1", 42001}, {"skillId2", 42041}}));
  EXPECT_EQ(w.skills().bar_skills()[1], 42001);
  // Outside every slot: taken off.
  w.hh.screen.touch(w.bar_icon(2));
  // After the swap slot 2 holds 42001, so that is the skill taken off; slot 0 in the request
  // stands for no slot. The touch before it selected the icon, which gives the last check of this
  // step a selection to see cleared.
  EXPECT_TRUE(w.hh.screen.move_out_cell(w.bar_icon(2)));
  ASSERT_TRUE(w.run_until([&] { return !w.skills().bar_skills()[1].has_value(); }));
  EXPECT_TRUE(w.received(protCharSkillListSet_C2S_Id, {{"skillId", 42001}, {"skillPos", 0}}));
  EXPECT_FALSE(w.skills().SkillLogicNo_.clickSkill.has_value());
  // A tree icon whose skill stands in the target slot sends a put-on into that same slot.
  w.gateway().clear_received();
  EXPECT_TRUE(w.hh.screen.drop_cell(w.tree_icon(42041), w.bar_place(1)));
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protCharSkillListSet_C2S_Id) > 0; }));
  EXPECT_TRUE(w.received(protCharSkillListSet_C2S_Id, {{"skillId", 42041}, {"skillPos", 1}}));
}

TEST(SkillBar, UseButtonWithoutOpenSlotSendsNoSlot) {
  SkillWorld w;
  w.svc.sheet(w.fd).skills = {{42001, 1}};
  w.open_skills();
  // No slot open: the put-on goes with the schema's -1, not the slot of an earlier request.
  for (BarSlot& s : w.skills().SkillLogicNo_.wearList) s.isOpen = false;
  // Leaves a 3 in the message object as an earlier request would. If the sender merely left the
  // slot unset, 3 would go out instead of -1.
  w.L.net.QMProtGet(protCharSkillListSet_C2S_Id)->set({{"skillPos", 3}});
  ASSERT_TRUE(test::finger(w.hh.screen, w.tree_icon(42001)));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "clickSkillSceneUseSkillButton"));
  ASSERT_TRUE(w.run_until([&] { return w.gateway().count(protCharSkillListSet_C2S_Id) > 0; }));
  EXPECT_TRUE(w.received(protCharSkillListSet_C2S_Id, {{"skillId", 42001}, {"skillPos", -1}}));
  EXPECT_TRUE(w.run_until([&] { return w.toast("技能装载失败"); }));
}

TEST(SkillWindow, ResetAsksFromTheFreeLevel) {
  // The two levels lie on either side of the limit: at 29 the reset goes out at once and costs
  // nothing, at 30 a box asks first.
  for (int level : {29, 30}) {
    SkillWorld w;
    test::translate_in_context(
        w.hh, {{"技能天赋,返回提示", "洗点成功"},
               {"技能天赋,提示", "该操作将使技能点变为初始状态，是否花费%d灵钻？"}});
    w.sheet.level = level;
    w.sync_character();
    w.svc.sheet(w.fd).skills = {{42001, 3}};
    w.open_skills();
    w.hh.screen.touch(w.skills().skillPart_.clearBtv);
    w.frame();
    if (level < 30) {
      ASSERT_TRUE(w.run_until([&] { return w.toast(test::translated("洗点成功")); }));
    } else {
      // Nothing may be sent before the question is answered.
      EXPECT_EQ(w.gateway().count(protCharSkillClearTree_C2S_Id), 0);
      int box = w.hh.screen.top_box();
      ASSERT_NE(box, 0);
      EXPECT_EQ(w.hh.screen.node(box)->text,
                test::translated("该操作将使技能点变为初始状态，是否花费50灵钻？"));
      w.hh.screen.answer_box(box, 1);
      ASSERT_TRUE(w.run_until([&] { return w.toast(test::translated("洗点成功")); }));
      // The fixture starts with 500 diamonds and the service takes 50 from the shared sheet.
      EXPECT_EQ(w.sheet.diamond, 450);
    }
    ASSERT_TRUE(w.settle());
    w.frame();
    EXPECT_EQ(w.skills().SkillLogicNo_.studyCount, 13);
  }
}

class TalentWorld : public SkillWorld {
 public:
  // The base constructor has already connected and synced at level 35, so the new level has to be
  // synced again.
  TalentWorld() {
    sheet.level = 60;
    sync_character();
    // The login list opens the gate of the client's own openings.
    deliver(protMainUIOpen_S2C_Id, {{"quickbarstr", ""}, {"result", 0}});
    L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(60, 0);
    // At talent level 0 the next raise is to level 1, whose costs the tests below count on.
    svc.sheet(fd).talentLevel = 0;
    svc.sheet(fd).talentPoints = 0;
    // The main screen's answer of the feature-open state, which the resource prompt asks.
    L.ui.neighbours.QMGetFunctonOpenState = [this](int id) {
      return L.hud.functionOpen.QMGetFunctonOpenState(id);
    };
  }
  void open_talents() {
    open(2);
    ASSERT_TRUE(run_until([&] { return gateway().count(protCharTalentTreeGet_C2S_Id) > 0; }));
    ASSERT_TRUE(settle());
    frame();
  }
  const Node* label(int id) { return hh.screen.node(id); }
  // An object that does not exist also gives false, so expecting false does not prove that the
  // button is there.
  bool enabled(int id) {
    const Node* n = hh.screen.node(id);
    return n && n->enabled;
  }
};

TEST(Talents, TooFewStonesShowOnlyTheMoneyRed) {
  TalentWorld w;
  w.sheet.gold = 500;  // level 1 costs 1000 stones and 500 experience, needs level 50
  w.sync_character();
  w.open_talents();
  auto& tp = w.skills().talentPart_;
  // Each condition has its own colour: 500 stones fall short of 1000, while 100000 experience
  // covers 500 and level 60 covers 50. One unmet condition is enough to disable the button.
  EXPECT_EQ(w.label(tp.costmoneyTTF)->colour, RGBColorRed);
  EXPECT_EQ(w.label(tp.costexpTTF)->colour, RGBColorWhite);
  EXPECT_EQ(w.label(tp.lvLimitTTF)->colour, RGBColorWhite);
  EXPECT_EQ(w.label(tp.costmoneyTTF)->text, "1000");
  EXPECT_FALSE(w.enabled(tp.upLevelBtv));
}

// Each text of the road reads through its own context of the window's table, the reset's
// question through the one written with a full-width comma.
TEST(Talents, RaiseLevelThenSpendAPoint) {
  TalentWorld w;
  test::translate_in_context(w.hh,
                             {{"技能天赋,返回提示", "升级天赋成功"},
                              {"技能天赋,显示", "未学习"},
                              {"技能天赋,显示", "%d级"},
                              {"技能天赋，显示", "该操作将使天赋点变为初始状态，是否花费%d灵钻？"},
                              {"技能天赋,返回提示", "天赋清洗成功"}});
  w.open_talents();
  auto& tp = w.skills().talentPart_;
  EXPECT_TRUE(w.enabled(tp.upLevelBtv));
  EXPECT_FALSE(w.enabled(tp.clearBtv));  // talent level 0
  w.hh.screen.touch(tp.upLevelBtv);
  ASSERT_TRUE(w.run_until([&] { return w.skills().TalentLogicNo_.talentLevel == 1; }));
  // Talent id 0 raises the talent level itself; a real id, such as 43000 further down, puts a
  // point on that talent.
  EXPECT_TRUE(w.received(protCharTalentUpdate_C2S_Id, {{"talentId", 0}}));
  EXPECT_TRUE(w.toast(test::translated("升级天赋成功")));
  EXPECT_FALSE(w.enabled(tp.clearBtv));  // every point unspent
  // The centre talent: its pop-up, then one point on it.
  const TalentPlace& centre = w.skills().TalentLogicNo_.talentList[0];
  ASSERT_NE(centre.objectId, 0);
  w.hh.screen.touch(centre.objectId);
  ASSERT_NE(tp.popBoxId, 0);
  EXPECT_FALSE(w.hh.screen.find_by_text(test::translated("未学习"), tp.popBoxId).empty());
  EXPECT_FALSE(w.hh.screen.find_by_text("根骨", tp.popBoxId).empty());
  w.hh.screen.touch(tp.addPointBtv);
  ASSERT_TRUE(w.run_until([&] { return w.skills().TalentLogicNo_.talentList[0].level == 1; }));
  EXPECT_TRUE(w.received(protCharTalentUpdate_C2S_Id, {{"talentId", 43000}}));
  EXPECT_TRUE(w.enabled(tp.clearBtv));  // a point is spent
  EXPECT_FALSE(w.hh.screen.find_by_text(test::translated("1级"), tp.popBoxId).empty());
  // Reset, confirmed.
  w.hh.screen.touch(tp.clearBtv);
  int box = w.hh.screen.top_box();
  ASSERT_NE(box, 0);
  EXPECT_EQ(w.hh.screen.node(box)->text,
            test::translated("该操作将使天赋点变为初始状态，是否花费100灵钻？"));
  // Answer 1 is the confirming one; the reset is sent only after it.
  w.hh.screen.answer_box(box, 1);
  ASSERT_TRUE(w.run_until([&] { return w.toast(test::translated("天赋清洗成功")); }));
  EXPECT_FALSE(w.skills().TalentLogicNo_.selectTalent.has_value());
}

TEST(Talents, ShortStonesReplyOpensTheAssistantBox) {
  TalentWorld w;
  w.open_talents();
  // The sheet holds plenty of stones, so the service would grant the raise. Answering with -2 here
  // makes the client treat the stones as short, whatever its own record says.
  w.gateway().on(protCharTalentUpdate_C2S_Id,
                 [](devserver::Gateway& g, const devserver::Received& r) {
                   g.send(r.conn, protCharTalentUpdate_S2C_Id, {{"result", -2}});
                 });
  ASSERT_TRUE(test::finger(w.hh.screen, w.skills().talentPart_.upLevelBtv));
  ASSERT_TRUE(w.run_until([&] { return w.hh.screen.top_box() != 0; }));
  EXPECT_EQ(w.hh.screen.node(w.hh.screen.top_box())->text,
            "您的灵石不足，是否前往小助手查看从哪里获得？");
}

TEST(Talents, ResultTexts) {
  const std::pair<int, const char*> cases[] = {{-1, "系统出错"},
                                               {-3, "你的经验不足"},
                                               {-4, "超过天赋最高等级限制"},
                                               {-7, "你的等级不足"},
                                               {-9, "升级天赋失败"}};
  TalentWorld w;
  // All five texts share one context as their key, so a plain map would keep only the first.
  std::multimap<std::string, std::string> texts;
  for (const auto& c : cases) texts.emplace("技能天赋,返回提示", c.second);
  test::translate_in_context(w.hh, texts);
  w.open_talents();
  for (const auto& c : cases) {
    const int result = c.first;
    const char* text = c.second;
    // Set again for every case, with the result captured by value, because the handler runs later
    // from the gateway and not at this line.
    w.gateway().on(protCharTalentUpdate_C2S_Id,
                   [result](devserver::Gateway& g, const devserver::Received& r) {
                     g.send(r.conn, protCharTalentUpdate_S2C_Id, {{"result", result}});
                   });
    // Sent directly, so the case does not depend on the state of the button. The texts all differ,
    // so a toast of an earlier case cannot satisfy a later one.
    w.skills().sendMsgToUpdateTalent(0);
    EXPECT_TRUE(w.run_until([&] { return w.toast(test::translated(text)); })) << result;
  }
}

TEST(Talents, TabClosedBeforeItsLevel) {
  // Uses the plain world because its level 35 is below the 50 that the talents need.
  SkillWorld w;
  test::translate_in_context(w.hh, {{"技能天赋,提示", "天赋在%d级开启"}});
  w.open_skills();
  w.hh.screen.touch(w.skills().scene_.labelBtv[1]);
  w.frame();
  EXPECT_TRUE(w.toast(test::translated("天赋在50级开启")));
  // The refused touch must leave the skill tab as the current one.
  EXPECT_EQ(w.skills().tab(), 1);
}

}  // namespace
}  // namespace qm
