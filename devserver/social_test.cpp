// The test server's social side against a whole logic over loopback: the friend list in
// versioned packets, adds by name, requests answered, chat relayed, share rewards paid once.
#include "devserver/social.h"

#include <gtest/gtest.h>

#include "account/account.h"
#include "social/social.h"
#include "testsupport/touch.h"
#include "testsupport/world.h"

namespace qm {
namespace {

class SocialServerWorld : public test::World {
 public:
  SocialServerWorld() {
    use_plain_connect_slots();
    sheet.charId = 7100;
    sheet.name = "主角";
    sheet.level = 30;
    svc.me = [this](int) { return &sheet; };
    svc.pay = [this](devserver::Gateway&, int, std::int64_t gold, std::int64_t diamond) {
      paid_gold += gold;
      paid_diamond += diamond;
    };
    svc.serve_on(gateway());
    fd = connect();
    EXPECT_GT(fd, 0);
    L.g.globalFd = fd;
    L.g.globalCharId = sheet.charId;
    L.g.globalBeInGameScene = true;
  }
  Friends& f() { return L.social.friends; }
  void settle() {
    for (int k = 0; k < 10; ++k) frame();
  }
  bool toast(const std::string& text) const {
    for (const auto& t : hh.screen.toasts) {
      if (t.text == text) return true;
    }
    return false;
  }
  devserver::SocialService svc;
  devserver::CharacterSheet sheet;
  int fd = -1;
  std::int64_t paid_gold = 0, paid_diamond = 0;
};

TEST(SocialServer, FriendListComesInPacketsOfOneVersionAndAddsByName) {
  SocialServerWorld w;
  auto& s = w.svc.sheet(w.sheet.charId);
  // Ten friends: the two a character starts with and eight added by name.
  w.f().QMGotFriendInfo([](const std::vector<FriendRecord>& l) { EXPECT_EQ(l.size(), 2u); });
  w.settle();
  for (const char* n : {"半岛铁炫", "渣烂炫012", "愚蠢的人类", "风月翘佳人", "我接受5到咯",
                        "云中客", "白鹤仙", "踏雪行"}) {
    w.f().CS_AddFriend(n);
    w.settle();
  }
  EXPECT_EQ(s.friends.size(), 10u);
  EXPECT_EQ(w.f().lists.FriendNumber(), 10u);  // each joined on the server's success
  w.f().CS_AddFriend("半岛铁炫");
  w.settle();
  EXPECT_TRUE(w.toast("该玩家已经是你的好友"));
  w.f().CS_AddFriend("无此人");
  w.settle();
  EXPECT_TRUE(w.toast("该玩家不存在"));

  w.gateway().clear_received();
  int done = 0;
  w.hh.server_seconds += 1000;
  w.f().QMGotFriendInfo([&](const std::vector<FriendRecord>& l) {
    ++done;
    EXPECT_EQ(l.size(), 10u);
    EXPECT_EQ(l.front().isonline, 1);
    EXPECT_EQ(l.back().isonline, 0);
  });
  w.settle();
  EXPECT_EQ(done, 1);
}

TEST(SocialServer, RequestsAcceptedJoinBothListsAndAreKeptPerCharacter) {
  SocialServerWorld w;
  ASSERT_FALSE(w.svc.command(w.gateway(), "friend-request 紫霞客").has_value());
  w.settle();
  ASSERT_EQ(w.f().lists.MultipleName.size(), 1u);
  // The friends button finds the request waiting and shows it; its accept button takes it.
  w.L.router.QMgameOpenOneFunction(QMgameFunctionType::openFriends);
  w.settle();
  ASSERT_TRUE(test::touch_handler(w.hh.screen, "QMBoxReplyaddYes"));
  w.settle();
  EXPECT_NE(w.f().lists.find("紫霞客"), nullptr);
  const auto& mine = w.svc.sheet(w.sheet.charId).friends;
  EXPECT_TRUE(std::any_of(mine.begin(), mine.end(),
                          [](const devserver::SocialFriend& x) { return x.charId == 2100106; }));
  EXPECT_TRUE(w.svc.sheet(w.sheet.charId).requests.empty());
  // Another character has its own lists.
  EXPECT_EQ(w.svc.sheet(9999).friends.size(), 2u);
  EXPECT_TRUE(w.svc.command(w.gateway(), "friend-request 无此人").has_value());
}

TEST(SocialServer, ChatIsRelayedToTheCharactersOnline) {
  SocialServerWorld w;
  w.L.social.chat.MsgchatSenddata(1, -1, "大家好");
  w.settle();
  ASSERT_EQ(w.hh.social.history.size(), 1u);
  EXPECT_EQ(w.hh.social.history[0].msg, "主角|大家好");
  EXPECT_EQ(w.hh.social.history[0].charId, 7100);
}

TEST(SocialServer, ShareRewardIsPaidOncePerReachedMilestone) {
  SocialServerWorld w;
  w.L.social.share.ShareOKRequestAward(1, 40);  // not reached
  w.settle();
  EXPECT_EQ(w.paid_gold, 0);
  w.L.social.share.ShareOKRequestAward(1, 30);
  w.settle();
  EXPECT_GT(w.paid_gold, 0);
  EXPECT_GT(w.paid_diamond, 0);
  const std::int64_t once = w.paid_gold;
  w.L.social.share.ShareOKRequestAward(1, 30);
  w.settle();
  EXPECT_EQ(w.paid_gold, once);
  EXPECT_EQ(w.L.social.share.records.at(1), 30);
  // The records come again at the next entry into the game.
  w.L.account.handover.QMDoSomethingWhenGameStart();
  EXPECT_TRUE(w.L.social.share.records.empty());
  w.settle();
  EXPECT_EQ(w.L.social.share.records.at(1), 30);
}

}  // namespace
}  // namespace qm
