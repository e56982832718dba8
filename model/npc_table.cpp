/*
 * Keeps the scene NPCs in one static list and serves both the lookup by id and the view of the
 * whole list from it. The list is built on the first call and never changed, and its texts are
 * views of string literals, so the pointers and spans handed out stay valid.
 */
#include "model/npc_table.h"

#include <algorithm>

namespace qm::scene {

namespace {

// A plain NPC's look: its icon and portrait numbered as the NPC, the common figure.
constexpr NpcLook look(std::string_view icon, std::string_view pictrue, double scale = 1.0) {
  // The views copy nothing, so the strings passed in must outlive the row, as literals do.
  return NpcLook{icon, pictrue, "", 101, scale};
}
// A functional NPC wears its feature's mark over its head.
constexpr NpcLook marked(std::string_view icon, std::string_view pictrue,
                         std::string_view iden_icon) {
  return NpcLook{icon, pictrue, iden_icon, 101, 1.0};
}

// Rows must stay in ascending id order, because drNPC searches by halving; a row out of place can
// make itself or others unfindable.
const std::vector<NpcRow>& rows() {
  // The portals are NPCs too: a touch that reaches one as an NPC shows the portal's own
  // picture, never another NPC's face.
  static const std::vector<NpcRow> r = {
      {20001, "池中女子", 1, {0}, "少侠请留步，这池水里藏着一段往事。", look("npc002", "npcM002")},
      {20002, "元芳", 1, {0}, "大人，此事必有蹊跷。", look("npc003", "npcM003")},
      {20003, "吕洞宾", 1, {0}, "有缘之人，自会再见。", look("npc004", "npcM004")},
      {20004,
       "守塔使者",
       1,
       {17, 19},
       "通天塔高百层，少侠敢一试否？",
       marked("npc005", "npcM005", "iden_tower")},
      {20005,
       "竞技使者",
       1,
       {15, 34},
       "胜者为王，来竞技场一较高下吧。",
       marked("npc006", "npcM006", "iden_arena")},
      {20006,
       "公告使者",
       1,
       {49},
       "天下大事，尽在公告之中。",
       marked("npc007", "npcM007", "iden_notice")},
      {20007,
       "交易老板",
       1,
       {16},
       "童叟无欺，货真价实。",
       marked("npc008", "npcM008", "iden_market")},
      {20008,
       "金榜使者",
       1,
       {18},
       "悬赏令在此，能者得之。",
       marked("npc009", "npcM009", "iden_reward")},
      {20010, "张玉堂", 1, {0}, "", look("npc010", "npcM010")},
      {20011, "传送阵", 1, {0}, "", look("npc011", "npcM011")},
      {20012, "传送阵", 1, {0}, "", look("npc011", "npcM011")},
      {20013, "传送阵", 1, {0}, "", look("npc011", "npcM011")},
      {20014, "传送阵", 1, {0}, "", look("npc011", "npcM011")},
      {20015, "张员外", 1, {0}, "小女的亲事，还请少侠多多费心。", look("npc015", "npcM015")},
      {20016, "元芳", 1, {0}, "大人，城中近来不太平。", look("npc003", "npcM003")},
      {20017, "赤霞真人", 1, {0}, "", look("npc017", "npcM017")},
      {20018, "沉香", 1, {0}, "", look("npc018", "npcM018")},
      {20019, "嫦娥", 1, {0}, "", look("npc019", "npcM019")},
      {20020, "织女", 1, {0}, "", look("npc020", "npcM020")},
      {20021, "玉帝", 1, {0}, "", look("npc021", "npcM021", 1.1)},
      {20022, "太上老君", 1, {0}, "", look("npc022", "npcM022")},
      {20023, "紫霞仙子", 1, {0}, "", look("npc023", "npcM023")},
      {20024, "孙悟空", 1, {0}, "", look("npc024", "npcM024")},
      {20025, "南极仙翁", 1, {0}, "", look("npc025", "npcM025")},
  };
  return r;
}

}  // namespace

const NpcRow* drNPC(std::int64_t npcId) {
  const auto& r = rows();
  auto it = std::lower_bound(r.begin(), r.end(), npcId,
                             [](const NpcRow& row, std::int64_t id) { return row.id < id; });
  // The search stops at the first id not below the one asked for, so 20009 lands on 20010 and the
  // equality test makes it null. The end test must come first, as an id above 20025 leaves no row
  // to read.
  return it != r.end() && it->id == npcId ? &*it : nullptr;
}

// The span points into the static vector; if rows() returned by value it would dangle.
std::span<const NpcRow> drNPC_rows() {
  return rows();
}

}  // namespace qm::scene
