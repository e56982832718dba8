// Reading a record through field handles: the same values as by name, resolved once per
// schema, and following an id declared anew.
#include "host/message.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(FieldHandle, ReadsAndWritesWhatTheNameDoes) {
  Schema s(1, {{"hp", -1}, {"name", ""}});
  Message m(&s);
  const Field hp{"hp"};
  const Field name{"name"};
  m[hp] = 30;
  m[name].set_text("剑客");
  EXPECT_EQ(m.i("hp"), 30);
  EXPECT_EQ(m.i(hp), 30);
  EXPECT_EQ(&m.get(hp), &m.get("hp"));
  EXPECT_EQ(m.text(name), "剑客");
  EXPECT_EQ(m.s(name), m.s("name"));
  EXPECT_EQ(hp.index(s), 0);
  EXPECT_EQ(name.index(s), 1);
}

TEST(FieldHandle, AFieldTheSchemaLacksReadsLikeTheName) {
  Schema s(1, {{"hp", -1}});
  Message m(&s);
  const Field missing{"mp"};
  EXPECT_EQ(missing.index(s), -1);
  EXPECT_TRUE(m.get(missing).is_nil());
  EXPECT_EQ(m.i(missing, 7), 7);
  EXPECT_EQ(m.text(missing), "");
  m[missing] = 3;  // kept aside like an undeclared name
  EXPECT_EQ(m.i("mp"), 3);
  ASSERT_EQ(m.extras().size(), 1u);
}

TEST(FieldHandle, OneHandleFollowsEachSchemaItMeets) {
  Schema first(5, {{"a", 1}, {"hp", 2}});
  Schema second(5, {{"hp", 9}});  // the id declared anew: hp moved
  Message a(&first), b(&second);
  const Field hp{"hp"};
  EXPECT_EQ(a.i(hp), 2);
  EXPECT_EQ(b.i(hp), 9);
  EXPECT_EQ(a.i(hp), 2);
}

TEST(SchemaTables, WireNumbersMapBackToTheirFields) {
  Schema s(1, {{"zeta", ""}, {"alpha", -1}, {"mid", 0}});
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s.index_of_wire(s.wire_number(i)), i);
  EXPECT_EQ(s.index_of_wire(0), -1);
  EXPECT_EQ(s.index_of_wire(1), -1) << "protId is no declared field";
  EXPECT_EQ(s.index_of_wire(60000), -1);
  EXPECT_TRUE(s.text_field(0));
  EXPECT_FALSE(s.text_field(1));
  EXPECT_TRUE(s.planned());
  EXPECT_FALSE(Schema(1, {{"r", 1.5}}).planned()) << "a number with a fraction as default";
  EXPECT_FALSE(Schema(1, {{"a", 1}, {"a", 2}}).planned()) << "a name declared twice";
}

}  // namespace
}  // namespace qm
