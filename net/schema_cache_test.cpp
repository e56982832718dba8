// Schemas shared by the logics of one process: one schema object and one defaults record per
// declared form, a live record per logic, and a redeclaration that stays in its own logic.
#include "net/schema_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "testsupport/world.h"

namespace qm {
namespace {

// The default -1 is unlike each value the tests below send, deliver or set (1234, 77, 5, 8), so
// reading -1 back means the record was never written.
constexpr int kHeart = net_ids::Prot_SC_heart;  // {systemtime -1}, handled by the network
// The scan includes this id. An id declared above it would be missed there and would show as a
// mismatch with catalogue_size().
constexpr int kLastId = 200'000;                // above every id the logic declares

// Asks for the defaults record of each id in rising order and takes null as undeclared, so the
// lists of two logics compare directly with ==.
std::vector<int> declared_ids(Net& net) {
  std::vector<int> ids;
  for (int id = 0; id <= kLastId; ++id) {
    if (net.QMProtGetBase(id)) ids.push_back(id);
  }
  return ids;
}

// The World gets a share of the cache while the test keeps its own pointer, so the entries outlast
// any World built on it.
test::World::Options on(std::shared_ptr<SchemaCache> schemas) {
  test::World::Options o;
  o.schemas = std::move(schemas);
  return o;
}

TEST(SchemaCache, FormsAreOneEntryOnlyWhenEveryFieldIsDeclaredAlike) {
  const std::vector<FieldDecl> form = {{"charId", -1}, {"name", ""}};
  struct Case {
    const char* what;
    std::vector<FieldDecl> fields;
    bool same;
  };
  // Values that read the same are still different forms when their kinds differ: -1, "-1" and -1.0
  // make three. Letter case, order and number of fields count too.
  const Case cases[] = {
      {"the same names and defaults", {{"charId", -1}, {"name", ""}}, true},
      {"another default", {{"charId", 0}, {"name", ""}}, false},
      {"a number default where a text was", {{"charId", "-1"}, {"name", ""}}, false},
      {"a real default of the same value", {{"charId", -1.0}, {"name", ""}}, false},
      {"another name", {{"charid", -1}, {"name", ""}}, false},
      {"the fields in another order", {{"name", ""}, {"charId", -1}}, false},
      {"a field more", {{"charId", -1}, {"name", ""}, {"x", 0}}, false},
      {"a field less", {{"charId", -1}}, false},
      {"no fields", {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new cache for each case makes the expected size depend on that case alone: 1 if the second
    // call finds the first entry, 2 if it adds one.
    SchemaCache cache;
    // This reference survives the second intern of the id: the cache holds entries through
    // unique_ptr, so a growing vector moves pointers, not entries.
    const SchemaCache::Entry& first = cache.intern(5, form);
    const SchemaCache::Entry& again = cache.intern(5, c.fields);
    EXPECT_EQ(&first == &again, c.same);
    EXPECT_EQ(cache.size(), c.same ? 1u : 2u);
    EXPECT_EQ(again.schema.fields().size(), c.fields.size());
    // Entry builds schema before base and cannot be copied, so the pointer base takes stays that
    // of its own entry.
    EXPECT_EQ(&again.base.schema(), &again.schema) << "the defaults read their own schema";
    // With two forms now held for id 5, the lookup has to search them all, not just the latest.
    EXPECT_EQ(&cache.intern(5, form), &first) << "the first form is still found";
  }
  SchemaCache cache;
  EXPECT_NE(&cache.intern(5, form), &cache.intern(6, form)) << "ids apart, whatever the fields";
}

// An embedding may start its logics on several threads: each form is made once, whichever
// thread declares it first, and every thread is handed that one.
TEST(SchemaCache, LogicsStartingOnSeveralThreadsGetOneEntryPerForm) {
  constexpr int kIds = 2000, kThreads = 4;
  SchemaCache cache;
  // Sized before any thread starts and never resized after, so each thread can keep a reference to
  // its own inner vector and push to it without a lock.
  std::vector<std::vector<const SchemaCache::Entry*>> seen(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&cache, &mine = seen[t], t] {
      for (int i = 0; i < kIds; ++i) {
        // 7 and 2000 share no factor, so i * 7 reaches each id exactly once; t * 500 shifts the
        // start. Thread 0 goes 0, 7, 14 and thread 1 goes 500, 507, 514.
        const int id = (i * 7 + t * 500) % kIds;  // each thread in its own order
        mine.push_back(&cache.intern(id, {{"n", id}, {"name", "x"}}));
      }
    });
  }
  // The vectors may be read only after the joins.
  for (std::thread& th : threads) th.join();
  // 2000 entries from 8000 calls.
  EXPECT_EQ(cache.size(), static_cast<std::size_t>(kIds));
  for (int t = 0; t < kThreads; ++t) {
    for (int i = 0; i < kIds; ++i) {
      const int id = (i * 7 + t * 500) % kIds;
      // The same formula gives the id that thread t asked for at step i; by now intern only finds
      // entries.
      ASSERT_EQ(seen[t][i], &cache.intern(id, {{"n", id}, {"name", "x"}})) << t << " " << id;
      // The default of n is the id itself, which shows that the shared entry is also the right
      // one.
      EXPECT_EQ(seen[t][i]->base.i("n"), id);
    }
  }
}

TEST(SharedSchemas, LogicsOnOneCacheShareEverySchemaAndDefaultsButNoRecord) {
  auto cache = std::make_shared<SchemaCache>();
  test::World a(on(cache));
  // Must be read after a is built and before b is, or the later comparison would not show what b
  // added.
  const std::size_t forms = cache->size();
  test::World b(on(cache)), alone;
  const std::vector<int> ids = declared_ids(a.L.net);
  ASSERT_GT(ids.size(), 500u) << "every module's messages are declared";
  EXPECT_EQ(declared_ids(b.L.net), ids);
  // The scan and the logic's own count have to agree, so no declared id lies outside the scanned
  // range.
  EXPECT_EQ(a.L.net.catalogue_size(), ids.size());
  EXPECT_EQ(cache->size(), forms) << "the second logic added no form of its own";
  std::size_t apart = 0;
  for (int id : ids) {
    SCOPED_TRACE(id);
    const Message* base = a.L.net.QMProtGetBase(id);
    EXPECT_EQ(b.L.net.QMProtGetBase(id), base) << "one defaults record";
    Message* ra = a.L.net.QMProtGet(id);
    Message* rb = b.L.net.QMProtGet(id);
    // Stops here on null, because both records are dereferenced below.
    ASSERT_NE(ra, nullptr);
    ASSERT_NE(rb, nullptr);
    EXPECT_NE(ra, rb) << "a live record each";
    EXPECT_EQ(&ra->schema(), &rb->schema());
    EXPECT_EQ(&ra->schema(), &base->schema());
    EXPECT_EQ(a.L.net.QMProtGet(id), ra) << "the record made on first use stays the one";
    // Summed over the loop and checked once, instead of one message per id.
    apart += alone.L.net.QMProtGetBase(id) != base ? 1 : 0;
  }
  EXPECT_EQ(apart, ids.size()) << "a logic given no cache keeps its own";
}

TEST(SharedSchemas, WhatOneLogicSendsOrReceivesStaysInItsOwnRecord) {
  auto cache = std::make_shared<SchemaCache>();
  test::World a(on(cache)), b(on(cache));
  // Only a is connected; b takes no traffic, and its records change only where the test sets them.
  a.use_plain_connect_slots();
  ASSERT_GE(a.connect(), 0);

  a.deliver(kHeart, {{"systemtime", 1234}});
  EXPECT_EQ(a.L.net.QMProtGet(kHeart)->i("systemtime"), 1234);
  EXPECT_EQ(b.L.net.QMProtGet(kHeart)->i("systemtime"), -1) << "a receive on the other logic";

  a.L.net.send(kHeart, {{"systemtime", "77"}});  // normalised to a number in a's record only
  ASSERT_EQ(a.sent(kHeart).size(), 1u);
  // The declared default is the number -1, so the text "77" has to be held as a number.
  EXPECT_TRUE(a.L.net.QMProtGet(kHeart)->get("systemtime").is_int());
  EXPECT_EQ(a.L.net.QMProtGet(kHeart)->i("systemtime"), 77);
  EXPECT_EQ(b.L.net.QMProtGet(kHeart)->i("systemtime"), -1) << "a send on the other logic";
  // The other direction: b's write, and a field its schema lacks, must not reach a. The stray
  // field is kept by b's record, not by the shared schema.
  b.L.net.QMProtGet(kHeart)->set({{"systemtime", 5}, {"stray", 1}});
  EXPECT_EQ(a.L.net.QMProtGet(kHeart)->i("systemtime"), 77);
  EXPECT_TRUE(a.L.net.QMProtGet(kHeart)->extras().empty());
  EXPECT_EQ(a.L.net.QMProtGetBase(kHeart)->i("systemtime"), -1) << "the defaults untouched";
}

TEST(SharedSchemas, ARedeclarationStaysInTheLogicThatMadeIt) {
  // Above kLastId, so it does not meet an id the logic declares itself.
  constexpr int kId = 990'400;
  const std::vector<FieldDecl> original = {{"n", -1}, {"name", ""}};
  auto cache = std::make_shared<SchemaCache>();
  test::World a(on(cache)), b(on(cache));
  a.L.net.QMProtInclude("testShared", {{kId, original}});
  b.L.net.QMProtInclude("testShared", {{kId, original}});
  const Schema* shared = &b.L.net.QMProtGet(kId)->schema();
  ASSERT_EQ(&a.L.net.QMProtGet(kId)->schema(), shared);
  // Held across the redeclaration to show that the old record is neither freed nor rewritten.
  Message* kept = a.L.net.QMProtGet(kId);
  kept->set({{"n", 3}});

  // This form drops n, adds level and moves name from index 1 to index 0.
  a.L.net.QMProtInclude("testSharedAgain", {{kId, {{"name", "x"}, {"level", 0}}}});
  const Schema& mine = a.L.net.QMProtGet(kId)->schema();
  EXPECT_NE(&mine, shared);
  // The address comparison is meaningful because the old record is still alive, so its address
  // cannot have been reused.
  EXPECT_NE(a.L.net.QMProtGet(kId), kept) << "the later declaration wins, record included";
  EXPECT_EQ(a.L.net.QMProtGet(kId)->s("name"), "x");
  EXPECT_EQ(kept->i("n"), 3) << "a record kept from before stays readable";
  EXPECT_EQ(&b.L.net.QMProtGet(kId)->schema(), shared) << "the other logic keeps its schema";
  EXPECT_EQ(b.L.net.QMProtGetBase(kId)->s("name"), "");
  EXPECT_EQ(b.L.net.QMProtGet(kId)->schema().index_of("level"), -1);

  // One handle read in both logics follows each record's schema.
  const Field name{"name"};
  b.L.net.QMProtGet(kId)->set({{"name", "b"}});
  // name is at index 0 in a and 1 in b, so the handle has to look it up again at each switch. The
  // second round reads a after b, which the first does not.
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(a.L.net.QMProtGet(kId)->text(name), "x");
    EXPECT_EQ(b.L.net.QMProtGet(kId)->text(name), "b");
  }

  // Back to the first form: the shared schema again, with a fresh record.
  test::World c(on(cache));
  // The cache now holds two forms of this id, and a new logic must get the one it declares, not
  // the latest.
  c.L.net.QMProtInclude("testShared", {{kId, original}});
  EXPECT_EQ(&c.L.net.QMProtGet(kId)->schema(), shared) << "not the redeclared form";
  a.L.net.QMProtInclude("testShared", {{kId, original}});
  EXPECT_EQ(&a.L.net.QMProtGet(kId)->schema(), shared);
  // Not the 3 set earlier: going back to the old form does not bring the old record back.
  EXPECT_EQ(a.L.net.QMProtGet(kId)->i("n"), -1);
}

TEST(SharedSchemas, SchemasOutliveTheLogicThatDeclaredThemFirst) {
  auto cache = std::make_shared<SchemaCache>();
  auto first = std::make_unique<test::World>(on(cache));
  const Message* base = first->L.net.QMProtGetBase(kHeart);
  test::World second(on(cache));
  // Only the World goes; the test's pointer and the second logic still hold the cache, so base
  // stays valid.
  first.reset();
  ASSERT_EQ(second.L.net.QMProtGetBase(kHeart), base);
  second.use_plain_connect_slots();
  ASSERT_GE(second.connect(), 0);
  second.deliver(kHeart, {{"systemtime", 8}});
  EXPECT_EQ(second.L.net.QMProtGet(kHeart)->i("systemtime"), 8);
  // The 8 went into second's live record, and the defaults made for the destroyed logic are
  // unchanged.
  EXPECT_EQ(base->i("systemtime"), -1);
}

}  // namespace
}  // namespace qm
