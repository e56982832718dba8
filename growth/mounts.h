// Mounts: the player's fourteen mounts as the server reports them, the rules of their shown
// level and stage and of their next step (unlock, train, rank up) with main icon 29 counting
// the mounts whose next step the bag can pay, the mount screen and its actions. The server
// decides every outcome; the screen shows what it reports.
//
// Slots it asks for (filled by their owners once built; the defaults keep the screen working):
//   QMShowSmithyCheckSelcetBoxEffect  the selection effect (smithy): a plain picture on the
//                                     target, the old one removed
//   QMHelperOpenView                  the assistant's jumps to where materials are found: opens
//                                     nothing and reports the jump's feature as closed
//   quick_purchase_price              the diamonds one item costs in a quick purchase (shops):
//                                     the item table's price
// What it offers the walking scene: ride_info(mount id), the mount's walking-speed bonus.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "growth/mount_messages.h"
#include "host/message.h"
#include "model/mount_data.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// The router type of the mount screen, its feature and its main icon.
inline constexpr int kRouterOpenTrumpView = 101;
inline constexpr int kFunctionMounts = 24;
inline constexpr int kMainIconMounts = 29;

// Text numbers of the next steps.
inline constexpr int kStepUnlock = 13;
inline constexpr int kStepTrain = 14;
inline constexpr int kStepRankUp = 15;

struct MountRecord {
  int id = 0;
  std::string name;
  std::string icon;
  std::vector<std::pair<int, int>> base;  // attribute id, base value; ascending id
  int index = 0;
  bool open = false;
  int lv = 0;  // 0-100
  int up = 1;  // 1-10
  int use = 0;
  int operating = 0;
  // What its next step asks (the item and how many), as worked out for the state it had then:
  // every bag change counts the mounts that can take their step, and reads this while the
  // state stands.
  struct Need {
    bool open = false;
    int lv = -1, up = -1;
    std::optional<int> item;
    std::optional<std::int64_t> count;
  } need;
  int btn = 0;   // its list button on the open screen
  int text = 0;  // its lock picture on the open screen
};

struct MountSkill {
  int id = 0;
  int lv = 0;
  std::string name, icon, desc;
  bool open = false;
  int btn = 0;
};

struct ZuoqiData {
  bool open = false;
  bool init = false;
  std::map<int, MountRecord> list;
  int zqNumber = 0;
  std::optional<int> chooseId;
  int selectEffect = 0;
  std::optional<int> nowShowlight;
  bool lightbox = false;
  std::vector<MountSkill> skill;
};

// A mount's next step: what it consumes and what the bag holds of it.
struct MountStep {
  std::optional<int> item;
  std::string itemName;
  std::optional<std::int64_t> need;
  std::int64_t held = 0;
  int textNo = kStepRankUp;
};

// What the assistant's opener reports for a jump.
struct HelperOpen {
  bool open = false;
  int level = 0;
  int functionId = 0;
};

struct MountsNeighbours {
  // (target, old effect) -> the new effect's id.
  Slot<int(int target, int oldEffect)> QMShowSmithyCheckSelcetBoxEffect{
      "QMShowSmithyCheckSelcetBoxEffect"};
  Slot<HelperOpen(int jumpId)> QMHelperOpenView{"QMHelperOpenView"};
  Slot<std::int64_t(std::int64_t itemId)> quick_purchase_price{"quick_purchase_price"};
};

class Mounts {
 public:
  explicit Mounts(Logic& logic);
  // Declares the messages, registers their handlers, the screen's handler names, the
  // feature-open and bag listeners, the router entry and the hand-over's mount request.
  void init();

  MountsNeighbours neighbours;
  ZuoqiData zuoqi_data;

  // ---- Rules ------------------------------------------------------------------------------
  void QMZQDataInit();
  // The stage the mount's level belongs to.
  static int level_stage(int lv);
  static int shown_level(int lv, int up);
  MountStep QMZQGetOperatingInfo(std::optional<int> id = {}) const;
  // The step without the item's name: what a count over every mount needs.
  MountStep operating_step(std::optional<int> id) const;
  // The step a mount takes next and what it asks, without what the bag holds.
  static MountStep step_asked(const MountRecord& r);
  int QMZQIfOperating(int id) const;
  int QMZQIfOperatingAll();
  void QMZQJudgeCount(int functionId);
  void QMZQRefreshItemData();
  std::int64_t QMZQGetStuffNumberById(std::int64_t itemId) const;
  std::string QMZQGetNameById(int id) const;
  double QMZQGetSpeedById(int id) const;
  std::string QMZuoqi_getIcon(std::int64_t id) const;
  std::string QMZuoqi_getSkillIcon(std::int64_t skillId) const;
  std::string QMZQGetResPlist(int id) const;
  // The walking scene's read of a mount: its bonus, none for an id outside the table.
  std::optional<double> ride_info(std::int64_t id) const;
  // The item's shown name and quick-purchase price.
  std::string item_name(std::int64_t itemId) const;
  std::int64_t item_price(std::int64_t itemId) const;

  // ---- Messages ---------------------------------------------------------------------------
  void QMZQGetRideData_C2S();
  void QMZQUnlock_C2S(int id);
  void QMZQTrain_C2S(int id);
  void QMZQUp_C2S(int id);
  void QMZQReplace_C2S(int id);
  void QMZQGetRideData_S2C(int fd, Message& m);
  void QMZQUnlock_S2C(int fd, Message& m);
  void QMZQTrain_S2C(int fd, Message& m);
  void QMZQUp_S2C(int fd, Message& m);
  void QMZQReplace_S2C(int fd, Message& m);

  // ---- Screen -----------------------------------------------------------------------------
  void QMZuoqiOpen();
  void create();
  void draw();
  void scroll();
  void showChoose();
  void playChooseAni(int id);
  void btn();
  void light();
  void property();
  void cleanProperty();
  void itemDesc();
  void zqSkill();
  void operating();
  void QMZuoqiCloseBtn(int buttonId);
  void QMZuoqiDestructor(int rootId);
  void QMZQDrawSkillTips(double x, double y, int k);
  int QMZQCreateTipBg(int parent);

  // ---- Actions ----------------------------------------------------------------------------
  void QMZuoqiClickListBtn(int buttonId);
  void QMZuoqiClickChooseBtn(int buttonId);
  void QMZQClickLockBtn(int buttonId);
  void QMZQClickTrainBtn(int buttonId);
  void QMZQClickUpBtn(int buttonId);
  void QMZQClickZQSkillBtn(int buttonId);
  void QMZQLockGoto(int boxId, int result);
  void QMZQTrainOperating(int boxId, int result);
  // The results, each applied to the mount its request named.
  void QMZQClickLockBtnHandle(Message& m);
  void QMZQClickTrainBtnHanlde(Message& m, int id);
  void QMZQClickUpBtnHandle(Message& m, int id);
  void QMZuoqiClickReplace(Message& m, int id);
  std::optional<int> QMZQGotoInfo() const;
  void QMUnopenNotice(int functionId);

  // Text n of the screen, localised; "" for a number without text.
  std::string text(int n) const;
  std::string property_label(int attributeId) const;

  // UI ids of the open screen.
  struct Objects {
    int scene = 0, panel = 0, listbox = 0, infobox = 0, view = 0, content = 0;
    int chooseBtn = 0, chooseObj = 0, name = 0, desc = 0, btn = 0, tips = 0, close = 0;
    int stageWord = 0, levelWord = 0;
    std::vector<int> light, lightbox, itemDesc;
    struct Skill {
      int btn = 0, frame = 0, name = 0, lock = 0;
    };
    std::vector<Skill> skill;
  };
  Objects zuoqi_obj;
  std::vector<std::pair<int, int>> zuoqi_property;  // label, value per attribute row
  std::vector<int> zuoqi_jieji;                     // the digit pictures
  struct OperatingMark {
    int badge = 0;
    bool shown = false;
  };
  std::map<int, OperatingMark> zuoqi_opertating;  // mount id -> its badge

 private:
  // What itemDesc() last showed (the chosen mount, the material's step and the count held): a
  // bag change draws it again only when that moved.
  struct ShownStep {
    std::optional<int> mount, item;
    std::optional<std::int64_t> need;
    std::int64_t held = 0;
    bool operator==(const ShownStep&) const = default;
  };
  ShownStep shown_step() const;
  // Shows a new count held on the standing cost line; false when more than that changed.
  bool itemDescHeld(const ShownStep& now);
  std::optional<ShownStep> shownStep_;
  MountRecord* chosen();
  const MountRecord* record(std::optional<int> id) const;
  void toast_result(std::int64_t result);
  // The mount a train or rank-up result raised, one step of `step` (below `top`), or none: a
  // failure is told, a result for no mount that could take the step is logged as `what`.
  MountRecord* raised(Message& m, int id, int MountRecord::*step, int top, const char* what);
  void digits(int n, double& x, double y);
  int requested(int kind) const;
  void spend(int request, int reply, int id);
  bool asked(const Message& m);

  Logic& L;
  // The mount each pending request named, by its request id: a result belongs to that mount,
  // whatever the screen shows when it arrives.
  std::map<int, int> requested_;
};

}  // namespace qm
