/*
 * Feeds short hand-written replies to the list parsers and checks the fields they fill, including
 * items that are missing, empty or not numbers. The page arithmetic is checked by tables of entry
 * numbers with their places. No host or network is needed, since the functions work on text and
 * numbers alone.
 */
#include "account/server_lists.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

// Holds all ten items in the order the parser reads them; moving one would put its value in
// another field.
std::string recent_entry(const std::string& sname, int status) {
  return "sname=" + sname + ",sdesc=Shown " + sname +
         ",sip=127.0.0.1,sport=9000,status=" + std::to_string(status) +
         ",cname=hero,cjob=2,csex=0,clevel=12,isbusy=1";
}

TEST(ServerLists, ItemValueIsBetweenFirstAndSecondEquals) {
  struct Case {
    const char* item;
    const char* value;
  } cases[] = {
      {"sname=s1", "s1"}, {"k=a=b", "a"}, {"k=", ""}, {"novalue", ""}, {"=lead", "lead"},
  };
  for (const auto& c : cases) EXPECT_EQ(item_value(c.item), c.value) << c.item;
}

TEST(ServerLists, RecentListKeepsThreeEntriesReadByPosition) {
  std::string text;
  // i % 2 gives the odd servers status 1 and the even ones 0, so s1 is open and s2 closed.
  for (int i = 1; i <= 5; ++i)
    text += (i > 1 ? "|" : "") + recent_entry("s" + std::to_string(i), i % 2);
  auto r = parse_recent_servers(text);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].sname, "s1");
  EXPECT_EQ(r[0].sdesc, "Shown s1");
  EXPECT_EQ(r[0].sport, "9000");
  EXPECT_EQ(r[0].cjob, "2");
  EXPECT_EQ(r[0].clevel, "12");
  EXPECT_EQ(r[0].isbusy, "1");
  EXPECT_FALSE(r[0].closed());
  EXPECT_TRUE(r[1].closed());
  EXPECT_EQ(r[2].sname, "s3");
}

TEST(ServerLists, KeysAreNotReadOnlyPositions) {
  // None of these keys is a real one, so the values can arrive by position alone: r=5 is the ninth
  // item and becomes clevel.
  auto r = parse_recent_servers("x=a,y=b,z=1.2.3.4,w=77,v=1,u=c,t=1,s=1,r=5,q=0");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].sname, "a");
  EXPECT_EQ(r[0].sip, "1.2.3.4");
  EXPECT_EQ(r[0].clevel, "5");
}

TEST(ServerLists, AllServersOptionalItemsByCount) {
  auto all = parse_all_servers(
      "sdesc=One,sname=s1,sip=h,sport=1,status=1,isbusy=0|"
      "sdesc=Two,sname=s2,sip=h,sport=2,status=0,isbusy=1,opentime=10:00|"
      "sdesc=Three,sname=s3,sip=h,sport=3,status=1,isbusy=0,opentime=,iconflag=1|");
  ASSERT_EQ(all.size(), 3u);  // the final empty piece is dropped
  EXPECT_EQ(all[0].sdesc, "One");
  EXPECT_EQ(all[0].sname, "s1");
  EXPECT_FALSE(all[0].opentime.has_value());
  EXPECT_FALSE(all[0].hot());
  EXPECT_TRUE(all[1].closed());
  EXPECT_EQ(all[1].opentime.value_or("?"), "10:00");
  EXPECT_FALSE(all[1].iconflag.has_value());
  EXPECT_TRUE(all[2].hot());
  // An item that is present but empty gives "" here; "?" would mean that it was taken as missing.
  EXPECT_EQ(all[2].opentime.value_or("?"), "");
}

TEST(ServerLists, StatusThatIsNoNumberIsNotClosed) {
  auto all = parse_all_servers("sdesc=A,sname=a,sip=h,sport=1,status=open,isbusy=0");
  ASSERT_EQ(all.size(), 1u);
  // "open" gives a status without a value, and that compares unequal to 0.
  EXPECT_FALSE(all[0].closed());
  EXPECT_TRUE(parse_all_servers("").empty());
  EXPECT_TRUE(parse_recent_servers("").empty());
}

TEST(ServerLists, GridPlacesNineToAPageRowByRow) {
  // The cases sit at the edges: from 3 to 4 a new row starts, from 9 to 10 a new page.
  struct Case {
    int i;
    GridPlace at;
  } cases[] = {
      {1, {1, 0, 0}},  {3, {1, 2, 0}},  {4, {1, 0, 1}},  {9, {1, 2, 2}},
      {10, {2, 0, 0}}, {18, {2, 2, 2}}, {19, {3, 0, 0}},
  };
  for (const auto& c : cases) {
    GridPlace g = server_grid_place(c.i);
    EXPECT_EQ(g.page, c.at.page) << c.i;
    EXPECT_EQ(g.column, c.at.column) << c.i;
    EXPECT_EQ(g.row, c.at.row) << c.i;
  }
  EXPECT_EQ(server_page_count(0), 0);
  EXPECT_EQ(server_page_count(1), 1);
  EXPECT_EQ(server_page_count(9), 1);
  EXPECT_EQ(server_page_count(10), 2);
}

TEST(ServerLists, OldListSkipsTheResultField) {
  auto old = parse_old_server_list("result=0|s1,First,1,0,-1,1,0|s2,Second,1,0,hero,3,1");
  ASSERT_EQ(old.size(), 2u);
  EXPECT_EQ(old[0].sname, "s1");
  // The fifth item is the character's name, and "-1" there stands for no character.
  EXPECT_FALSE(old[0].has_char());
  EXPECT_EQ(old[1].sdesc, "Second");
  EXPECT_TRUE(old[1].has_char());
  EXPECT_EQ(old[1].csex, "1");
  EXPECT_TRUE(parse_old_server_list("result=0").empty());
}

}  // namespace
}  // namespace qm
