// The monsters and groups: those of the first dungeon are the game's, the dungeons of the map
// have theirs by one pattern, named after the dungeon's kind of monster.
#include "model/monster_table.h"

#include <algorithm>

namespace qm {

namespace {

// The kinds of monster of the dungeons of the map, in dungeon order: a dungeon's guards,
// its elite and its boss are named after its kind.
struct MonsterKind {
  const char* guard;
  const char* elite;
  const char* boss;
};
constexpr MonsterKind kKinds[kMapDungeons] = {
    {"野狼", "狼王亲卫", "狼王"},       {"蜈蚣精", "千足护法", "千足老祖"},
    {"黑风妖", "黑风统领", "黑风大王"}, {"山魈", "山魈统领", "山魈王"},
    {"幽魂", "守墓鬼将", "古墓尸王"},   {"水妖", "虾兵统领", "寒潭龙君"},
    {"火灵", "炎魔", "赤焰魔君"},       {"石妖", "石妖统领", "石妖王"},
    {"白骨精", "白骨将军", "白骨夫人"}, {"鬼卒", "断魂使", "断魂鬼王"},
    {"树妖", "雾林守卫", "千年树精"},   {"蛇妖", "蛇卫", "蛇王"},
    {"厉鬼", "鬼哭使", "鬼哭崖主"},     {"枯木精", "护寺恶僧", "枯木妖僧"},
    {"沙妖", "沙妖统领", "流沙河妖"},   {"蝎子精", "蝎卫", "蝎后"},
    {"狐妖", "狐妖护法", "九尾妖狐"},   {"蝙蝠精", "血蝠统领", "蝠王"},
    {"雪妖", "冰魄使", "雪山妖王"},     {"雷兽", "雷部妖将", "雷兽王"},
    {"鹰妖", "鹰卫", "金翅鹰王"},       {"虎妖", "虎卫", "白额虎王"},
    {"豹妖", "豹卫", "金钱豹王"},       {"牛妖", "牛魔卫", "牛魔王"},
    {"夜叉", "夜叉统领", "夜叉王"},     {"罗刹", "罗刹统领", "罗刹女"},
    {"石像鬼", "石像守卫", "石像魔王"}, {"毒蛛", "蛛卫", "蛛后"},
    {"血蝠", "血蝠卫", "血蝠老祖"},     {"僵尸", "尸将", "尸王"},
    {"赤鬼", "赤鬼统领", "赤鬼王"},     {"青鬼", "青鬼统领", "青鬼王"},
    {"天狗", "天狗统领", "天狗王"},     {"貔貅", "貔貅卫", "貔貅王"},
    {"魔兵", "魔将", "魔帅"},           {"妖兵", "妖将", "妖帅"},
    {"阴兵", "阴将", "阎罗使"},         {"天兵", "天将", "叛逆天王"},
    {"火鸦", "火鸦统领", "三足金乌"},   {"水猿", "水猿统领", "无支祁"},
    {"穷奇卫", "穷奇统领", "穷奇"},     {"饕餮卫", "饕餮统领", "饕餮"},
    {"梼杌卫", "梼杌统领", "梼杌"},     {"混沌卫", "混沌统领", "混沌"},
    {"蛟卫", "蛟将", "蛟魔王"},         {"鹏卫", "鹏将", "大鹏王"},
    {"狮驼卫", "狮驼将", "狮驼王"},     {"猕猴", "六耳护法", "六耳猕猴"},
    {"魔神卫", "魔神将", "蚩尤"},
};

// A monster of the map is drawn from pictures numbered as the monster.
MonsterLook map_look(std::int64_t id, double scale) {
  const std::string n = std::to_string(id - 24000);
  return MonsterLook{"gw" + n, "gwM" + n, 201, scale};
}

MonsterTables build() {
  MonsterTables t;
  auto monster_row = [&](std::int64_t id, std::string name, int blood, int type, int life,
                         int immunize, int dungeon, MonsterLook look) {
    t.monsters[static_cast<int>(id)] = MonsterRow{
        std::move(name), 201, blood, type, 44700, life, immunize, dungeon, std::move(look)};
  };
  // The tutorial dungeon's: bandits, their chiefs, and the master of the stronghold with his
  // guards. Each of its tasks fights a group of its own, so that one battle counts for one
  // task alone.
  monster_row(24000, "山贼", 1, 0, 120, 61900, 12000, {"gw001", "gwM001", 201, 1.0});
  monster_row(24001, "山贼头目", 1, 0, 180, 61900, 12000, {"gw002", "gwM002", 201, 1.2});
  monster_row(24002, "山贼喽啰", 1, 0, 100, 61900, 12000, {"gw001", "gwM001", 201, 1.0});
  monster_row(24003, "寨主亲卫", 1, 0, 160, 61900, 12000, {"gw002", "gwM002", 201, 1.1});
  monster_row(24044, "黑风寨主", 2, 1, 414, 61901, 12000, {"gw003", "gwM003", 201, 1.4});
  monster_row(25999, "妖王", 3, 1, 2000, 61901, 0, {"gw999", "gwM999", 201, 1.5});
  // The bosses of the timed activities: one HP pool that many battles wear down.
  monster_row(25990, "上古魔神", 5, 1, 500000, 61901, 0, {"gw990", "gwM990", 201, 1.6});
  monster_row(25991, "噬天魔王", 4, 1, 200000, 61901, 0, {"gw991", "gwM991", 201, 1.6});

  MonsterGroupRow guard;
  guard.mainmon_name = "山贼团";
  guard.look = {"mg001", "", 201, 1.0};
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
  lackeys.mainmon_name = "山贼喽啰";
  lackeys.mainmon_lv = 2;
  lackeys.mainmon_exp = 12;
  lackeys.mainmon_group = {{{3, 24002}, {9, 24002}}};
  lackeys.dialogue1 = {"留下买路钱"};
  lackeys.dialogue2 = std::vector<std::vector<Value>>{{1, 1, 3, "哪里来的毛头小子！"}};
  t.groups[22001] = lackeys;

  MonsterGroupRow gang = lackeys;
  gang.mainmon_name = "山贼帮众";
  gang.mainmon_lv = 3;
  gang.mainmon_exp = 24;
  gang.mainmon_group = {{{3, 24000}, {9, 24000}, {5, 24000}}};
  gang.dialogue2.reset();
  t.groups[22002] = gang;

  MonsterGroupRow bossGroup = guard;
  bossGroup.mainmon_name = "黑风寨主";
  bossGroup.look = {"mg002", "", 201, 1.3};
  bossGroup.mainmon_lv = 4;
  bossGroup.mainmon_type = 1;
  bossGroup.mainmon_exp = 48;
  bossGroup.mainmon_group = {{{3, 24003}, {9, 24003}, {5, 24044}}};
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
    const MonsterKind& kind = kKinds[k - 1];
    monster_row(g, kind.guard, 1, 0, 150 + 60 * k, 61900, 12000 + k, map_look(g, 1.0));
    monster_row(e, kind.elite, 1, 0, 240 + 90 * k, 61900, 12000 + k, map_look(e, 1.2));
    monster_row(b, kind.boss, 2, 1, 500 + 200 * k, 61901, 12000 + k, map_look(b, 1.4));
    for (int n = 0; n < 4; ++n) {
      MonsterGroupRow row;
      // Named after its strongest monster.
      row.mainmon_name = n < 2 ? kind.guard : n == 2 ? kind.elite : kind.boss;
      row.look = {"mg001", "", 201, n == 3 ? 1.3 : 1.0};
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
  ancient.look = {"mg010", "", 201, 1.6};
  ancient.animation_id = 201;
  ancient.mainmon_lv = 30;
  ancient.mainmon_type = 1;
  ancient.mainmon_group = {{{5, 25990}}};
  ancient.dialogue1 = {"凡人，也敢扰我清修？"};
  t.groups[22900] = ancient;
  MonsterGroupRow devourer = ancient;
  devourer.mainmon_name = "噬天魔王";
  devourer.look = {"mg011", "", 201, 1.6};
  devourer.mainmon_lv = 25;
  devourer.mainmon_group = {{{5, 25991}}};
  devourer.dialogue1 = {"天下苍生，皆为我食！"};
  t.groups[22901] = devourer;
  // The world boss of each level bracket after the first (scenes 16001-16005), and the public
  // boss of the evening opening (scene 17001, the same ancient god in its night form): a group
  // and a figure each.
  struct Boss {
    int group, monster;
    const char* name;
    int level, life;
    const char* says;
  };
  constexpr Boss kBosses[] = {
      {22902, 25992, "九幽冥王", 45, 260000, "九幽之下，万鬼同哭！"},
      {22903, 25993, "焚天妖皇", 55, 320000, "烈焰焚天，寸草不生！"},
      {22904, 25994, "玄冥海妖", 65, 380000, "沧海横流，吞尽来者！"},
      {22905, 25995, "裂地魔尊", 75, 440000, "山崩地裂，皆在我手！"},
      {22906, 25996, "混元邪神", 85, 500000, "混元一气，万物归虚！"},
      {22907, 25997, "上古魔神", 40, 500000, "入夜了，凡人还敢来？"},
  };
  for (const Boss& b : kBosses) {
    const std::string n = std::to_string(b.monster - 25000);
    monster_row(b.monster, b.name, b.group == 22907 ? 5 : 4, 1, b.life, 61901, 0,
                {"gw" + n, "gwM" + n, 201, 1.6});
    MonsterGroupRow row = devourer;
    row.mainmon_name = b.name;
    row.look = {"mg" + std::to_string(b.group - 22900 + 10), "", 201, 1.6};
    row.mainmon_lv = b.level;
    row.mainmon_group = {{{5, b.monster}}};
    row.dialogue1 = {b.says};
    t.groups[b.group] = row;
  }

  // The tower's guards: one group a floor (23900 + floor - 1 in the normal tower, 23800 + floor
  // - 1 in the advanced one), led by the guard of the floor's third of the tower, their levels
  // rising with the floor.
  const char* kTowerGuards[] = {"守塔妖兵", "守塔妖将", "塔灵"};
  for (int tier = 0; tier < 3; ++tier) {
    const int id = 25900 + tier;
    monster_row(id, kTowerGuards[tier], 1 + tier, tier == 2 ? 1 : 0, 800 + 1200 * tier,
                tier == 2 ? 61901 : 61900, 0, map_look(id, 1.0 + 0.2 * tier));
  }
  for (int type = 0; type <= 1; ++type) {
    for (int floor = 1; floor <= kTowerFloors; ++floor) {
      const int tier = std::min(2, (floor - 1) / 34);
      MonsterGroupRow row;
      row.mainmon_name = kTowerGuards[tier];
      row.look = {"mg00" + std::to_string(3 + tier), "", 201, 1.0 + 0.2 * tier};
      row.animation_id = 201;
      row.mainmon_lv = floor + (type == 1 ? 40 : 0);
      row.mainmon_type = tier == 2 ? 1 : 0;
      row.mainmon_exp = 20 * row.mainmon_lv;
      const int m = 25900 + tier;
      row.mainmon_group = {{{3, m}, {9, m}, {5, m}}};
      row.dialogue1 = {"擅闯通天塔者，死！"};
      t.groups[static_cast<int>(tower_group(type, floor))] = row;
    }
  }
  return t;
}

}  // namespace

const MonsterTables& MonsterTables::standard() {
  static const MonsterTables t = build();
  return t;
}

}  // namespace qm
