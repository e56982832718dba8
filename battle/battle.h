// Turn-based battle: entry and exit, the battle messages, flow and waves, formation, replays,
// the action player with its twelve timed queues, buffs and settlement, combatants and their
// figures, and the animation lookups. The battle screen plugs in through `screen`.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/battle_rows.h"
#include "battle/battle_slots.h"
#include "battle/battle_types.h"
#include "battle/kept_anims.h"
#include "battle/screen.h"
#include "host/message.h"
#include "runtime/due.h"
#include "ui/ui.h"

namespace qm {

class Logic;
struct BattleTables;

// Battle module numbers.
namespace bat_module {
inline constexpr int arena = 1;
inline constexpr int dungeon = 2;
inline constexpr int tower = 3;
inline constexpr int worldBoss = 4;
inline constexpr int publicBoss = 5;
inline constexpr int escortRobbery = 21;
inline constexpr int trials = 22;
inline constexpr int tournamentReplay = 23;
}  // namespace bat_module

// Figure animation states given to the host.
inline constexpr int charTypeAttack = 1;
inline constexpr int charTypeStand = 2;
inline constexpr int charTypeRun = 3;
inline constexpr int charTypePrepare = 4;
inline constexpr int charTypeHited = 5;
inline constexpr int charTypeDead = 6;

inline constexpr std::int64_t bat_char_run_forward_duration = 560;
inline constexpr std::int64_t bat_char_run_back_duration = 400;
inline constexpr std::int64_t bat_continue_action_jumpdmg_time_interval = 200;
inline constexpr std::int64_t bat_continue_action_nonskill_jumpdmg_time_interval = 100;
inline constexpr std::int64_t bat_continue_action_skill_time_interval = 250;
inline constexpr std::int64_t sharedBatNextWaveFadeInDuration = 1000;

struct BatResultInfo {
  std::optional<bool> bWin;
  std::optional<Message> resultProt;
  std::int64_t exitBattleTick = 0;
};

// What the start confirmation tells of each box of the skill bar: a status by box number, for
// the boxes a bar can have. Held in place, so that a battle's start allocates nothing for it.
class SkillBarStatus {
 public:
  static constexpr std::int64_t kBoxes = 9;
  // False for a box no bar has.
  bool set(std::int64_t box, std::int64_t status) {
    if (box < 0 || box > kBoxes) return false;
    of_[static_cast<std::size_t>(box)] = status;
    return true;
  }
  std::optional<std::int64_t> operator[](std::int64_t box) const {
    if (box < 0 || box > kBoxes) return std::nullopt;
    return of_[static_cast<std::size_t>(box)];
  }
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& s : of_) n += s ? 1 : 0;
    return n;
  }

 private:
  std::array<std::optional<std::int64_t>, kBoxes + 1> of_{};
};

// The state of the current battle; QMBatInit resets it.
struct BattleState {
  int globalBattleModuleId = 2;
  int globalBattlePlayerType = 1;  // 1 live, 2 replay
  std::int64_t globalEnterBatCharId = 0;
  std::optional<std::int64_t> globalBatToMonsterGroupId;
  std::optional<std::int64_t> globalBattleOnSceneTempId;
  std::optional<CharKey> bat_leader_charkey;
  std::optional<CharKey> bat_archenemy_charkey;
  bool globalBattleSceneFinishCreatedShow = false;
  std::optional<int> globalBattleSceneObjectId;
  std::int64_t globalBatLeaderCurrentMP = 0;
  bool globalBatLeaderBeDeaded = false;
  std::optional<int> globalBatLeaderUsingSkillId;
  std::optional<int> globalBatLeaderSeverRealUsingSkillId;
  bool globalBatLeaderUsingSkillBeFailed = false;
  bool globalBatBeReceivedAllProtCurRound = false;
  std::optional<std::int64_t> globalBatNextWaveBeginTick;
  std::int64_t globalBatMonsterMaxWaveNum = 1;
  std::int64_t globalBatMonsterCurWaveCount = 1;
  std::int64_t globalBatSkillBoxNum = 5;
  SkillBarStatus globalBatSkillBarStatus;
  std::int64_t globalBatPublicBossSurplusDmgToShowInRound = 0;
  std::int64_t bat_round_wait_tick = 0;
  std::int64_t bat_client_playing_cur_round = 1;
  std::int64_t bat_last_wave_the_last_round = 0;
  std::vector<std::int64_t> globalBattlePreLoadSkills, globalBattlePreLoadChars;
  std::optional<int> bat_skillNameEffectNameObjId;
  // Set once the end has begun (end story, end effect), so it begins once.
  bool bat_end_started = false;
  // From the entry (a start or replay request) to the exit: combatant messages count only then.
  bool bat_entered = false;
  // Set by the battle's first start confirmation, the one that builds the screen.
  bool bat_start_confirmed = false;
};

// The action player's state; QMBatAtionPlayerInit resets it.
struct ActionPlayerState {
  std::array<ActionDeque, dq_count> queues;
  std::int64_t shared_sync_tick = 0;
  std::optional<std::int64_t> bat_last_action_id;
  std::optional<CharKey> bat_last_defer_charkey;
  std::optional<std::int64_t> bat_per_action_first_jump_dmg_tick;
  std::optional<std::int64_t> bat_action_withskill_jump_dmg_tick;
  std::optional<std::int64_t> bat_action_buff_play_tick;
  std::optional<std::int64_t> bat_deleteLeaderUsingSkillIconTick;
  std::vector<std::int64_t> bat_leader_curMp_actInRound;
  bool bat_leaderDidActionCurRound = false;
  bool bat_bUpdateLeaderBuffsShow = false, bat_bUpdateArchenemyBuffShow = false;
  bool globalReceivedBatEndProt = false;
  BatResultInfo bat_result_info;
};

struct BattleSpeechLine {
  std::int64_t wave = 0, round = 0;
  CharKey charKey;
  std::string content;
};

// A position in the battle scene's space, relative to its centre.
struct BatPos {
  double x = 0, y = 0;
};

// The formation's slot positions of both sides at a base scale.
struct Formation {
  std::array<BatPos, 10> FormationLeftPos{}, FormationRightPos{};
  static Formation at_scale(double scale);
};

class Battle {
 public:
  explicit Battle(Logic& logic);
  // Declares the battle messages, registers their handlers, the handlers of fixed name and
  // the router's battle entry.
  void init();

  BattleScreenSlots screen;
  BattleNeighbours neighbours;
  // The battle screen, which fills `screen` in its init().
  BattleScreen view;
  // The tables battles read; a test may hand in its own (they must outlive the battle).
  void use_tables(const BattleTables& tables) {
    tables_ = &tables;
    kept_figures_.clear();
    kept_skills_.clear();
    kept_fixed_.clear();
  }
  const BattleTables& tables() const { return *tables_; }

  BattleState st;
  ActionPlayerState ap;
  std::vector<BattleSpeechLine> shared_batchar_dialogs;
  std::vector<Message> shared_batchar_101prot_array, shared_batbuff_111prot_array;
  std::vector<Message> sharedBatReplayerProtsStore;
  std::size_t replay_feed_position = 1;
  std::vector<SkillButtonRecord> shared_batUISkill_deque;
  double globalBatCharBasicScale = 1;
  double globalBatLeaderRoleHeadHeight = 1;
  Formation formation = Formation::at_scale(1);

  // ---- Entry and exit ---------------------------------------------------------------------
  // Starts a live battle of that module against actorId; the group keys the battle's stories
  // and speech lines (none from arena, escort and trials).
  void QMEnterBattleNew(int moduleId, std::int64_t actorId,
                        std::optional<std::int64_t> monsterGroupId);
  void QMContinueEnterBattle();
  void QMBatInit();
  void OnBattleExit();
  void QMBatNormalPlayerExit();
  void QMBatReplayerExit();

  // ---- Frame hooks --------------------------------------------------------------------------
  void QMBatLoop(std::int64_t tick);
  void QMBatUILoop() { view.QMBatUILoop(); }
  void frame_due(FrameDue& due) const;  // when the two loops above next have work

  // ---- Flow ---------------------------------------------------------------------------------
  void QMBatAnalyzeProt101(const Message& m);
  void QMBatAnalyzeProt111(const Message& m);
  void QMBatAnalyzeProt103(const Message& m);
  void QMBatAnalyzeProt106(const Message& m);
  void QMBatLoadingRes();
  void QMBatReleaseRes();
  void QMBatCreateAndEnter();
  void MsgOnBattleStartEnd();
  void QMBatEnterNextWave();
  void QMBatUpdateRoundInfo(std::int64_t round);
  // The round countdown's start value in seconds, as the screen is given it.
  double countdown_seconds() const { return (st.bat_round_wait_tick + 999) / 1000.0; }

  // ---- Formation -----------------------------------------------------------------------------
  void QMBatSetCharBasicScale(double scale);
  std::optional<BatPos> QMBatSceneGetFormationPostion(int side, int slot) const;
  BatPos _batGetScenePosOnBatTable(int refType, CharKey attacker, CharKey defender, double dx,
                                   double dy) const;
  int QMBatSceneIdChoose() const;
  void QMBatSceneCreate(int number, int);

  // ---- Replays -------------------------------------------------------------------------------
  void QMBatReplayerEnter(const Value& replayId);
  void QMBatReplayerInit();
  void QMBatReplayerCharInit();
  void QMBatReplayerStart();
  void QMBatReplayerDoNextRoundAction();

  // ---- Action player -------------------------------------------------------------------------
  void QMBatAtionPlayerInit();
  void QMBatInsertAction(int atkSide, int atkForm, int defSide, int defForm, std::int64_t actid,
                         std::int64_t skillId, int actionType, std::int64_t dmg, int crit,
                         int parry, std::int64_t atkMp, std::int64_t defMp, int isdead);
  void QMBatInsertBuffAction(int atkSide, int atkForm, int defSide, int defForm,
                             std::int64_t status, int buffId, std::int64_t round, int addType,
                             std::int64_t buffCount, std::int64_t duration);
  void QMBatLoopAction(std::int64_t tick);
  ActionDeque& queue(BatQueue q) { return ap.queues[q]; }
  const ActionDeque& queue(BatQueue q) const { return ap.queues[q]; }
  bool queues_empty() const;

  // ---- Buffs and settlement ------------------------------------------------------------------
  void _batUpdateCharBuff(CharKey deferKey, CharKey casterKey, int buffId, std::int64_t round,
                          int addType, std::int64_t buffCount, std::int64_t surplusRound);
  void _batCalculateCharBuffRound(Combatant& c);
  void _batCalculateAllCharBuffRoundInEnd();
  void _msg_deque_empty();
  void _bat_already_befinished();
  void QMBatCreateGradeResult();
  void QMBatExitCountDown(std::int64_t tick);

  // ---- Combatants ----------------------------------------------------------------------------
  void _insert_batchar(const Combatant& c);
  void _remove_batchar(CharKey key);
  Combatant* _get_batchar(CharKey key);
  const Combatant* _get_batchar(CharKey key) const;
  Combatant* _get_batchar(const std::optional<CharKey>& key) {
    return key ? _get_batchar(*key) : nullptr;
  }
  std::size_t batchar_count() const;
  void QMBatCreateAllChars();
  void QMBatCreateBatChar(Combatant& c);
  void QMBatCharAddMonsterDialogs();
  void QMBatCharDialogPlaying(std::int64_t wave, std::int64_t round);

  // ---- Animation lookups and effects -------------------------------------------------------
  const BasicAnim* _batGetBasicAnim(std::int64_t id) const;
  const ActionSet* action_set_of(std::int64_t figureId) const;
  std::optional<double> figure_scale_of(std::int64_t id) const;
  const BasicAnim* anim_of(const Combatant& c, const char* key) const;
  const SkillResRow* _batSkillGetResConfSkill(std::int64_t skillId) const;
  std::optional<int> _batSkillGetSkillTreeId(std::int64_t skillId) const;
  std::optional<std::string> _batSkillGetIconPathOnSkillId(std::int64_t skillId) const;
  void _batPlayingSkillNameEffectMovie();
  std::optional<int> QMBatBuffMovieCreate(int buffId, std::optional<int> figure, int side);
  // The sound path of a sound name, kept for the battle's life; none for an empty name.
  const std::string* sound_path(const std::string& name);

 private:
  // The action message comes many times a round: its fields are read by handle.
  struct ActionFields {
    Field atkSide{"formationside_attacker"}, atkSlot{"formation_attacker"},
        defSide{"formationside_defender"}, defSlot{"formation_defender"}, kind{"actionType"},
        crit{"crit"}, parry{"parry"}, dead{"formation_defender_dead"}, damage{"damage"},
        atkMp{"attacker_mp"}, defMp{"defender_mp"}, actionId{"actionId"}, skillId{"skillId"};
  } action_fields_;

  // What a battle action gives a record: its skill animation and the attacker's animations.
  struct ActionInfo {
    const SkillAnimRow* skillAnim = nullptr;
    int castId = -1, runId = -1, attackId = -1;
    PosTriple runDes;
    bool dark = false, blink = false, shock = false;
    const std::string* attackSound = nullptr;
    const std::string* hitSound = nullptr;
  };
  std::optional<ActionInfo> _batActionConfGetInfo(int actionId, const ActionSet* set);
  // The skill animation of a battle action alone (what loading needs of it).
  const SkillAnimRow* skill_anim_of(int actionId) const;
  std::pair<std::int64_t, std::int64_t> QMBatInsertBatActionMovie(
      std::int64_t startTick, const Combatant& attacker, const Combatant& defender,
      const SkillAnimRow* skillAnim, int castId, int runId, const PosTriple& runDes, int attackId,
      int isdead, int actionType, std::int64_t dmg, int crit, int parry, bool bAfter,
      std::int64_t defMp, const std::string* attackSound, const std::string* hitSound,
      bool pureRelease, bool helpful, bool bDark, bool bBlink, bool bShock);
  void QMBatInsertSameCharJumpDmgAction(std::int64_t tick, const Combatant& defender, int isdead,
                                        int actionType, std::int64_t dmg, int crit, int parry,
                                        std::int64_t defMp, const Combatant* attacker,
                                        const std::string* hitSound, bool bShock);
  void play_anim(const Combatant& c, const BasicAnim& a, int state, int side);
  void create_effect(int side, const BasicAnim& a, int mode, double x, double y, double dx,
                     double dy);
  bool is_leader(CharKey k) const { return st.bat_leader_charkey && *st.bat_leader_charkey == k; }
  bool is_archenemy(CharKey k) const {
    return st.bat_archenemy_charkey && *st.bat_archenemy_charkey == k;
  }
  std::optional<Combatant> record_of_101(const Message& m, bool laterWave);
  void send_ready();
  void start_end();
  void leave_battle_layers();
  void warn(const std::string& line) const;
  void flow(const std::string& line) const;
  void register_handlers();

  Logic& L;
  const BattleTables* tables_;
  std::array<std::optional<Combatant>, 20> chars_;
  std::map<std::string, std::string, std::less<>> sound_paths_;
  // What a battle's loading and release fill and empty again, made when the logic starts and
  // kept between battles, so that even the first battle's loading allocates nothing: the sheets'
  // paths read in place, and the nodes of the loaded-animation table the battle adds to and
  // removes from.
  PathRefs res_sheets_;
  std::vector<std::map<int, SharedRes::Loaded>::node_type> res_loaded_nodes_;
  // The animations of the figures and skills battles loaded before, and of the effects every
  // battle loads, resolved once.
  KeptAnims kept_figures_, kept_skills_, kept_fixed_;
  void keep_loading_room();
  // Hands each animation the preloaded skills and figures name, kept or resolved now.
  template <class Skill, class Figure>
  void each_preloaded_anim(Skill&& skill_anim, Figure&& figure_anim);
};

}  // namespace qm
