// The battle screen over the battle scene: round prompt and countdown, head bars with HP, the
// leader's MP bar, buff bars and wave marks; the skill bar, auto combat and the replay's exit;
// the result box with its helpers, the buff tips, the defeat advice, and the experience figure
// with the experience-buff push. It fills the battle's screen slots (battle/battle_slots.h).
//
// Slots it asks for (filled by their owners; the defaults keep a battle going):
//   currentTowerFloor, vip_exp_ratio, QMResetMainUIExorcismBuff, QMPartnerScene,
//   MsgClientClickUIDivineButton.
// The feature-open state comes from Ui::neighbours.QMGetFunctonOpenState, the feature screens
// from the router (Hud::QMgameOpenOneFunction).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "battle/battle_types.h"
#include "host/message.h"
#include "runtime/due.h"
#include "runtime/slot.h"

namespace qm {

class Logic;

// Router types the defeat advice opens.
namespace bat_router {
inline constexpr int openTrumpView = 101;
inline constexpr int openSmithy = 407;
}  // namespace bat_router

// The battle screen's images by number.
const std::string& bat_ui_res(int number);

// Ten-thousand text: below 10000 the number itself, else whole ten-thousands and "万" (the
// caller hands in the localised "万").
std::string QMSetDataToWan(std::int64_t num, const std::string& wan = "万");

struct BatItemEntry {
  std::int64_t itemId = 0;
  std::int64_t count = 0;
  bool operator==(const BatItemEntry&) const = default;
};
// "id,count;id,count;..." in the order of the text; pieces that are no numbers are skipped.
std::vector<BatItemEntry> QMGetItemList(const std::string& text);
// (The hero portrait ids, QMGetHeroHeadId, live with the character tables in account/.)

// A row of the buff definition table.
struct DataBuffRow {
  std::string buff_icon;
  std::string buff_description;
  int buff_type = 1, buff_type2 = 0, buff_type3 = 1, buff_nulltify = 0, buff_priority = 1,
      buff_environment = 1, buff_duration = 1, buff_time = 0, buff_accumulat = 0, buff_acclimit = 0;
  std::map<int, std::vector<int>> buff_effect;
};
const std::map<int, DataBuffRow>& data_buff();

// A row of the defeat-advice table.
struct DefeatRow {
  int id;
  std::string sys_name;
  int relation_sys;
  std::string guide_dec1, guide_dec2;
};
const std::vector<DefeatRow>& data_defeat();

// The buff tips text of a description: the first "|1|" becomes count x effect1 and the stack
// line follows; without the marker the description stays as it is.
std::string buff_tip_description(const std::string& description, double effect1, std::int64_t count,
                                 const std::string& stackLine);

struct BattleScreenNeighbours {
  // The tower's current floor (globalTowerData); default: none known.
  Slot<std::optional<std::int64_t>()> currentTowerFloor{"currentTowerFloor"};
  // Experience ratio of a VIP level from the VIP table; default: the shipped rows.
  Slot<double(int vipLevel)> vip_exp_ratio{"vip_exp_ratio",
                                           [](int v) { return v >= 1 ? 0.1 : 0.0; }};
  // The main screen's head-bar icon of the experience buff (filled with the main screen's
  // own in init()); default: nothing.
  Slot<void()> QMResetMainUIExorcismBuff{"QMResetMainUIExorcismBuff"};
  // Growth screens the defeat advice opens; default: nothing.
  Slot<void(int page)> QMPartnerScene{"QMPartnerScene"};
  Slot<void()> MsgClientClickUIDivineButton{"MsgClientClickUIDivineButton"};
};

class BattleScreen {
 public:
  explicit BattleScreen(Logic& logic) : L(logic) {}
  // Fills the battle's screen slots, registers the handler names and the push 2457.
  void init();

  BattleScreenNeighbours neighbours;

  // ---- Screen state -------------------------------------------------------------------------
  struct Ids {
    std::optional<int> roundPrompt, waitCountDownLabel, autobutton, usingSkillIcon, exitbutton,
        mpstrip, leaderHeadBar, leaderHp, leaderLevel, archenemyHeadBar, archenemyHp,
        archenemyLevel, leaderBuffIconsBar, archenemyBuffIconsBar, monsterWaveText;
    std::vector<int> skillBoxs, monsterWaveMarks;
  } ids;
  bool batui_mp_isAddedInAction = false;
  int batui_autobutton_curState = 0;  // outlives QMBatInit
  // The auto mode the player chose; it carries over from battle to battle (the walking scene
  // clears it on a change of scene outside the tower).
  bool globalLeaderBeAutoBattle = false;
  bool autobutton_real = false;  // the real (two-state) auto button, not the grey one
  std::map<int, std::int64_t> shared_dq_disappear;

  void QMBatUIInit();
  void QMBatUICreate();
  void QMBatUpdateRoundInfo(std::int64_t round);
  void _visibleWatiCoundDownBar(int visible);
  void _updateBatLeaderMp(std::int64_t mp, bool isBefore);
  void _updateBatLeaderHp(std::int64_t hp);
  void _updateBatArchenemyHp(std::int64_t hp);
  void QMBatUpdatePublicBossCurHp(std::int64_t hp);
  void _showLeaderBuffIconsBar(const Combatant& c);
  void _showArchenemyBuffIconsBar(const Combatant& c);
  void _deleteBuffIconsBar(int which);
  void _showArchenemyHeadHpBar();
  void _removeArchenemyHeadHpBar();
  bool _batMonsterWaveMarksRemoveSingle();
  void QMBatUILoop();
  void frame_due(FrameDue& due) const;

  // ---- Commands -----------------------------------------------------------------------------
  void MsgUISkillBtOnClick(int skillId);
  void MsgAutoButtonOnClick(int autoOn);
  void _onClickAutoButton();
  void QMBatUISkillUpdateCD();
  void _batuiClosedActivelyAllSkillButton();
  void _batuiOpenActivelyAllSkillButton();
  void _batuiUpdateSkillButtonStatusOnMp(std::int64_t mp);
  void _batuiShowUsingSkillIcon(int skillId);
  void _batuiDeleteUsingSkillIcon();

  // ---- Result box ---------------------------------------------------------------------------
  std::optional<int> batui_finishBox_uiId;
  std::int64_t batui_finishBox_exp = 0;
  std::optional<int> finishBox_timer;
  std::optional<int> QMCreateBatFinished(const Message& msg);
  void QMExitBat();
  int QMGetVipOneExpAdd();

  // ---- Buff tips ----------------------------------------------------------------------------
  struct BuffTips {
    bool myifOpen = false, enemyifOpen = false;
    std::optional<int> TipsObject;
    std::vector<BuffRecord> buffInfo;
    double pointX = 0, pointY = 0;
    std::optional<int> box;
  } BattleBuffLogicNo;
  void QMBattleBuffTipsShow(const std::vector<BuffRecord>& buffs, int camp, int barId);
  void _battleBuffDelCallBack();

  // ---- Defeat advice ------------------------------------------------------------------------
  struct AdviceRow {
    int id = 0;
    std::string title, desc_1, desc_2, icon;
    int openId = 0;
  };
  std::vector<AdviceRow> battle_field_info;
  struct DefeatBox {
    std::optional<int> box;
    int adviceId = 0;
    std::optional<int> key;
  } defeat;
  // Picks one of n equally; a test may fix it.
  std::function<int(int n)> pick = nullptr;
  void QMCreateBattleFieldBox();
  void __QMCreateBattleFieldBox(int closeKey);

  // ---- Experience figure --------------------------------------------------------------------
  int QMCreateExternValueFont(std::int64_t value, double iconScale, std::optional<int> parent,
                              double fontSize, double anchorX, double anchorY, double x, double y,
                              bool twoLines);
  void QMSetExternValueFont(int figure, std::int64_t value, bool twoLines);
  double QMChangeExorismAllFontPos(int amount, int vipLabel, int buffLabel, int hintLabel,
                                   double pos, double h, double startX, bool twoLines);
  std::int64_t QMGetExpValueByVip(std::int64_t value);
  std::int64_t QMGetExpValueByExorcism(std::int64_t value);
  std::int64_t QMGetExorcismValue() const;
  void QMS2CExpBuff(int fd, Message& m);

 private:
  void build_round_prompt();
  void build_countdown();
  void build_auto_button();
  void build_mp_bar();
  void build_skill_bar();
  void build_exit_button();
  void build_leader_head_bar();
  void build_wave_marks();
  void build_buff_bar(const Combatant& c, bool leader);
  void set_bonus_texts(int vipLabel, int buffLabel, int hintLabel, std::int64_t value);
  int vip_level() const;
  void register_handlers();
  std::string loc(const std::string& text, const std::string& context) const;

  Logic& L;
  std::optional<int> random_state_;
};

}  // namespace qm
