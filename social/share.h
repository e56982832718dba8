// Sharing: milestone shares offered when another feature reports a milestone (the character's
// level, the VIP level, the strengthening level), shared through the host's share service and
// rewarded by one claim to the server once the host reports success; free shares of the
// invitation screen and the dungeon result; the share records the server keeps per kind.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "social/share_data.h"

namespace qm {

class Logic;

namespace share_ids {
inline constexpr int protShareGetRecord_C2S_Id = 8051;
inline constexpr int protShareGetAward_C2S_Id = 8052;
inline constexpr int protShareSendRecord_S2C_Id = 8053;
}  // namespace share_ids

// The icon of a reward id: the item's icon, or the currency's picture of a reward type code.
std::string share_reward_icon(Logic& L, std::int64_t id);
// The same at an item icon's size: the currency's big picture ("" for a code without one), what
// the invitation's gifts show in their icon boxes.
std::string reward_big_icon(Logic& L, std::int64_t id);
// The tip of a currency reward: its name and count.
void show_currency_tip(Logic& L, std::int64_t code, std::int64_t count, int button, int parent);

// One of the share windows: the prompt or the success box.
struct ShareWindow {
  std::optional<int> root, key, kind;
  std::optional<std::int64_t> value;
  struct Icon {
    int button = 0;
    std::int64_t id = 0, count = 0;
  };
  std::vector<Icon> icons;
};

class Share {
 public:
  explicit Share(Logic& logic) : L(logic) {}
  void init();
  // A new character entered the game: its records come anew from the server.
  void reset();

  void RequestShareRecords();
  void RequestShareRecordsBack(Message& m);
  void charLvUpgradeForShare(std::int64_t level);
  void vipUpgradeForShare(std::int64_t vipLevel);
  void strengtheningForShare(std::int64_t level);
  void arenaVictoryForShare(std::int64_t rank);
  void tongTianTaVictory(std::int64_t floor);
  void SeeIfYouCanShare(std::optional<int> kind, std::optional<std::int64_t> value);
  bool isTypeAndValueInTabel(int kind, std::int64_t value) const;
  // A free share with a text, else the milestone share of that kind and value.
  void openExecutiveShare(int kind, std::int64_t value, std::optional<std::string> text = {});
  void ShareSuccessBack();
  void ShareOKRequestAward(int kind, std::int64_t value);
  // The rewards of a milestone (icon, count, id).
  std::vector<ShareReward> rewards_of(int kind, std::int64_t value) const;

  std::map<int, std::int64_t> records;  // by share kind: the value the server recorded
  std::optional<int> g_nowShareType;
  std::optional<std::int64_t> g_nowShareValue;
  std::optional<std::int64_t> g_lastShareTime;  // device seconds of the last host share
  bool g_isHaveRewardShare = false;
  ShareWindow prompt, success;

 private:
  void QMCreateWeiboShared(int key, int kind, std::int64_t value);
  void QMCreateSharedSuccess(int key, int kind, std::int64_t value);
  void draw_rewards(ShareWindow& w, int frame, double width, double y, const char* handler);
  void click_reward(ShareWindow& w, int button);
  void close(ShareWindow& w);
  void destroyed(ShareWindow& w);
  bool SCRIPT_QMShareAchieve(const std::string& text, const std::string& content,
                             const std::string& title, const std::string& image,
                             const std::string& address);
  Logic& L;
};

}  // namespace qm
