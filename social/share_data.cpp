#include "social/share_data.h"

namespace qm::data_share {

namespace {

std::string level_desc(int level) {
  return "恭喜少侠顺利升到" + std::to_string(level) +
         "级，赶快微博（微信）分享一下，让好友加入山海行旅的队伍吧！";
}
std::string level_text(int level) {
  return "我在山海行旅的世界中道法日益高强，已经顺利升到" + std::to_string(level) +
         "级啦！召仙友，收妹子，你也快和我一起加入修仙之旅吧！";
}

std::vector<ShareRow> make_rows() {
  std::vector<ShareRow> rows;
  int id = 1;
  std::int64_t drop = 56400;
  for (int level : {20, 30, 40, 50, 60, 70}) {
    rows.push_back({id++, QMgameSharetype::charLVLVUpgrade, level, drop++, "", level_desc(level),
                    level_text(level)});
  }
  for (int vip : {1, 3, 5}) {
    rows.push_back(
        {id++, QMgameSharetype::VipLVUpgrade, vip, drop++, "",
         "恭喜少侠成为VIP" + std::to_string(vip) + "，赶快微博（微信）分享一下，让好友一同见证吧！",
         "我在山海行旅中已经成为VIP" + std::to_string(vip) +
             "啦！仙途坦荡，你也快和我一起加入修仙之旅吧！"});
  }
  for (int lv : {10, 20}) {
    rows.push_back({id++, QMgameSharetype::strengthening, lv, drop++, "",
                    "恭喜少侠将装备强化到" + std::to_string(lv) +
                        "级，赶快微博（微信）分享一下，让好友也眼红一下吧！",
                    "我在山海行旅中把装备强化到了" + std::to_string(lv) +
                        "级，神兵在手，你也快和我一起加入修仙之旅吧！"});
  }
  for (int floor : {10, 20}) {
    rows.push_back(
        {id++, QMgameSharetype::tongTianTa, floor, drop++, "",
         "恭喜少侠登上通天塔第" + std::to_string(floor) + "层，赶快微博（微信）分享一下吧！",
         "我在山海行旅中登上了通天塔第" + std::to_string(floor) +
             "层，你也快和我一起加入修仙之旅吧！"});
  }
  for (int rank : {100, 50, 10}) {
    rows.push_back(
        {id++, QMgameSharetype::arenaVictory, rank, drop++, "",
         "恭喜少侠跻身竞技场前" + std::to_string(rank) + "名，赶快微博（微信）分享一下吧！",
         "我在山海行旅的竞技场中跻身前" + std::to_string(rank) +
             "名，你也快和我一起加入修仙之旅吧！"});
  }
  return rows;
}

}  // namespace

std::span<const ShareRow> Sheet1() {
  static const std::vector<ShareRow> rows = make_rows();
  return rows;
}

const ShareRow* row(int kind, std::int64_t value) {
  for (const ShareRow& r : Sheet1()) {
    if (r.shareType == kind && r.shareValue == value) return &r;
  }
  return nullptr;
}

std::string_view invite_text() {
  return "我已经加入山海行旅的修仙之旅，我的邀请码是%s，快来和我一起踏上仙途吧！";
}

std::string_view dungeon_text() {
  return "我在山海行旅里的副本里顺利通关，获得%s的评价，狂霸酷炫屌炸天有木有！";
}

const InviteRules& invite_rules() {
  static const InviteRules rules{
      {"1.玩家可以通过分享功能来邀请好友加入山海行旅的世界",
       "2.玩家可以记下自己的邀请码然后发送给好友进行邀请", "3.玩家可以输入好友的邀请码来领取礼包",
       "4.每成功邀请1位好友，玩家和好友都可获得以下丰富的奖励"},
      {{31050, 10}, {-1, 10000}, {-2, 5000}, {0, 0}},
      10};
  return rules;
}

std::vector<ShareReward> drop_rewards(std::int64_t dropId) {
  // Level milestones give spirit stones and diamonds growing with the level; the other
  // milestones a fixed pack of their own.
  if (dropId >= 56400 && dropId <= 56405) {
    const std::int64_t step = dropId - 56400 + 1;
    return {{-1, 5000 * step}, {-100, 10 * step}};
  }
  if (dropId >= 56406 && dropId <= 56415) return {{-1, 8000}, {-100, 20}};
  return {};
}

}  // namespace qm::data_share
