// The friend list over the real wire: versioned transfers, the freshness of the cached list,
// the sort order, requests and their answers, adds and removals applied only on the server's
// success, and a change of character.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "account/account.h"
#include "account/char_module.h"
#include "hud/hud.h"
#include "hud/main_icons.h"
#include "social/social_test_world.h"
#include "testsupport/again.h"
#include "testsupport/once.h"
#include "testsupport/touch.h"
#include "testsupport/translate.h"
#include "ui/function_types.h"
#include "ui/ui.h"
#include "ui/ui_types.h"

namespace qm {
namespace {

using test::SocialWorld;

std::vector<std::string> names(const std::vector<FriendRecord>& l) {
  std::vector<std::string> out;
  for (const auto& f : l) out.push_back(f.name);
  return out;
}

TEST(FriendList, VersionedPacketsCompleteOnTheTotalAndIgnoreOtherVersions) {
  SocialWorld w;
  std::vector<std::vector<FriendRecord>> got;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>& l) { got.push_back(l); });
  ASSERT_EQ(w.sent(1800).size(), 1u);
  EXPECT_EQ(w.sent_one(1800).i("type"), 1);
  EXPECT_EQ(w.sent_one(1800).i("charId"), test::kSocialMe);

  auto off = [](const std::string& n, int lv) { return SocialWorld::rec(n, 0, 2, lv); };
  auto on = [](const std::string& n, int lv) { return SocialWorld::rec(n, 1, 2, lv); };
  w.packet(7, 10, {off("a1", 10), off("a2", 11), on("a3", 12), off("a4", 13)});
  w.packet(8, 3, {on("x1", 50), on("x2", 50), on("x3", 50)});
  w.packet(7, 10, {off("b1", 20), on("b2", 21), off("b3", 22), off("b4", 23)});
  EXPECT_TRUE(got.empty());
  EXPECT_EQ(w.friends().lists.FriendNumber(), 8u);
  w.packet(7, 10, {on("c1", 30), off("c2", 31)});
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].size(), 10u);
  // Online first, then by level, higher first.
  EXPECT_EQ(names(got[0]),
            (std::vector<std::string>{"c1", "b2", "a3", "c2", "b4", "b3", "b1", "a4", "a2", "a1"}));
  EXPECT_FALSE(w.friends().GetListVersion.version.has_value());
  EXPECT_EQ(w.friends().lastTimeGotFI, w.hh.server_seconds);

  // The picker's rows, in the friends screen: ten, the online ones first.
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  ASSERT_TRUE(w.friends().screens.SceneFriendsId);
  EXPECT_EQ(w.sent(1800).size(), 1u);  // fresh: no new request
  auto rows = w.hh.screen.find_by_handler("QMClickListbtn");
  ASSERT_EQ(rows.size(), 10u);
  EXPECT_EQ(w.shown("c1"), 1);
  EXPECT_EQ(*w.friends().lists.FriendList.front().ObjectId, rows.front());
}

TEST(FriendList, AListSentAgainWholeReplacesTheOneHeldInsteadOfGrowingIt) {
  SocialWorld w;
  w.friends().QMGotFriendInfo([](const std::vector<FriendRecord>&) {});
  auto on = [](const std::string& n, int lv) { return SocialWorld::rec(n, 1, 2, lv); };
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  // The same list again and again, then under a new version, then in two packets: each
  // completed transfer is the list held, and the screen shows it once.
  for (int k = 0; k < 4; ++k) {
    w.packet(7, 3, {on("a1", 10), on("a2", 11), on("a3", 12)});
    EXPECT_EQ(names(w.friends().lists.FriendList), (std::vector<std::string>{"a3", "a2", "a1"}));
    EXPECT_EQ(w.hh.screen.find_by_handler("QMClickListbtn").size(), 3u);
  }
  w.packet(9, 2, {on("b1", 30), on("b2", 31)});
  EXPECT_EQ(names(w.friends().lists.FriendList), (std::vector<std::string>{"b2", "b1"}));
  w.packet(10, 3, {on("c1", 40), on("c2", 41)});
  w.packet(10, 3, {on("c3", 42)});
  EXPECT_EQ(names(w.friends().lists.FriendList), (std::vector<std::string>{"c3", "c2", "c1"}));
  EXPECT_EQ(w.hh.screen.find_by_handler("QMClickListbtn").size(), 3u);
}

TEST(FriendList, CacheIsFreshFor480SecondsThenFetchedAgain) {
  SocialWorld w;
  int calls = 0;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++calls; });
  w.packet(1, 1, {SocialWorld::rec("a", 1, 1, 10)});
  ASSERT_EQ(calls, 1);
  w.hh.server_seconds += 480;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>& l) {
    ++calls;
    EXPECT_EQ(l.size(), 1u);
  });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(w.sent(1800).size(), 1u);
  w.hh.server_seconds += 1;  // 481 s after the completion
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++calls; });
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(w.sent(1800).size(), 2u);
  EXPECT_EQ(w.friends().lists.FriendNumber(), 0u);
  w.packet(2, 0, {});
  EXPECT_EQ(calls, 3);
}

TEST(FriendList, OnlyTheNewestWaitingCallbackRunsAndALostTransferIsAskedAgain) {
  SocialWorld w;
  int first = 0, second = 0;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++first; });
  w.packet(3, 5, {SocialWorld::rec("a", 1, 1, 10)});  // the rest never comes
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++second; });
  EXPECT_EQ(w.sent(1800).size(), 1u);  // still under way: no second request
  w.hh.server_seconds += Friends::kListWaitLimit + 1;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++second; });
  EXPECT_EQ(w.sent(1800).size(), 2u);
  // The new transfer is not held by the lost one's version.
  w.packet(4, 1, {SocialWorld::rec("b", 1, 1, 10)});
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(names(w.friends().lists.FriendList), (std::vector<std::string>{"b"}));
}

TEST(FriendList, SortKeys) {
  struct Case {
    FriendRecord a, b;  // a sorts first
  };
  auto r = [](int online, int job, int level, int power, int addtime) {
    FriendRecord f;
    f.isonline = online;
    f.job = job;
    f.level = level;
    f.power = power;
    f.addtime = addtime;
    return f;
  };
  const Case cases[] = {
      {r(1, 2, 10, 0, 0), r(0, 2, 60, 0, 0)},  // online before a higher level
      {r(1, 1, 10, 0, 0), r(1, 2, 40, 0, 0)},  // smaller class first
      {r(1, 2, 40, 0, 0), r(1, 2, 30, 0, 0)},  // higher level first
      {r(1, 2, 30, 9, 0), r(1, 2, 30, 5, 0)},  // more power first
      {r(1, 2, 30, 5, 1), r(1, 2, 30, 5, 2)},  // older entry first
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(friend_sorts_before(c.a, c.b));
    EXPECT_FALSE(friend_sorts_before(c.b, c.a));
  }
}

TEST(FriendRequests, TenPushesLightTheBadgeOnceAndAcceptAnswersNine) {
  SocialWorld w;
  std::vector<std::int64_t> flags;
  auto icon = [&] { return w.L.hud.icons.QMGetMainIconFlag(15); };
  for (int k = 1; k <= 10; ++k) {
    const std::string n = "r" + std::to_string(k);
    w.deliver(1814, {{"name", Value(n)}, {"freindInfo", Value(SocialWorld::rec(n, 1, 1, 20 + k))}});
    flags.push_back(icon());
  }
  EXPECT_EQ(flags.front(), 1);
  EXPECT_EQ(w.friends().lists.MultipleName.size(), 10u);
  // Router 500 opens only the request box, with nine rows.
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  EXPECT_FALSE(w.friends().screens.SceneFriendsId);
  ASSERT_TRUE(w.friends().screens.applyInterfaceId);
  EXPECT_EQ(w.friends().screens.requestRows.size(), 9u);
  EXPECT_FALSE(w.hh.social.edit_boxes_shown);

  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxReplyaddYes"));
  auto sent = w.sent(1811);
  ASSERT_EQ(sent.size(), 9u);
  for (std::size_t k = 0; k < sent.size(); ++k) {
    EXPECT_EQ(sent[k].i("isPass"), 1);
    EXPECT_EQ(sent[k].s("name"), "r" + std::to_string(k + 1));
  }
  EXPECT_EQ(w.friends().lists.MultipleName.size(), 1u);
  EXPECT_EQ(icon(), 1);  // lit for the one left
  EXPECT_FALSE(w.friends().screens.applyInterfaceId);
  EXPECT_TRUE(w.hh.social.edit_boxes_shown);
  // Nobody joins the list before the server confirms.
  EXPECT_EQ(w.friends().lists.FriendNumber(), 0u);
  for (int k = 0; k < 8; ++k) w.deliver(1820, {{"errorCode", Value(0)}});
  EXPECT_EQ(w.friends().lists.FriendNumber(), 8u);
  EXPECT_EQ(w.friends().lists.FriendList.front().name, "r8");  // sorted: highest level first

  // The ninth is refused for the limit: it stays out, and the server's list is fetched.
  w.clear_sent();
  w.deliver(1820, {{"errorCode", Value(-6)}});
  EXPECT_TRUE(w.toast("好友数量达到上限"));
  EXPECT_EQ(w.friends().lists.find("r9"), nullptr);
  EXPECT_EQ(w.sent(1800).size(), 1u);

  // The last request: a refuse answers it and puts the badge out.
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMCloseApplyInterface"));
  ASSERT_EQ(w.sent(1811).size(), 1u);
  EXPECT_EQ(w.sent_one(1811).i("isPass"), 0);
  EXPECT_EQ(icon(), 0);
}

TEST(FriendRequests, OfflineRequestsOpenTheBoxThroughTheQueue) {
  SocialWorld w;
  w.hh.call("CS_RequstOfflineMsg");  // the host asks for them by this fixed name
  ASSERT_EQ(w.sent(1812).size(), 1u);
  w.deliver(1813, {{"list", Value(std::string("{}"))}});
  EXPECT_TRUE(w.toast("没有离线请求"));
  w.deliver(1813, {{"list", Value(SocialWorld::list({SocialWorld::rec("o1", 1, 1, 5)}))}});
  w.settle();
  ASSERT_TRUE(w.friends().screens.applyInterfaceId);
  EXPECT_TRUE(w.friends().screens.friendDequeKey);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxReplyaddNo"));
  // The box's end freed its queue entry.
  EXPECT_NE(w.L.ui.deque().open_kind, UIdequetypeTable::friendRequest);
  EXPECT_TRUE(w.L.ui.deque().UIdequeDataTable.empty());
}

TEST(FriendChanges, AppliedOnlyOnTheServersSuccess) {
  SocialWorld w;
  w.friends().QMGotFriendInfo([](const std::vector<FriendRecord>&) {});
  w.packet(1, 2,
           {SocialWorld::rec("a", 1, 1, 10, 1, 1, 11), SocialWorld::rec("b", 1, 1, 9, 1, 2, 12)});
  w.clear_sent();

  // A refused delete keeps the friend and asks for the list again.
  w.deliver(1805, {{"errorCode", Value(-1)}, {"name", Value(std::string("a"))}});
  EXPECT_EQ(w.sent(1800).size(), 1u);
  w.packet(2, 2,
           {SocialWorld::rec("a", 1, 1, 10, 1, 1, 11), SocialWorld::rec("b", 1, 1, 9, 1, 2, 12)});
  EXPECT_NE(w.friends().lists.find("a"), nullptr);
  w.deliver(1805, {{"errorCode", Value(0)}, {"name", Value(std::string("a"))}});
  EXPECT_EQ(w.friends().lists.find("a"), nullptr);
  EXPECT_EQ(w.friends().lists.FriendNumber(), 1u);

  // A refused blacklisting blacklists nobody.
  w.deliver(1807, {{"errorCode", Value(-1)}, {"info", Value(SocialWorld::rec("z", 0, 1, 1))}});
  EXPECT_TRUE(w.friends().lists.BlackList.empty());
  w.deliver(1807, {{"errorCode", Value(0)}, {"info", Value(SocialWorld::rec("z", 0, 1, 1))}});
  EXPECT_EQ(w.friends().lists.BlackNumber(), 1u);

  // A pushed removal by id; id 1 changes nothing.
  w.deliver(1821, {{"charID", Value(1)}});
  EXPECT_EQ(w.friends().lists.FriendNumber(), 1u);
  w.deliver(1821, {{"charID", Value(12)}});
  EXPECT_EQ(w.friends().lists.FriendNumber(), 0u);
}

TEST(FriendChanges, AddRepliesByCode) {
  SocialWorld w;
  // Each text read through its context: the friends' own, the friends screen's for the sent
  // request, the error-code table's for a code of its own.
  struct Case {
    int code;
    const char* toast;
    const char* context;
  };
  const Case cases[] = {{1, "你已成功发送申请!", "好友界面"},
                        {-1, "该玩家不存在", "好友系统"},
                        {-2, "该玩家已经是你的好友", "好友系统"},
                        {-6, "好友数量达到上限", "好友系统"},
                        {-7, "双方恩怨未解，还是冷静1小时吧！", "好友系统"},
                        {-8, "少侠，对方貌似有点忙哦，1小时后再来吧！", "好友系统"},
                        {-9, "添加好友功能暂未开放，少侠先提升一下等级吧！", "好友系统"},
                        {1800003, "对方尚未达到相应的等级", "Errcode"}};
  std::multimap<std::string, std::string> texts;
  for (const Case& c : cases) texts.emplace(c.context, c.toast);
  test::translate_in_context(w.hh, texts);
  for (const Case& c : cases) {
    w.deliver(1803, {{"errorCode", Value(c.code)}});
    EXPECT_TRUE(w.toast(test::translated(c.toast))) << c.code;
  }
  EXPECT_EQ(w.friends().lists.FriendNumber(), 0u);
  w.deliver(1803, {{"errorCode", Value(0)}, {"freindInfo", Value(SocialWorld::rec("n", 1, 1, 3))}});
  EXPECT_NE(w.friends().lists.find("n"), nullptr);
  EXPECT_FALSE(w.hh.busy);
  // The same friend received again is listed once, brought up to date; its row drawn once.
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  test::expect_received_again_shows_no_more(
      w, 1803,
      {{"errorCode", Value(0)},
       {"freindInfo", Value(SocialWorld::rec("m", 1, 2, 9, 100, 2, 2100007))}});
  w.deliver(1803, {{"errorCode", Value(0)},
                   {"freindInfo", Value(SocialWorld::rec("m", 0, 2, 10, 100, 2, 2100007))}});
  const auto& listed = w.friends().lists.FriendList;
  EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                          [](const FriendRecord& f) { return f.name == "m"; }),
            1);
  ASSERT_NE(w.friends().lists.find("m"), nullptr);
  EXPECT_EQ(w.friends().lists.find("m")->level, 10);
  // The player card's add goes out with the typed-name flag.
  w.L.character.playerInfo.services.CS_AddFriend("q");
  EXPECT_EQ(w.sent_one(1802).i("RecommendFlag"), 1);
  EXPECT_EQ(w.sent_one(1802).s("name"), "q");
}

TEST(FriendScreens, AddBoxSearchAndRecommendations) {
  SocialWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  w.packet(1, 1, {SocialWorld::rec("青禾", 1, 3, 21, 50, 1, 2100002)});
  ASSERT_EQ(w.hh.screen.find_by_handler("QMClickListbtn").size(), 1u);
  // An add box confirmed empty sends an empty name.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMAddBtn"));
  ASSERT_TRUE(w.friends().screens.editBox);
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxRequestAdd"));
  EXPECT_EQ(w.sent_one(1802).s("name"), "");
  // A search for no friend's name.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMSelectBtn"));
  ASSERT_TRUE(test::type_into(w.hh.screen, *w.friends().screens.editBox, "nobody"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxView"));
  EXPECT_TRUE(w.toast("您的好友列表里么有这货"));
  // A recommendation reply with an empty list opens nothing.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMRecommendBtn"));
  EXPECT_EQ(w.sent(1815).size(), 1u);
  w.deliver(1816, {{"errorCode", Value(0)}, {"list", Value(std::string("{}"))}});
  EXPECT_TRUE(w.toast("没有符合条件的玩家"));
  EXPECT_FALSE(w.friends().screens.recommendInterfaceId);
  w.deliver(1816, {{"errorCode", Value(0)},
                   {"list", Value(SocialWorld::list({SocialWorld::rec("p1", 1, 1, 5),
                                                     SocialWorld::rec("p2", 1, 1, 6)}))}});
  ASSERT_TRUE(w.friends().screens.recommendInterfaceId);
  w.clear_sent();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxReplyrecommendY"));
  ASSERT_EQ(w.sent(1802).size(), 2u);
  EXPECT_EQ(w.sent_one(1802).i("RecommendFlag"), 2);
  EXPECT_EQ(w.sent(1817).size(), 1u);
  EXPECT_FALSE(w.friends().screens.recommendInterfaceId);
  EXPECT_TRUE(w.friends().lists.recommendList.empty());
}

TEST(FriendScreens, InvitationCodeIsNeededForTheGift) {
  SocialWorld w;
  w.friends().CS_GetPacksFreind();
  EXPECT_TRUE(w.toast("邀请码不能为空"));
  EXPECT_TRUE(w.sent(1824).empty());
  EXPECT_FALSE(w.hh.busy);
  w.friends().CS_ReplyInviteFreind();
  w.deliver(1823, {{"quantity", Value(2)}, {"invitemark", Value(std::string("AB3DE"))}});
  ASSERT_TRUE(w.friends().screens.inviteInterfaceId);
  EXPECT_EQ(w.shown("AB3DE"), 1);
  ASSERT_TRUE(test::type_into(w.hh.screen, *w.friends().screens.inviteEditBox, "XY7"));
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMInvitegetGiftBtn"));
  EXPECT_EQ(w.sent_one(1824).s("invitemark"), "XY7");
  w.deliver(1825, {{"result", Value(1800004)}});
  EXPECT_TRUE(w.toast("邀请码正确！礼包已经通过邮件形式发送！"));
  // Sharing the invitation is a free share with the code in its text.
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMInviteShareFriendBtn"));
  ASSERT_EQ(w.hh.social.shares.size(), 1u);
  EXPECT_NE(w.hh.social.shares[0].text.find("AB3DE"), std::string::npos);
  EXPECT_EQ(w.hh.social.shares[0].image, "share_Advertising.jpg");
  w.hh.social.share_succeeded();
  w.settle();
  EXPECT_FALSE(w.share().success.root);  // no reward for a free share
}

// A friend list whose reply is lost: an opening while it is awaited asks again, the busy
// indicator comes down at the time-out, and an opening after it asks again and shows the
// list that then comes.
TEST(FriendList, ALostListEndsAtItsTimeOutAndTheNextOpeningAsksAgain) {
  SocialWorld w;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  ASSERT_TRUE(w.friends().screens.SceneFriendsId);
  ASSERT_EQ(w.sent(1800).size(), 1u);
  w.packet(3, 5, {SocialWorld::rec("a", 1, 1, 10)});  // the rest never comes
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("QMCloseFriendInterface").at(0)));
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  EXPECT_EQ(w.sent(1800).size(), 2u) << "the opening asks again";
  EXPECT_TRUE(w.hh.busy);
  w.hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  EXPECT_FALSE(w.hh.busy);
  EXPECT_TRUE(w.hh.screen.find_by_handler("QMClickListbtn").empty());
  ASSERT_TRUE(w.hh.screen.touch(w.hh.screen.find_by_handler("QMCloseFriendInterface").at(0)));
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  EXPECT_EQ(w.sent(1800).size(), 3u);
  w.packet(4, 2, {SocialWorld::rec("b", 1, 1, 10), SocialWorld::rec("c", 1, 1, 9)});
  EXPECT_EQ(w.hh.screen.find_by_handler("QMClickListbtn").size(), 2u);
  EXPECT_FALSE(w.hh.busy);
  // A fetch after a lost list asks again too, at once.
  w.friends().reset();
  w.friends().QMGotFriendInfo([](const std::vector<FriendRecord>&) {});
  EXPECT_EQ(w.sent(1800).size(), 4u);
  w.hh.advance_ms(ListWait::kLimitMs + 1);
  w.frame();
  int got = 0;
  w.friends().QMGotFriendInfo([&](const std::vector<FriendRecord>&) { ++got; });
  EXPECT_EQ(w.sent(1800).size(), 5u);
  w.packet(5, 1, {SocialWorld::rec("d", 1, 1, 10)});
  EXPECT_EQ(got, 1);
}

// A list the friends window waits for and that never comes ends in the reconnect box when the
// server has fallen silent, and, when it goes on answering other messages (its heartbeat), in a
// text saying the list did not come; the window stands with no rows, the busy indicator down.
TEST(FriendList, AListThatNeverComesEndsInTheReconnectBoxOrATextSayingSo) {
  for (const bool heard : {true, false}) {
    SCOPED_TRACE(heard ? "the server answers the heartbeat" : "the server is silent");
    SocialWorld w;
    w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
    ASSERT_TRUE(w.friends().screens.SceneFriendsId);
    ASSERT_EQ(w.sent(1800).size(), 1u);
    for (int s = 0; s <= ListWait::kLimitMs / 1000; ++s) {
      w.hh.advance_ms(1000);
      if (heard) {
        w.deliver(3401, {{"systemtime", 1700000000 + s}});
      } else {
        w.frame();
      }
    }
    w.frame();
    bool told = false;
    for (const auto& t : w.hh.screen.toasts) {
      told = told || (t.text == "好友列表没有收到，请稍后再试" && t.kind == kToastFailure);
    }
    EXPECT_EQ(told, heard);
    EXPECT_EQ(w.hh.reconnect_box.has_value(), !heard);
    EXPECT_FALSE(w.hh.busy);
    EXPECT_TRUE(w.friends().screens.SceneFriendsId);
    EXPECT_TRUE(w.hh.screen.find_by_handler("QMClickListbtn").empty());
  }
}

// The friends window opened before the walking scene stands (the entry of a reconnect, whose
// scene arrives after it and empties the interface layer) opens once the scene stands, and
// shows the list that comes.
TEST(FriendList, AWindowOpenedBeforeTheSceneStandsOpensWithItAndShowsItsList) {
  SocialWorld w;
  w.L.g.globalBeInGameScene = false;
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  w.frame();
  EXPECT_FALSE(w.friends().screens.SceneFriendsId);
  w.hh.host.CQMResetInterFaceLayer();  // what the scene's arrival does
  w.L.g.globalBeInGameScene = true;
  w.frame();
  ASSERT_TRUE(w.friends().screens.SceneFriendsId);
  ASSERT_EQ(w.sent(1800).size(), 1u);
  w.packet(6, 2, {SocialWorld::rec("a", 1, 1, 10), SocialWorld::rec("b", 1, 1, 9)});
  EXPECT_EQ(w.hh.screen.find_by_handler("QMClickListbtn").size(), 2u);
  EXPECT_FALSE(w.L.ui.deque().open) << "the queue goes on";
}

// The invitation gift's claim touched twice in one frame: one claim crosses the wire; its
// answer lets the next go out.
TEST(FriendScreens, TheInvitationGiftTouchedTwiceInOneFrameClaimsOnce) {
  auto open = [](SocialWorld& w) {
    w.friends().CS_ReplyInviteFreind();
    w.deliver(1823, {{"quantity", Value(2)}, {"invitemark", Value(std::string("AB3DE"))}});
    if (!w.friends().screens.inviteEditBox) return std::vector<int>{};
    w.hh.screen.type_text(*w.friends().screens.inviteEditBox, "XY7");
    return w.hh.screen.find_by_handler("QMInvitegetGiftBtn");
  };
  SocialWorld failing;
  const auto refused = open(failing);
  ASSERT_FALSE(refused.empty());
  test::expect_failed_send_raises_nothing(failing, refused.at(0), 1824);

  SocialWorld w;
  const auto claim = open(w);
  ASSERT_FALSE(claim.empty());
  w.clear_sent();
  ASSERT_TRUE(w.hh.screen.touch(claim.at(0)));
  w.hh.screen.touch(claim.at(0));
  w.frame();
  EXPECT_EQ(w.sent(1824).size(), 1u);
  EXPECT_EQ(w.sent_one(1824).s("invitemark"), "XY7");
  w.deliver(1825, {{"result", Value(1800003)}});
  ASSERT_TRUE(w.hh.screen.touch(claim.at(0)));
  EXPECT_EQ(w.sent(1824).size(), 2u);
}

TEST(FriendState, ANewCharacterStartsWithNoneOfTheLastOnesLists) {
  SocialWorld w;
  w.friends().QMGotFriendInfo([](const std::vector<FriendRecord>&) {});
  w.packet(1, 1, {SocialWorld::rec("a", 1, 1, 10)});
  w.deliver(1814, {{"name", Value(std::string("r"))},
                   {"freindInfo", Value(SocialWorld::rec("r", 1, 1, 1))}});
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_EQ(w.friends().lists.FriendNumber(), 0u);
  EXPECT_TRUE(w.friends().lists.MultipleName.empty());
  EXPECT_FALSE(w.friends().lastTimeGotFI);
  EXPECT_FALSE(w.friends().isGotFriendInfo);
  EXPECT_EQ(w.sent(8051).size(), 1u);
}

}  // namespace
}  // namespace qm
