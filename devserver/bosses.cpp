/*
 * Runs the server side of two timed bosses, a public one and a world one, whose HP is shared by
 * all players while each character has a day sheet of fights, buffs and revive times. The time of
 * day gives each boss a phase (closed, entry open, fighting), and each request first follows the
 * phases, so that an opening resets the boss before the request is judged. A passed battle check
 * loads a scripted battle into the battle service's next slot; when that battle ends, the
 * on_finished hook takes the damage off the shared HP and pays out a kill. The public boss also
 * keeps damage by character, from which the ranking and its reward mails are made. Console
 * commands move the clock or set the public boss's HP.
 */
#include "devserver/bosses.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "activities/boss_messages.h"
#include "ui/res_conf.h"

namespace qm::devserver {

namespace P = Prot_Public_Boss_Id;
namespace W = Prot_World_Boss_Id;

namespace {
constexpr std::int64_t kDay = 86400;
constexpr std::int64_t kPublicBossActor = 8100001, kWorldBossActor = 8200001;
constexpr int kReviveSeconds = 30, kWorldRevive = 10;
constexpr std::int64_t kReviveCost = 5, kBuffCost = 5, kFightCost = 5;
constexpr int kBuffMax = 10;
// The public boss's openings and the world boss's, seconds of the server's day.
constexpr std::int64_t kPublicOpen[] = {13 * 3600, 22 * 3600};
// Each row is a half-open window, opening and closing second of the day: 11:00 to 13:00, then
// 14:30 (14 * 3600 + 1800) to 20:00.
constexpr std::int64_t kWorldOpen[][2] = {{11 * 3600, 13 * 3600}, {14 * 3600 + 1800, 20 * 3600}};
// Diamonds by substitute grade, with the grade as the index. Grades run from 1 to 3, and entry 0
// only fills the place of "no substitute".
constexpr std::int64_t kSubstitutePrice[] = {0, 20, 50, 150};
constexpr int kLevelNeeded = 20;
// The public boss's rewards, this server's own table: spirit stones for any damage; for the ten
// best, stones and war soul by rank; for the last blow, stones and war soul in a mail of its own.
struct RankReward {
  int upTo;
  std::int64_t stones, soul;
};
// Rows must stay in ascending upTo, because the payout takes the first row whose upTo is not below
// the rank. Rank 2 skips the first row and takes the second; rank 11 matches none.
constexpr RankReward kRankRewards[] = {{1, 3000, 300}, {3, 3000, 200}, {10, 3000, 100}};
constexpr std::int64_t kHurtReward = 5000, kKillReward = 10000, kKillSoul = 500;

GiftReward currency(int code, std::int64_t amount) {
  GiftReward r;
  r.type = code;
  r.value = amount;
  return r;
}
// Codes of the world boss family the public boss's replies share for the same texts.
constexpr std::int64_t kDiamondsShort = 3800011, kBuffFull = 3800012;
}  // namespace

// The last column is the lowest level a row serves. Rows must stay in ascending order of it, as
// world_row keeps the last one that fits.
const std::vector<BossRow>& BossService::world_rows() {
  static const std::vector<BossRow> rows = {{16000, 22901, 25991, 0},  {16001, 22902, 25992, 40},
                                            {16002, 22903, 25993, 50}, {16003, 22904, 25994, 60},
                                            {16004, 22905, 25995, 70}, {16005, 22906, 25996, 80}};
  return rows;
}

// Here the last column is the second of the day at which the row's boss opens. It has to match
// kPublicOpen, or an opening would be served with the wrong boss.
const std::vector<BossRow>& BossService::public_rows() {
  static const std::vector<BossRow> rows = {{17000, 22900, 25990, 13 * 3600},
                                            {17001, 22907, 25997, 22 * 3600}};
  return rows;
}

// Picks the last row whose starting level is reached: level 55 passes 0, 40 and 50 and gets scene
// 16002. Below 40 the first row stays.
const BossRow& BossService::world_row(std::int64_t level) {
  const BossRow* out = &world_rows().front();
  for (const BossRow& r : world_rows()) {
    if (level >= r.from) out = &r;
  }
  return *out;
}

// Finds the boss of the opening hour that holds t: 22:30 is 81000, within 79200 to 82800, so the
// second row. Outside both hours it falls back to the first row, so a caller that needs an open
// boss checks the phase first.
const BossRow& BossService::public_row(std::int64_t t) {
  for (const BossRow& r : public_rows()) {
    if (t >= r.from && t < r.from + 3600) return r;
  }
  return public_rows().front();
}

// Takes the name from the monster group's resource row; a group without one gives an empty name.
std::string BossService::name_of(const BossRow& row) {
  const ResFigureRow* look = resourceConf_monster_group(row.group);
  return look ? look->name : std::string();
}

// Both lambdas hold a reference to the character service, so it must outlive this object, as must
// the scene and battle services.
BossService::BossService(CharacterService& chars, SceneService& scene, BattleService& battle)
    : scene_(scene), battle_(battle) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

std::int64_t BossService::seconds_of_day(const Gateway& g) const {
  // C++ keeps the sign of the dividend in a remainder, hence the second step: -1 % 86400 is -1,
  // and adding a day and reducing again gives 86399. The result is within 0 to 86399 for a
  // negative time too.
  return ((now(g) + kZone) % kDay + kDay) % kDay;
}

// Gives 0 when closed, 1 while players may enter but not yet fight (the first kReady seconds), 2
// for the rest of the hour. The ends are exclusive, so 14:00:00 is already closed.
int BossService::public_phase(const Gateway& g) const {
  const std::int64_t t = seconds_of_day(g);
  for (std::int64_t open : kPublicOpen) {
    if (t >= open && t < open + kReady) return 1;
    if (t >= open + kReady && t < open + 3600) return 2;
  }
  return 0;
}

// Same phase numbers as the public boss, but each window has its own length, and the waiting time
// at its start is kWorldReady.
int BossService::world_phase(const Gateway& g) const {
  const std::int64_t t = seconds_of_day(g);
  for (const auto& w : kWorldOpen) {
    if (t >= w[0] && t < w[0] + kWorldReady) return 1;
    if (t >= w[0] + kWorldReady && t < w[1]) return 2;
  }
  return 0;
}

// Fetches a character's sheet and renews it lazily, on first use in a new day. The day number uses
// the same kZone shift as seconds_of_day, so the sheet turns over exactly when the time of day
// returns to 0. The reset also clears revive times and a booked substitute.
BossSheet& BossService::sheet_of(const Gateway& g, std::int64_t charId) {
  BossSheet& s = sheets_.of(charId);
  const std::int64_t day = (now(g) + kZone) / kDay;
  if (s.day != day) {
    // A new day: the day's counts start again.
    s = BossSheet{};
    s.day = day;
  }
  return s;
}

BossSheet& BossService::sheet(Gateway& g, int conn) {
  CharacterSheet* c = me(conn);
  // A connection without a character gets the sheet of id 0 rather than a failure, so handlers
  // must still check the character before charging it.
  return sheet_of(g, c ? c->charId : 0);
}

// Builds the ten best as "rank,name,share" joined by "|". The share is in ten-thousandths of the
// full HP, rounded down: a hundredth of kPublicHp reads 100. Equal damage keeps the order of the
// damage container, yet each entry has a rank of its own.
std::string BossService::ranklist() const {
  std::vector<std::pair<std::int64_t, std::int64_t>> rows(damage.begin(), damage.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  std::string out;
  int rank = 0;
  for (const auto& [id, dmg] : rows) {
    if (++rank > 10) break;
    if (!out.empty()) out += "|";
    auto name = names.find(id);
    out += std::to_string(rank) + "," + (name == names.end() ? "?" : name->second) + "," +
           std::to_string(dmg * 10000 / kPublicHp);
  }
  return out.empty() ? "empty" : out;
}

std::string BossService::myrank(std::int64_t charId) const {
  auto it = damage.find(charId);
  if (it == damage.end()) return "-1";
  int rank = 1;
  // The rank is one more than the number of characters with strictly more damage, so equals share
  // a rank here, unlike in ranklist: damages 50, 50, 30 give ranks 1, 1, 3.
  for (const auto& [id, dmg] : damage) rank += dmg > it->second ? 1 : 0;
  auto name = names.find(charId);
  return std::to_string(rank) + "," + (name == names.end() ? "?" : name->second) + "," +
         std::to_string(it->second * 10000 / kPublicHp);
}

// Turns a change of phase into messages and state changes, once per change. The new phase is
// stored before anything is sent, so a second call in the same phase does nothing.
void BossService::follow_phases(Gateway& g) {
  const int phase = public_phase(g);
  if (phase == lastPublicPhase_) return;
  const int before = lastPublicPhase_;
  lastPublicPhase_ = phase;
  // A negative earlier phase means none was followed yet. Finding the boss closed at that point is
  // no closing, so nothing is announced or rewarded.
  if (before < 0 && phase == 0) return;
  // Testing for phase 1 or above covers an opening first noticed when the fighting has begun: the
  // boss is still renewed, and both the entry and the battle message go out. Moving from 1 to 2
  // does not come here, so damage dealt is kept.
  if (phase >= 1 && before <= 0) {
    publicHp = kPublicHp;  // a new opening, a new boss
    damage.clear();
    rewarded_ = false;
    g.send(0, P::SC_OpenEnter, {{"errcode", 0}});
  }
  if (phase == 2) g.send(0, P::SC_WarIsBegin, {{"errcode", 0}});
  if (phase == 0) {
    g.send(0, P::SC_CloseEnter, {{"errcode", 0}});
    // The opening ends with the boss standing: the ranking is rewarded all the same.
    if (before >= 1) reward_ranking(g, nullptr);
  }
}

// Follows the world boss's windows in the same way as follow_phases. Its closing only sends a
// notice, as this boss keeps no ranking to pay.
void BossService::follow_world_phase(Gateway& g) {
  const int phase = world_phase(g);
  if (phase == lastWorldPhase_) return;
  const int before = lastWorldPhase_;
  lastWorldPhase_ = phase;
  if (before < 0 && phase == 0) return;
  if (phase >= 1 && before <= 0) {
    worldHp = kWorldHp;
    g.send(0, W::SC_Notice, {{"errCode", 0}});
  }
  if (phase == 2) g.send(0, W::SC_NoticeBossIsBegin, {{"errCode", 0}});
  if (phase == 0) g.send(0, W::SC_NoticeBossIsOver, {{"errCode", 0}});
}

void BossService::public_boss_killed(Gateway& g, const CharacterSheet* killer) {
  const std::string who = killer ? killer->name : "?";
  g.send(0, P::SC_SendGlobalBuff, {{"msg", who + "击败了上古魔神"}, {"errcode", 0}});
  reward_ranking(g, killer);
}

// Mails each character that dealt damage its share, then the killer a second mail; a null killer
// means nobody struck the last blow. Both a kill and the closing lead here, and rewarded_ lets
// only the first of them pay until the next opening clears it.
void BossService::reward_ranking(Gateway& g, const CharacterSheet* killer) {
  if (rewarded_) return;
  rewarded_ = true;
  std::vector<std::pair<std::int64_t, std::int64_t>> rows(damage.begin(), damage.end());
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second > b.second; });
  int rank = 0;
  for (const auto& [charId, dmg] : rows) {
    ++rank;
    // Any damage earns the base stones, and a rank row adds to them: rank 2 gets 5000 + 3000
    // stones and 200 soul, rank 11 gets 5000 stones and no soul entry.
    std::int64_t stones = kHurtReward, soul = 0;
    for (const RankReward& t : kRankRewards) {
      if (rank > t.upTo) continue;
      stones += t.stones;
      soul = t.soul;
      break;
    }
    std::vector<GiftReward> rewards = {currency(-1, stones)};
    if (soul > 0) rewards.push_back(currency(-2, soul));
    post(g, charId, "上古魔神奖励",
         "阁下对上古魔神造成" + std::to_string(dmg) + "点伤害，伤害排名第" + std::to_string(rank) +
             "。",
         rewards);
  }
  if (killer) {
    post(g, killer->charId, "上古魔神最后一击奖励", "阁下给予了上古魔神最后一击。",
         {currency(-1, kKillReward), currency(-2, kKillSoul)});
  }
}

// Prepares the battle without starting it: it goes into battle_.next, which the next start request
// plays. The boss enters with its shared remaining HP against its full HP, and fightingModule_
// tells finished which boss to charge.
void BossService::fight(Gateway& g, int conn, int module, std::int64_t hp, std::int64_t maxhp,
                        std::int64_t boss, const std::string& name) {
  (void)g;
  (void)conn;
  // Keeps the battle that was scripted before the boss took its place. It is saved only when
  // nothing is held yet, so a second check before the battle ends cannot overwrite it with a boss
  // battle.
  if (!saved_) saved_ = battle_.next;
  ScriptedBattle b;
  // The blow is capped at the HP left, so the boss cannot go below 0. The same cap is worked out
  // again in finished, and the two must agree for the battle shown to match the HP taken.
  const std::int64_t dmg = std::min(kDamage, hp);
  // A fight that leaves the boss standing is no kill: the leader falls and waits to revive,
  // and the boss stands for the next fight.
  b.won = battle_.next.won && dmg >= hp;
  b.moduleId = module;
  b.combatants = {
      {0, 100002, "剑仙", 1, 0, 5, 500, 500, 40, 100, 30, 1, true},
      {boss, -1, name, 2, 1, 5, maxhp, hp, 0, 0, 30, 1, false},
  };
  ScriptedRound r1;
  r1.hits = {{0, 5, 1, 5, dmg, 42151, 1, 1, b.won}};
  r1.leaderMp = {10, 20};
  r1.leaderSkill = 42151;
  ScriptedRound r2;
  r2.hits = {{1, 5, 0, 5, 500, 44700, 1, 1, true}};
  b.rounds = {r1};
  // The boss's answer of 500 equals the leader's whole HP and so fells it. It is added only to a
  // lost battle; in a won one the boss is already dead after the first round.
  if (!b.won) b.rounds.push_back(r2);
  b.gold = 200;
  battle_.next = b;
  fightingModule_ = module;
}

// Settles a boss battle: puts the scripted battle back, takes the damage off the right boss, sets
// the revive wait after a loss and pays when the HP reaches 0. Module 5 is the public boss, 4 the
// world boss.
void BossService::finished(Gateway& g, int conn, bool won) {
  const int module = fightingModule_;
  fightingModule_ = 0;
  if (saved_) {
    battle_.next = *saved_;
    // A loss ordered for the battle just played must not carry over to the one put back.
    battle_.next.won = true;
    saved_.reset();
  }
  BossSheet& s = sheet(g, conn);
  CharacterSheet* c = me(conn);
  if (module == 5) {
    const std::int64_t dmg = std::min(kDamage, publicHp);
    publicHp -= dmg;
    if (c) {
      // Damage adds up over all fights of an opening. The name is stored beside it so that the
      // ranking can show a character without looking up its connection.
      damage[c->charId] += dmg;
      names[c->charId] = c->name;
    }
    if (!won) s.reviveAt = now(g) + kReviveSeconds;
    g.send(conn, P::SC_BossHpChange, {{"bosshp", publicHp}, {"errcode", 0}});
    if (publicHp == 0) {
      // This message only shows the rewards to the killer's client; the mails come from
      // public_boss_killed, through reward_ranking.
      g.send(
          conn, P::SC_Reward,
          {{"hurtreward", "-1," + std::to_string(kHurtReward)},
           {"rankreward", "-1," + std::to_string(kRankRewards[0].stones) + "|-2," +
                              std::to_string(kRankRewards[0].soul)},
           {"killreward", "-1," + std::to_string(kKillReward) + "|-2," + std::to_string(kKillSoul)},
           {"errcode", 0}});
      public_boss_killed(g, c);
    }
  } else if (module == 4) {
    const std::int64_t dmg = std::min(kDamage, worldHp);
    worldHp -= dmg;
    if (!won) s.worldReviveAt = now(g) + kWorldRevive;
    if (worldHp == 0) {
      // Unlike the public boss, the world boss pays its killer directly on the character sheet,
      // with no mail. The amounts are repeated in the reward string below and must be changed
      // together with it.
      if (c) {
        c->gold += 10000;
        c->soul += 500;
        send_detail(g, conn);
      }
      g.send(conn, W::SC_Reward,
             {{"rewardList", ""}, {"extraReward", "-1,10000;-2,500"}, {"errCode", 0}});
    }
  }
}

// Hooks the service into the gateway, the scenes and the battle service. The gateway is kept by
// pointer and reference, so it must stay alive as long as its handlers and the battle hook may
// run.
void BossService::serve_on(Gateway& gateway) {
  gateway_ = &gateway;
  sheets_.keep_in(gateway.characters);
  auto base = gateway.clock;
  // Wraps the clock the gateway has at this moment, so that shift moves the time for whoever reads
  // it there. A clock assigned later would replace the wrapper and lose the shift.
  gateway.clock = [this, base] { return base() + shift; };
  for (const auto* rows : {&public_rows(), &world_rows()}) {
    for (const BossRow& r : *rows) {
      // The scene number tells the two families apart: 17000 and above are public boss scenes,
      // those below are the world boss's.
      const std::int64_t actor = r.scene >= 17000 ? kPublicBossActor : kWorldBossActor;
      scene_.plans[r.scene] = {
          r.scene, 11800, 12, 30, {{2, actor, r.group, name_of(r), -1, 0, 16, 28}}};
    }
  }
  // The hook already installed is kept and called after this one, also for battles that are not a
  // boss's. By then finished has put the scripted battle back, so the earlier hook sees it in
  // battle_.next.
  auto before = battle_.on_finished;
  battle_.on_finished = [this, before](int conn, std::int64_t opponent, bool won) {
    if (fightingModule_ != 0 && gateway_) finished(*gateway_, conn, won);
    if (before) before(conn, opponent, won);
  };
  // Every request of the bosses first lets the clock's phases tell what they changed.
  auto on = [this, &gateway](int id, std::function<void(Gateway&, const Received&)> fn) {
    gateway.on(id, [this, fn](Gateway& g, const Received& in) {
      // The order matters: at the first request of a new opening this restores the HP, and without
      // it the handler would still see the last boss dead and refuse entry.
      follow_phases(g);
      follow_world_phase(g);
      fn(g, in);
    });
  };

  // ---- The public boss ----------------------------------------------------------------------
  on(P::CS_Enter, [this](Gateway& g, const Received& in) {
    CharacterSheet* c = me(in.conn);
    BossSheet& s = sheet(g, in.conn);
    std::int64_t err = 0;
    const int phase = public_phase(g);
    if (!c || c->level < kLevelNeeded) {
      err = 3900000;
    } else if (phase == 0) {
      err = 3900003;
    } else if (s.substitute != 0) {
      err = 3900009;
    } else if (publicHp <= 0) {
      err = 3900002;
    }
    if (err != 0) {
      g.send(in.conn, P::SC_Enter, {{"errcode", err}});
      return;
    }
    // day0 is the clock value of the current day's midnight, which turns seconds of the day into
    // absolute times. At 13:40, t is 49200 and the opening 46800, so closing is at 50400, 1200
    // seconds away. The phase check above guarantees that one opening matches.
    const std::int64_t t = seconds_of_day(g), day0 = now(g) - t;
    std::int64_t open = 0;
    for (std::int64_t o : kPublicOpen) {
      if (t >= o && t < o + 3600) open = o;
    }
    const BossRow& boss = public_row(t);
    const std::int64_t begin = day0 + open + kReady, close = day0 + open + 3600;
    const bool dead = s.reviveAt > now(g);
    g.send(in.conn, P::SC_Enter,
           {{"openTime", day0 + open},
            {"closeTime", close},
            {"bossid", boss.monster},
            {"monsterGroupId", boss.group},
            {"bossSurplusHp", publicHp},
            {"distanceclosetime", close - now(g)},
            {"isbegin", phase == 1 ? -1 : 0},
            {"distanceBattle", phase == 1 ? begin - now(g) : (dead ? s.reviveAt - now(g) : 0)},
            {"curBuffTimes", s.publicBuffs},
            {"ranklist", ranklist()},
            {"myrank", myrank(c->charId)},
            {"msg", "empty"},
            {"errcode", 0}});
    scene_.enter(g, in.conn, boss.scene);
  });
  on(P::CS_Quit, [](Gateway& g, const Received& in) {
    g.send(in.conn, P::SC_Quit, {{"errcode", 0}});
  });
  on(P::CS_Buff, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    CharacterSheet* c = me(in.conn);
    std::int64_t err = 0;
    if (s.publicBuffs >= kBuffMax) {
      err = kBuffFull;
    } else if (!c || c->diamond < kBuffCost) {
      err = kDiamondsShort;
    }
    // No error also means that a character exists, since the check above turns a missing one into
    // an error. The other paying handlers rely on the same order of checks.
    if (err == 0) {
      c->diamond -= kBuffCost;
      ++s.publicBuffs;
      send_detail(g, in.conn);
    }
    g.send(in.conn, P::SC_Buff, {{"curbufftimes", s.publicBuffs}, {"errcode", err}});
  });
  on(P::CS_Revive, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    CharacterSheet* c = me(in.conn);
    std::int64_t err = 0;
    // A revive time that is 0 or already past means the character is not waiting, so it is refused
    // before any diamonds are taken.
    if (s.reviveAt <= now(g)) {
      err = 3900004;
    } else if (!c || c->diamond < kReviveCost) {
      err = kDiamondsShort;
    }
    if (err == 0) {
      c->diamond -= kReviveCost;
      s.reviveAt = 0;
      send_detail(g, in.conn);
    }
    g.send(in.conn, P::SC_Revive, {{"errcode", err}});
  });
  on(P::CS_GetRanking, [this](Gateway& g, const Received& in) {
    CharacterSheet* c = me(in.conn);
    g.send(in.conn, P::SC_GetRanking,
           {{"ranklist", ranklist()}, {"myrank", myrank(c ? c->charId : 0)}, {"errcode", 0}});
  });
  on(P::CS_BattleCheck, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    std::int64_t err = 0;
    const int phase = public_phase(g);
    if (phase == 0) {
      err = 3900003;
    } else if (phase == 1) {
      err = 3900001;
    } else if (publicHp <= 0) {
      err = 3900002;
    } else if (s.reviveAt > now(g)) {
      err = 3900005;
    }
    if (err == 0) {
      const BossRow& boss = public_row(seconds_of_day(g));
      fight(g, in.conn, 5, publicHp, kPublicHp, boss.monster, name_of(boss));
    }
    g.send(in.conn, P::SC_BattleCheck, {{"errcode", err}});
  });
  on(P::CS_CheckTime, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    // Sending at least the current time means the client's difference of the two values is never
    // negative: 0 for a living character.
    g.send(in.conn, P::SC_Checktime,
           {{"revivetime", std::max(s.reviveAt, now(g))}, {"curtime", now(g)}, {"errcode", 0}});
  });

  // ---- The substitute -------------------------------------------------------------------------
  on(P::CS_GetApplyStatus, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    // The hours in this string are written out by hand and have to follow kPublicOpen.
    g.send(in.conn, P::SC_GetApplyStatus,
           {{"isapply", s.substitute != 0 ? 1 : 0}, {"timestr", "13,0,0;14,0,0|22,0,0;23,0,0"}});
  });
  on(P::CS_GetPriceInfo, [](Gateway& g, const Received& in) {
    // The 20, 50 and 150 here are the prices charged from kSubstitutePrice, so a change there
    // belongs here too.
    g.send(in.conn, P::SC_GetPriceInfo, {{"pricestr", "1,20|2,80;3,50|2,200;3,150"}});
  });
  // A substitute can be booked only while the boss is closed, and once per day sheet; a booked one
  // then bars the character from entering itself.
  on(P::CS_UseSubstitute, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    CharacterSheet* c = me(in.conn);
    const std::int64_t grade = in.i("substype");
    std::int64_t err = 0;
    if (public_phase(g) != 0) {
      err = 3900006;
    } else if (s.substitute != 0) {
      // The grade comes from the client, so its range is checked before it is used as an index
      // into the price table.
      err = 3900007;
    } else if (grade < 1 || grade > 3) {
      err = 3900008;
    } else if (!c || c->diamond < kSubstitutePrice[grade]) {
      err = kDiamondsShort;
    }
    if (err == 0) {
      c->diamond -= kSubstitutePrice[grade];
      s.substitute = static_cast<int>(grade);
      send_detail(g, in.conn);
    }
    g.send(in.conn, P::SC_UseSubstitute, {{"lefttime", 0}, {"errcode", err}});
  });

  // ---- The world boss -------------------------------------------------------------------------
  on(W::CS_Enter, [this](Gateway& g, const Received& in) {
    CharacterSheet* c = me(in.conn);
    BossSheet& s = sheet(g, in.conn);
    const int phase = world_phase(g);
    std::int64_t err = 0;
    if (!c || c->level < kLevelNeeded) {
      err = 3800006;
    } else if (phase == 0) {
      err = 3800001;
    }
    if (err != 0) {
      g.send(in.conn, W::SC_Enter, {{"errCode", err}});
      return;
    }
    const std::int64_t t = seconds_of_day(g), day0 = now(g) - t;
    std::int64_t open = 0, close = 0;
    for (const auto& w : kWorldOpen) {
      if (t >= w[0] && t < w[1]) {
        open = day0 + w[0];
        close = day0 + w[1];
      }
    }
    const BossRow& boss = world_row(c->level);
    // A revive time in the past would give a negative countdown, so it is cut off at 0.
    const std::int64_t revive = std::max<std::int64_t>(0, s.worldReviveAt - now(g));
    g.send(in.conn, W::SC_Enter,
           {{"bossId", boss.monster},
            {"monsterGroupId", boss.group},
            {"bossSurplusHp", worldHp},
            {"openTime", open},
            {"closeTime", close},
            {"distanceclosetime", close - now(g)},
            {"isbegin", phase == 1 ? -1 : 0},
            {"distanceBattle", phase == 1 ? open + kWorldReady - now(g) : revive},
            {"leftTimes", s.worldFights},
            {"curBuffTimes", s.worldBuffs},
            {"isvip", c->vip >= 1 ? c->vip : -1},
            {"buyTimes", s.worldBuysLeft},
            {"errCode", 0}});
    scene_.enter(g, in.conn, boss.scene);
  });
  on(W::CS_Quit, [this](Gateway& g, const Received& in) {
    g.send(in.conn, W::SC_Quit, {{"errCode", 0}});
    scene_.enter(g, in.conn, 14000);
  });
  on(W::CS_Buff, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    CharacterSheet* c = me(in.conn);
    std::int64_t err = 0;
    if (s.worldBuffs >= kBuffMax) {
      err = 3800012;
    } else if (!c || c->diamond < kBuffCost) {
      err = 3800011;
    }
    if (err == 0) {
      c->diamond -= kBuffCost;
      ++s.worldBuffs;
      send_detail(g, in.conn);
    }
    g.send(in.conn, W::SC_Buff, {{"bufftimes", s.worldBuffs}, {"errCode", err}});
  });
  on(W::CS_BuyTimes, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    CharacterSheet* c = me(in.conn);
    const std::int64_t n = in.i("times");
    std::int64_t err = 0;
    if (!c || c->vip < 1) {
      err = 3800009;
    } else if (n < 1 || n > s.worldBuysLeft) {
      // Bounding n by the purchases left comes before the price is worked out, which keeps the
      // product small and the later casts to int exact. Two fights cost 2 * 5 = 10 diamonds.
      err = 3800010;
    } else if (c->diamond < n * kFightCost) {
      err = 3800011;
    }
    if (err == 0) {
      c->diamond -= n * kFightCost;
      s.worldBuysLeft -= static_cast<int>(n);
      s.worldFights += static_cast<int>(n);
      send_detail(g, in.conn);
    }
    g.send(in.conn, W::SC_BuyTimes,
           {{"totalTimes", s.worldFights}, {"leftbuytimes", s.worldBuysLeft}, {"errCode", err}});
  });
  on(W::CS_BattleCheck, [this](Gateway& g, const Received& in) {
    BossSheet& s = sheet(g, in.conn);
    std::int64_t err = 0;
    const int phase = world_phase(g);
    if (phase == 0) {
      err = 3800007;
    } else if (phase == 1) {
      err = 3800001;
    } else if (worldHp <= 0) {
      err = 3800005;
    } else if (s.worldFights <= 0) {
      err = 3800004;
    } else if (s.worldReviveAt > now(g)) {
      err = 3800003;
    }
    if (err == 0) {
      // The fight is used up when the check passes, not when the battle ends, so its outcome does
      // not change the count.
      --s.worldFights;
      const CharacterSheet* c = me(in.conn);
      const BossRow& boss = world_row(c ? c->level : 0);
      fight(g, in.conn, 4, worldHp, kWorldHp, boss.monster, name_of(boss));
    }
    g.send(in.conn, W::SC_BattleCheck, {{"errCode", err}});
  });
}

bool BossService::knows(const std::string& c) {
  // Only a match at position 0 counts, and the blank belongs to it: "bosses" alone is not taken.
  return c.rfind("bosses ", 0) == 0;
}

// Returns nothing on success and a usage text otherwise.
std::optional<std::string> BossService::command(Gateway& g, const std::string& c) {
  std::istringstream words(c);
  std::string verb, what, arg;
  words >> verb >> what >> arg;
  if (what == "clock") {
    int h = -1, m = -1, s = -1;
    char tail = 0;
    // The extra %c catches trailing characters: "12:00:00x" converts four items instead of three
    // and is refused.
    if (std::sscanf(arg.c_str(), "%d:%d:%d%c", &h, &m, &s, &tail) != 3 || h < 0 || h > 23 ||
        m < 0 || m > 59 || s < 0 || s > 59) {
      return "\"bosses clock HH:MM:SS\": a time of day";
    }
    const std::int64_t want = h * 3600 + m * 60 + s;
    std::int64_t ahead = want - seconds_of_day(g);
    // Time only moves forward. At 14:00 a wish for 13:00 gives -3600, and adding a day makes it
    // 82800: 13:00 of the next day, when the day sheets start anew.
    if (ahead < 0) ahead += kDay;
    shift += ahead;
    // The client's clock follows the server's with the heartbeat's reply.
    g.send(0, 3401, {{"systemtime", now(g)}});
    // Following the phases at once announces an opening or closing that the jump has reached,
    // without waiting for the next boss request.
    follow_phases(g);
    follow_world_phase(g);
    return std::nullopt;
  }
  if (what == "hp") {
    std::int64_t hp = -1;
    std::istringstream n(arg);
    if (!(n >> hp) || hp < 0 || hp > kPublicHp) return "\"bosses hp N\": 0 to the boss's HP";
    // Sets the HP alone: 0 makes the boss count as dead for entry and battle checks, but pays no
    // kill.
    publicHp = hp;
    return std::nullopt;
  }
  return "the bosses know \"bosses clock HH:MM:SS\" and \"bosses hp N\"";
}

}  // namespace qm::devserver
