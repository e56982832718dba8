/*
 * Checks the shared utilities on small inputs built in place. The split and number tests compare
 * results with written-out values. The copy tests build one nested record and look at which tables
 * are the same object, or change one side and read the other. The walk tests check the order of
 * the keys and what a loop sees when its table changes under it.
 */
#include "runtime/util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using Parts = std::vector<std::string>;

TEST(UtilSplit, BothSplitsOnTheListTextsFeaturesSend) {
  struct Case {
    const char* text;
    const char* sep;
    Parts split;   // QMUtilStringSplit
    Parts split2;  // QMUtilStringSplit2
  };
  // The two expected lists differ just where the text is empty or ends in the separator. "|" has
  // two empty parts: the first split keeps both, the second drops the last and keeps the leading
  // one.
  const Case cases[] = {
      {"1|2", "|", {"1", "2"}, {"1", "2"}},
      {"1|2|", "|", {"1", "2", ""}, {"1", "2"}},
      {"", "|", {""}, {}},
      {"|1", "|", {"", "1"}, {"", "1"}},
      {"1||2", "|", {"1", "", "2"}, {"1", "", "2"}},
      {"|", "|", {"", ""}, {""}},
      {"|a|", "|", {"", "a", ""}, {"", "a"}},
      {"abc", "|", {"abc"}, {"abc"}},
      {"1,2;3,4", ";", {"1,2", "3,4"}, {"1,2", "3,4"}},
      {"a#b#", "%#", {"a", "b", ""}, {"a", "b"}},
      {"30001_2-5", "-", {"30001_2", "5"}, {"30001_2", "5"}},
      {"k=v:w", "=", {"k", "v:w"}, {"k", "v:w"}},
      {"名字|名字2|", "|", {"名字", "名字2", ""}, {"名字", "名字2"}},
      {"empty", "|", {"empty"}, {"empty"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QMUtilStringSplit(c.text, c.sep), c.split) << '"' << c.text << "\" by " << c.sep;
    EXPECT_EQ(QMUtilStringSplit2(c.text, c.sep), c.split2) << '"' << c.text << "\" by " << c.sep;
  }
}

TEST(UtilSplit, EmptySeparatorEnds) {
  // The text is not empty, so a search that matched the empty separator would show up here as a
  // loop or as extra parts.
  EXPECT_EQ(QMUtilStringSplit("abc", ""), Parts{"abc"});
  EXPECT_EQ(QMUtilStringSplit2("", ""), Parts{});
}

TEST(UtilNumberOr, ReadsWholeNumbersAndFallsBackOnAnythingElse) {
  EXPECT_EQ(number_or("12", -1), 12);
  // A leading plus is accepted here, unlike in whole_number, whose from_chars takes no plus sign.
  EXPECT_EQ(number_or("+7", -1), 7);
  EXPECT_EQ(number_or("-40", -1), -40);
  EXPECT_EQ(number_or("2.5", -1), 2);
  // Cutting towards zero gives -3, where rounding down would give -4.
  EXPECT_EQ(number_or("-3.9", -1), -3);
  EXPECT_EQ(number_or("", -1), -1);
  EXPECT_EQ(number_or("abc", -1), -1);
  EXPECT_EQ(number_or(" 7", -1), -1);
  EXPECT_EQ(number_or("7x", 5), 5);
  // Written as a number, but far above the 64-bit limit of about 9.2e18, so the fallback comes
  // back.
  EXPECT_EQ(number_or("1e30", -1), -1);
}

// {list: {{1, 2}, {3}}, name: "r"}
TablePtr record_with_list_of_lists() {
  TablePtr inner1 = Table::make();
  (*inner1)[1] = 1;
  (*inner1)[2] = 2;
  TablePtr inner2 = Table::make();
  (*inner2)[1] = 3;
  TablePtr list = Table::make();
  (*list)[1] = Value(inner1);
  (*list)[2] = Value(inner2);
  TablePtr rec = Table::make();
  (*rec)["list"] = Value(list);
  (*rec)["name"] = "r";
  return rec;
}

TEST(UtilCopy, DepthDecidesWhichTablesAreNew) {
  TablePtr src = record_with_list_of_lists();
  // These refer to the source's own tables; the checks below compare table pointers, not contents,
  // to tell a shared table from a new one.
  const TablePtr& list = src->find("list")->table();
  const TablePtr& inner = list->find(1)->table();

  TablePtr top_only = QMUtilDeepCopyTable(src, 0);
  EXPECT_NE(top_only, src);
  EXPECT_EQ(top_only->find("list")->table(), list);

  TablePtr one = QMUtilDeepCopyTable(src);  // depth 1 by default
  EXPECT_NE(one->find("list")->table(), list) << "the outer list is new";
  EXPECT_EQ(one->find("list")->table()->find(1)->table(), inner) << "inner lists are shared";

  TablePtr deep = QMDeepCopy(src);
  EXPECT_NE(deep->find("list")->table()->find(1)->table(), inner);
  EXPECT_EQ(QMDeepCopy(TablePtr()), nullptr);
  EXPECT_EQ(QMUtilDeepCopyTable(nullptr, 3), nullptr);
}

TEST(UtilCopy, ChangingADeepCopyLeavesTheSourceAlone) {
  TablePtr src = record_with_list_of_lists();
  // The number changed next lies two tables down. A copy of depth 1 would share that inner list,
  // and the source would then read 99 instead of 1.
  TablePtr copy = QMDeepCopy(src);
  (*(*copy->find("list")->table())[1].table())[1] = 99;
  (*copy)["name"] = "changed";
  EXPECT_EQ(src->find("list")->table()->find(1)->table()->find(1)->as_int(), 1);
  EXPECT_EQ(src->find("name")->as_text(), "r");
}

TEST(UtilCopy, KeptMessageRecordIsIndependentOfTheLiveOne) {
  Schema s(5, {{"charId", -1}, {"list", "empty"}, {"attrs", -1}});
  Message live(&s);
  live["charId"] = 7;
  live["attrs"] = Value(record_with_list_of_lists());
  Message kept = QMDeepCopy(live);
  // One change replaces a plain field, the other edits the nested table in place; the second would
  // show in the kept record if its table were shared.
  live["charId"] = 8;
  (*live["attrs"].table())["name"] = "next";
  EXPECT_EQ(kept.i("charId"), 7);
  EXPECT_EQ(kept.get("attrs").table()->find("name")->as_text(), "r");
}

TEST(UtilPairsByKeys, NumericKeysComeInValueOrder) {
  TablePtr t = Table::make();
  // Added out of order, and chosen so that text order (10, 2, 33) would differ from value order.
  for (int k : {10, 2, 33}) (*t)[k] = k * 2;
  std::vector<std::int64_t> keys;
  for (auto [key, value] : QMUtilPairsByKeys(t)) {
    keys.push_back(std::get<std::int64_t>(key));
    EXPECT_EQ(value.as_int(), std::get<std::int64_t>(key) * 2);
  }
  EXPECT_EQ(keys, (std::vector<std::int64_t>{2, 10, 33}));
}

TEST(UtilPairsByKeys, GivenOrderAndTextKeys) {
  TablePtr t = Table::make();
  for (const char* k : {"b", "a", "c"}) (*t)[std::string(k)] = 1;
  std::string seen;
  // Swapping the operands reverses the keys' own order while staying a strict ordering, which the
  // sort needs.
  auto descending = [](const Key& a, const Key& b) { return b < a; };
  for (auto [key, value] : QMUtilPairsByKeys(t, descending)) seen += std::get<std::string>(key);
  EXPECT_EQ(seen, "cba");
}

TEST(UtilPairsByKeys, ChangesDuringTheWalk) {
  TablePtr t = Table::make();
  (*t)[1] = "a";
  (*t)[2] = "b";
  (*t)[3] = "c";
  std::vector<std::string> seen;
  // The walk has already collected 1, 2 and 3, so it takes three steps whatever the first one does
  // to the table.
  for (auto [key, value] : QMUtilPairsByKeys(t)) {
    if (std::get<std::int64_t>(key) == 1) {
      (*t)[2] = "changed";  // seen at its key
      (*t)[0] = "added";    // before the walk's position, never visited
      (*t)[9] = "added";    // after it, not visited either
      t->erase(3);          // gone: its step shows nil
    }
    // In the first step value still refers to the entry of key 1 after other keys were added and
    // erased, so this relies on the table leaving that entry in place.
    seen.push_back(value.is_nil() ? "nil" : value.as_text());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "changed", "nil"}));
  EXPECT_EQ(QMUtilPairsByKeys(nullptr).size(), 0u);
}

}  // namespace
}  // namespace qm
