#include "devserver/character_store.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace qm::devserver {
namespace {

struct Piece {
  std::int64_t id = 0;
  double score = 0;
  bool operator==(const Piece&) const = default;
};
void describe(RecordIo& io, Piece& p) {
  io("id", p.id)("score", p.score);
}

struct Sheet {
  int level = 1;
  std::int64_t gold = 5000;
  bool flag = false;
  std::string name;
  std::vector<std::string> notes;
  std::array<int, 3> bar{};
  std::map<std::int64_t, Piece> worn;
  std::vector<Piece> pieces;
  bool operator==(const Sheet&) const = default;
};
void describe(RecordIo& io, Sheet& s) {
  io("level", s.level)("gold", s.gold)("flag", s.flag)("name", s.name)("notes", s.notes);
  io("bar", s.bar)("worn", s.worn)("pieces", s.pieces);
}

Sheet sample() {
  Sheet s;
  s.level = 30;
  s.gold = -7;
  s.flag = true;
  s.name = "云游侠 (the 'first') 100%";
  s.notes = {"", "a b", ")(", "%41"};
  s.bar = {42010, 0, -1};
  s.worn = {{1, {38000, 12.5}}, {3, {38021, 1e-9}}};
  s.pieces = {{9001, 0}};
  return s;
}

TEST(RecordIo, WhatIsSavedReadsBackAlike) {
  const Sheet s = sample();
  Sheet back;
  ASSERT_TRUE(RecordIo::load(RecordIo::save(s), back)) << RecordIo::save(s);
  EXPECT_EQ(back, s);
  Sheet empty;
  ASSERT_TRUE(RecordIo::load(RecordIo::save(Sheet{}), empty));
  EXPECT_EQ(empty, Sheet{});
}

// Records written by an older or newer server: a field missing keeps its default, one not
// described is skipped, a value out of its field's range keeps the default; text that is no
// record at all is refused.
TEST(RecordIo, OlderNewerAndBrokenRecords) {
  Sheet s;
  EXPECT_TRUE(RecordIo::load("( gold 12 extra (1 (2 3)) level 99999999999 name 'x)", s));
  EXPECT_EQ(s.gold, 12);
  EXPECT_EQ(s.level, 1);
  EXPECT_EQ(s.name, "x");
  for (const char* bad : {"( name 'a%4 )", "( name 'a%zz )", "( name 12 )"}) {
    Sheet t;
    EXPECT_TRUE(RecordIo::load(bad, t)) << bad;
    EXPECT_EQ(t.name, "") << bad;
  }
  for (const char* broken : {"", "(", "( gold 12", "( gold 12 ) )", ")"}) {
    Sheet t;
    EXPECT_FALSE(RecordIo::load(broken, t)) << broken;
  }
  std::string deep(100, '(');
  Sheet t;
  EXPECT_FALSE(RecordIo::load(deep + std::string(100, ')'), t));
}

// A record lives on with the store: across a table made again (a reconnect's service reads it)
// and across runs (a store kept in the same file); forgetting a character forgets it in both.
TEST(CharacterStore, KeepsEachServicesRecordAcrossRunsUntilForgotten) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("qm-store-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  {
    CharacterStore store;
    ASSERT_EQ(store.keep_in(file.string()), std::nullopt);
    PerCharacter<Sheet> sheets("test");
    sheets.keep_in(store);
    EXPECT_EQ(sheets.find(7), nullptr);
    sheets.of(7, Sheet{}) = sample();
    sheets.of(8).level = 2;
    store.flush();
    PerCharacter<Sheet> again("test");
    again.keep_in(store);
    ASSERT_NE(again.find(7), nullptr);
    EXPECT_EQ(*again.find(7), sample());
    PerCharacter<Sheet> other("other");
    other.keep_in(store);
    EXPECT_EQ(other.find(7), nullptr);
    // Changed after the flush: the table's end writes it back.
    sheets.of(8).level = 3;
  }
  {
    CharacterStore store;
    ASSERT_EQ(store.keep_in(file.string()), std::nullopt);
    PerCharacter<Sheet> sheets("test");
    sheets.keep_in(store);
    ASSERT_NE(sheets.find(7), nullptr);
    EXPECT_EQ(*sheets.find(7), sample());
    EXPECT_EQ(sheets.of(8).level, 3);
    store.forget(7);
    EXPECT_EQ(sheets.find(7), nullptr);
  }
  {
    CharacterStore store;
    ASSERT_EQ(store.keep_in(file.string()), std::nullopt);
    EXPECT_EQ(store.get(7, "test"), std::nullopt);
    EXPECT_NE(store.get(8, "test"), std::nullopt);
  }
  // A table that outlives its store keeps its records for itself.
  PerCharacter<Sheet> orphan("test");
  {
    CharacterStore store;
    orphan.keep_in(store);
    orphan.of(1).level = 5;
  }
  EXPECT_EQ(orphan.of(1).level, 5);
  fs::remove(file);
}

// One flush is one transaction: a kill at any record boundary leaves the file as it was before
// the flush or, after the commit, as the flush left it; never a part of it.
TEST(CharacterStore, AKillAtEveryRecordBoundaryOfAFlushLeavesAllOrNothing) {
  namespace fs = std::filesystem;
  fs::path file =
      fs::temp_directory_path() / ("qm-store-kill-" + std::to_string(::getpid()) + ".db");
  using Fault = CharacterStore::Fault;
  for (int kill_at = 0; kill_at <= 4; ++kill_at) {
    SCOPED_TRACE("kill at boundary " + std::to_string(kill_at));
    fs::remove(file);
    CharacterStore::Rows before, after, found;
    {
      CharacterStore store;
      ASSERT_EQ(store.keep_in(file.string()), std::nullopt);
      PerCharacter<Sheet> money("money"), mail("mail"), bag("bag");
      for (auto* t : {&money, &mail, &bag}) t->keep_in(store);
      money.of(7).gold = 5000;
      mail.of(7).notes = {"attachment 500"};
      ASSERT_EQ(store.flush(), std::nullopt);
      ASSERT_EQ(CharacterStore::read_file(file.string(), before), std::nullopt);
      // A mail's attachment taken: the money, the mail and the bag change in one request.
      money.of(7).gold = 5500;
      mail.of(7).notes.clear();
      bag.of(7).pieces.push_back({31230, 1});
      int records = 0;
      store.fault = [&](int boundary, const std::vector<PendingRecord>& r) {
        records = static_cast<int>(r.size());
        return boundary == kill_at ? Fault::Kill : Fault::None;
      };
      EXPECT_EQ(store.flush(), std::nullopt);
      EXPECT_EQ(records, 3);
      EXPECT_TRUE(store.killed());
      after = before;
      after[{7, "money"}] = RecordIo::save(money.of(7));
      after[{7, "mail"}] = RecordIo::save(mail.of(7));
      after[{7, "bag"}] = RecordIo::save(bag.of(7));
      // What changes after the kill is never written, as with a process that is gone.
      money.of(7).gold = 1;
    }
    // The next start.
    ASSERT_EQ(CharacterStore::read_file(file.string(), found), std::nullopt);
    EXPECT_EQ(found, kill_at <= 3 ? before : after);
    CharacterStore next;
    ASSERT_EQ(next.keep_in(file.string()), std::nullopt);
    PerCharacter<Sheet> money("money");
    money.keep_in(next);
    EXPECT_EQ(money.of(7).gold, kill_at <= 3 ? 5000 : 5500);
  }
  fs::remove(file);
}

// A write the file refuses (a full disk) fails the flush and leaves the file as it was; the
// records stay changed and the next flush that succeeds stores them.
TEST(CharacterStore, AFailedWriteLeavesTheFileAsItWasAndIsTriedAgain) {
  namespace fs = std::filesystem;
  fs::path file =
      fs::temp_directory_path() / ("qm-store-fail-" + std::to_string(::getpid()) + ".db");
  fs::remove(file);
  using Fault = CharacterStore::Fault;
  CharacterStore::Rows before, found;
  {
    CharacterStore store;
    ASSERT_EQ(store.keep_in(file.string()), std::nullopt);
    PerCharacter<Sheet> a("a"), b("b");
    a.keep_in(store);
    b.keep_in(store);
    a.of(1).level = 2;
    b.of(1).level = 3;
    ASSERT_EQ(store.flush(), std::nullopt);
    ASSERT_EQ(CharacterStore::read_file(file.string(), before), std::nullopt);
    a.of(1).level = 20;
    b.of(1).level = 30;
    for (int at : {0, 1, 2}) {
      store.fault = [at](int boundary, const std::vector<PendingRecord>&) {
        return boundary == at ? Fault::Fail : Fault::None;
      };
      auto why = store.flush();
      ASSERT_TRUE(why.has_value()) << "fail at " << at;
      EXPECT_NE(why->find("full"), std::string::npos) << *why;
      ASSERT_EQ(CharacterStore::read_file(file.string(), found), std::nullopt);
      EXPECT_EQ(found, before) << "fail at " << at;
    }
    store.fault = nullptr;
    EXPECT_EQ(store.flush(), std::nullopt);
    EXPECT_EQ(store.flush(), std::nullopt);  // nothing left to write
  }
  CharacterStore next;
  ASSERT_EQ(next.keep_in(file.string()), std::nullopt);
  PerCharacter<Sheet> a("a"), b("b");
  a.keep_in(next);
  b.keep_in(next);
  EXPECT_EQ(a.of(1).level, 20);
  EXPECT_EQ(b.of(1).level, 30);
  fs::remove(file);
}

}  // namespace
}  // namespace qm::devserver
