/*
 * Runs the other-player view in a headless world: it opens the view, delivers server replies,
 * touches buttons by handler name and looks at the nodes that remain. The friends services and the
 * two chat openers are replaced by functions that append a line to calls, so a test can check both
 * what was asked for and in which order. Tests that need the friends feature open call
 * open_friends first or repeat its steps.
 */
#include "account/player_info.h"

#include <gtest/gtest.h>

#include "account/char_messages.h"
#include "account/char_module.h"
#include "hud/function_open.h"
#include "hud/hud.h"
#include "testsupport/translate.h"
#include "testsupport/world.h"

namespace qm {
namespace {

constexpr std::int64_t kOther = 99;

struct ViewFixture : ::testing::Test {
  // Must stay the first member, because the references below are bound to parts of it.
  test::World w{test::World::Options{false}};
  headless::HeadlessHost& hh = w.hh;
  Logic& L = w.L;
  PlayerInfo& pi = L.character.playerInfo;
  headless::Screen& s = hh.screen;
  std::vector<std::string> calls;  // what reached the friends feature and the router

  ViewFixture() {
    // Starting comes first; the recording functions are then put into the slots and the router, so
    // they are the ones the tests reach.
    L.start();
    w.use_plain_connect_slots();
    L.g.globalCharId = 7;
    auto& sv = pi.services;
    sv.CS_AddFriend = [this](const std::string& n) { calls.push_back("add " + n); };
    sv.CS_DeleteFriend = [this](const std::string& n) { calls.push_back("delete " + n); };
    sv.CS_AddBlacklist = [this](const std::string& n) { calls.push_back("blacklist " + n); };
    sv.CS_DeleteBlacklist = [this](const std::string& n) { calls.push_back("lift " + n); };
    sv.QMFriendsScene = [this] { calls.push_back("friends"); };
    // Just this one name counts as a friend, which decides whether blacklisting also deletes.
    sv.friend_list_has = [](const std::string& n) { return n == "老友"; };
    L.router.register_opener(QMgameFunctionType::openChatViewAndWhisper,
                             [this](std::span<const Value> a) {
                               // The arguments are the character id and the name, so a whisper to
                               // the friend is recorded as "whisper 99 老友".
                               calls.push_back("whisper " + a[0].as_text() + " " + a[1].as_text());
                               return Value();
                             });
    L.router.register_opener(QMgameFunctionType::openChatView, [this](std::span<const Value>) {
      calls.push_back("chat");
      return Value();
    });
  }
  // 4242 is simply a last interface other than 0, which QMPIGoback requires before it returns to
  // the friends screen.
  void open(const std::string& name, int relation, int lastKind = 1) {
    pi.QMCreatePlayerInfo(name, relation, 4242, kOther, lastKind);
  }
  void relationship(Value r) {
    w.deliver(Prot_Freind_Id::SC_ReplyRelationship, {{"relationship", r}});
  }
  // By default the reply names the player being viewed; another id plays a reply meant for a
  // different view.
  void partners(Value list, Value forId = Value(kOther)) {
    w.deliver(protPartnerListForFightId_S2C, {{"charId", forId}, {"partnerList", list}});
  }
  // Searches under the view's own window and reports in a fixed order, so results can be compared
  // as whole lists. Without a window the list is empty.
  std::vector<std::string> buttons() const {
    std::vector<std::string> out;
    if (!pi.ScenePIId) return out;
    for (const char* h : {"QMPIClickWhiper", "QMPIClickAdd", "QMPIClickDelete"}) {
      if (!s.find_by_handler(h, *pi.ScenePIId).empty()) out.push_back(h);
    }
    return out;
  }
  std::string last_toast() const { return s.toasts.empty() ? "" : s.toasts.back().text; }
  // The friends feature opened: the login list opens the gate of the client's own openings,
  // then the level opens the feature.
  void open_friends() {
    // The message is copied from its registered base, filled in and handed straight to its
    // handler. The gate has to be open before the level is reported, or the level would not open
    // the feature.
    Message list = *L.net.QMProtGetBase(protMainUIOpen_S2C_Id);
    list.set({{"quickbarstr", ""}, {"result", 0}});
    (*L.net.QMProtGetHandler(protMainUIOpen_S2C_Id))(0, list);
    L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(21, 0);
  }
};

// Kind 2 is the other-player form of the character screen. The busy mark shows that the partner
// request went out with the opening.
TEST_F(ViewFixture, OpensTheOtherPlayersCharacterScreen) {
  open("玄机子", 3);
  ASSERT_TRUE(pi.ScenePIId);
  EXPECT_EQ(L.character.screen.root(), pi.ScenePIId);
  EXPECT_EQ(L.character.screen.kind(), 2);
  EXPECT_EQ(L.character.screen.char_id(), kOther);
  EXPECT_TRUE(hh.busy);  // waiting for the partners
  EXPECT_NE(std::find(s.loaded_plists.begin(), s.loaded_plists.end(),
                      "uitexture/uiFriend/sceneFriends.plist"),
            s.loaded_plists.end());
}

// The robot row has relation 1 like the friend row and differs by name alone, yet it must show no
// buttons. Relations 2 and 0 show none either.
TEST_F(ViewFixture, ButtonsFollowTheRelationship) {
  const struct {
    const char* name;
    std::string player;
    int relation;
    std::vector<std::string> buttons;
  } cases[] = {
      {"friend", "老友", 1, {"QMPIClickWhiper", "QMPIClickDelete"}},
      {"the first robot", "青禾", 1, {}},
      {"neither", "路人", 3, {"QMPIClickWhiper", "QMPIClickAdd"}},
      {"blacklisted", "路人", 2, {}},
      {"not known yet", "路人", 0, {}},
  };
  for (const auto& c : cases) {
    open(c.player, c.relation);
    EXPECT_EQ(buttons(), c.buttons) << c.name;
    // Closes the window and clears the state, so the next row starts afresh.
    pi.QMPIGoback();
  }
}

TEST_F(ViewFixture, UnknownRelationshipWaitsForTheServer) {
  open("路人", 0);
  EXPECT_TRUE(buttons().empty());
  relationship(3);
  EXPECT_EQ(buttons(), (std::vector<std::string>{"QMPIClickWhiper", "QMPIClickAdd"}));
  relationship(1);  // a second answer replaces the buttons
  EXPECT_EQ(buttons(), (std::vector<std::string>{"QMPIClickWhiper", "QMPIClickDelete"}));
  // Finding exactly one whisper button proves that the first set was removed and not covered by
  // the second.
  EXPECT_EQ(s.find_by_handler("QMPIClickWhiper", *pi.ScenePIId).size(), 1u);
}

TEST_F(ViewFixture, RelationshipOutOfRangeSaysThePlayerIsMissing) {
  // The values lie just below and just above the valid range 0 to 3, and the third is not a number
  // at all.
  for (Value bad : {Value(-1), Value(4), Value("friend")}) {
    open("路人", 0);
    relationship(bad);
    EXPECT_EQ(last_toast(), "角色不存在");
    EXPECT_EQ(s.toasts.back().kind, 1);
    EXPECT_TRUE(buttons().empty());
    pi.QMPIGoback();
  }
}

// The texts the view shows, each read through the view's context: the missing player, the
// closed friends feature and the add-friend question.
TEST_F(ViewFixture, ItsTextsReadThroughTheViewsContext) {
  const char* const shown[] = {"角色不存在", "添加好友功能暂未开放，少侠先提升一下等级吧！",
                               "将该玩家加为好友？"};
  std::multimap<std::string, std::string> texts;
  for (const char* t : shown) texts.emplace("玩家信息界面 好友相关", t);
  // The translations are set before the view opens, so that each text is looked up with them in
  // place.
  test::translate_in_context(hh, texts);
  open("路人", 0);
  relationship(Value(4));
  EXPECT_EQ(last_toast(), test::translated(shown[0]));
  pi.QMPIGoback();
  open("路人", 3);
  ASSERT_TRUE(s.touch(s.find_by_handler("QMPIClickAdd", *pi.ScenePIId)[0]));
  EXPECT_EQ(last_toast(), test::translated(shown[1]));
  pi.QMPIGoback();
  // The text for the closed feature had to be checked before this call, since afterwards the same
  // button puts up the question box.
  open_friends();
  open("路人", 3);
  ASSERT_TRUE(s.touch(s.find_by_handler("QMPIClickAdd", *pi.ScenePIId)[0]));
  ASSERT_TRUE(pi.pop_box);
  EXPECT_NE(s.first_by_text(test::translated(shown[2]), *pi.pop_box), 0);
}

TEST_F(ViewFixture, AddFriendWhileFriendsAreClosedShowsTheTextOnly) {
  open("路人", 3);
  const int add = s.find_by_handler("QMPIClickAdd", *pi.ScenePIId)[0];
  // The button is grey and yet accepts the touch, which is how the player gets to see the reason.
  EXPECT_TRUE(s.node(add)->gray);
  ASSERT_TRUE(s.touch(add));
  EXPECT_EQ(last_toast(), "添加好友功能暂未开放，少侠先提升一下等级吧！");
  EXPECT_FALSE(pi.pop_box);
}

TEST_F(ViewFixture, AddFriendAsksThenSendsAndGoesBack) {
  open_friends();
  open("路人", 3);
  const int add = s.find_by_handler("QMPIClickAdd", *pi.ScenePIId)[0];
  EXPECT_FALSE(s.node(add)->gray);
  s.touch(add);
  ASSERT_TRUE(pi.pop_box);
  const int box = *pi.pop_box;
  EXPECT_EQ(s.node(box)->parent, s.layer(headless::Layer::MsgBox));
  EXPECT_NE(s.first_by_text("将该玩家加为好友？", box), 0);
  // Remembered before the touch, because going back empties ScenePIId and the test still has to
  // see that the node is gone.
  const int window = *pi.ScenePIId;
  s.touch(s.find_by_handler("QMPIAddF", box)[0]);
  // The request must come before the return to the friends screen, as the return clears the
  // player's name.
  EXPECT_EQ(calls, (std::vector<std::string>{"add 路人", "friends"}));
  EXPECT_FALSE(s.exists(box));
  EXPECT_FALSE(s.exists(window));
  EXPECT_FALSE(pi.ScenePIId);
  EXPECT_FALSE(L.character.screen.root());
}

// Cancelling removes the box and nothing more: the window stays and no service is called.
TEST_F(ViewFixture, CancelOnlyClosesTheBox) {
  {  // the login list opens the gate of the client's own openings
    Message list = *L.net.QMProtGetBase(protMainUIOpen_S2C_Id);
    list.set({{"quickbarstr", ""}, {"result", 0}});
    (*L.net.QMProtGetHandler(protMainUIOpen_S2C_Id))(0, list);
  }
  L.hud.functionOpen.QMMonitorPlayerLevelFunctionOpen(21, 0);
  open("路人", 3);
  s.touch(s.find_by_handler("QMPIClickAdd", *pi.ScenePIId)[0]);
  const int box = *pi.pop_box;
  s.touch(s.find_by_handler("QMPICancel", box)[0]);
  EXPECT_FALSE(s.exists(box));
  EXPECT_TRUE(pi.ScenePIId);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ViewFixture, DeleteFriendActsAtOnceAndReturnsToTheFriends) {
  open("老友", 1);
  s.touch(s.find_by_handler("QMPIClickDelete", *pi.ScenePIId)[0]);
  EXPECT_EQ(calls, (std::vector<std::string>{"delete 老友", "friends"}));
  EXPECT_FALSE(L.character.screen.root());
  // Clearing the view leaves these two fields as they were.
  EXPECT_EQ(pi.playerCharId, kOther);  // kept for the next opening
  EXPECT_EQ(pi.last_kind, 1);
}

// The single entry in calls shows that whispering does not take the way back: the friends screen
// is not opened, although the view came from there.
TEST_F(ViewFixture, WhisperClosesTheViewAndOpensTheChat) {
  open("老友", 1);
  s.touch(s.find_by_handler("QMPIClickWhiper", *pi.ScenePIId)[0]);
  EXPECT_EQ(calls, (std::vector<std::string>{"whisper 99 老友"}));
  EXPECT_FALSE(L.character.screen.root());
  EXPECT_FALSE(pi.ScenePIId);
}

TEST_F(ViewFixture, ClosingTheWindowGoesBackWhereTheViewCameFrom) {
  const struct {
    int lastKind;
    std::vector<std::string> calls;
  } cases[] = {{1, {"friends"}}, {2, {"chat"}}};
  for (const auto& c : cases) {
    calls.clear();
    open("老友", 1, c.lastKind);
    // This is the character screen's own close button, so the test covers the link from that
    // window to QMPIGoback and the release of the sheet.
    s.touch(*L.character.screen.objects().close);
    EXPECT_EQ(calls, c.calls) << c.lastKind;
    EXPECT_FALSE(pi.ScenePIId);
    EXPECT_EQ(std::find(s.loaded_plists.begin(), s.loaded_plists.end(),
                        "uitexture/uiFriend/sceneFriends.plist"),
              s.loaded_plists.end());
  }
}

TEST_F(ViewFixture, BlacklistBoxesAct) {
  open("老友", 1);
  // The view's three buttons do not lead to box types 3 and 4, so they are opened directly.
  pi.QMPICreatebox(3);
  EXPECT_NE(s.first_by_text("将该玩家添加到黑名单？", *pi.pop_box), 0);
  s.touch(s.find_by_handler("QMPIAddB", *pi.pop_box)[0]);
  // The name is on the friend list, so it is deleted there before it is blacklisted.
  EXPECT_EQ(calls, (std::vector<std::string>{"delete 老友", "blacklist 老友", "friends"}));
  // The box disappears with the clearing of its layer; the search by picture makes sure that no
  // copy remains.
  EXPECT_TRUE(s.find_by_picture("sceneFriends_icon_popbox_001.png").empty());

  calls.clear();
  open("路人", 2);
  pi.QMPICreatebox(4);
  s.touch(s.find_by_handler("QMPIRelieveB", *pi.pop_box)[0]);
  EXPECT_EQ(calls, (std::vector<std::string>{"lift 路人", "friends"}));
}

TEST_F(ViewFixture, PartnerListFillsThePartnerBox) {
  const struct {
    const char* name;
    Value list;
    // In the broken list the first record has a word for its id and the second an empty one, so
    // neither yields a partner. The list with three records fills two places.
    int entries;
  } cases[] = {
      {"empty", Value("empty"), 0},     {"blank", Value(""), 0},
      {"one", Value("41001,5"), 1},     {"two and a third", Value("41001,5;41002,9;41003,1"), 2},
      {"broken", Value("abc,;,,;"), 0},
  };
  for (const auto& c : cases) {
    open("路人", 3);
    // Set by hand, so that the check after the reply does not depend on what opening the view did.
    hh.busy = true;
    partners(c.list);
    EXPECT_FALSE(hh.busy) << c.name;
    // The partner box may be missing when there are no partners, and that counts as 0 entries.
    auto box = L.character.screen.objects().partner_box;
    const int n = box ? static_cast<int>(s.find_by_picture("quality_box_001.png", *box).size()) : 0;
    EXPECT_EQ(n, c.entries) << c.name;
    pi.QMPIGoback();
  }
}

TEST_F(ViewFixture, LatePartnerRepliesDrawNowhere) {
  open("路人", 3);
  pi.QMPIGoback();
  L.character.screen.QMCharScene(7, 1);  // the own window, opened meanwhile
  // The reply carries 99, which still equals the kept playerCharId, so the id check lets it pass.
  // It is the emptied ScenePIId that keeps it out of the player's own window.
  partners(Value("41001,5"));
  EXPECT_FALSE(L.character.screen.objects().partner_box);

  open("路人", 3);
  // Here the window is open and the right one, so the differing id, 55 against 99, is what stops
  // the reply.
  partners(Value("41001,5"), Value(55));  // for an earlier view of another player
  EXPECT_FALSE(L.character.screen.objects().partner_box);
}

}  // namespace
}  // namespace qm
