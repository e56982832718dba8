// The game's battle tables. The monster and group rows of the first dungeon are the game's;
// the animation rows are coherent sample rows over the shared frame animations.
#include "battle/battle_tables.h"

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

  t.buff_res[60000] = BuffResRow{"攻击提升", "buff001", 1};
  t.buff_res[60001] = BuffResRow{"护体", "buff002", 2};
  t.buff_res[69999] = BuffResRow{"鼓舞", "buff999", 0};

  MonsterRow bandit{"山贼", 201, 1, 0, 44700, 120, 61900, 12000};
  MonsterRow chief{"山贼头目", 201, 1, 0, 44700, 180, 61900, 12000};
  MonsterRow boss{"黑风寨主", 201, 2, 1, 44700, 414, 61901, 12000};
  t.monsters[24000] = bandit;
  t.monsters[24001] = chief;
  t.monsters[24044] = boss;
  t.monsters[25999] = MonsterRow{"妖王", 201, 3, 1, 44700, 2000, 61901, 0};
  // The bosses of the timed activities: one HP pool that many battles wear down.
  t.monsters[25990] = MonsterRow{"上古魔神", 201, 5, 1, 44700, 500000, 61901, 0};
  t.monsters[25991] = MonsterRow{"噬天魔王", 201, 4, 1, 44700, 200000, 61901, 0};

  MonsterGroupRow guard;
  guard.mainmon_name = "山贼头目";
  guard.animation_id = 201;
  guard.mainmon_lv = 1;
  guard.mainmon_type = 0;
  guard.mainmon_exp = 0;
  guard.mainmon_group = {{{3, 24001}, {9, 24001}}};
  guard.dialogue1 = {"此山是我开！", "null"};
  guard.dialogue2 =
      std::vector<std::vector<Value>>{{1, 1, 3, "留下买路财！"}, {1, 1, 9, "兄弟们，上！"}};
  t.groups[22000] = guard;

  MonsterGroupRow bossGroup = guard;
  bossGroup.mainmon_name = "黑风寨主";
  bossGroup.mainmon_lv = 4;
  bossGroup.mainmon_type = 1;
  bossGroup.mainmon_exp = 48;
  bossGroup.mainmon_group = {{{3, 24001}, {9, 24001}, {5, 24044}}};
  bossGroup.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 3, "寨主有令，格杀勿论！"},
                                                        {2, 1, 5, "竟敢闯我黑风寨！"}};
  t.groups[22003] = bossGroup;

  MonsterGroupRow quiet = guard;
  quiet.mainmon_lv = 5;
  quiet.dialogue2.reset();
  t.groups[22004] = quiet;

  MonsterGroupRow ancient;
  ancient.mainmon_name = "上古魔神";
  ancient.animation_id = 201;
  ancient.mainmon_lv = 30;
  ancient.mainmon_type = 1;
  ancient.mainmon_group = {{{5, 25990}}};
  ancient.dialogue1 = {"凡人，也敢扰我清修？"};
  t.groups[22010] = ancient;
  MonsterGroupRow devourer = ancient;
  devourer.mainmon_name = "噬天魔王";
  devourer.mainmon_lv = 25;
  devourer.mainmon_group = {{{5, 25991}}};
  devourer.dialogue1 = {"天下苍生，皆为我食！"};
  t.groups[22011] = devourer;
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
