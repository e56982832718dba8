#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "items/item_tables.h"
#include "ui/res_conf.h"
#include "ui/ui_test_world.h"

namespace qm {
namespace {

template <class Row>
std::vector<std::int64_t> ids_of(const std::map<int, Row>& rows) {
  std::vector<std::int64_t> out;
  for (const auto& [id, row] : rows) out.push_back(id);
  return out;
}

// The partner table has no row list of its own; its cards are found by probing their range.
std::vector<std::int64_t> partner_card_ids() {
  std::vector<std::int64_t> out;
  for (std::int64_t id = 41000; id <= 41999; ++id) {
    if (data_partner_quality(id)) out.push_back(id);
  }
  return out;
}

// The shown name and picture of a carried thing come only from the id space, so an id the item
// tables know but the id space lacks would reach the bag and tooltips blank.
TEST(ItemNames, EveryIdOfTheItemTablesHasANameAndItsOwnIcon) {
  testkit::UiWorld w;
  struct Table {
    const char* kind;
    std::vector<std::int64_t> ids;
  };
  const Table tables[] = {
      {"item", ids_of(data_item_Item_rows())},
      {"equip", ids_of(data_equip_equip_rows())},
      {"gem", ids_of(data_gem_gem_rows())},
      {"partner", partner_card_ids()},
  };
  for (const Table& t : tables) {
    ASSERT_FALSE(t.ids.empty()) << t.kind;
    for (std::int64_t id : t.ids) {
      w.hh.log_lines.clear();
      EXPECT_NE(w.ui.getResourcesName(id), "") << t.kind << " " << id;
      auto row = resource_name_icon(id);
      ASSERT_TRUE(row) << t.kind << " " << id;
      // A missing picture name would fall back to the default picture without a trace.
      EXPECT_NE(row->icon, "") << t.kind << " " << id;
      EXPECT_EQ(w.ui.getResourcesIcon(id), "res/icon/" + std::string(row->icon) + ".png")
          << t.kind << " " << id;
      EXPECT_FALSE(w.hh.logged("未找到id，出错了！")) << t.kind << " " << id;
    }
  }
}

}  // namespace
}  // namespace qm
