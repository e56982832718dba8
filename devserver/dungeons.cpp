/*
 * Answers the dungeon requests of a gateway from one record per character and moves the player
 * through the scene service. A run goes enter, battles, score, cards, then quit or again: entering
 * sets the run's fields, finished battles add rounds, score turns the rounds into stars and draws
 * the cards, and card turns count against those stars. The handlers share that record, so each one
 * first checks the state the earlier step left and answers a failure code before it changes
 * anything. Rewards are built as strings and paid out by one method, which keeps what is shown and
 * what is given the same.
 */
#include "devserver/dungeons.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <tuple>

#include "dungeons/dungeon_messages.h"
#include "dungeons/rewards.h"
#include "model/dungeon_table.h"
#include "model/monster_table.h"
#include "runtime/ranges.h"
#include "runtime/util.h"
#include "scene/scene_npc_tables.h"
#include "scene/scene_tables.h"
#include "ui/res_conf.h"

namespace qm::devserver {

namespace {
using namespace fb_ids;
constexpr std::int64_t kCity = 14000;
// Stamina of one run, the same for entering and for each swept run: a sweep of five needs 100.
constexpr int kVpPerRun = 20;

// The free tile of a map nearest to the one asked for (rings around it), so that a monster never
// stands in a rock.
std::pair<int, int> free_tile(std::int64_t mapId, int tx, int ty) {
  // Without grid data nothing can be tested, so the tile asked for is returned as it is.
  const scene::MapGridEntry* e = scene::mapdata_config(mapId);
  if (!e) return {tx, ty};
  // The grid is keyed from 1 while tiles here count from 0, hence the + 1 on both axes. Negative
  // tiles count as blocked.
  auto blocked = [e](int x, int y) {
    auto row = e->info.grid.find(x + 1);
    return x < 0 || y < 0 || (row != e->info.grid.end() && row->second.count(y + 1) > 0);
  };
  // Ring 0 is the tile itself; ring r holds the tiles whose larger offset is exactly r, so nearer
  // rings are used up first. After ring 15 the search gives up.
  for (int r = 0; r < 16; ++r) {
    for (int dx = -r; dx <= r; ++dx) {
      for (int dy = -r; dy <= r; ++dy) {
        if (std::max(std::abs(dx), std::abs(dy)) == r && !blocked(tx + dx, ty + dy))
          return {tx + dx, ty + dy};
      }
    }
  }
  return {tx, ty};
}

}  // namespace

DungeonService::DungeonService(CharacterService& chars, SceneService& scene, BattleService& battle,
                               BagService& bag)
    : chars_(chars), scene_(scene), battle_(battle), bag_(bag) {
  // Both defaults capture this, so the service has to stay at one address, and the four services
  // it refers to have to outlive it.
  me = [this](int conn) { return chars_.me(conn); };
  send_detail = [this](Gateway& g, int conn) { chars_.send_detail(g, conn); };
}

// Keyed by the character and not the connection, so a reconnected player finds the same record.
// Connections without a character share the record of id 0.
DungeonRecord& DungeonService::record(int conn) {
  CharacterSheet* c = me(conn);
  return records_.of(c ? c->charId : 0);
}

// Walks the limits from five stars down and takes the first one the rounds fit. For dungeon 12001
// and class 1, 40 rounds give 5 stars, 44 give 3 and 100 give 1. A missing limit counts as 9999,
// and a dungeon without a row gives 1.
int DungeonService::stars_for(std::int64_t dungeonId, int job, int rounds) {
  const drfb::SceneBattleRow* row = drfb::scene_battle_row(dungeonId);
  if (!row) return 1;
  for (int entry = 1; entry <= 5; ++entry) {
    if (rounds <= drfb::round_limit(*row, job, entry).value_or(9999)) return 6 - entry;
  }
  return 1;
}

// Amounts grow with the dungeon's number k. For 12007, k is 7 and the cards are 3500 of code -1,
// 350 of code -3, 2100 of code -15, one item 31230 and two items 31050. There are five because a
// run can earn five turns.
std::vector<std::string> DungeonService::card_rewards(std::int64_t dungeonId) {
  const std::int64_t k = std::max<std::int64_t>(1, dungeonId - 12000);
  std::vector<std::string> cards = {
      "-1," + std::to_string(500 * k),  "-17,31230,1",
      "-3," + std::to_string(50 * k),   "-17,31050," + std::to_string(1 + k / 7),
      "-15," + std::to_string(300 * k),
  };
  // The order is drawn once per grading and stored in the record; the card turns and the unearned
  // list both depend on it staying put.
  std::shuffle(cards.begin(), cards.end(), rng_);
  return cards;
}

// For 12003 at five stars this gives "-1,900|-15,600", then by an even draw "|-17,31050,1", then
// "|-3,60". The draw uses the generator that also shuffles the cards.
std::string DungeonService::sweep_run(std::int64_t dungeonId, int stars) {
  const std::int64_t k = std::max<std::int64_t>(1, dungeonId - 12000);
  std::string run = "-1," + std::to_string(300 * k) + "|-15," + std::to_string(200 * k);
  if (rng_() % 2 == 0) run += "|-17,31050,1";
  if (stars >= 5) run += "|-3," + std::to_string(20 * k);
  return run;
}

// An unknown dungeon gives an empty list too, which the claim answers with kNoReward.
std::vector<drfb::RewardTriple> DungeonService::area_reward(std::int64_t dungeonId) {
  std::vector<drfb::RewardTriple> out;
  if (const drfb::SceneBattleRow* row = drfb::scene_battle_row(dungeonId))
    drfb::each_pass_reward_group_last(*row,
                                      [&out](const drfb::RewardTriple& t) { out.push_back(t); });
  return out;
}

// Items go through the bag service, other codes onto the sheet. The detail is sent once after the
// last piece, and only if the sheet changed.
void DungeonService::give(Gateway& g, int conn, const std::string& rewards) {
  CharacterSheet* c = me(conn);
  bool changed = false;
  for (std::string_view entry : split_pieces(rewards, '|')) {
    const std::optional<CardReward> r = card_reward_of(entry);
    // Pieces that do not parse are passed over, so one bad piece does not stop the rest.
    if (!r) continue;
    if (r->code == kRewardItemCode) {
      if (r->count > 0) bag_.give_items(g, conn, r->id, r->count);
    } else if (c && add_reward(*c, r->code, r->count)) {
      changed = true;
    }
  }
  if (changed) send_detail(g, conn);
}

// The handlers and the battle callback capture this, so the service must live as long as the
// gateway and battle service can call them.
void DungeonService::serve_on(Gateway& g) {
  records_.keep_in(g.characters);
  // Every dungeon the scene has no plan of gets one: its guards on the way from the entrance to
  // the exit portal, its boss at the portal.
  for (const drfb::SceneBattleRow& row : drfb::scene_battle()) {
    // A plan already in the scene wins over the generated one.
    if (scene_.plans.count(row.id)) continue;
    const scene::MapLayout* m = scene::mapConf(row.map_id);
    if (!m) continue;
    ScenePlan p{row.id, row.map_id, m->entrance_pos.x, m->entrance_pos.y, {}};
    for (int i = 1; i <= 4; ++i) {
      SceneActor a;
      a.actor_type = 2;
      // Each dungeon has a block of 1000 ids, so actors of different dungeons do not clash: the
      // second one of 12003 gets 5003002.
      a.actor_id = 5000000 + static_cast<std::int64_t>(row.id - 12000) * 1000 + i;
      a.template_id = dungeon_group(static_cast<int>(row.id - 12000), i - 1);  // the boss last
      const ResFigureRow* look = resourceConf_monster_group(a.template_id);
      a.name = look ? look->name : std::string();
      a.index = i;
      // The four are spread at one to four fifths of the line from entrance to portal. Multiplying
      // before dividing keeps short distances apart: over 12 tiles the offsets are 2, 4, 7 and 9.
      std::tie(a.tx, a.ty) =
          free_tile(row.map_id, m->entrance_pos.x + (m->portal_pos.x - m->entrance_pos.x) * i / 5,
                    m->entrance_pos.y + (m->portal_pos.y - m->entrance_pos.y) * i / 5);
      p.actors.push_back(a);
    }
    scene_.plans[row.id] = p;
  }
  auto before = battle_.on_finished;
  // Lost battles count as well as won ones, and each costs at least one round. The rounds are
  // added before the earlier callback runs, so it already sees the new total.
  battle_.on_finished = [this, before](int conn, std::int64_t opponent, bool won) {
    DungeonRecord& r = record(conn);
    if (r.inside != 0) r.rounds += std::max(1, battle_.rounds_sent);
    if (before) before(conn, opponent, won);
  };

  g.on(C2S_QueryFb, [this](Gateway& gw, const Received& in) {
    std::int64_t first = in.i("beg_singlefbid"), last = in.i("end_singlefbid");
    if (first < 12001 || last > 12049 || first > last) {
      gw.send(in.conn, S2C_QueryFb, {{"result", fb_errors::kBadRange}, {"scorelist", ""}});
      return;
    }
    DungeonRecord& r = record(in.conn);
    std::string list;
    for (std::int64_t d = first; d <= last; ++d) {
      // Indexing creates an empty entry for a dungeon not seen before. An entry in the map
      // therefore does not mean passed, and the other handlers test the flag as well.
      const DungeonProgress& p = r.dungeons[d];
      list += std::to_string(d) + "," + std::to_string(p.stars) + "," + (p.passed ? "1" : "0") +
              "," + (p.taken ? "1" : "0") + "|";
    }
    gw.send(in.conn, S2C_QueryFb, {{"result", 0}, {"scorelist", list}});
  });
  g.on(C2S_EnterFb, [this](Gateway& gw, const Received& in) {
    std::int64_t d = in.i("SingleFbID");
    const drfb::SceneBattleRow* row = drfb::scene_battle_row(d);
    CharacterSheet* c = me(in.conn);
    DungeonRecord& r = record(in.conn);
    int code = 0;
    // The order of the tests decides the code sent: a dungeon both too high and locked reports the
    // level. This first test also guards the pointers used by the later ones.
    if (!row || !c || !scene_.plans.count(d)) {
      code = fb_errors::kNoDungeon;
    } else if (c->level < row->enter_level) {
      code = fb_errors::kLevelTooLow;
    } else if (row->prefix != 0 && !r.dungeons[row->prefix].passed) {
      code = fb_errors::kLocked;
    } else if (c->vp < kVpPerRun) {
      code = fb_errors::kNoStamina;
    }
    if (code != 0) {
      gw.send(in.conn, S2C_EnterFb, {{"result", code}});
      return;
    }
    c->vp -= kVpPerRun;
    send_detail(gw, in.conn);
    // Set before the scene change, because score compares it with the place the player stands in.
    // Clearing graded and flips opens the new run for grading.
    r.inside = d;
    r.rounds = 0;
    r.graded = 0;
    r.flips = 0;
    r.cards.clear();
    gw.send(in.conn, S2C_EnterFb, {{"result", 0}});
    scene_.enter(gw, in.conn, d);
  });
  g.on(C2S_FBScore, [this](Gateway& gw, const Received& in) { score(gw, in); });
  g.on(C2S_SelReward, [this](Gateway& gw, const Received& in) {
    DungeonRecord& r = record(in.conn);
    std::int64_t order = in.i("Order");
    // Turns must come in sequence and stay within the stars. With 3 stars and one card turned only
    // Order 2 passes; after the third turn, Order 4 exceeds the stars. Order is at least 1 past
    // this test, so the index below cannot go negative.
    if (r.graded == 0 || order != r.flips + 1 || order > r.graded ||
        r.cards.size() < static_cast<std::size_t>(order)) {
      gw.send(in.conn, S2C_SelReward, {{"result", fb_errors::kNoTurn}});
      return;
    }
    ++r.flips;
    const std::string card = r.cards[static_cast<std::size_t>(order - 1)];
    // The card turned shows what it gives.
    give(gw, in.conn, card);
    gw.send(in.conn, S2C_SelReward, {{"result", 0}, {"reward_id", card}});
  });
  g.on(C2S_QuitFb, [this](Gateway& gw, const Received& in) {
    DungeonRecord& r = record(in.conn);
    const SceneService::Place* p = scene_.place(in.conn);
    // Judged by where the player stands, not by the record, so a second quit from the city is
    // refused.
    if (!p || p->template_id < 12000 || p->template_id > 12999) {
      gw.send(in.conn, S2C_QuitFb, {{"result", fb_errors::kNotInDungeon}});
      return;
    }
    r.inside = 0;
    gw.send(in.conn, S2C_QuitFb, {{"result", 0}});
    scene_.enter(gw, in.conn, kCity);
  });
  g.on(C2S_AgainButton, [this](Gateway& gw, const Received& in) {
    DungeonRecord& r = record(in.conn);
    // The scene is rebuilt only if a run is in progress. No stamina is charged for the retry.
    if (r.inside == 0 || !scene_.rebuild(gw, in.conn)) {
      gw.send(in.conn, S2C_AgainButton, {{"result", fb_errors::kNotInDungeon}});
      return;
    }
    r.rounds = 0;
    // With graded at 0 the old cards cannot be turned; the next grading replaces them.
    r.graded = 0;
    r.flips = 0;
    gw.send(in.conn, S2C_AgainButton, {{"result", 0}});
  });
  g.on(C2S_FetchPassReward, [this](Gateway& gw, const Received& in) {
    std::int64_t d = in.i("singlefbid");
    DungeonRecord& r = record(in.conn);
    auto it = r.dungeons.find(d);
    const std::vector<drfb::RewardTriple> reward = area_reward(d);
    // The missing entry is tested before it is read, so a code of 0 also means that the iterator
    // is valid below.
    const int code = reward.empty()                                 ? fb_errors::kNoReward
                     : it == r.dungeons.end() || !it->second.passed ? fb_errors::kAreaNotPassed
                     : it->second.taken                             ? fb_errors::kRewardTaken
                                                                    : 0;
    if (code != 0) {
      gw.send(in.conn, S2C_FetchPassReward, {{"result", code}});
      return;
    }
    it->second.taken = true;
    // What the map page shows of each group of the reward.
    std::string given;
    // A triple with a third value becomes "code,a,b|", one without it "code,a|", the form that
    // give splits.
    for (const drfb::RewardTriple& t : reward) {
      given += std::to_string(t.code) + "," + std::to_string(t.a) +
               (t.b ? "," + std::to_string(*t.b) : std::string()) + "|";
    }
    give(gw, in.conn, given);
    gw.send(in.conn, S2C_FetchPassReward, {{"result", 0}});
  });
  g.on(C2S_NewAutoFb, [this](Gateway& gw, const Received& in) { sweep(gw, in); });
}

void DungeonService::score(Gateway& g, const Received& in) {
  DungeonRecord& r = record(in.conn);
  const SceneService::Place* p = scene_.place(in.conn);
  CharacterSheet* c = me(in.conn);
  // The place must be the very dungeon of the run, with no monster left in it.
  const bool cleared = p && r.inside != 0 && p->template_id == r.inside && p->monsters.empty();
  // A run already graded is refused, so asking again cannot pay the experience twice or redraw the
  // cards.
  if (!cleared || r.graded != 0 || !c) {
    g.send(in.conn, S2C_FBScore, {{"result", fb_errors::kNotCleared}});
    return;
  }
  const int stars = stars_for(r.inside, c->job, r.rounds);
  r.graded = stars;
  r.flips = 0;
  r.cards = card_rewards(r.inside);
  DungeonProgress& d = r.dungeons[r.inside];
  d.passed = true;
  // A worse later run does not lower the best stars, which sweeps rely on.
  d.stars = std::max(d.stars, stars);
  std::string unearned;
  // Cards turn in order, so the first ones are those earned; at 3 stars the fourth and fifth are
  // listed here.
  for (std::size_t i = static_cast<std::size_t>(stars); i < r.cards.size(); ++i) {
    unearned += r.cards[i] + "|";
  }
  const std::int64_t k = r.inside - 12000;
  // Five stars on 12001 give 150 experience and 10 insight. Below five stars insight is -1, which
  // is sent as a sign of none and must not be added to the sheet.
  const std::int64_t exp = 150 * k, insight = stars >= 5 ? 10 * k : -1;
  // The result shows the run's experience and insight: they are the character's.
  c->exp = ranges::add_amounts(c->exp, exp);
  if (insight > 0) c->knowledge = ranges::add_amounts(c->knowledge, insight);
  send_detail(g, in.conn);
  g.send(in.conn, S2C_FBScore,
         {{"result", 0},
          {"scorerank", stars},
          {"round", r.rounds},
          {"experience", exp},
          {"yueli", insight},
          {"reward", unearned}});
  run_cleared(g, in.conn, 1);
}

void DungeonService::sweep(Gateway& g, const Received& in) {
  // A request without Times reads as 0 and is refused as a bad count.
  std::int64_t d = in.i("SingleFbID"), times = in.i("Times", 0);
  DungeonRecord& r = record(in.conn);
  CharacterSheet* c = me(in.conn);
  auto it = r.dungeons.find(d);
  const std::int64_t gold = static_cast<std::int64_t>(drfb::auto_row().cost_gold) * times;
  int code = 0;
  if (times != 1 && times != 5 && times != 15) {
    // An entry can exist without a pass, so the flag and the stars are tested too.
    code = fb_errors::kBadTimes;
  } else if (!c || it == r.dungeons.end() || !it->second.passed || it->second.stars == 0) {
    code = fb_errors::kNotPassed;
  } else if (times > 1 && c->vip < 1) {
    code = fb_errors::kVipTooLow;
  } else if (c->vp < kVpPerRun * times) {
    code = fb_errors::kSweepStamina;
  } else if (c->gold < gold) {
    code = fb_errors::kSweepMoney;
  }
  if (code != 0) {
    g.send(in.conn, S2C_NewAutoFb, {{"result", code}});
    return;
  }
  // The whole price is taken before any run pays out, so the stones won in the sweep cannot help
  // to pay for it.
  c->vp -= kVpPerRun * times;
  c->gold -= gold;
  std::string runs;
  for (std::int64_t i = 0; i < times; ++i) {
    const std::string run = sweep_run(d, it->second.stars);
    // Each run's panel shows what it gave, and the total sums them.
    give(g, in.conn, run);
    runs += run + ";";
  }
  // This comes on top of the code -15 piece in each run: five runs of 12003 add 3000 here and 600
  // per run through give.
  const std::int64_t exp = 200 * (d - 12000) * times;
  c->exp = ranges::add_amounts(c->exp, exp);
  send_detail(g, in.conn);
  g.send(in.conn, S2C_NewAutoFb, {{"result", 0}, {"exp", exp}, {"itemstr", runs}});
  run_cleared(g, in.conn, times);
}

// Only the beginning is compared; a longer word with the same start is claimed here and then
// refused by command with its usage text.
bool DungeonService::knows(const std::string& command) {
  return command.rfind("dungeon-pass", 0) == 0 || command.rfind("dungeon-rounds", 0) == 0;
}

std::optional<std::string> DungeonService::command(Gateway& g, const std::string& command) {
  std::istringstream w(command);
  std::string verb;
  std::int64_t first = 0, last = 0;
  int stars = 0;
  w >> verb;
  if (verb == "dungeon-rounds") {
    int n = 0;
    // Reading the last number must reach the end of the text, so anything after it, even a space,
    // is refused.
    if (!(w >> n) || !w.eof() || n < 0 || n > 9999) return std::string("dungeon-rounds needs N");
    // Commands name no player; they act on the gateway's latest connection.
    DungeonRecord& r = record(g.latest());
    if (r.inside == 0) return std::string("the player is in no dungeon run");
    r.rounds += n;
    return std::nullopt;
  }
  if (verb != "dungeon-pass" || !(w >> first >> last >> stars) || !w.eof() || first < 12001 ||
      last > 12049 || first > last || stars < 1 || stars > 5) {
    return std::string("dungeon-pass needs FIRST LAST STARS (12001-12049, 1-5 stars)");
  }
  DungeonRecord& r = record(g.latest());
  for (std::int64_t d = first; d <= last; ++d) {
    r.dungeons[d].passed = true;
    // Stars are only ever raised, and whether the area reward was taken is left alone.
    r.dungeons[d].stars = std::max(r.dungeons[d].stars, stars);
  }
  return std::nullopt;
}

}  // namespace qm::devserver
