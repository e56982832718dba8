// Activity points: the day's score of activity things done, the four gift tiers it unlocks, the
// screen that shows both and claims gifts, and the floating text of each thing the server
// reports done. The server counts things, points and claims; the screen shows what it reports.
//
// Slots it fills: the main screen's QMDailyGuideShowView (its right bar's button 14).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;
struct DropPackage;

// Prot_ActivePoint_Id.
namespace Prot_ActivePoint_Id {
inline constexpr int CS_GetData = 3700;
inline constexpr int SC_OnGetData = 3701;
inline constexpr int CS_GetGiftBag = 3702;
inline constexpr int SC_OnGetGiftBag = 3703;
inline constexpr int CS_test = 3704;
inline constexpr int SC_test = 3705;  // no schema
inline constexpr int CS_testtest = 3706;
inline constexpr int SC_Notice = 3707;
}  // namespace Prot_ActivePoint_Id

// data_ap.
struct ActiveThing {
  int id;
  const char* thing_desc;
  int thing_target;  // times needed a day
  int thing_reward;  // points it adds once done
};
struct ActiveGiftRow {
  int tier;
  int require;  // points needed
  int bag_space;
  int gift_content;  // drop package
};
struct DataAp {
  std::vector<ActiveThing> ActiveThings;  // by ascending id
  std::vector<ActiveGiftRow> ActiveGift;  // tiers 1 to 4
  int point_limit = 100;
  const ActiveThing* thing(std::int64_t id) const;
  static const DataAp& standard();
};

// The activity things in the screen's order: not done first, then done, each by ascending id.
std::vector<int> SortActiveThings(const DataAp& d, const std::map<int, std::int64_t>& counts);
// The lines of a drop package's contents, one per entry of every alternative ("灵石 × 100");
// entries of a type without a line add none. name gives an item's name.
std::vector<std::string> drop_lines(const DropPackage& p,
                                    const std::function<std::string(std::int64_t)>& name);

class ActivityPoints {
 public:
  explicit ActivityPoints(Logic& logic) : L(logic) {}
  // Declares 3700-3707, registers their handlers and the screen's handler names, and fills the
  // main screen's slot.
  void init();

  // A character enters the game: the day's points, counts and claims of the one before go.
  void on_game_entered();
  void QMDailyGuideShowView();
  void QMDailyGuideHideView();
  void QMDailyGuideShowView_Real();
  int QMDailyGuideDrawTips(int dropId, int button, int screen);

  // Handlers.
  void MsgClickDailyGuideAward(int button);
  void MsgQMDailyGuideDestructor();
  void MsgDailyGuideGetData(int fd, Message& m);
  void MsgDailyGuideAward(int fd, Message& m);
  void MsgDailyGuideNotice(int fd, Message& m);

  // State: the day's points, each thing's count, each tier's claim.
  std::int64_t dailyguideLiveness = 0;
  struct ThingState {
    std::int64_t current = 0;
    int row = 0, desc = 0, state = 0, reward = 0;  // UI ids
  };
  std::map<int, ThingState> things;
  struct TierState {
    int state = 0;  // 1 claimed
    int require = 0;
    int content = 0;
    int button = 0, icon = 0, mark = 0, glow = 0;  // UI ids
  };
  std::map<int, TierState> tiers;
  bool open() const { return screen_ != 0; }
  // Whether a tier can be claimed now.
  bool claimable(int tier) const;

  const DataAp* data = &DataAp::standard();

 private:
  void draw_tier(int tier);
  Logic& L;
  int screen_ = 0;
  int pointLabel_ = 0;
};

}  // namespace qm
