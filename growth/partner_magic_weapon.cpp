/*
 * Builds the fixed table of magic weapons once and hands the same read-only copy to every caller.
 * One weapon is written out by hand and ten more are computed from their position in a loop. Their
 * names come from the mount table, so that table is read while this one is being built.
 */
#include "growth/partner_magic_weapon.h"

#include "model/mount_data.h"

namespace qm {

namespace {

DataFabao build() {
  DataFabao d;
  // The values are matched to the fields by position, so reordering the struct changes their
  // meaning. In each of the last two lists the first numbers add up to 10000.
  d.fbconf = {10,
              50,
              {30500, 1},
              {-100, 10},
              {-100, 10},
              {{9500, 10}, {500, 50}},
              {{9000, 10}, {1000, 50}}};
  // A magic weapon bears the name of the mount of its id.
  auto mount_name = [](int id, const char* fallback) {
    // The mount's name wins; the name passed in serves only when the mount table has no row for
    // the id.
    const RideBaseRow* m = DataRide::standard().base(id);
    return m ? m->name : std::string(fallback);
  };
  FabaoRow first;
  first.id = 40000;
  first.name = mount_name(40000, "七彩祥云");
  first.look = 1;
  first.description = "移动速度+30%,灵气值+100";
  first.move_speed = 0.3;
  first.spirit = 100;
  first.skill1 = 44500;
  first.descriptions = "祥云七彩，随主人云游四方。";
  first.source = {1};
  d.fabao[first.id] = first;
  static const char* const names[] = {"青鸾", "火麒麟", "踏雪", "赤兔", "金翅鹏",
                                      "玄龟", "九尾狐", "白泽", "应龙", "烛龙"};
  static const int levels[] = {30, 30, 35, 35, 40, 40, 45, 45, 45, 45};
  static const int counts[] = {30, 30, 50, 50, 80, 80, 100, 100, 100, 100};
  // The three arrays above need an entry for each of the ten steps. For k = 3 the row is 40103,
  // with level 35, a gain of 22, spirit 125 and level cap 8.
  for (int k = 0; k < 10; ++k) {
    FabaoRow r;
    r.id = 40100 + k;
    r.name = mount_name(r.id, names[k]);
    r.look = 100 + k;
    const int gain = 10 + 4 * k;
    r.description = "力量+" + std::to_string(gain) + ",灵性+" + std::to_string(gain) + ",身法+" +
                    std::to_string(gain) + ",根骨+" + std::to_string(gain) + ",移动速度+" +
                    std::to_string(10 + 4 * k) + "%,灵气值+" + std::to_string(50 + 25 * k) +
                    ",属性等级上限+" + std::to_string(5 + k) +
                    ",开启所需道具:" + std::to_string(35500 + k);
    r.description_listed = true;
    r.unlock_lv = levels[k];
    r.unlock_item = std::pair{30501 + k, counts[k]};
    r.str = r.int_ = r.agi = r.sta = gain;
    r.move_speed = 0.2 + 0.03 * k;
    r.spirit = 50 + 25 * k;
    r.att_max_lv = 5 + k;
    // Skill ids lie seven apart after the first weapon's 44500: 44507 for k = 0, 44570 for k = 9.
    r.skill1 = 44500 + 7 * (k + 1);
    r.descriptions = r.name + "乃上古至宝，得之可驭风而行。";
    // Cycles through sources 2 to 7, so k = 6 starts again at 2. Each number needs its text in the
    // source table below.
    r.source = {2 + k % 6};
    d.fabao[r.id] = r;
  }
  d.spirit = {{1, {0, 0, 15, 1}},       {2, {11000, 30, 20, 1}},  {3, {28000, 35, 25, 2}},
              {4, {50000, 40, 30, 2}},  {5, {77000, 45, 35, 3}},  {6, {111000, 50, 40, 3}},
              {7, {155000, 55, 45, 4}}, {8, {209000, 60, 50, 4}}, {9, {273000, 65, 55, 5}},
              {10, {347000, 70, 60, 5}}};
  d.source = {{1, "默认拥有"},
              {2, "等级礼包赠送碎片"},
              {3, "仙人试炼积分排名奖励碎片"},
              {4, "通天塔商店古殿铜钱兑换碎片"},
              {5, "竞技场商店玉牌兑换碎片"},
              {6, "神奇宝箱抽奖获得碎片"},
              {7, "真君斗法积分商店兑换碎片"}};
  return d;
}

}  // namespace

const DataFabao& DataFabao::standard() {
  // Built on the first call; the language guarantees a single initialisation even when threads
  // call at once.
  static const DataFabao d = build();
  return d;
}

}  // namespace qm
