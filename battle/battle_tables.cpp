// The game's battle tables: the monsters and groups of the model layer, and the animation rows,
// coherent sample rows over the shared frame animations.
#include "battle/battle_tables.h"

#include "model/skill_table.h"
#include "ui/res_conf.h"

namespace qm {

namespace {

BasicAnim effect(int id, int count, int speed, int key, const char* name, const char* folder) {
  return BasicAnim{id,
                   count,
                   speed,
                   key,
                   0,
                   0,
                   std::string(name) + "_%04d.png",
                   std::string("texturePvr/animation/") + folder + "/" + name + ".plist"};
}

BasicAnim monster(int id, int count, int speed, int key, const char* fig, const char* action) {
  return BasicAnim{
      id,
      count,
      speed,
      key,
      70,
      180,
      std::string(fig) + "_" + action + "_%04d.png",
      std::string("texturePvr/animation/Monster/") + fig + "/" + fig + "_" + action + ".plist"};
}

ActionSet set_of(int stand, int prepare, int run, int hited, int dead, int a1, int a2, int a3) {
  return ActionSet{{"stand", stand},   {"prepare", prepare}, {"run", run},       {"hited", hited},
                   {"dead", dead},     {"attack_001", a1},   {"attack_002", a2}, {"attack_003", a3},
                   {"attack_004", -1}, {"attack_005", -1}};
}

BattleTables make_standard() {
  BattleTables t;
  for (BasicAnim a : {
           monster(204, 6, 100, 0, "shanzei", "hit"),
           monster(205, 8, 100, 0, "shanzei", "dead"),
           monster(206, 8, 100, 5, "shanzei", "cast"),
           effect(30511, 8, 100, 0, "buffUp", "BuffEffects"),
           effect(30461, 8, 100, 0, "buffShield", "BuffEffects"),
       }) {
    t.basic.emplace(a.id, a);
  }
  // The monsters' set of the shared table lacks the reactions a battle shows.
  t.sets[201] = set_of(201, 201, 202, 204, 205, 203, 206, -1);
  t.sets[301] = set_of(301, 301, -1, -1, -1, -1, -1, -1);
  t.figures[24044] = FigureRow{201, 1.4};

  // Skill animations: a sword wave cast at the caster, flying to the target, bursting on it;
  // and a burst alone.
  t.skill_anims[1] =
      SkillAnimRow{60001,      60002,      60003,           {1, 40, 60},  {1, 60, 80},
                   {2, 0, 60}, {2, 0, 40}, "jianxian_cast", "jianqi_fly", "hit_cast"};
  t.skill_anims[2] =
      SkillAnimRow{-1, -1, -1, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 40}, "", "", "hit_atk"};
  t.skill_anims[2].hit_id = 60003;

  // Battle actions: 1 a melee blow after a run; 2 a cast spell with its effects; 3 a blow in
  // place with a burst on the target.
  t.actions[1] = BatActionRow{-1, -1, 1, {2, 100, 0}, 1, 0, 0, 1, "jianxian_atk", "hit_atk"};
  t.actions[2] = BatActionRow{1, 2, -1, {2, 0, 0}, -1, 1, 1, 0, "", "hit_cast"};
  t.actions[3] = BatActionRow{2, 1, -1, {2, 0, 0}, -1, 0, 0, 1, "", "hit_atk"};

  // Skills: the plain attack of players and monsters, a monster's blow with a burst, the
  // boss's quake, and every level of every active skill of the three classes under its tree
  // row (a blow on one enemy, a spell on a row or on all of them, a spell on the own side).
  t.skill_res[42000] = SkillResRow{1, 1};
  t.skill_res[44700] = SkillResRow{3, 1};
  t.skill_res[44707] = SkillResRow{1, 1};
  t.skill_res[44713] = SkillResRow{2, 3};
  t.skill_data = {{42000, 42000}, {44700, 42000}, {44707, 42000}, {44713, 44713}};
  t.skill_tree[42000] = SkillTreeRow{"普攻", "skill_pg"};
  t.skill_tree[44713] = SkillTreeRow{"山崩", "skill_sb"};
  for (const ClassSkill& k : class_skills()) {
    if (k.kind != 1 || k.type == 2) continue;
    const std::string effect = k.effect;
    const bool area =
        effect.find("全体") != std::string::npos || effect.find("一排") != std::string::npos;
    const bool enemy = std::string(k.target) == "敌方";
    const SkillResRow res = !enemy ? SkillResRow{2, 1}
                            : area ? SkillResRow{2, 3}
                                   : SkillResRow{1, 1};
    for (int lv = 1; lv <= k.maxlv; ++lv) {
      t.skill_res[k.id + lv - 1] = res;
      t.skill_data[k.id + lv - 1] = k.id;
    }
    t.skill_tree[k.id] = SkillTreeRow{k.name, k.icon};
  }

  // The buffs' names and icons are the resource table's; the battle adds the effect each shows
  // on a figure (1 raised attack, 2 a guard).
  for (auto [id, movie] : std::initializer_list<std::pair<int, int>>{{60000, 0},
                                                                     {60001, 0},
                                                                     {60002, 0},
                                                                     {60050, 0},
                                                                     {60051, 0},
                                                                     {60052, 0},
                                                                     {60100, 1},
                                                                     {60101, 2},
                                                                     {69999, 0}}) {
    if (const ResBuffRow* r = resourceConf_buff(id))
      t.buff_res[id] = BuffResRow{r->name, r->icon, movie};
  }

  t.monsters = MonsterTables::standard().monsters;
  t.groups = MonsterTables::standard().groups;
  return t;
}

template <class Row, class K>
const Row* find_row(const std::map<K, Row>& rows, std::int64_t id) {
  auto it = rows.find(static_cast<K>(id));
  return it == rows.end() || it->first != id ? nullptr : &it->second;
}

}  // namespace

const BattleTables& BattleTables::standard() {
  static const BattleTables tables = make_standard();
  return tables;
}

const MonsterRow* BattleTables::monster(std::int64_t id) const {
  return find_row(monsters, id);
}

const MonsterGroupRow* BattleTables::group(std::int64_t id) const {
  return find_row(groups, id);
}

}  // namespace qm
