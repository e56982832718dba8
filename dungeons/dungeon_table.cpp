#include "dungeons/dungeon_table.h"

namespace qm::drfb {
namespace {

// The first three rows as the game ships them; the later ones a coherent sample of the map's
// first page, entry levels rising with the id.
constexpr SceneBattleRow kRows[] = {
    {12000, "教学关卡", "1-5级", 1, 20, 0, 11200, 22003, 0, {236, 236, 250}, "fb001"},
    {12001, "张家庄", "5-8级", 5, 20, 0, 11229, 22007, 0, {491, 538, 525}, "fb002"},
    {12002, "千足洞", "8-11级", 8, 20, 12001, 11219, 22011, 2, {514, 567, 552}, "fb003"},
    {12003, "黑风岭", "11-13级", 11, 20, 12002, 11230, 22015, 1, {760, 812, 790}, "fb004"},
    {12004, "落霞谷", "13-15级", 13, 20, 12003, 11231, 22019, 2, {980, 1040, 1010}, "fb005"},
    {12005, "幽冥古墓", "15-17级", 15, 20, 12004, 11232, 22023, 1, {1210, 1290, 1250}, "fb006"},
    {12006, "寒潭水府", "17-20级", 17, 20, 12005, 11233, 22027, 2, {1480, 1570, 1520}, "fb007"},
    {12007, "赤焰山", "20-22级", 20, 20, 12006, 11234, 22031, 1, {1820, 1930, 1870}, "fb008"},
};

// Places of the dungeon range that are not dungeons of the map.
constexpr DungeonLook kPlaces[] = {
    {12999, "锁妖塔", "fb999"},
};

}  // namespace

std::span<const SceneBattleRow> scene_battle() {
  return kRows;
}

const SceneBattleRow* scene_battle_row(std::int64_t id) {
  for (const auto& r : kRows) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

std::span<const DungeonLook> dungeon_range_places() {
  return kPlaces;
}

std::optional<DungeonLook> dungeon_look(std::int64_t id) {
  if (const SceneBattleRow* r = scene_battle_row(id))
    return DungeonLook{r->id, r->fb_name, r->icon};
  for (const auto& p : kPlaces) {
    if (p.id == id) return p;
  }
  return std::nullopt;
}

}  // namespace qm::drfb
