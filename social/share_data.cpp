/*
 * Supplies the fixed data behind sharing: the milestone table, the invitation and dungeon texts,
 * and the conversion of a drop package into a reward list. The tables are built on first use and
 * then kept for the whole run, so the pointers and views handed out stay valid. Lookups answer
 * null for an unknown key, and callers have to check for it.
 */
#include "social/share_data.h"

#include "ui/static_data.h"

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

// id and drop run on through all the loops, so a row's place decides both. Character level 20 gets
// id 1 and drop 56400, VIP 1 gets 7 and 56406, and the last arena row gets 16 and 56415. A row
// inserted in the middle shifts the drop of every row after it.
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

// Matches both fields exactly, with no rounding down to a lower milestone: VIP 3 is found, VIP 4
// gives null.
const ShareRow* row(int kind, std::int64_t value) {
  for (const ShareRow& r : Sheet1()) {
    if (r.shareType == kind && r.shareValue == value) return &r;
  }
  return nullptr;
}

const Share2Entry* share2(int entry) {
  static const Share2Entry rows[5] = {
      {{"我已经加入山海行旅的修仙之旅，我的邀请码是%s，快来和我一起踏上仙途吧！"}, {}, 0},
      {{"你已经成功邀请1位好友进入山海行旅的世界，他/她的名字为%s，这是你的奖励，请查收哦!"},
       {},
       0},
      {{"受%s的邀请，你已经成功进入山海行旅的世界，这是你的奖励，请查收哦!"}, {}, 0},
      {{"1.玩家可以通过分享功能来邀请好友加入山海行旅的世界",
        "2.玩家可以记下自己的邀请码然后发送给好友进行邀请", "3.玩家可以输入好友的邀请码来领取礼包",
        "4.每成功邀请1位好友，玩家和好友都可获得以下丰富的奖励"},
       {{31050, 10}, {-1, 10000}, {-2, 5000}, {0, 0}},
       10},
      {{"我在山海行旅里的副本里顺利通关，获得%s的评价，狂霸酷炫屌炸天有木有！"}, {}, 0},
  };
  // Entries count from 1, so entry 5 is rows[4], while 0 and 6 give null.
  return entry >= 1 && entry <= 5 ? &rows[entry - 1] : nullptr;
}

// The view still contains the %s placeholder, which the caller has to fill with the invitation
// code.
std::string_view invite_text() {
  return share2(1)->share_des.front();
}

std::string_view dungeon_text() {
  return share2(5)->share_des.front();
}

const InviteRules& invite_rules() {
  static const InviteRules rules{share2(4)->share_des, share2(4)->share_reward,
                                 share2(4)->share_limit};
  return rules;
}

// Lists the entries of all groups in order, without any random choice; an unknown drop gives an
// empty list. For type -17 the reward is the item matID with its count. For other types the type
// code itself becomes the id, so type -1 with value 10000 comes out as {-1, 10000}.
std::vector<ShareReward> drop_rewards(std::int64_t dropId) {
  std::vector<ShareReward> out;
  const DropPackage* p = DropDB(dropId);
  if (!p) return out;
  for (const auto& group : p->ids) {
    for (const DropEntry& e : group) {
      if (e.type == -17) {
        out.push_back({e.matID, e.count});
      } else {
        out.push_back({e.type, e.value});
      }
    }
  }
  return out;
}

}  // namespace qm::data_share
