/*
 * Keeps each character's learnt skills, talents, unspent points and five-slot skill bar for the
 * test server, and answers the requests that read or change them. A handler looks up the character
 * through me and its saved state through sheet, checks the request against the static skill
 * tables, and changes both in place. Refusals go back as negative results; an accepted change is
 * usually followed by the fresh list, so the screen redraws from the server's state. Skills and
 * talents share can_raise and differ by the kind in the tree table, 1 for skills and 2 for
 * talents.
 */
#include "devserver/skills.h"

#include <algorithm>

#include "account/char_tables.h"
#include "growth/skill_data.h"
#include "growth/skill_messages.h"

namespace qm::devserver {

namespace {

const DataSkill& data() {
  return DataSkill::standard();
}

// An id that was never raised has no entry and counts as level 0.
int level_in(const std::map<int, int>& m, int id) {
  auto it = m.find(id);
  return it == m.end() ? 0 : it->second;
}

}  // namespace

// Builds a fighter from the bar rather than from everything learnt: a skill that is not on the bar
// does not come along. Each skill keeps its bar position counted from 1, so gaps stay visible:
// with only the first and third slots filled, the positions are 1 and 3.
FieldedLeader fielded(const CharacterSheet& c, const SkillSheet& s) {
  FieldedLeader lead{QMGetHeroHeadId(c.job, c.sex), c.name, c.level, {}};
  for (std::size_t k = 0; k < s.bar.size(); ++k) {
    auto learnt = s.skills.find(s.bar[k]);
    // A reset leaves skills in the map at level 0, so finding the entry is not enough to call it
    // learnt.
    if (learnt == s.skills.end() || learnt->second < 1) continue;
    const SkillRow* row = data().row(learnt->first, learnt->second);
    if (!row) continue;
    lead.skills.push_back(
        {row->key, static_cast<int>(k) + 1, std::max(0, row->skill_costenergy), row->skill_cd});
  }
  return lead;
}

// Both callbacks hold a reference to the character service, which must outlive this one.
SkillsService::SkillsService(CharacterService& chars) {
  me = [&chars](int conn) { return chars.me(conn); };
  send_detail = [&chars](Gateway& g, int conn) { chars.send_detail(g, conn); };
}

// Without a character the lookup falls back to id 0, so callers get a sheet even where me gives
// null.
SkillSheet& SkillsService::sheet(int conn) {
  CharacterSheet* c = me(conn);
  std::int64_t id = c ? c->charId : 0;
  return sheets_.of(id, start);
}

// Slots count from 1, as in the requests, and one without a table row stays closed. Open type 0
// needs either the character level or the VIP level; other types need both.
bool SkillsService::slot_open(const CharacterSheet& c, int slot) const {
  auto it = data().skillbar.find(slot);
  if (it == data().skillbar.end()) return false;
  bool byLevel = c.level >= it->second.char_lv, byVip = c.vip >= it->second.vip_lv;
  return it->second.opentype == 0 ? (byLevel || byVip) : (byLevel && byVip);
}

// Whether the character's level and the prerequisites allow the next level of the skill.
bool SkillsService::can_raise(const CharacterSheet& c, const std::map<int, int>& levels,
                              int id) const {
  int lv = level_in(levels, id);
  // No row for the next level means the skill is at its top or unknown; either way it cannot rise.
  const SkillRow* next = data().row(id, lv + 1);
  if (!next) return false;
  if (c.level < next->skill_learnlv) return false;
  // Prerequisites are looked up in the same map as the skill itself, so a talent's are met by
  // talents and a skill's by skills. Points are not looked at here; callers check them.
  for (auto [pid, plv] : next->skill_prefix) {
    if (level_in(levels, pid) < plv) return false;
  }
  return true;
}

// Each entry reads id, level, top level and a flag that is 0 when the skill can be raised right
// now. Skill 12 at level 2 of 5, with its conditions met and a point left, gives "12,2,5,0"; with
// no point left it gives "12,2,5,1".
std::string SkillsService::tree_list(const CharacterSheet& c, const SkillSheet& s) const {
  std::string out;
  for (const auto& [id, res] : data().skilltree) {
    if (res.occupation != c.job || res.kind != 1) continue;
    int lv = level_in(s.skills, id);
    bool raise = can_raise(c, s.skills, id);
    if (lv == 0 && !raise) continue;  // neither learnt nor learnable: not listed
    if (!out.empty()) out += ';';
    out += std::to_string(id) + "," + std::to_string(lv) + "," +
           std::to_string(getStaticDataSkillMaxLevel(id)) + "," +
           (raise && s.skillPoints > 0 ? "0" : "1");
  }
  return out.empty() ? "empty" : out;
}

std::string SkillsService::talent_list(const CharacterSheet& c, const SkillSheet& s) const {
  std::string out;
  for (const auto& [id, res] : data().skilltree) {
    if (res.occupation != c.job || res.kind != 2) continue;
    int lv = level_in(s.talents, id);
    bool raise = can_raise(c, s.talents, id);
    if (lv == 0 && !raise) continue;
    if (!out.empty()) out += ';';
    out += std::to_string(id) + "," + std::to_string(lv) + "," +
           std::to_string(getStaticDataSkillMaxLevel(id)) + "," +
           (raise && s.talentPoints > 0 ? "0" : "1");
  }
  return out.empty() ? "empty" : out;
}

// Entries read skill, level and slot from 1, with empty slots left out: a bar of 7, 0, 9, 0, 0 at
// levels 3 and 1 gives "7,3,1;9,1,3".
std::string SkillsService::bar_list(const SkillSheet& s) const {
  std::string out;
  for (int k = 0; k < 5; ++k) {
    if (s.bar[k] == 0) continue;
    if (!out.empty()) out += ';';
    out += std::to_string(s.bar[k]) + "," + std::to_string(level_in(s.skills, s.bar[k])) + "," +
           std::to_string(k + 1);
  }
  return out.empty() ? "empty" : out;
}

void SkillsService::send_tree(Gateway& g, int conn) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  SkillSheet& s = sheet(conn);
  g.send(conn, protCharSkillTreeGet_S2C_Id,
         {{"skillTree", tree_list(*c, s)}, {"skillPoint", s.skillPoints}, {"charJobs", c->job}});
}

void SkillsService::send_talents(Gateway& g, int conn) {
  CharacterSheet* c = me(conn);
  if (!c) return;
  SkillSheet& s = sheet(conn);
  g.send(conn, protCharTalentTreeGet_S2C_Id,
         {{"talentTree", talent_list(*c, s)},
          {"talentPoint", s.talentPoints},
          {"talentLevel", s.talentLevel},
          {"charJobs", c->job}});
}

void SkillsService::serve_on(Gateway& gateway) {
  sheets_.keep_in(gateway.characters);
  gateway.on(protCharSkillTreeGet_C2S_Id,
             [this](Gateway& g, const Received& r) { send_tree(g, r.conn); });
  gateway.on(protCharSkillListGet_C2S_Id, [this](Gateway& g, const Received& r) {
    g.send(r.conn, protCharSkillListGet_S2C_Id, {{"skillList", bar_list(sheet(r.conn))}});
  });
  gateway.on(protCharSkillListSet_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    SkillSheet& s = sheet(r.conn);
    int skill = static_cast<int>(r.i("skillId"));
    std::int64_t pos = r.i("skillPos");
    std::int64_t result = -1;
    // Position 0 takes the skill off the bar.
    if (c && pos == 0) {
      for (int& b : s.bar) {
        if (b == skill) b = 0;
      }
      // The range test must come before slot_open and the indexing below, since the position is
      // whatever the client sent.
      result = 0;
    } else if (c && pos >= 1 && pos <= 5 && slot_open(*c, static_cast<int>(pos)) &&
               level_in(s.skills, skill) > 0 && getStaticDataSkillType(skill, 1) != 2) {
      // Clearing the skill's old slot first keeps it on the bar once, which the exchange below
      // relies on when it searches by id. A skill already in the target slot is replaced.
      for (int& b : s.bar) {
        if (b == skill) b = 0;
      }
      s.bar[pos - 1] = skill;
      result = 0;
    }
    g.send(r.conn, protCharSkillListSet_S2C_Id, {{"skillList", bar_list(s)}, {"result", result}});
  });
  gateway.on(protCharSkillExchangeSet_C2S_Id, [this](Gateway& g, const Received& r) {
    SkillSheet& s = sheet(r.conn);
    int a = static_cast<int>(r.i("skillId1")), b = static_cast<int>(r.i("skillId2"));
    auto ia = std::find(s.bar.begin(), s.bar.end(), a);
    auto ib = std::find(s.bar.begin(), s.bar.end(), b);
    // Id 0 marks an empty slot, so it is refused although the search would find it.
    if (a == 0 || b == 0 || a == b || ia == s.bar.end() || ib == s.bar.end()) {
      g.send(r.conn, protCharSkillExchangeSet_S2C_Id, {{"result", -1}});
      return;
    }
    std::iter_swap(ia, ib);
    g.send(r.conn, protCharSkillExchangeSet_S2C_Id, {{"result", 0}});
    g.send(r.conn, protCharSkillListGet_S2C_Id, {{"skillList", bar_list(s)}});
  });
  gateway.on(protCharSkillUpdate_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    SkillSheet& s = sheet(r.conn);
    int skill = static_cast<int>(r.i("skillId"));
    const SkillTreeRes* res = data().tree(skill);
    if (!c || !res || res->kind != 1 || res->occupation != c->job || s.skillPoints < 1 ||
        !can_raise(*c, s.skills, skill)) {
      g.send(r.conn, protCharSkillUpdate_S2C_Id, {{"result", -1}});
      return;
    }
    // Each level costs one point, which lets the reset work out the refund from the levels alone.
    ++s.skills[skill];
    --s.skillPoints;
    g.send(r.conn, protCharSkillUpdate_S2C_Id, {{"result", 0}});
    send_tree(g, r.conn);
  });
  gateway.on(protCharSkillClearTree_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    SkillSheet& s = sheet(r.conn);
    if (!c) return;
    // Below the level limit the reset is free.
    std::int64_t cost = c->level >= getStaticDataFreeClearSkillLevelLimit()
                            ? getStaticDataSkillClearCostDiamond()
                            : 0;
    if (c->diamond < cost) {
      g.send(r.conn, protCharSkillClearTree_S2C_Id, {{"result", -2}});
      return;
    }
    if (cost > 0) {
      c->diamond -= cost;
      send_detail(g, r.conn);
    }
    // One point comes back per level: levels 3 and 2 with 1 point unspent leave 6.
    for (auto& [id, lv] : s.skills) {
      s.skillPoints += lv;
      lv = 0;
    }
    // Nothing is learnt any more, so no skill may stay on the bar.
    s.bar = {};
    g.send(r.conn, protCharSkillClearTree_S2C_Id, {{"result", 0}});
    send_tree(g, r.conn);
  });
  gateway.on(protCharTalentTreeGet_C2S_Id,
             [this](Gateway& g, const Received& r) { send_talents(g, r.conn); });
  gateway.on(protCharTalentUpdate_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    SkillSheet& s = sheet(r.conn);
    if (!c) return;
    int talent = static_cast<int>(r.i("talentId"));
    std::int64_t result = 0;
    // Talent id 0 raises the talent level itself, paid in experience and gold, and each level
    // brings one talent point. Other ids spend such a point on a talent. The order of the checks
    // decides which reason is reported when several apply.
    if (talent == 0) {
      std::int64_t next = s.talentLevel + 1;
      auto row = data().gift.find(static_cast<int>(next));
      if (row == data().gift.end()) {
        result = -4;
      } else if (c->level < row->second.lv_limit) {
        result = -7;
      } else if (c->exp < row->second.cost_exp) {
        result = -3;
      } else if (c->gold < row->second.cost_money) {
        result = -2;
      } else {
        c->exp -= row->second.cost_exp;
        c->gold -= row->second.cost_money;
        send_detail(g, r.conn);
        ++s.talentLevel;
        ++s.talentPoints;
      }
    } else {
      const SkillTreeRes* res = data().tree(talent);
      int lv = level_in(s.talents, talent);
      if (!res || res->kind != 2 || res->occupation != c->job || s.talentPoints < 1) {
        result = -1;
      } else if (lv >= getStaticDataSkillMaxLevel(talent)) {
        result = -4;
      } else if (c->level < getStaticDataSkillStudyLevel(talent, lv + 1)) {
        result = -7;
      } else if (!can_raise(*c, s.talents, talent)) {
        result = -1;
      } else {
        ++s.talents[talent];
        --s.talentPoints;
      }
    }
    g.send(r.conn, protCharTalentUpdate_S2C_Id, {{"result", result}});
    if (result == 0) send_talents(g, r.conn);
  });
  gateway.on(protCharTalentClearTree_C2S_Id, [this](Gateway& g, const Received& r) {
    CharacterSheet* c = me(r.conn);
    SkillSheet& s = sheet(r.conn);
    if (!c) return;
    std::int64_t cost = getStaticDataTalentClearCostDiamond();
    std::int64_t result = 0;
    // Points equal to the talent level mean none is spent, so there is nothing to reset and no
    // diamond is taken.
    if (s.talentLevel == s.talentPoints) {
      result = -1;
    } else if (c->diamond < cost) {
      result = -2;
    } else {
      c->diamond -= cost;
      send_detail(g, r.conn);
      s.talents.clear();
      // The level itself survives the reset: at talent level 7 with 2 points unspent, all 7 are
      // free again.
      s.talentPoints = s.talentLevel;
    }
    g.send(r.conn, protCharTalentClearTree_S2C_Id, {{"result", result}});
    if (result == 0) send_talents(g, r.conn);
  });
}

}  // namespace qm::devserver
