// A battle from the server's first answer to its end: combatant records and later-wave
// buffers, loading, the ready report, each round's messages, wave changes, the frame hook.
#include <algorithm>
#include <cmath>

#include "battle/battle.h"
#include "battle/battle_messages.h"
#include "battle/battle_tables.h"
#include "host/ops_battle.h"
#include "runtime/logic.h"
#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {

namespace {
const char* const kBattleSheet = "uitexture/battle/uiBattle.plist";
// These numbers mark who put an animation into sharedResFinishedAnims. QMBatReleaseRes removes an
// entry only when its mark matches, so they must differ from each other and be the same in loading
// and release.
constexpr int kOwnerSkillEffects = 5;
constexpr int kOwnerFixedEffects = 6;
constexpr int kOwnerFigures = 7;

// Pieces that are not numbers are left out without a warning: "12;x;34" gives 12 and 34.
std::vector<std::int64_t> id_list(const std::string& text) {
  std::vector<std::int64_t> out;
  for (const auto& piece : QMUtilStringSplit2(text, ";")) {
    Value v;
    if (parse_number(piece, v)) out.push_back(v.as_int());
  }
  return out;
}

// The word "empty" on the wire means the same as no text at all. The preload handler then leaves
// the list as it was.
bool present(const Value& v) {
  return !v.is_nil() && v.as_text() != "empty" && !v.as_text().empty();
}

// Whether every one of the wire's numbers fits the int it is narrowed to; checked before the
// cast, so 2^32 + 5 is refused rather than read as slot 5.
constexpr std::int64_t kActionKindMax = 0xFFFF;

bool ints(std::initializer_list<std::int64_t> values) {
  for (std::int64_t v : values)
    if (!ranges::within(v, INT32_MIN, INT32_MAX)) return false;
  return true;
}
}  // namespace

void Battle::register_handlers() {
  using namespace bat_ids;
  // Drops the message id the network layer passes, so the handlers below take only the message.
  // Each handler is copied into the registration and holds this, so the Battle must outlive the
  // registrations.
  auto reg = [this](int id, auto fn) {
    L.net.QMProtRegHandler(id, [fn](int, Message& m) { fn(m); });
  };
  reg(protBattlePreLoad, [this](Message& m) {  // MsgOnBattlePreLoad
    if (present(m.get("skillList"))) st.globalBattlePreLoadSkills = id_list(m.s("skillList"));
    if (present(m.get("playerList"))) st.globalBattlePreLoadChars = id_list(m.s("playerList"));
    // The animations the battle will load are worked out as the list of them arrives: the
    // loading, a few messages on, hands the host what is kept.
    auto none = [](int, const BasicAnim*) {};
    each_preloaded_anim(none, none);
    const std::int64_t waves = m.i("monsterCount");
    // A count outside 1 to 99 leaves the value from QMBatInit, a single wave, so the battle can
    // still be played.
    if (waves >= 1 && waves <= 99) {
      st.globalBatMonsterMaxWaveNum = waves;
    } else {
      warn("wave count out of range: " + std::to_string(waves));
    }
  });
  reg(protBattleStart, [this](Message& m) {  // MsgOnBattleStart
    // Only a battle that is being entered or fought takes combatants: a stray one after the
    // exit would mark a battle running that nothing ever ends.
    if (!st.bat_entered) {
      warn("combatant message with no battle being entered dropped");
      return;
    }
    // The battle counts as running from its first combatant message, not from the entry.
    // QMBatCreateAndEnter, QMBatLoop and the end message all do nothing until this is set.
    L.g.globalBattling = true;
    // In a replay the messages are only stored, in order of arrival, to be fed to the analysis
    // later. The player type must therefore be set before the first of them comes.
    if (st.globalBattlePlayerType == 2) {
      sharedBatReplayerProtsStore.push_back(m);
    } else {
      QMBatAnalyzeProt101(m);
    }
  });
  reg(protBattleBuff, [this](Message& m) {  // MsgOnBattleBuff_111
    if (st.globalBattlePlayerType == 2) {
      sharedBatReplayerProtsStore.push_back(m);
    } else {
      QMBatAnalyzeProt111(m);
    }
  });
  reg(protBattleSkillList, [this](Message& m) {  // MsgOnBattleSkillList
    const std::string list = m.s("skilllist");
    if (list.empty() || list == "empty") return;
    for (const auto& item : QMUtilStringSplit(list, ";")) {
      if (item.empty()) break;
      auto f = QMUtilStringSplit(item, ",");
      // An item is skill id, status, index and MP cost: "101,0,2,30" is skill 101 with status 0 at
      // index 2, costing 30. Further fields are ignored, a short or unreadable item is skipped,
      // and an empty item ends the list. The first three are checked because they are narrowed to
      // int below.
      Value v[4];
      bool ok = f.size() >= 4;
      for (int i = 0; ok && i < 4; ++i) ok = parse_number(f[static_cast<std::size_t>(i)], v[i]);
      if (ok) ok = ints({v[0].as_int(), v[1].as_int(), v[2].as_int()});
      if (!ok) {
        warn("skill list item skipped: " + item);
        continue;
      }
      const int skillId = static_cast<int>(v[0].as_int());
      const int status = static_cast<int>(v[1].as_int());
      SkillButtonRecord* known = nullptr;
      for (auto& r : shared_batUISkill_deque)
        if (r.skillId == skillId) known = &r;
      // The first mention of a skill makes its record. Later ones change only the status, so
      // index, icon and cost keep their first values.
      if (!known) {
        SkillButtonRecord r;
        r.skillId = skillId;
        r.index = static_cast<int>(v[2].as_int());
        r.iconPath = _batSkillGetIconPathOnSkillId(skillId);
        r.status = status;
        r.castMp = v[3].as_int();
        shared_batUISkill_deque.push_back(std::move(r));
        continue;
      }
      known->status = status;
      // A record has no button until one is made for it; until then only the stored status
      // changes. The host's flag is the reverse of the wire's: status 0 is passed as 1, any other
      // as 0.
      if (known->button) {
        if (status == 0) known->surplusCDNum = 0;
        L.host.battle.CQMUISkillBTSetStatus(*known->button, status == 0 ? 1 : 0);
      }
    }
  });
  reg(protBattleStartConfirm, [this](Message& m) {  // MsgOnReceiveBatInitInfoEnd
    // Combatants waiting for a later wave show that the first wave is already behind this message,
    // so it is ignored. The test stands before the repeat check so that no warning is logged for
    // it.
    if (!shared_batchar_101prot_array.empty()) return;
    // The screen is built once a battle; a repeated confirmation would build it again.
    if (st.bat_start_confirmed) {
      warn("repeated battle start confirmation dropped");
      return;
    }
    // Set before loading starts, so that a second confirmation arriving during the loading is
    // refused too. QMBatInit clears it for the next battle.
    st.bat_start_confirmed = true;
    const std::int64_t wait = m.i("waitTick");
    if (ranges::count(wait)) {
      st.bat_round_wait_tick = wait;
    } else {
      warn("round waiting time out of range: " + std::to_string(wait));
    }
    const std::int64_t boxes = m.i("skillCount");
    // Nine is the highest box number SkillBarStatus holds. A count out of range leaves the one
    // QMBatInit set.
    if (boxes >= 0 && boxes <= 9) {
      st.globalBatSkillBoxNum = boxes;
    } else {
      warn("skill box count out of range: " + std::to_string(boxes));
    }
    // Read in place: "box,status;..." up to the first empty item.
    std::string_view bar = m.get("skillBarStatus").text_ref();
    // Cuts one item off the front on each pass. "1,0;2,1" sets box 1 to 0 and box 2 to 1. In
    // "3,1,7" the status ends at the second comma, so box 3 gets 1. Items without a comma or with
    // unreadable numbers are skipped.
    while (!bar.empty()) {
      const std::size_t semi = bar.find(';');
      const std::string_view item = bar.substr(0, semi);
      bar = semi == std::string_view::npos ? std::string_view() : bar.substr(semi + 1);
      if (item.empty()) break;
      const std::size_t comma = item.find(',');
      if (comma == std::string_view::npos) continue;
      const std::string_view status_text = item.substr(comma + 1);
      Value box, status;
      if (!parse_number(item.substr(0, comma), box) ||
          !parse_number(status_text.substr(0, status_text.find(',')), status)) {
        continue;
      }
      if (!st.globalBatSkillBarStatus.set(box.as_int(), status.as_int())) {
        warn("skill bar box out of range: " + std::to_string(box.as_int()));
      }
    }
    // Loading ends by calling QMBatCreateAndEnter by name, and only there is the screen built from
    // the values stored above.
    QMBatLoadingRes();
  });
  reg(protBattleAction_S2C, [this](Message& m) {  // MsgOnBattle103
    if (st.globalBattlePlayerType == 2) {
      sharedBatReplayerProtsStore.push_back(m);
      return;
    }
    // A refused skill use is cleaned up here, at the next action message, rather than when the
    // refusal arrives. The flag is reset so that the icon is removed once.
    if (st.globalBatLeaderUsingSkillBeFailed) {
      screen._batuiDeleteUsingSkillIcon();
      st.globalBatLeaderUsingSkillId.reset();
      st.globalBatLeaderUsingSkillBeFailed = false;
    }
    QMBatAnalyzeProt103(m);
    screen._visibleWatiCoundDownBar(0);
  });
  reg(protBattleUpdateMP, [this](Message& m) {  // MsgOnBattle112
    const std::int64_t mp = m.i("mp");
    if (!ranges::amount(mp)) {
      warn("MP out of range: " + std::to_string(mp));
      return;
    }
    // The value is queued in order of arrival and not written to globalBatLeaderCurrentMP, since
    // the actions it belongs to may not have been played yet.
    ap.bat_leader_curMp_actInRound.push_back(mp);
  });
  reg(protBattleSkillRealUse, [this](Message& m) {  // MsgOnReceBattleSkillRealUse
    const std::int64_t skill = m.i("skillId");
    if (!ints({skill})) {
      warn("skill id out of range: " + std::to_string(skill));
      return;
    }
    st.globalBatLeaderSeverRealUsingSkillId = static_cast<int>(skill);
  });
  reg(protBattleWorldBossHP, [this](Message& m) {  // MsgOnBattleProt115
    if (st.globalBattleModuleId == bat_module::publicBoss) {
      const std::int64_t hp = m.i("hp");
      if (!ranges::amount(hp)) {
        warn("boss HP out of range: " + std::to_string(hp));
        return;
      }
      screen.QMBatUpdatePublicBossCurHp(hp);
    }
  });
  reg(protBattleRoundMsgSendOver,
      [this](Message&) { st.globalBatBeReceivedAllProtCurRound = true; });  // MsgOnBattle114
  reg(protBattleSkillUseRound, [this](Message& m) {  // MsgOnReceBattleSkillUseRound
    const std::int64_t wireSkill = m.i("skillId");
    if (!ints({wireSkill, m.i("skillCD")})) {
      warn("skill use skipped: skill " + std::to_string(wireSkill) + " cooldown " +
           std::to_string(m.i("skillCD")));
      return;
    }
    const int skillId = static_cast<int>(wireSkill);
    // Result 0 means the use was accepted: the record takes its cooldown and the button shows it.
    // Any other result only raises the flag that the next action message acts on.
    if (m.i("result") == 0) {
      for (auto& r : shared_batUISkill_deque) {
        if (r.skillId != skillId) continue;
        r.useRound = m.i("useRound");
        r.cdNum = m.i("skillCD");
        r.surplusCDNum = r.cdNum;
        r.status = 0;
        if (r.cdNum > 0 && r.button) {
          L.host.battle.CQMUISkillBTSetCDNum(*r.button, static_cast<int>(r.cdNum));
        }
        // The icon is shown only if this skill is not already the one in use. An empty optional is
        // unequal to every id, so the first use of a round shows it as well.
        if (st.globalBatLeaderUsingSkillId != skillId) {
          screen._batuiShowUsingSkillIcon(skillId);
          st.globalBatLeaderUsingSkillId = skillId;
        }
        break;
      }
    } else {
      st.globalBatLeaderUsingSkillBeFailed = true;
    }
    // The buttons are blocked whether the use was accepted or refused.
    screen._batuiBlockAllSkillButton();
  });
  reg(protBattleFinish, [this](Message& m) {  // MsgOnBattle106
    if (!L.g.globalBattling) {
      warn("battle end with no battle running dropped");
      return;
    }
    if (st.globalBattlePlayerType == 2) {
      sharedBatReplayerProtsStore.push_back(m);
      return;
    }
    // The result must be stored before the end is handled, as the end works from what this
    // records.
    QMBatAnalyzeProt106(m);
    _bat_already_befinished();
  });
  reg(protBattleReplayRequest_S2C, [this](Message& m) {  // MsgOnBattleReplayRequestResult
    const std::int64_t result = m.i("result");
    // A refusal leaves the battle state untouched: the player sees the server's error text and the
    // running request stops.
    if (result != 0) {
      L.ui.QMMsgTextCreateWithString(L.net.QMGetErrstr(result), 1);
      L.host.CQMStopRequestRunning();
      return;
    }
    const std::int64_t module = m.i("moduleId");
    if (!ints({module})) {
      warn("replay module out of range: " + std::to_string(module));
      L.host.CQMStopRequestRunning();
      return;
    }
    // From here on the handlers for combatants, buffs, actions and the end store their messages
    // instead of playing them. The flag lasts until the next QMBatInit.
    st.globalBattlePlayerType = 2;
    st.globalBattleModuleId = static_cast<int>(module);
    st.globalBattleOnSceneTempId = m.i("sceneTemplateId");
  });
  reg(protBattleReplayMsgSendOver, [this](Message&) {  // MsgOnBattleReplayInfoOver
    // Without this test a stray message would remove the current scene and clear its layers with
    // no replay to put in their place.
    if (st.globalBattlePlayerType != 2) {
      warn("replay end without an accepted replay");
      return;
    }
    L.host.CQMStopRequestRunning();
    L.g.globalBeInGameScene = false;
    if (neighbours.globalFinishCreatedScene()) neighbours.QMSceneRemove();
    L.host.CQMResetSceneLayer();
    L.host.CQMResetCharLayer();
    L.host.CQMResetUILayer();
    L.host.CQMResetMenuLayer();
    L.host.CQMResetInterFaceLayer();
    // A replay's loading starts here, once all its messages are stored, where a live battle's
    // starts with the start confirmation.
    QMBatReplayerCharInit();
    QMBatLoadingRes();
  });
}

// ---- Records ---------------------------------------------------------------------------------

std::optional<Combatant> Battle::record_of_101(const Message& m, bool laterWave) {
  Combatant c;
  const std::int64_t side = m.i("formationside"), slot = m.i("formation");
  // Numbers that do not fit an int are not copied, so the key check below judges the defaults
  // instead of a truncated side or slot.
  if (ints({side, slot})) {
    c.side = static_cast<int>(side);
    c.formation = static_cast<int>(slot);
  }
  if (!c.key().valid()) {
    warn("combatant skipped: side " + std::to_string(m.i("formationside")) + " slot " +
         std::to_string(m.i("formation")) + " out of range");
    return std::nullopt;
  }
  c.charId = m.i("id");
  const std::int64_t actor = m.i("actorType");
  // The limits are tested on the raw wire values. Negative ones within the range pass here, and
  // the HP and maximum values are then raised to zero below.
  for (const char* f : {"maxhp", "hp", "maxmp", "mp", "level"}) {
    if (!ranges::within(m.i(f), -ranges::kAmountMax, ranges::kAmountMax)) {
      warn("combatant skipped: " + std::string(f) + " " + std::to_string(m.i(f)) + " out of range");
      return std::nullopt;
    }
  }
  if (!ints({actor})) {
    warn("combatant skipped: actor type " + std::to_string(actor) + " out of range");
    return std::nullopt;
  }
  c.actorType = static_cast<int>(actor);
  const bool player = c.actorType == 1;
  // Only players carry an image id of their own; for any other combatant the character id is also
  // the figure id. Its scale comes from the tables, or is 1 when they have none.
  c.imageId = player ? m.i("imageId") : c.charId;
  c.name = m.s("name");
  c.scale = player ? 1 : figure_scale_of(c.charId).value_or(1);
  c.charAnim = action_set_of(c.imageId);
  // The maximum is raised to zero first because std::clamp needs its upper bound to be no less
  // than its lower. A maximum of 100 with 130 HP gives 100; a maximum of -5 with 40 HP gives 0 for
  // both.
  c.maxhp = std::max<std::int64_t>(0, m.i("maxhp"));
  c.hp = std::clamp<std::int64_t>(m.i("hp"), 0, c.maxhp);
  c.maxmp = std::max<std::int64_t>(0, m.i("maxmp"));
  c.mp = m.i("mp");
  c.level = m.i("level");
  c.bloodNum = 1;
  // The row is null for players and for ids the tables do not know, and neither then counts as a
  // boss.
  const MonsterRow* row = player ? nullptr : tables().monster(c.charId);
  const bool boss = row && row->mon_type == 1;
  // Reading a record also changes st: it can set the leader, the leader's MP and the archenemy.
  // Call this only for combatants about to take their place, never just to inspect a message.
  if (!laterWave) {
    if (player && m.i("protagonist") == 1) {
      st.bat_leader_charkey = c.key();
      st.globalBatLeaderCurrentMP = c.mp;
    }
    const int module = st.globalBattleModuleId;
    // In these modules the opponent is a player, so there is no boss row to name the archenemy. If
    // several such players stand on side 1, the last one read is kept.
    if (player && c.side == 1 &&
        (module == bat_module::arena || module == bat_module::escortRobbery ||
         module == bat_module::tournamentReplay)) {
      st.bat_archenemy_charkey = c.key();
    }
    if (boss && c.side == 1) {
      st.bat_archenemy_charkey = c.key();
      // The count of blood bars is at least 1, even when the table row holds zero or less.
      c.bloodNum = std::max(1, row->mon_blood);
      c.actorType = 4;
    }
  } else {
    // A later wave finds the leader by the player's own character id, not by the protagonist field
    // the first wave uses.
    if (player && c.charId == L.g.globalCharId) {
      st.bat_leader_charkey = c.key();
      st.globalBatLeaderCurrentMP = c.mp;
    }
    if (boss) {
      st.bat_archenemy_charkey = c.key();
      c.bloodNum = std::max(1, row->mon_blood);
    }
  }
  return c;
}

void Battle::QMBatAnalyzeProt101(const Message& m) {
  // Only combatants of wave 1 are placed at once. The others are kept as whole messages until
  // QMBatEnterNextWave, because reading them now would move the leader and archenemy keys too
  // early.
  if (m.i("monsternum") != 1) {
    shared_batchar_101prot_array.push_back(m);
    return;
  }
  if (auto c = record_of_101(m, false)) _insert_batchar(*c);
}

void Battle::QMBatAnalyzeProt111(const Message& m) {
  // Once combatants of a later wave are waiting, a buff that arrives belongs with them. It is held
  // back too, so that it does not land on whoever now stands in that slot.
  if (!shared_batchar_101prot_array.empty()) {
    shared_batbuff_111prot_array.push_back(m);
    return;
  }
  if (!ints({m.i("formationside_attacker"), m.i("formation_attacker"),
             m.i("formationside_defender"), m.i("formation_defender"), m.i("buffId"),
             m.i("addType")}) ||
      !ranges::within(m.i("buffDuration"), -ranges::kCountMax, ranges::kCountMax) ||
      !ranges::within(m.i("round"), -ranges::kCountMax, ranges::kCountMax)) {
    warn("buff change skipped: a number out of range");
    return;
  }
  QMBatInsertBuffAction(
      static_cast<int>(m.i("formationside_attacker")), static_cast<int>(m.i("formation_attacker")),
      static_cast<int>(m.i("formationside_defender")), static_cast<int>(m.i("formation_defender")),
      m.i("status"), static_cast<int>(m.i("buffId")), m.i("round"),
      static_cast<int>(m.i("addType")), m.i("buffCount"), m.i("buffDuration"));
}

void Battle::QMBatAnalyzeProt103(const Message& m) {
  const ActionFields& f = action_fields_;
  const std::int64_t atkSide = m.i(f.atkSide), atkSlot = m.i(f.atkSlot), defSide = m.i(f.defSide),
                     defSlot = m.i(f.defSlot), kind = m.i(f.kind), crit = m.i(f.crit),
                     parry = m.i(f.parry), dead = m.i(f.dead);
  // This must come before the casts at the end of the method, where a larger number would be cut
  // down to some other valid slot.
  if (!ints({atkSide, atkSlot, defSide, defSlot, kind, crit, parry, dead})) {
    warn("action skipped: a side, slot or kind out of range");
    return;
  }
  // A kind is a small code (1 damage, any other healing); the host is told it less one.
  if (!ranges::within(kind, -kActionKindMax, kActionKindMax)) {
    warn("action skipped: kind " + std::to_string(kind) + " out of range");
    return;
  }
  // HP arithmetic adds and subtracts the damage; beyond this range it would wrap.
  const std::int64_t damage = m.i(f.damage), atkMp = m.i(f.atkMp), defMp = m.i(f.defMp);
  const std::pair<const char*, std::int64_t> amounts[] = {
      {"damage", damage}, {"attacker_mp", atkMp}, {"defender_mp", defMp}};
  // One amount out of range drops the whole action, so an action is never queued with part of its
  // numbers. The names in the table serve only the warning.
  for (const auto& [name, v] : amounts) {
    if (!ranges::within(v, -ranges::kAmountMax, ranges::kAmountMax)) {
      warn("action skipped: " + std::string(name) + " " + std::to_string(v) + " out of range");
      return;
    }
  }
  QMBatInsertAction(static_cast<int>(atkSide), static_cast<int>(atkSlot), static_cast<int>(defSide),
                    static_cast<int>(defSlot), m.i(f.actionId), m.i(f.skillId),
                    static_cast<int>(kind), damage, static_cast<int>(crit), static_cast<int>(parry),
                    atkMp, defMp, static_cast<int>(dead));
}

void Battle::QMBatAnalyzeProt106(const Message& m) {
  ap.globalReceivedBatEndProt = true;
  ap.bat_result_info.resultProt = m;
  // Zero in this field means the battle was won. Until this runs bWin is empty, which is neither a
  // win nor a loss.
  ap.bat_result_info.bWin = m.i("vitory") == 0;
}

// ---- Loading -----------------------------------------------------------------------------------

namespace {

// How many loaded animations a battle holds at most before its loading allocates: a battle's
// figures and skills name some twenty.
constexpr std::size_t kLoadedRoom = 48;
// How many figures, and skills, a logic keeps the animations of: a player meets the same few.
constexpr std::size_t kKeptKeys = 24;

// Adds id to the list, kept sorted by id, unless there.
void add_anim(AnimList& list, int id, const BasicAnim* a) {
  // Finds the place by binary search. Adding 5 to a list with 3 and 7 puts it between them; adding
  // 7 again changes nothing and keeps the first pointer.
  auto at = std::lower_bound(list.begin(), list.end(), id,
                             [](const auto& e, int key) { return e.first < key; });
  if (at != list.end() && at->first == id) return;
  list.insert(at, {id, a});
}

}  // namespace

void Battle::keep_loading_room() {
  // Called from init, before any battle. The reserves set only capacity, so going past them costs
  // an allocation and loses nothing.
  SharedRes& res = L.ui.res;
  res.sharedResBatSkillEffecs.reserve(kLoadedRoom);
  res.sharedResBatCharAnims.reserve(kLoadedRoom);
  res_sheets_.reserve(kLoadedRoom + res.sharedResBattleSundryPlist.size() +
                      res.sharedResBatOtherEffectIds.size());
  // A map node can only be made inside a map, so a temporary one is filled and taken apart again.
  // Its keys are throwaway numbers that QMBatLoadingRes overwrites. Counting from the present pool
  // size means a second call only tops the pool up to kLoadedRoom.
  std::map<int, SharedRes::Loaded> made;
  for (std::size_t i = res_loaded_nodes_.size(); i < kLoadedRoom; ++i) {
    made.emplace_hint(made.end(), static_cast<int>(i), SharedRes::Loaded{});
  }
  res_loaded_nodes_.reserve(kLoadedRoom);
  kept_figures_.reserve(kKeptKeys, kLoadedRoom * 2);
  kept_skills_.reserve(kKeptKeys, kLoadedRoom);
  kept_fixed_.reserve(1, res.sharedResBatOtherEffectIds.size());
  while (!made.empty()) res_loaded_nodes_.push_back(made.extract(made.begin()));
}

template <class Skill, class Figure>
void Battle::each_preloaded_anim(Skill&& skill_anim, Figure&& figure_anim) {
  // The first lambda works out a skill's animations when they are not kept yet, and skill_anim
  // receives each one either way. The kept entries point into the tables, which is why use_tables
  // empties them.
  for (std::int64_t skill : st.globalBattlePreLoadSkills) {
    kept_skills_.each(
        skill,
        [&](auto&& found) {
          const SkillResRow* row = _batSkillGetResConfSkill(skill);
          // A skill with no resource row, no battle animation or no animation row simply adds
          // nothing; the others still load.
          if (!row || !row->bat_anim_id) return;
          const SkillAnimRow* anim = skill_anim_of(*row->bat_anim_id);
          if (!anim) return;
          for (int id : {anim->cast_id, anim->fly_id, anim->hit_id}) {
            // A negative id means the skill has no animation for that part.
            if (id < 0) continue;
            if (const BasicAnim* a = _batGetBasicAnim(id)) found(id, a);
          }
        },
        skill_anim);
  }
  for (std::int64_t figure : st.globalBattlePreLoadChars) {
    kept_figures_.each(
        figure,
        [&](auto&& found) {
          const ActionSet* set = action_set_of(figure);
          if (!set) return;
          // All animations of the figure's set are taken, whatever their key, since the actions it
          // will perform are not known while loading.
          for (const auto& [key, id] : *set) {
            if (id < 0) continue;
            if (const BasicAnim* a = _batGetBasicAnim(id)) found(id, a);
          }
        },
        figure_anim);
  }
}

void Battle::QMBatLoadingRes() {
  L.host.CQMStopRequestRunning();
  L.ui.QMLoadInitLoadTabs();
  SharedRes& res = L.ui.res;
  PathRefs& list = res_sheets_;
  // Clearing keeps the capacity reserved at the start. The list holds pointers to path strings
  // owned elsewhere, so those strings must stay in place while it is in use.
  list.clear();
  for (const std::string& p : res.sharedResBattleSundryPlist) list.push_back(&p);
  each_preloaded_anim(
      [&](int id, const BasicAnim* a) { add_anim(res.sharedResBatSkillEffecs, id, a); },
      [&](int id, const BasicAnim* a) { add_anim(res.sharedResBatCharAnims, id, a); });
  auto& finished = res.sharedResFinishedAnims;
  // The first to claim an id owns it. If id 40 is in both the skill and figure lists, the skill
  // pass enters it with owner 5 and the figure pass returns early. An id another module has loaded
  // is likewise left with its owner, and its sheet is not listed again.
  auto take = [&](int id, const BasicAnim* a, int owner) {
    if (!a) return;
    auto at = finished.lower_bound(id);
    if (at != finished.end() && at->first == id) return;
    list.push_back(&a->plist);
    // When a battle needs more animations than the pool holds, the entry is allocated in the
    // ordinary way, so loading continues.
    if (res_loaded_nodes_.empty()) {
      finished.emplace_hint(at, id, SharedRes::Loaded{a, owner});
      return;
    }
    auto node = std::move(res_loaded_nodes_.back());
    res_loaded_nodes_.pop_back();
    // The key can be changed only while the node is outside a map. The hint found above is still
    // valid because the map has not been touched since.
    node.key() = id;
    node.mapped() = SharedRes::Loaded{a, owner};
    finished.insert(at, std::move(node));
  };
  for (const auto& [id, a] : res.sharedResBatSkillEffecs) take(id, a, kOwnerSkillEffects);
  for (const auto& [id, a] : res.sharedResBatCharAnims) take(id, a, kOwnerFigures);
  // The fixed effects are one set, kept under the single key 0. Ids the tables lack are handed on
  // as null, which take ignores.
  kept_fixed_.each(
      0,
      [&](auto&& found) {
        for (int id : res.sharedResBatOtherEffectIds) found(id, _batGetBasicAnim(id));
      },
      [&](int id, const BasicAnim* a) { take(id, a, kOwnerFixedEffects); });
  L.ui.QMLoadAddPlistTabToRetain(list);
  L.ui.QMLoadAddPlistTabToLoading(list);
  // The loader calls it back by name; the name's text is made once.
  static const std::string kLoaded = "QMBatCreateAndEnter";
  // The name must match the handler added in Battle::init, or the battle would never be built
  // after its loading.
  L.ui.QMLoadStart(kLoaded, 0);
}

void Battle::QMBatReleaseRes() {
  SharedRes& res = L.ui.res;
  PathRefs& list = res_sheets_;
  list.clear();
  for (const std::string& p : res.sharedResBattleSundryPlist) list.push_back(&p);
  // Only entries with the given owner are removed; an animation loaded by another module stays. In
  // the example of id 40, the skill pass removes it and the figure pass then finds nothing, so its
  // sheet is released once.
  auto drop = [&](int id, int owner) {
    auto it = res.sharedResFinishedAnims.find(id);
    if (it == res.sharedResFinishedAnims.end() || it->second.srcModule != owner) return;
    // The path belongs to the animation row and not to the map node, so the pointer stays good
    // after the node is taken out. The node goes back to the pool for the next battle.
    list.push_back(&it->second.anim->plist);
    res_loaded_nodes_.push_back(res.sharedResFinishedAnims.extract(it));
  };
  for (const auto& [id, a] : res.sharedResBatSkillEffecs) drop(id, kOwnerSkillEffects);
  res.sharedResBatSkillEffecs.clear();
  for (const auto& [id, a] : res.sharedResBatCharAnims) drop(id, kOwnerFigures);
  res.sharedResBatCharAnims.clear();
  for (int id : res.sharedResBatOtherEffectIds) drop(id, kOwnerFixedEffects);
  L.ui.QMLoadDeletePlistRetain(list);
  L.ui.QMReleaseCachePlist(list);
}

void Battle::QMBatCreateAndEnter() {
  // The loader can finish after the battle has been left. Nothing may be built then, as no exit
  // would follow to remove it.
  if (!L.g.globalBattling) {
    warn("loading ended with no battle running");
    return;
  }
  // The frames must be in the cache before the screen that draws from them is created.
  // leave_battle_layers removes them again.
  L.host.CQMaddSpriteFramesWithFile(kBattleSheet);
  screen.QMBatUICreate();
  QMBatSceneCreate(QMBatSceneIdChoose(), 0);
  QMBatCreateAllChars();
  L.host.CQMcloseLoadingView();
  L.ui.QMAudioMusicPlaying(6);
  if (st.globalBattlePlayerType == 2) {
    QMBatReplayerStart();
  } else {
    // The live battle continues in MsgOnBattleStartEnd once the story is over, or at once if none
    // plays.
    neighbours.QMBattleStartPlayingTaskStory();
  }
}

void Battle::send_ready() {
  L.net.send(bat_ids::protBattleRoundFinish, {{"charId", L.g.globalCharId}, {"finish", 0}});
}

void Battle::MsgOnBattleStartEnd() {
  send_ready();
  // Until this is set QMBatLoop plays no actions, so those that arrive earlier wait in their
  // queues.
  st.globalBattleSceneFinishCreatedShow = true;
  QMBatCharAddMonsterDialogs();
  QMBatCharDialogPlaying(st.globalBatMonsterCurWaveCount, st.bat_client_playing_cur_round);
  screen._visibleWatiCoundDownBar(1);
}

void Battle::QMBatUpdateRoundInfo(std::int64_t round) {
  // The state starts at round 1, so a report of round 1 does nothing at first; the first change
  // the screen sees is to another round.
  if (round == st.bat_client_playing_cur_round) return;
  st.bat_client_playing_cur_round = round;
  screen.QMBatUpdateRoundInfo(round);
}

// ---- Waves -------------------------------------------------------------------------------------

void Battle::QMBatEnterNextWave() {
  for (int slot = 1; slot <= 9; ++slot) {
    const CharKey key{1, slot};
    Combatant* c = _get_batchar(key);
    // Combatants with no figure yet are passed over, since there is no sprite to delete.
    if (!c || !c->movieId) continue;
    // The sprite goes before the record, because the record holds the only id used here to delete
    // it. After the removal c must not be used, so the queues are cleaned by key.
    L.host.CQMSpriteDelete(*c->movieId);
    _remove_batchar(key);
    // Steps still queued for it would land on whoever stands there next.
    for (auto& q : ap.queues) q.remove_from(key, INT64_MIN);
  }
  screen.QMBatRemoveArchenemyBar();
  // The messages are read from newest to oldest. Where two of them set the archenemy or the
  // leader, the one that arrived first is read last and stands.
  for (auto it = shared_batchar_101prot_array.rbegin(); it != shared_batchar_101prot_array.rend();
       ++it) {
    if (auto c = record_of_101(*it, true)) _insert_batchar(*c);
  }
  // This must be emptied before the buffs are read below: while it holds anything,
  // QMBatAnalyzeProt111 would put each buff back into the waiting list.
  shared_batchar_101prot_array.clear();
  for (auto& slot : chars_) {
    // Combatants carried over from the last wave still have their figure and are left as they are.
    // Only the new ones are created and faded in, over 1000 / 1000.0 = 1 second.
    if (!slot || slot->movieId) continue;
    QMBatCreateBatChar(*slot);
    if (slot->movieId) {
      L.host.battle.CQMCharMovieLoadFadeIn(*slot->movieId,
                                           sharedBatNextWaveFadeInDuration / 1000.0);
    }
  }
  screen.QMBatCreateNextWaveUI();
  std::vector<Message> buffs;
  // The waiting buffs are moved to a local list first, so that the shared one is empty afterwards
  // and cannot change while it is being walked.
  buffs.swap(shared_batbuff_111prot_array);
  for (auto it = buffs.rbegin(); it != buffs.rend(); ++it) QMBatAnalyzeProt111(*it);
  if (screen.QMBatRemoveOneWaveMark()) ++st.globalBatMonsterCurWaveCount;
  // Holds the next round back until the fade-in is over; QMBatLoop watches this tick.
  st.globalBatNextWaveBeginTick = L.host.CQMUtilGetSysTick() + sharedBatNextWaveFadeInDuration;
  flow("wave " + std::to_string(st.globalBatMonsterCurWaveCount));
}

// ---- Frame hook --------------------------------------------------------------------------------

void Battle::frame_due(FrameDue& due) const {
  if (L.g.globalBattling) due.now();  // a battle plays frame by frame
  view.frame_due(due);
}

void Battle::QMBatLoop(std::int64_t tick) {
  if (!L.g.globalBattling) return;
  if (st.globalBattleSceneFinishCreatedShow) QMBatLoopAction(tick);
  // The comparison is strict: a wave entered at tick 5000 is due at 6000 and starts on the first
  // frame after that. The tick is reset at once so that the wave starts only once.
  if (st.globalBatNextWaveBeginTick && *st.globalBatNextWaveBeginTick < tick) {
    st.globalBatNextWaveBeginTick.reset();
    // A replay has no server to answer, so it feeds itself the next stored round. A live battle
    // reports ready and waits for the server's messages.
    if (st.globalBattlePlayerType == 2) {
      QMBatReplayerDoNextRoundAction();
    } else {
      send_ready();
      screen._visibleWatiCoundDownBar(1);
      // Speech lines count rounds within their wave, while the battle counts them throughout. With
      // round 7 playing and the last wave ended at round 4, lines for round 3 are looked up.
      QMBatCharDialogPlaying(st.globalBatMonsterCurWaveCount,
                             st.bat_client_playing_cur_round - st.bat_last_wave_the_last_round);
    }
  }
  QMBatExitCountDown(tick);
}

}  // namespace qm
