// Skills and talents: the skill window with its two tabs (the skill tree and the five-slot skill
// bar; the nine talents with the talent level), the requests that change them and the replies
// that redraw them. The server decides every outcome; the window shows what it reports.
//
// Slots it asks for (filled by their owners once built; the defaults keep the window working):
//   QMGetMainIconVulae         main icon counts (main screen): 0
// What it offers the battle screen: bar_skills() (the skill of each bar slot, as the server
// last reported the bar) and the slot bar_changed, called with them after every bar the
// server reports.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "growth/skill_messages.h"
#include "host/message.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// The router type of the skill window.
inline constexpr int kRouterOpenSkill = 406;
// The feature-open id of the talents and the main icon of unspent skill and talent points.
inline constexpr int kFunctionTalents = 31;
inline constexpr int kMainIconSkillPoints = 3;

// Last request kinds of the skill tab.
namespace SkillMsgType {
inline constexpr int none = 0;
inline constexpr int reset = 1;
inline constexpr int upgrade = 2;
inline constexpr int swap = 3;
inline constexpr int putOn = 4;
inline constexpr int takeOff = 5;
inline constexpr int firstLoad = 6;
inline constexpr int putOnFly = 10;
}  // namespace SkillMsgType

struct BarSlot {
  std::optional<int> id;  // the skill in it
  int pos = 0;            // 1-5
  bool isOpen = false;
  int lv = 0, viplv = 0, openType = 0;
  int level = 0, maxLevel = 0;
  bool canUp = false;
};

struct TreeCell {
  int id = 0;
  std::string name;
  int posX = 0;  // row, from 1 at the top
  int posY = 0;  // column, from 1 at the left
  int level = 0;
  int maxLevel = 0;
  bool canUp = false;
  bool ifBright = false;
};

// What a selected or dropped icon stands for.
struct SkillInfo {
  int id = 0;
  int level = 0, maxLevel = 0;
  bool canUp = false;
  bool ifBright = false;
  std::optional<int> slot;  // a bar icon's slot
};

struct SkillLogicNo {
  bool ifOpen = false;
  std::array<BarSlot, 5> wearList{};  // slot k at index k - 1
  std::vector<TreeCell> skillTree;
  std::int64_t studyCount = 0;
  struct Click {
    int object = 0;
    SkillInfo info;
  };
  std::optional<Click> clickSkill;
  std::optional<SkillInfo> selectSkill;
  int msgType = SkillMsgType::none;
};

struct TalentPlace {
  double x = 0, y = 0;
  int id = 0;
  int level = 0, maxLevel = 0;
  bool canUp = false;
  bool ifBright = false;
  int objectId = 0;
};

struct TalentLogicNo {
  bool ifOpen = false;
  std::array<TalentPlace, 9> talentList{};  // place k at index k - 1
  std::int64_t talentPoint = 0;
  std::int64_t talentLevel = 0;
  std::optional<int> selectTalent;  // place 1-9
  std::int64_t costMoney = 0, costExp = 0;
  int msgType = 0;
};

struct SkillsNeighbours {
  Slot<int(int icon)> QMGetMainIconVulae{"QMGetMainIconVulae"};
};

class Skills {
 public:
  explicit Skills(Logic& logic) : L(logic) {}
  // Declares the messages, registers their handlers, the window's handler names and its
  // router entry.
  void init();

  SkillsNeighbours neighbours;

  // The battle screen's view of the bar: the skill id of each slot 1-5 (index 0-4).
  const std::array<std::optional<int>, 5>& bar_skills() const { return bar_skills_; }
  Slot<void(const std::array<std::optional<int>, 5>& bar)> bar_changed{"bar_changed"};

  // ---- Window shell ----------------------------------------------------------------------
  void QMCreateSkillScene(bool ifExist, int tab);
  void _skillSceneClickLabelButton(int buttonId);
  void QMEditSkillsScene(int rootId);
  void QMSkillShowLabelPoint(int tab, std::int64_t points);
  int tab() const { return currentTab_; }

  // ---- Skill tab --------------------------------------------------------------------------
  void QMShowSkillScene();
  std::vector<TreeCell> GetstaticDataSkillTreeInfo() const;
  void GetWearingSkillListLogic(const std::string& list);
  void QMDrawSkillTreeIconInfo();
  void QMshowWearingSkills();
  void QMDrawSelectSkillDesInfo();
  void setSkillSceneButtonState();
  void setSkillSceneIconBoxState();
  void QMShowSkillAutomayicUse(int skillId, int slot);
  void QMShowSkillAutomayicUseCallBack(int flyingId);
  // Whether a request of that kind puts the skill being learnt on the bar by itself; with no
  // slot given it picks the fly-to slot.
  bool auto_equip(int kind, std::optional<int> slot);

  // Player actions.
  void clickWearingSkillIcon(int cellId);
  void DragSkillTreeMoveto(int cellId, int targetId);
  void click__SkillWearMoveChange(int cellId, int targetId);
  void click_WearSkillTreeMoveOut(int cellId);
  void clickWearingSkillIconWithLock(std::optional<int> lockId);
  void clickSkillSceneUpgradeLevelButton();
  void clickSkillSceneUseSkillButton();
  void clickSkillSceneDownSkillButton();
  void clickWashSkillPointsButton();
  void DragSkillTreeIconPicUp(int cellId, int copyId);

  // Senders.
  void SendMessageGetSkillTree();
  void SendMessageGetWearingSkill();
  void SendMsgToUseSkill(int skillId, std::optional<int> slot, std::optional<int> kind = {},
                         bool byButton = false);
  void SendMsgToChangeSkill(int skillId1, int skillId2);
  void sendMsgToUpdateSkill(int skillId);
  void sendMsgToClearSkill();
  void sendMsgToGetTalentTree();
  void sendMsgToUpdateTalent(int talentId);
  void sendMsgToClearTalentTree();

  // Reply handlers.
  void ReceiveMessageGetWearingSkill(int fd, Message& m);
  void ReceiveToUseSkills(int fd, Message& m);
  void ReceiveMessageGetSkillTree(int fd, Message& m);
  void receiveToUpdateSkill(int fd, Message& m);
  void receiveMsgToClearSkill(int fd, Message& m);
  void receiveMsgToGetTalentTree(int fd, Message& m);
  void receiveMsgToUpdateTalent(int fd, Message& m);
  void receiveMsgToClearTalentTree(int fd, Message& m);
  void ReceiveMsgToChangeSkill(int fd, Message& m);

  void QMSkillSceneInit_();
  void QMEditSkillSceneSkill();

  // ---- Talent tab -------------------------------------------------------------------------
  void QMShowTalentScene();
  void QMNewGetTalentLogicInfo();
  void QMDrawTalentTreeInfo();
  void _showLevel();
  void QMDrawSelectTalentDDInfo(bool create);
  void setTalentIconBoxState(bool refresh);
  void clickTalentSceneTreeIcon(int iconId);
  void clickTalentSceneUplevelButton(int buttonId);
  void clickTalentSceneClearButton();
  void clickTalentScenePopBoxClose();
  void setTalentPopBoxClosess();
  void QMTalentSceneInit__();
  void QMEditTalentScene();
  // Unbinds the guide's targets of the window's objects as they go: the whole window, or the
  // tab the window is rebuilt without.
  void unbind_skill_window_targets();

  SkillLogicNo SkillLogicNo_;
  TalentLogicNo TalentLogicNo_;
  // Request state of the messages.
  std::optional<int> learningSkill;
  std::optional<int> flyToSlot;
  bool askForBar = false;
  int lockSlot = 1;

  // UI ids of the window and its tabs.
  struct SceneObject {
    int scene = 0;
    std::array<int, 2> labelBtv{};
    int closeBtv = 0;
  };
  struct Place {
    int bottom = 0, frame = 0;
  };
  struct SkillPart {
    std::array<Place, 5> wearBox{};
    struct Lock {
      int object = 0, index = 0;
    };
    std::vector<Lock> wearBoxLock;
    struct Icon {
      int object = 0;
      int index = 0;  // slot 1-5 of a bar icon, cell index of a tree icon
    };
    std::vector<Icon> weaeIcon;
    std::vector<Place> treeBox;  // by cell index
    std::vector<Icon> skillIcon;
    std::vector<int> selectInfo;
    int surplusPoints = 0;
    int upLevelBtv = 0, useBtv = 0, downBtv = 0, clearBtv = 0;
    int treeView = 0;
    int flying = 0;
  };
  struct TalentPart {
    std::array<Place, 9> treeBox{};
    int levelTTF = 0, pointTTF = 0, lvLimitTTF = 0, costexpTTF = 0, costmoneyTTF = 0;
    int mylvTTF = 0, myexpTTF = 0, mymoneyTTF = 0;
    int upLevelBtv = 0, clearBtv = 0;
    int popBoxId = 0, popBoxIdxx = 0;
    std::vector<int> selectInfo;
    std::vector<int> marks;  // level boxes and upgrade marks of the icons
    int addPointBtv = 0;
  };
  SceneObject scene_;
  SkillPart skillPart_;
  TalentPart talentPart_;
  std::vector<int> badges_;

 private:
  void register_handlers();
  std::string text(int row) const;  // the window's text table, localised
  std::string fmt(int row, long long a) const;
  std::string fmt(int row, long long a, long long b) const;
  std::string fmt_named(int row, const std::string& name, long long a) const;
  int char_level() const;
  int vip_level() const;
  int char_class() const;
  BarSlot* slot_of_skill(int skillId);
  TreeCell* cell_of(int skillId);
  std::optional<int> bar_slot_of_target(int targetId) const;
  void after_bar_reply();
  void remember_bar();
  void icon_place(int kind, int skillType, double x, double y, double ax, double ay, int parent,
                  Place& out);
  void clear_select_info();
  void draw_level_lines(int skillId, int level, double& y, bool grey);

  Logic& L;
  int currentTab_ = 1;
  std::array<std::optional<int>, 5> bar_skills_{};
};

}  // namespace qm
