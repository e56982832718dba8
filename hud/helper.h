// The assistant screen: ten goal categories of feature cards with the server's progress, and
// each card's go-to: a feature's screen, a building of the own city, a walk to the feature's
// NPC in the public city, or first a box asking to leave the scene, after which the go-to runs
// again once the player stands in the public city.
//
// Slots it asks for (HelperNeighbours), filled by the main screen (Hud::fill_helper_slots):
// of the walking scene `GoMaxFB` and `drPublicCity` (the NPC's tile to walk to); of the quests
// `QMShowPersonCity`, `QMExitPersonCity`, `QMShowDailyTable`; of growth `QMPartnerRoomCreate`.
// Not filled while their features are not built: of the arena and the tournament
// `QMArenaStoreUICreateExt`, `QMPvpStoreUICreateExt`, `QMPvpSceneLoad`; of the lottery
// `QMLotteryUICreateExt`; of the personal city `QMGardenCreate` and the cooldowns
// `QMGetMainBuildingCoolingTimeToC`, `QMGetBookRoomCoolingTimeToC`, `QMGetTechCoolingTimeToC`.
// Its `QMHelperBackToCityDo` is what the task walk's `QMGoingToFindRoad` calls when no task
// walk is pending; its `QMHelperMoveToNpcComplete` what the NPC dialogue calls; its go-to is
// the mount screen's jump to where materials are found.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

namespace prot_the_helper_id {
inline constexpr int CS_Query = 3750;
inline constexpr int SC_OnQuery = 3751;
}  // namespace prot_the_helper_id

namespace data_helper {
struct Type {
  int key;
  std::string_view typeName;
  int typeIndex;
  std::string_view button;  // "%02d": the button's state
  std::vector<int> funcID;  // card keys
};
struct Func {
  int key;
  int funcID;  // the go-to type
  std::string_view funcName, funcDesc;
  int recommend;
  std::string_view icon, text;
  int openid;  // 0: always shown
};
const std::vector<Type>& types();
const std::vector<Func>& funcs();
const Func* func(int key);
}  // namespace data_helper

// What a go-to of 7001, 7002 and 7004 returns: opened, the opening level, the feature id.
using HelperOpened = std::tuple<bool, int, int>;

struct HelperNeighbours {
  Slot<void()> GoMaxFB{"GoMaxFB"};
  // The NPC's tile in the public city; default: none, nothing to walk to.
  Slot<std::optional<std::pair<int, int>>(std::int64_t npcId)> drPublicCity{"drPublicCity"};
  Slot<void(int buildingTag)> QMShowPersonCity{"QMShowPersonCity"};
  Slot<void()> QMExitPersonCity{"QMExitPersonCity"};
  Slot<void()> QMShowDailyTable{"QMShowDailyTable"};
  Slot<void()> QMPartnerRoomCreate{"QMPartnerRoomCreate"};
  Slot<void()> QMPvpSceneLoad{"QMPvpSceneLoad"};
  Slot<void()> QMGardenCreate{"QMGardenCreate"};
  // Default: not opened, with the feature's own opening level and id.
  Slot<HelperOpened()> QMArenaStoreUICreateExt, QMPvpStoreUICreateExt, QMLotteryUICreateExt;
  // Seconds left of the city's cooldowns; default 0 (none runs).
  Slot<int()> QMGetMainBuildingCoolingTimeToC{"QMGetMainBuildingCoolingTimeToC"};
  Slot<int()> QMGetBookRoomCoolingTimeToC{"QMGetBookRoomCoolingTimeToC"};
  Slot<int()> QMGetTechCoolingTimeToC{"QMGetTechCoolingTimeToC"};
  HelperNeighbours();
};

struct HelperProgress {
  std::optional<std::int64_t> current, count;
  std::optional<bool> isHaveActivation;
};

class Helper {
 public:
  explicit Helper(Logic& logic) : L(logic) {}
  void init();

  void QMHelperShowView();
  void MsgHelperOnQuery(int fd, Message& m);
  void merge(const std::string& modulestr);
  std::optional<HelperOpened> QMHelperOpenView(int type);
  void QMSetCurrentSelectType(int key) { currentSelectType = key; }
  void QMHelperSelectType(int key);
  void QMHelperBackToCityDo();
  void QMHelperMoveToNpcComplete();
  void close();

  HelperNeighbours neighbours;

  // The card keys of a category in the order they are shown (all of them, shown or not).
  std::vector<int> card_order(int category) const;
  bool card_visible(int key) const;

  std::map<int, HelperProgress> progress;
  std::optional<int> currentSelectType;
  std::optional<int> rememberedType;
  bool pending = false;
  std::optional<int> pendingNpcType;  // no path sets it
  std::optional<int> root;
  struct Category {
    int button = 0, pages = 0;
    int pageCount = 0;
  };
  std::map<int, Category> categories;
  std::optional<int> shownType;
  // Go buttons by card key, and their countdown labels, of the open screen.
  std::map<int, std::vector<int>> goButtons;

 private:
  void build();
  void draw_card(int page, int pageNo, int n, const data_helper::Func& f);
  bool leave_first_a();
  void back_to_city(const std::function<void()>& action);
  void enter_person_city(int tag, int routerType);
  void walk_to_npc(std::int64_t npc);
  void recompute(HelperProgress& p);
  Logic& L;
};

}  // namespace qm
