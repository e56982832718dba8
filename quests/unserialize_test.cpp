// The table text reader: literal values only, nothing run, unreadable or oversized texts give a
// new empty table.
#include <gtest/gtest.h>

#include "quests/quests.h"

namespace qm {
namespace {

// Null stands both for a missing key and for a value that is no table.
const Value* at(const Value& t, const Key& k) {
  return t.is_table() ? t.table()->find(k) : nullptr;
}
bool empty_table(const Value& v) {
  return v.is_table() && v.table()->empty();
}

TEST(TableText, LiteralValues) {
  EXPECT_TRUE(unserialize(Value()).is_nil());
  EXPECT_TRUE(unserialize(Value("nil")).is_nil());
  EXPECT_TRUE(empty_table(unserialize(Value(""))));
  EXPECT_TRUE(empty_table(unserialize(Value("{}"))));
  EXPECT_TRUE(empty_table(unserialize(Value(5))));  // not a text

  Value list = unserialize(Value("{1, 2.5, -3}"));
  ASSERT_EQ(list.table()->size(), 3u);
  EXPECT_EQ(at(list, Key{std::int64_t{1}})->as_int(), 1);
  EXPECT_DOUBLE_EQ(at(list, Key{std::int64_t{2}})->as_real(), 2.5);
  EXPECT_EQ(at(list, Key{std::int64_t{3}})->as_int(), -3);

  // Mixes both separators, a trailing comma and the kinds of key. Three entries remain (state, 7
  // and flag), since the nil for gone stores nothing.
  Value rec = unserialize(Value(" { state = 2 ; [7] = {x=0x1F, 'a'}, flag=true, gone=nil, } "));
  EXPECT_EQ(at(rec, Key{std::string("state")})->as_int(), 2);
  const Value* seven = at(rec, Key{std::int64_t{7}});
  ASSERT_TRUE(seven && seven->is_table());
  EXPECT_EQ(at(*seven, Key{std::string("x")})->as_int(), 31);
  EXPECT_EQ(at(*seven, Key{std::int64_t{1}})->as_text(), "a");
  // A true reads back through as_int as 1.
  EXPECT_EQ(at(rec, Key{std::string("flag")})->as_int(), 1);
  EXPECT_EQ(at(rec, Key{std::string("gone")}), nullptr);
  EXPECT_EQ(rec.table()->size(), 3u);

  // The second a replaces the first, and 1e2 is the only entry without a key, so it stands at 1 as
  // a real.
  Value later = unserialize(Value("{a=1, a=2, [\"b c\"]=3, 1e2}"));
  EXPECT_EQ(at(later, Key{std::string("a")})->as_int(), 2);
  EXPECT_EQ(at(later, Key{std::string("b c")})->as_int(), 3);
  EXPECT_DOUBLE_EQ(at(later, Key{std::int64_t{1}})->as_real(), 100);
}

TEST(TableText, QuotesEscapesAndLongBrackets) {
  // The raw literal passes the backslashes on to the reader: \65 and \066 become "AB", while
  // inside [[ ]] the \n stays two characters. The line break after [==[ is dropped.
  Value v = unserialize(Value(R"({"a\"b", 'it\'s', "\65\066\t\\", [[raw "x" \n]], [==[
a]]b]==]})"));
  ASSERT_TRUE(v.is_table());
  EXPECT_EQ(at(v, Key{std::int64_t{1}})->as_text(), "a\"b");
  EXPECT_EQ(at(v, Key{std::int64_t{2}})->as_text(), "it's");
  EXPECT_EQ(at(v, Key{std::int64_t{3}})->as_text(), "AB\t\\");
  EXPECT_EQ(at(v, Key{std::int64_t{4}})->as_text(), "raw \"x\" \\n");
  EXPECT_EQ(at(v, Key{std::int64_t{5}})->as_text(), "a]]b");
  // A text inside a text: read again, the inner record.
  Value outer = unserialize(Value(R"({"{name='阿青', lv=3}"})"));
  // The outer reading leaves the inner record as plain text; it becomes a table only when it is
  // given to unserialize again.
  Value inner = unserialize(*at(outer, Key{std::int64_t{1}}));
  EXPECT_EQ(at(inner, Key{std::string("name")})->as_text(), "阿青");
}

TEST(TableText, AnythingElseGivesAnEmptyTable) {
  // Each text breaks one rule of the reader: a quoted text before "=" is no key, 1.5 is no whole
  // key, and \300 exceeds the 255 a byte holds.
  for (const char* bad : {"{'xp'=1000}", "{x=os.exit()}", "os.execute('rm -rf /')",
                          "{print}",     "{a=1+2}",       "{a=-b}",
                          "{f()}",       "{1 2}",         "{1}{2}",
                          "{a=1",        "{\"open}",      "{'line\nbreak'}",
                          "{[nil]=1}",   "{--comment\n}", "{a==1}",
                          "{[1.5]=2}",   "{\"\\300\"}",   "{x=function() end}",
                          "{1,,2}",      "{0x}",          "{12abc}",
                          "{..}",        "{[[unclosed}"}) {
    Value v = unserialize(Value(bad));
    EXPECT_TRUE(empty_table(v)) << bad;
  }
}

TEST(TableText, DepthAndLengthAreCapped) {
  // Makes that many opening braces and as many closing ones, so the depth is the argument itself.
  auto nested = [](int depth) {
    return std::string(static_cast<std::size_t>(depth), '{') +
           std::string(static_cast<std::size_t>(depth), '}');
  };
  Value ok = unserialize(Value(nested(32)));
  ASSERT_TRUE(ok.is_table());
  EXPECT_FALSE(ok.table()->empty());
  EXPECT_TRUE(empty_table(unserialize(Value(nested(33)))));
  // These 200000 characters are already over the length bound, so the reader never starts; the 33
  // levels above are what tests the depth bound.
  EXPECT_TRUE(empty_table(unserialize(Value(nested(100000)))));
  // Well formed but 70004 characters long, over the 65536 allowed, so length alone refuses it.
  std::string longText = "{\"" + std::string(70000, 'a') + "\"}";
  EXPECT_TRUE(empty_table(unserialize(Value(longText))));
  // Every call gives a new table.
  Value a = unserialize(Value("{}")), b = unserialize(Value("{}"));
  // Tables are held by pointer, so a shared empty one would let one caller's change show up in
  // another's result.
  EXPECT_NE(a.table().get(), b.table().get());
}

}  // namespace
}  // namespace qm
