/*
 * Plays battles from a script and computes no damage of its own. Starting a battle copies the next
 * script, lets cast fit it to the opponent, and sends the preload lists, the first wave, the
 * leader's skills and the confirmation. Each ready request then brings one scripted round, held
 * back while a choice is awaited, and the last round is followed by the result. A replay sends a
 * stored script through the same helpers in one go. The service holds one running battle, so a new
 * start replaces the one before, whichever connection asked.
 */
#include "devserver/battle.h"

#include <algorithm>
#include <sstream>

#include "battle/battle_tables.h"

namespace qm::devserver {

namespace {
// Drops empty pieces, so "a;;b" gives a and b, and an empty text gives no pieces.
std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> out;
  std::string piece;
  std::istringstream in(text);
  while (std::getline(in, piece, by))
    if (!piece.empty()) out.push_back(piece);
  return out;
}

constexpr int kStart = 101, kChoice = 102, kAuto = 109, kHit = 103, kSkills = 104, kReady = 105,
              kEnd = 106, kConfirm = 107, kPreload = 108, kSkillRound = 110, kBuff = 111, kMp = 112,
              kRealSkill = 113, kRoundOver = 114, kReplayAsk = 116, kReplayAnswer = 117,
              kReplayOver = 118;
// The error code of a report the server does not keep.
constexpr int kNoSuchReport = 116001;
// A skill the leader does not have, or one still cooling down.
constexpr int kNoSuchSkill = 110001;
constexpr int kSkillCoolingDown = 110002;
// The attack of a leader without skills.
constexpr std::int64_t kPlainAttack = 42000;

// One buff record of a round, as 111 carries it.
void send_buff(Gateway& g, int conn, std::int64_t round, const ScriptedBuff& f) {
  g.send(conn, kBuff,
         {{"round", round},
          {"addType", f.addType},
          {"buffId", f.buffId},
          {"buffCount", f.count},
          {"buffDuration", f.duration},
          {"formationside_attacker", f.atkSide},
          {"formation_attacker", f.atkSlot},
          {"formationside_defender", f.defSide},
          {"formation_defender", f.defSlot}});
}
}  // namespace

// The highest wave number among the combatants, and 1 even without any.
int ScriptedBattle::waves() const {
  int w = 1;
  for (const auto& c : combatants) w = std::max(w, c.wave);
  return w;
}

// Repeated ids are kept, one for each monster fielded: the sample gives 24001, 24001, 24044.
std::vector<std::int64_t> ScriptedBattle::monsters() const {
  std::vector<std::int64_t> ids;
  for (const auto& c : combatants)
    if (c.actorType == 2) ids.push_back(c.id);
  return ids;
}

// The numbers of the script must agree by hand, since nothing checks them. Each of the two wave 1
// monsters has 120 hp and takes 80 and then 40, so round 2 marks both as killed and clears the
// wave. The 414 in round 3 is the whole hp of the wave 2 monster.
ScriptedBattle ScriptedBattle::sample_dungeon() {
  ScriptedBattle b;
  b.combatants = {
      {0, 100002, "剑仙", 1, 0, 5, 500, 500, 40, 100, 12, 1, true},
      {41000, -1, "小青", 3, 0, 2, 300, 300, 0, 0, 10, 1, false},
      {24001, -1, "山贼头目", 2, 1, 3, 120, 120, 0, 0, 8, 1, false},
      {24001, -1, "山贼头目", 2, 1, 9, 120, 120, 0, 0, 8, 1, false},
      {24044, -1, "黑风寨主", 2, 1, 5, 414, 414, 0, 0, 12, 2, false},
  };
  b.waveBuffs[1] = {ScriptedBuff{1, 60101, 1, 3, 1, 3, 1, 9}};
  ScriptedRound r1;
  r1.hits = {{0, 5, 1, 3, 80, 42151, 1, 1, false},
             {0, 5, 1, 9, 80, 42151, 1, 1, false},
             {1, 3, 0, 5, 20, 44700, 2, 1, false}};
  r1.buffs = {ScriptedBuff{1, 60100, 1, 3, 0, 5, 0, 5}};
  r1.leaderMp = {10, 20};
  r1.leaderSkill = 42151;
  ScriptedRound r2;
  r2.hits = {{0, 2, 1, 3, 40, 42000, 1, 1, true}, {0, 5, 1, 9, 40, 42101, 2, 1, true}};
  r2.leaderMp = {20, 30};
  r2.leaderSkill = 42101;
  r2.clearsWave = true;
  ScriptedRound r3;
  r3.hits = {{1, 5, 0, 5, 30, 44700, 1, 1, false}, {0, 5, 1, 5, 414, 42151, 2, 1, true}};
  r3.buffs = {ScriptedBuff{2, 60100, 1, 3, 0, 5, 0, 5}};
  r3.leaderMp = {0, 10};
  r3.leaderSkill = 42151;
  b.rounds = {r1, r2, r3};
  b.exp = 120;
  b.gold = 300;
  b.itemList = "30001,2";
  return b;
}

// Gives the enemy side the monsters of a group and leaves their hp and the scripted damage alone.
// An unknown or empty group changes nothing, so the script's own monsters fight.
void field_group(ScriptedBattle& b, std::int64_t groupId) {
  const BattleTables& t = BattleTables::standard();
  const MonsterGroupRow* g = t.group(groupId);
  if (!g || g->mainmon_group.empty() || g->mainmon_group.front().empty()) return;
  for (ScriptedCombatant& c : b.combatants) {
    if (c.side != 1) continue;
    // The group's first monster is the fallback for a slot the group does not fill. With monsters
    // for slots 3 and 5 only, a combatant in slot 9 gets the first one listed.
    c.id = g->mainmon_group.front().front().second;
    for (const auto& [slot, monster] : g->mainmon_group.front()) {
      if (slot == c.slot) c.id = monster;
    }
    if (const MonsterRow* m = t.monster(c.id)) c.name = m->mon_name;
  }
}

// Puts the player's character into the leader's place and spreads its skills over the script's
// rounds. Slot 5 is assumed when no combatant is marked as leader.
void field_leader(ScriptedBattle& b, const FieldedLeader& me) {
  int slot = 5;
  for (ScriptedCombatant& c : b.combatants) {
    if (!c.leader) continue;
    c.imageId = me.templateId;
    c.name = me.name;
    c.level = me.level;
    slot = c.slot;
  }
  std::string list;
  b.skillCooldowns.clear();
  for (const FieldedSkill& k : me.skills) {
    if (!list.empty()) list += ';';
    // One entry is id, 0, slot and mp: skill 42101 in slot 2 for 20 mp reads "42101,0,2,20". The
    // id must stay in front, as choose reads up to the first comma.
    list += std::to_string(k.id) + ",0," + std::to_string(k.slot) + "," + std::to_string(k.mp);
    // Skills without a cooldown are left out, and choose takes a missing one as 0.
    if (k.cooldown > 0) b.skillCooldowns[k.id] = k.cooldown;
  }
  b.skills = list.empty() ? "empty" : list;
  std::size_t next = 0;
  for (ScriptedRound& r : b.rounds) {
    bool casts = false;
    // Only rounds in which the leader attacks use up a skill, so two skills A and B over three
    // such rounds go A, B, A, whatever rounds lie between.
    for (const ScriptedHit& h : r.hits) casts = casts || (h.atkSide == 0 && h.atkSlot == slot);
    if (!casts) continue;
    const std::int64_t skill =
        me.skills.empty() ? kPlainAttack : me.skills[next++ % me.skills.size()].id;
    for (ScriptedHit& h : r.hits) {
      // A hit without a skill id stays without one. Hits of allies and enemies keep theirs.
      if (h.atkSide == 0 && h.atkSlot == slot && h.skillId > 0) h.skillId = skill;
    }
    // Kept equal to the hits' skill, since live rounds announce it separately.
    if (r.leaderSkill) r.leaderSkill = skill;
  }
}

BattleService::BattleService() : next(ScriptedBattle::sample_dungeon()) {}

// Ties the requests to the battle's steps. The handlers hold this service by pointer, so it must
// live as long as the gateway may call them.
void BattleService::serve_on(Gateway& g) {
  g.on(kStart, [this](Gateway& gw, const Received& r) {
    start_requests.push_back(r.i("monstergroupid"));
    opponent_ = r.i("monstergroupid");
    start(gw, r.conn, r.i("id"));
  });
  g.on(kReady, [this](Gateway& gw, const Received& r) {
    // With a choice awaited and auto off, the ready request is only remembered; a choice or
    // switching auto on sends the round later.
    if (running_.awaitCommand && !autoCombat) {
      held_conn_ = r.conn;
      return;
    }
    round(gw, r.conn);
  });
  g.on(kChoice, [this](Gateway& gw, const Received& r) {
    // The answer to the choice goes out before the held round. A refused choice releases the round
    // too, so the battle goes on.
    choose(gw, r.conn, r.i("skillId"));
    turn_over(gw);
  });
  g.on(kAuto, [this](Gateway& gw, const Received& r) {
    const int on = r.i("IsAutoCombat") == 1 ? 1 : 0;
    auto_switches.push_back(on);
    autoCombat = on == 1;
    // Switching auto off releases nothing.
    if (autoCombat) turn_over(gw);
  });
  g.on(kReplayAsk,
       [this](Gateway& gw, const Received& r) { replay(gw, r.conn, r.s("battleReplayId")); });
}

// Sends the held round, if there is one. The mark is cleared first, so one ready request brings
// one round even when several choices follow.
void BattleService::turn_over(Gateway& g) {
  if (held_conn_ < 0) return;
  const int conn = held_conn_;
  held_conn_ = -1;
  round(g, conn);
}

// Answers whether the skill may be used and notes its round. The choice does not change the
// scripted hits. Refused requests are recorded in skill_requests as well.
void BattleService::choose(Gateway& g, int conn, std::int64_t skillId) {
  skill_requests.push_back(skillId);
  const std::int64_t round = rounds_sent + 1;  // the round the choice is for
  bool known = false;
  for (const auto& item : split(running_.skills, ';')) {
    // Compares the id as text up to the first comma. The word "empty", which stands for no skills,
    // matches no number.
    if (item.substr(0, item.find(',')) == std::to_string(skillId)) known = true;
  }
  const auto cd = running_.skillCooldowns.find(skillId);
  const std::int64_t cooldown = cd == running_.skillCooldowns.end() ? 0 : cd->second;
  int result = 0;
  if (!known) {
    // A skill with cooldown 2 used in round 1 is refused in rounds 2 and 3, as 3 <= 1 + 2, and
    // free in round 4. With cooldown 0 only a second choice for the same round is refused.
    result = kNoSuchSkill;
  } else if (auto u = used_.find(skillId); u != used_.end() && round <= u->second + cooldown) {
    result = kSkillCoolingDown;
  }
  // A refused choice is not noted, so it does not lengthen the cooldown.
  if (result == 0) used_[skillId] = round;
  g.send(conn, kSkillRound,
         {{"skillId", skillId},
          {"useRound", round},
          {"skillCD", result == 0 ? cooldown : 0},
          {"result", result}});
}

// Sends the combatants of one wave and then the buffs they enter with. The leader goes out under
// the character's id instead of the script's.
void BattleService::send_wave(Gateway& g, int conn, const ScriptedBattle& b, int wave,
                              std::int64_t charId) {
  for (const auto& c : b.combatants) {
    if (c.wave != wave) continue;
    g.send(conn, kStart,
           {{"id", c.leader ? charId : c.id},
            {"imageId", c.imageId},
            {"name", c.name},
            {"actorType", c.actorType},
            {"formationside", c.side},
            {"formation", c.slot},
            {"maxhp", c.maxhp},
            {"hp", c.hp},
            {"mp", c.mp},
            {"maxmp", c.maxmp},
            {"level", c.level},
            {"monsternum", wave},
            {"protagonist", c.leader ? 1 : 0}});
  }
  auto it = b.waveBuffs.find(wave);
  if (it == b.waveBuffs.end()) return;
  for (const auto& f : it->second) {
    // Buffs of a wave are sent as round 1, even for a wave that enters later.
    send_buff(g, conn, 1, f);
  }
}

// Resets what the last battle left, its round count, used skills and held request among them,
// before anything is sent.
void BattleService::start(Gateway& g, int conn, std::int64_t charId) {
  // A copy, so cast changes this battle only and next stays as it is for later ones.
  running_ = next;
  // Must come before the lists below, which are read from the battle as cast.
  if (cast) cast(running_, opponent_);
  charId_ = charId;
  wave_ = 1;
  rounds_sent = 0;
  finished = false;
  used_.clear();
  held_conn_ = -1;
  autoCombat = false;  // each battle starts manual; the client reports a remembered auto
  std::string skills, figures;
  // Adds an id once. Both sides are wrapped in ';' so that only a whole id matches: 4210 is not
  // found inside 42101.
  auto add = [](std::string& list, std::int64_t id) {
    const std::string s = std::to_string(id);
    if ((";" + list + ";").find(";" + s + ";") != std::string::npos) return;
    if (!list.empty()) list += ";";
    list += s;
  };
  for (const auto& r : running_.rounds)
    for (const auto& h : r.hits)
      if (h.skillId > 0) add(skills, h.skillId);
  // Players are listed by their image, others by their own id. The sample gives
  // "100002;41000;24001;24044", with the repeated monster named once.
  for (const auto& c : running_.combatants) add(figures, c.actorType == 1 ? c.imageId : c.id);
  g.send(conn, kPreload,
         {{"skillList", skills.empty() ? "empty" : skills},
          {"playerList", figures.empty() ? "empty" : figures},
          {"monsterCount", running_.waves()}});
  send_wave(g, conn, running_, 1, charId);
  g.send(conn, kSkills, {{"skilllist", running_.skills}});
  g.send(conn, kConfirm,
         {{"charId", charId},
          {"waitTick", running_.waitTick},
          {"skillCount", running_.skillCount},
          {"skillBarStatus", running_.skillBarStatus}});
}

// Sends one round: hits, buffs and then, when cleared, the next wave. Live rounds add the leader's
// mp, its skill and the closing message; a replay leaves them out. The caller's wave is moved on
// here.
void BattleService::send_round(Gateway& g, int conn, const ScriptedRound& r, int number, bool live,
                               const ScriptedBattle& b, int& wave, std::int64_t charId) {
  for (const auto& h : r.hits) {
    g.send(conn, kHit,
           {{"round", number},
            {"formationside_attacker", h.atkSide},
            {"formation_attacker", h.atkSlot},
            {"formationside_defender", h.defSide},
            {"formation_defender", h.defSlot},
            {"damage", h.damage},
            {"crit", h.crit},
            {"parry", h.parry},
            {"formation_defender_dead", h.kills ? 0 : 1},
            {"actionId", h.actionId},
            {"result", 0},
            {"skillId", h.skillId},
            {"actionType", h.actionType}});
  }
  for (const auto& f : r.buffs) {
    send_buff(g, conn, number, f);
  }
  if (live) {
    for (std::int64_t mp : r.leaderMp) g.send(conn, kMp, {{"mp", mp}});
    if (r.leaderSkill) g.send(conn, kRealSkill, {{"skillId", *r.leaderSkill}});
  }
  // The wave is raised before it is sent. On the last wave the mark does nothing, so no empty wave
  // goes out.
  if (r.clearsWave && wave < b.waves()) send_wave(g, conn, b, ++wave, charId);
  if (live) g.send(conn, kRoundOver, {});
}

// The victory field is turned round: 0 stands for won and 1 for lost.
void BattleService::send_end(Gateway& g, int conn, const ScriptedBattle& b) {
  g.send(conn, kEnd,
         {{"finish", 1},
          {"vitory", b.won ? 0 : 1},
          {"itemList", b.itemList},
          {"exp", b.exp},
          {"soul", b.soul},
          {"gold", b.gold},
          {"know", b.know},
          {"honor", b.honor},
          {"moduleId", b.moduleId},
          {"score", 0},
          {"damage", 0}});
}

void BattleService::round(Gateway& g, int conn) {
  // Ready requests after the last round are ignored, so the result is sent once for a battle.
  if (finished || rounds_sent >= static_cast<int>(running_.rounds.size())) return;
  const ScriptedRound& r = running_.rounds[static_cast<std::size_t>(rounds_sent)];
  // Used as an index before this step and as the round's number after it: rounds[0] goes out as
  // round 1.
  ++rounds_sent;
  send_round(g, conn, r, rounds_sent, true, running_, wave_, charId_);
  if (rounds_sent == static_cast<int>(running_.rounds.size())) {
    finished = true;
    send_end(g, conn, running_);
    // Called after the result was sent, with the group id the battle was started with.
    if (on_finished) on_finished(conn, opponent_, running_.won);
  }
}

// Sends a stored battle whole, without waiting for ready requests. It counts waves and rounds in
// its own variables, so a running battle is not disturbed.
void BattleService::replay(Gateway& g, int conn, const std::string& id) {
  auto it = reports.find(id);
  if (it == reports.end()) {
    g.send(conn, kReplayAnswer,
           {{"moduleId", -1}, {"sceneTemplateId", -1}, {"result", kNoSuchReport}});
    return;
  }
  const StoredReport& rep = it->second;
  g.send(conn, kReplayAnswer,
         {{"moduleId", rep.moduleId}, {"sceneTemplateId", rep.sceneTemplateId}, {"result", 0}});
  std::string figures;
  for (const auto& c : rep.battle.combatants) {
    // Unlike the list in start, repeated figures are kept here.
    if (!figures.empty()) figures += ";";
    figures += std::to_string(c.actorType == 1 ? c.imageId : c.id);
  }
  g.send(conn, kPreload, {{"playerList", figures}, {"monsterCount", rep.battle.waves()}});
  int wave = 1;
  send_wave(g, conn, rep.battle, 1, 0);
  int n = 0;
  for (const auto& r : rep.battle.rounds) send_round(g, conn, r, ++n, false, rep.battle, wave, 0);
  send_end(g, conn, rep.battle);
  g.send(conn, kReplayOver, {});
}

// True only for a text that begins with "battle" and a space; the bare word is not taken.
bool BattleService::knows(const std::string& c) {
  return c.rfind("battle ", 0) == 0;
}

// Sets the outcome of battles started from now on; the running one has its own copy and keeps its
// result. Nothing returned means done, a text says what is understood.
std::optional<std::string> BattleService::command(const std::string& c) {
  std::istringstream words(c);
  std::string verb, what;
  words >> verb >> what;
  if (what == "lose") {
    next.won = false;
    return std::nullopt;
  }
  if (what == "win") {
    next.won = true;
    return std::nullopt;
  }
  return "the battle knows \"battle win\" and \"battle lose\"";
}

}  // namespace qm::devserver
