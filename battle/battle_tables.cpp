// The game's battle tables. The monster and group rows of the first dungeon are the game's, the
// dungeons of the map have theirs by one pattern; the animation rows are coherent sample rows
// over the shared frame animations.
#include "battle/battle_tables.h"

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

  // Skills: plain attacks of players and monsters, a sword wave on every enemy (area), a
  // flurry on one target (more hits), and the boss's blow.
  t.skill_res[42001] = SkillResRow{1, 1};
  t.skill_res[42010] = SkillResRow{2, 3};
  t.skill_res[42011] = SkillResRow{3, 1};
  t.skill_res[44700] = SkillResRow{3, 1};
  t.skill_res[44707] = SkillResRow{1, 1};
  t.skill_res[44713] = SkillResRow{2, 3};
  t.skill_data = {{42001, 42001}, {42010, 42010}, {42011, 42011},
                  {44700, 42001}, {44707, 42001}, {44713, 42013}};
  t.skill_tree[42001] = SkillTreeRow{"普攻", "skill_pg"};
  t.skill_tree[42010] = SkillTreeRow{"剑气纵横", "skill_jq"};
  t.skill_tree[42011] = SkillTreeRow{"连环斩", "skill_lh"};
  t.skill_tree[42013] = SkillTreeRow{"山崩", "skill_sb"};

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

  // Monsters are named as the resource table names them.
  auto name_of = [](std::int64_t id) {
    const ResFigureRow* r = resourceConf_monster(id);
    return r ? r->name : std::string();
  };
  auto monster_row = [&](std::int64_t id, int blood, int type, int life, int immunize,
                         int dungeon) {
    t.monsters[static_cast<int>(id)] =
        MonsterRow{name_of(id), 201, blood, type, 44700, life, immunize, dungeon};
  };
  // The tutorial dungeon's: bandits, their chief and the chief of the stronghold.
  monster_row(24000, 1, 0, 120, 61900, 12000);
  monster_row(24001, 1, 0, 180, 61900, 12000);
  monster_row(24002, 1, 0, 100, 61900, 12000);
  monster_row(24044, 2, 1, 414, 61901, 12000);
  t.monsters[25999] = MonsterRow{name_of(25999), 201, 3, 1, 44700, 2000, 61901, 0};
  // The bosses of the timed activities: one HP pool that many battles wear down.
  t.monsters[25990] = MonsterRow{"上古魔神", 201, 5, 1, 44700, 500000, 61901, 0};
  t.monsters[25991] = MonsterRow{"噬天魔王", 201, 4, 1, 44700, 200000, 61901, 0};

  auto group_name = [](std::int64_t id) {
    const ResFigureRow* r = resourceConf_monster_group(id);
    return r ? r->name : std::string();
  };
  MonsterGroupRow guard;
  guard.mainmon_name = group_name(22000);
  guard.animation_id = 201;
  guard.mainmon_lv = 1;
  guard.mainmon_type = 0;
  guard.mainmon_exp = 0;
  guard.mainmon_group = {{{3, 24001}, {9, 24001}}};
  guard.dialogue1 = {"此山是我开！", "null"};
  guard.dialogue2 =
      std::vector<std::vector<Value>>{{1, 1, 3, "留下买路财！"}, {1, 1, 9, "兄弟们，上！"}};
  t.groups[22000] = guard;

  MonsterGroupRow lackeys = guard;
  lackeys.mainmon_name = group_name(22001);
  lackeys.mainmon_lv = 2;
  lackeys.mainmon_exp = 12;
  lackeys.mainmon_group = {{{3, 24002}, {9, 24002}}};
  lackeys.dialogue1 = {"留下买路钱"};
  lackeys.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 3, "哪里来的毛头小子！"}};
  t.groups[22001] = lackeys;

  MonsterGroupRow gang = lackeys;
  gang.mainmon_name = group_name(22002);
  gang.mainmon_lv = 3;
  gang.mainmon_exp = 24;
  gang.mainmon_group = {{{3, 24000}, {9, 24000}, {5, 24001}}};
  gang.dialogue2.reset();
  t.groups[22002] = gang;

  MonsterGroupRow bossGroup = guard;
  bossGroup.mainmon_name = group_name(22003);
  bossGroup.mainmon_lv = 4;
  bossGroup.mainmon_type = 1;
  bossGroup.mainmon_exp = 48;
  bossGroup.mainmon_group = {{{3, 24001}, {9, 24001}, {5, 24044}}};
  bossGroup.dialogue1 = {"来者何人", "报上名来"};
  bossGroup.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 3, "寨主有令，格杀勿论！"},
                                                        {2, 1, 5, "竟敢闯我黑风寨！"}};
  t.groups[22003] = bossGroup;

  // The dungeons of the map: two groups of guards, one led by the elite, and the boss's, their
  // levels rising with the dungeon; the first guards of each stand silent in battle.
  for (int k = 1; k <= kMapDungeons; ++k) {
    const std::int64_t g = dungeon_monster(k, 0), e = dungeon_monster(k, 1),
                       b = dungeon_monster(k, 2);
    const int lv = 4 + k;
    monster_row(g, 1, 0, 150 + 60 * k, 61900, 12000 + k);
    monster_row(e, 1, 0, 240 + 90 * k, 61900, 12000 + k);
    monster_row(b, 2, 1, 500 + 200 * k, 61901, 12000 + k);
    for (int n = 0; n < 4; ++n) {
      MonsterGroupRow row;
      row.mainmon_name = group_name(dungeon_group(k, n));
      row.animation_id = 201;
      row.mainmon_lv = lv + (n == 3 ? 1 : 0);
      row.mainmon_type = n == 3 ? 1 : 0;
      row.mainmon_exp = 10 * lv * (n + 1);
      const int g32 = static_cast<int>(g), e32 = static_cast<int>(e), b32 = static_cast<int>(b);
      if (n < 2) row.mainmon_group = {{{3, g32}, {9, g32}}};
      if (n == 2) row.mainmon_group = {{{3, g32}, {9, g32}, {5, e32}}};
      if (n == 3) row.mainmon_group = {{{3, g32}, {9, e32}, {5, b32}}};
      if (n == 3) {
        row.dialogue1 = {"来者何人", "报上名来"};
        row.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 5, "擅闯者死！"}};
      } else {
        row.dialogue1 = {"此路不通！", "null"};
        if (n == 0)
          row.dialogue2.reset();
        else
          row.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 3, "又来一个送死的！"}};
      }
      t.groups[static_cast<int>(dungeon_group(k, n))] = row;
    }
  }

  MonsterGroupRow ancient;
  ancient.mainmon_name = "上古魔神";
  ancient.animation_id = 201;
  ancient.mainmon_lv = 30;
  ancient.mainmon_type = 1;
  ancient.mainmon_group = {{{5, 25990}}};
  ancient.dialogue1 = {"凡人，也敢扰我清修？"};
  t.groups[22900] = ancient;
  MonsterGroupRow devourer = ancient;
  devourer.mainmon_name = "噬天魔王";
  devourer.mainmon_lv = 25;
  devourer.mainmon_group = {{{5, 25991}}};
  devourer.dialogue1 = {"天下苍生，皆为我食！"};
  t.groups[22901] = devourer;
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
