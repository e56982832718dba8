/*
 * Checks the static configuration tables against fixed values: experience per level, hero template
 * ids by class and sex, features per level, dungeons and robot players. Several lookups are tried
 * both inside their key range and outside it, so a shifted index or a lost row shows up. The tests
 * read the tables directly and do not depend on one another.
 */
#include "account/char_tables.h"

#include <gtest/gtest.h>

#include "model/dungeon_table.h"
#include "model/robot_player.h"

namespace qm {
namespace {

TEST(CharTables, ExperienceOfEachLevel) {
  ASSERT_EQ(data_charexp::charexp().size(), 80u);
  const struct {
    std::int64_t level, exp;
    int vp;
  } rows[] = {{1, 1000, 0},       {10, 10000, 0},    {11, 38800, 0},  {17, 78930, 0},
              {18, 78570, 0},     {20, 88893, 0},    {21, 91611, 60}, {30, 548190, 60},
              {64, 31502400, 60}, {80, 98522400, 60}};
  for (auto r : rows) {
    const auto* row = data_charexp::level_row(r.level);
    // A missing row has to stop the test here, as the next lines read through the pointer.
    ASSERT_NE(row, nullptr) << r.level;
    EXPECT_EQ(row->exp, r.exp) << r.level;
    EXPECT_EQ(row->vp, r.vp) << r.level;
  }
  EXPECT_EQ(data_charexp::level_row(0), nullptr);
  EXPECT_EQ(data_charexp::level_row(81), nullptr);
  EXPECT_EQ(data_charexp::level_row(-1), nullptr);
}

// The expected id is 100000 + 2 * (class - 1), plus 1 for sex 1: class 3 with sex 1 gives 100005.
// Sex 5 counts like sex 1, and a class outside 1 to 3 gives 0.
TEST(CharTables, HeroTemplateOfClassAndSex) {
  const struct {
    std::int64_t cls, sex;
    int id;
  } cases[] = {{1, 0, 100000}, {1, 1, 100001}, {1, 5, 100001}, {2, 0, 100002},
               {3, 1, 100005}, {0, 0, 0},      {4, 1, 0},      {-1, -1, 0}};
  for (auto c : cases) EXPECT_EQ(QMGetHeroHeadId(c.cls, c.sex), c.id) << c.cls << "/" << c.sex;
  for (const auto& r : charConf::char_rows()) {
    EXPECT_EQ(QMGetHeroHeadId(r.occupation, r.sex), r.id);
  }
}

TEST(CharTables, LevelUpFeaturesAndStaminaSettings) {
  EXPECT_EQ(data_charupgradefunc::Sheet1().size(), 16u);
  EXPECT_EQ(data_charupgradefunc::funcs_at(20).size(), 4u);
  EXPECT_EQ(data_charupgradefunc::funcs_at(24)[2], "玄术");
  EXPECT_TRUE(data_charupgradefunc::funcs_at(11).empty());
  const auto& vp = data_VP::VP();
  EXPECT_EQ(vp.limit, 300);
  EXPECT_EQ(vp.buy_limit, 10);
  EXPECT_EQ(vp.buy_cost1 + 9 * vp.buy_cost2, 100);  // the tenth purchase
  EXPECT_EQ(vp.restore_time[1].hour, 20);
}

TEST(CharTables, DungeonEntryLevelsRiseWithTheId) {
  auto rows = drfb::scene_battle();
  ASSERT_GE(rows.size(), 3u);
  EXPECT_EQ(rows[0].enter_level, 1);
  // Starts at the third row, so the step from the first row to the second is left unchecked.
  for (std::size_t i = 2; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, rows[i - 1].id + 1);
    EXPECT_GT(rows[i].enter_level, rows[i - 1].enter_level);
  }
  EXPECT_EQ(drfb::scene_battle_row(12001)->fb_name, "张家庄");
  EXPECT_EQ(drfb::scene_battle_row(12999), nullptr);
  EXPECT_EQ(data_robotplayer::robot(1)->name, "青禾");
  EXPECT_EQ(data_robotplayer::robotplayer_info().size(),
            static_cast<std::size_t>(data_robotplayer::robotplayer_num()));
}

}  // namespace
}  // namespace qm
