// The share table: the milestone rows (kind, value, reward drop, picture and texts), the free
// share texts, and the invitation rules with their gifts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// Share kinds (QMgameSharetype).
namespace QMgameSharetype {
inline constexpr int charLVLVUpgrade = 1;
inline constexpr int VipLVUpgrade = 2;
inline constexpr int tongTianTa = 3;
inline constexpr int arenaVictory = 4;
inline constexpr int strengthening = 5;
inline constexpr int freeShare = 11;  // a free share's kind and value
}  // namespace QMgameSharetype

// A reward: an item id or a reward type code (below 0), and its count.
struct ShareReward {
  std::int64_t id = 0;
  std::int64_t count = 0;
};

struct InviteRules {
  std::vector<std::string_view> lines;  // the four rule lines
  std::vector<ShareReward> rewards;     // {0, 0} for an entry without its pair
  int share_limit = 0;
};

namespace data_share {

struct ShareRow {
  int id;
  int shareType;
  std::int64_t shareValue;
  std::int64_t dropId;
  std::string sharePic;  // "" the default picture
  std::string shareDesc;
  std::string defaultTxt;
};

// Sheet1, keyed 1 upwards.
std::span<const ShareRow> Sheet1();
// The row of exactly that kind and value, none when there is none.
const ShareRow* row(int kind, std::int64_t value);
// share2, entries 1 to 5: the lines of its text (four rule lines for entry 4, one line for the
// others), its reward pairs (none where the table holds 0; {0, 0} for an empty pair) and its
// limit. Entries 2 and 3, the texts of the invitation's two reward mails, are read by no feature
// of ours: the server writes those mails.
struct Share2Entry {
  std::vector<std::string_view> share_des;
  std::vector<ShareReward> share_reward;
  int share_limit = 0;
};
const Share2Entry* share2(int entry);
// Entry 1 the invitation text, 5 the dungeon result's text ("%s" to fill).
std::string_view invite_text();
std::string_view dungeon_text();
const InviteRules& invite_rules();
// What a drop package of DropDB holds, as rewards: every entry of every group.
std::vector<ShareReward> drop_rewards(std::int64_t dropId);

}  // namespace data_share

}  // namespace qm
