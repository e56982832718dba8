// The message layer: the catalogue, normalisation before encoding, decoding into the one live
// record, and the handler registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/util.h"
#include "testsupport/core_rig.h"
#include "wire/codec.h"

namespace qm {
namespace {

// Exercises encoding and decoding through one CoreWorld and a single byte buffer, with messages
// fed in by hand. On the way out, a test edits the live record, QMProtWrite normalises and encodes
// it into the buffer, and the bytes are decoded into a separate record for comparison. On the way
// in, bytes built by the world are copied to the same buffer and given to MsgNetOnRecv, which
// decodes them and calls the registered handler. Both directions overwrite the buffer, so its
// content must be examined before the next write or delivery. GoogleTest builds a new fixture for
// each test, so handlers and redeclarations do not carry over.
constexpr int kReq = 990200;  // {charId -1, name "", list "empty"}

using Bytes = std::vector<std::uint8_t>;

struct ProtLayer : ::testing::Test {
  test::CoreWorld w;
  // Parentheses make 4096 zero bytes; braces would mean a list of one element. The size must match
  // the room passed to QMProtWrite.
  Bytes buf = Bytes(4096);

  void SetUp() override {
    w.L.net.QMProtInclude("testReq", {{kReq, {{"charId", -1}, {"name", ""}, {"list", "empty"}}}});
    w.hh.sockets.note_read(1);  // the socket the picker reports for messages fed by hand
  }
  // Looked up again on every call, because a redeclaration gives the id another record. The id
  // must be declared, since the pointer is dereferenced unchecked.
  Message& req() { return *w.L.net.QMProtGet(kReq); }
  // Encodes the live record as a send does; what went on the wire, decoded afresh.
  Message write_and_read_back() {
    int n = w.L.net.QMProtWrite(buf.data(), 4096, 1, kReq, req());
    EXPECT_GT(n, 0);
    Message wire_view(&req().schema());
    // A new record starts with its schema's defaults. Clearing them keeps a default such as
    // "empty" from passing for a decoded value.
    for (std::size_t i = 0; i < wire_view.size(); ++i) wire_view.at(static_cast<int>(i)).clear();
    EXPECT_EQ(wire::decode(buf.data(), n, wire_view), n);
    return wire_view;
  }
  // Feeds one whole message to the receive slot, as the client does after cutting it.
  int deliver(const Bytes& b) {
    // The copy does not grow the buffer, so a message may have at most 4096 bytes.
    std::copy(b.begin(), b.end(), buf.begin());
    return w.L.net.MsgNetOnRecv(buf.data(), static_cast<int>(b.size()));
  }
};

TEST_F(ProtLayer, NormalisationBringsTheRecordIntoSchemaForm) {
  struct Case {
    const char* what;
    const char* field;
    Value set;
    Value after;  // in the record after the send, and on the wire
  };
  // The rows share one live record that is not reset between them, so a row sets its own field
  // first and checks that field alone. Row four leaves charId as "abc"; row six clears it and gets
  // -1.
  const Case cases[] = {
      {"a number into a text field goes as its text", "name", 5, "5"},
      {"a text of digits into a number field goes as the number", "charId", "7", 7},
      {"a negative text into a number field", "charId", "-12", -12},
      {"a text with no numeric reading stays a text", "charId", "abc", "abc"},
      {"a cleared field takes its default", "list", Value(), "empty"},
      {"a cleared number field takes its default", "charId", Value(), -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    req()[c.field] = c.set;
    Message sent = write_and_read_back();
    EXPECT_EQ(req().get(c.field), c.after);
    // Numbers of different kinds can compare equal, as 0 and 0.0 do, so the kind is checked apart
    // from the value.
    EXPECT_EQ(req().get(c.field).kind(), c.after.kind());
    EXPECT_EQ(sent.get(c.field), c.after);
    EXPECT_EQ(sent.get(c.field).kind(), c.after.kind());
  }
}

TEST_F(ProtLayer, UndeclaredFieldIsNeitherSentNorKept) {
  req()["bogus"] = 3;
  // Shows that the field really was held as an extra; otherwise the check for no extras after the
  // send would prove nothing.
  ASSERT_EQ(req().extras().size(), 1u);
  write_and_read_back();
  EXPECT_TRUE(req().extras().empty());
  EXPECT_TRUE(req().get("bogus").is_nil());
  // Parsed without the schema, so that an undeclared field on the wire would be counted too.
  wire::RawMessage raw;
  ASSERT_TRUE(wire::parse(buf.data(), wire::pick(buf.data(), 4096).length, raw));
  EXPECT_EQ(raw.fields.size(), 3u) << "only the declared fields went out";
}

TEST_F(ProtLayer, FieldsNotSetKeepTheValuesOfTheLastSend) {
  req().set({{"charId", 9}, {"name", "first"}});
  write_and_read_back();
  // Normalisation fills in nil fields alone, so charId still holds 9 from the first send.
  req()["name"] = "second";
  Message sent = write_and_read_back();
  EXPECT_EQ(sent.i("charId"), 9) << "not the default";
  EXPECT_EQ(sent.s("name"), "second");
}

TEST_F(ProtLayer, AKeptRecordSeesTheNextMessageUnlessCopied) {
  std::vector<Message*> kept;
  std::vector<Message> copies;
  w.L.net.QMProtRegHandler(kReq, [&](int, Message& m) {
    kept.push_back(&m);
    copies.push_back(QMDeepCopy(m));
  });
  deliver(w.bytes(kReq, {{"charId", 1}}));
  deliver(w.bytes(kReq, {{"charId", 2}}));
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[0], kept[1]) << "one live record per id";
  EXPECT_EQ(kept[0]->i("charId"), 2);
  EXPECT_EQ(copies[0].i("charId"), 1);
}

TEST_F(ProtLayer, ALaterRegistrationReplacesTheEarlierOne) {
  int first = 0, second = 0;
  w.L.net.QMProtRegHandler(kReq, [&](int, Message&) { ++first; });
  w.L.net.QMProtRegHandler(kReq, [&](int, Message&) { ++second; });
  deliver(w.bytes(kReq));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Removing a handler leaves the id's entry and schema in place, so the next message is still
  // recognised but finds nobody to call.
  w.L.net.QMProtRegHandler(kReq, nullptr);
  EXPECT_EQ(w.L.net.QMProtGetHandler(kReq), nullptr);
  deliver(w.bytes(kReq));
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(w.hh.logged("***prot is NULL"));
}

TEST_F(ProtLayer, AHandlerMayReplaceItselfWhileItRuns) {
  int calls = 0, later = 0;
  w.L.net.QMProtRegHandler(kReq, [&](int, Message& m) {
    // The running closure is moved to retired_handlers instead of being destroyed, so its captures
    // can still be used on the lines below. The second message goes to the new handler.
    w.L.net.QMProtRegHandler(kReq, [&](int, Message&) { ++later; });
    ++calls;
    EXPECT_EQ(m.i("charId"), 4);  // still alive and reading its record
  });
  deliver(w.bytes(kReq, {{"charId", 4}}));
  deliver(w.bytes(kReq, {{"charId", 4}}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(later, 1);
}

TEST_F(ProtLayer, AHandlerMayRemoveItselfWhileItRuns) {
  int calls = 0;
  w.L.net.QMProtRegHandler(kReq, [&](int, Message& m) {
    // Removal parks the running closure in the same way and leaves the entry's handler null, so
    // the second message does not raise calls.
    w.L.net.QMProtRegHandler(kReq, nullptr);
    ++calls;
    EXPECT_EQ(m.i("charId"), 4);
  });
  deliver(w.bytes(kReq, {{"charId", 4}}));
  deliver(w.bytes(kReq, {{"charId", 4}}));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(w.L.net.QMProtGetHandler(kReq), nullptr);
}

TEST_F(ProtLayer, AHandlerRegisteredBeforeItsSchemaServesTheIdOnceDeclared) {
  constexpr int kLate = 990201;
  const std::size_t declared = w.L.net.catalogue_size();
  std::int64_t got = 0;
  w.L.net.QMProtRegHandler(kLate, [&](int, Message& m) { got = m.i("n"); });
  EXPECT_EQ(w.L.net.QMProtGet(kLate), nullptr) << "a handler declares no schema";
  EXPECT_EQ(w.L.net.catalogue_size(), declared);
  // The declaration finds the entry the handler registration made and fills in its schema, so the
  // handler stays attached.
  w.L.net.QMProtInclude("testLate", {{kLate, {{"n", -1}}}});
  EXPECT_EQ(w.L.net.catalogue_size(), declared + 1);
  deliver(w.bytes(kLate, {{"n", 8}}));
  EXPECT_EQ(got, 8);
}

// The catalogue finds small ids through a table and any other through a map: both the same.
TEST_F(ProtLayer, IdsOfEveryRangeFindTheirRecordAndHandler) {
  for (int id : {990'298, 4'194'305, 2'000'000'001, -6}) {
    EXPECT_EQ(w.L.net.QMProtGet(id), nullptr) << id;
    EXPECT_EQ(w.L.net.QMProtGetHandler(id), nullptr) << id;
  }
  // These sit on the edges of the lookup: 255 and 256 are on neighbouring pages, 4'194'303 is the
  // last id below kDenseIds and 4'194'304 the first in the map. As unsigned, -5 becomes a huge
  // number and goes to the map too.
  for (int id : {1, 255, 256, 4'194'303, 4'194'304, 2'000'000'000, -5}) {
    SCOPED_TRACE(id);
    w.L.net.QMProtInclude("testRange", {{id, {{"n", -1}}}});
    Message* seen = nullptr;
    w.L.net.QMProtRegHandler(id, [&](int, Message& m) { seen = &m; });
    // None of the remainders equals the default -1 (2'000'000'000 gives 0, -5 gives -5), so the
    // value checked below must have come from the message.
    deliver(w.bytes(id, {{"n", id % 1000}}));
    ASSERT_NE(w.L.net.QMProtGet(id), nullptr);
    EXPECT_EQ(seen, w.L.net.QMProtGet(id));
    EXPECT_EQ(w.L.net.QMProtGet(id)->i("n"), id % 1000);
  }
}

// A page of the table holds slots for the span of ids it has seen: ids added below, above and
// inside that span are each found, and the ids between them are not.
TEST_F(ProtLayer, IdsOfOnePageInAnyOrderAreFoundAndTheGapsAreNot) {
  constexpr int kPage = 990'208;  // the first id of a page of 256
  // The order makes the span grow both ways: 200 starts with one slot, 10 extends it down to 191
  // slots, 255 up to 246, and 0 down to the full 256. Then 100 and 11 fill empty slots inside it.
  const int offsets[] = {200, 10, 255, 0, 100, 11};
  for (int k : offsets) {
    w.L.net.QMProtInclude("testPage", {{kPage + k, {{"n", k}}}});
    for (int seen : offsets) {
      Message* m = w.L.net.QMProtGet(kPage + seen);
      ASSERT_NE(m, nullptr) << k << " " << seen;
      EXPECT_EQ(m->i("n"), seen);
      EXPECT_EQ(m->id(), kPage + seen);
      // Ids after this one in the list are not declared yet. Those before it are checked again
      // because growing the span moves their slots.
      if (seen == k) break;
    }
  }
  for (int gap : {1, 9, 12, 99, 101, 199, 201, 254}) {
    EXPECT_EQ(w.L.net.QMProtGet(kPage + gap), nullptr) << gap;
  }
  EXPECT_EQ(w.L.net.QMProtGet(kPage + 256), nullptr) << "the next page";
  EXPECT_EQ(w.L.net.QMProtGet(kPage - 1), nullptr) << "the page before";
  std::int64_t got = 0;
  w.L.net.QMProtRegHandler(kPage, [&](int, Message& m) { got = m.i("n") + 1; });
  deliver(w.bytes(kPage, {{"n", 41}}));
  EXPECT_EQ(got, 42);
}

TEST_F(ProtLayer, HandlerGetsThePickersSocketAndTheRecord) {
  int got_fd = 0;
  // Differs from the 1 set in SetUp, so the handler's fd must come from the picker's latest read.
  w.hh.sockets.note_read(17);
  w.L.net.QMProtRegHandler(kReq, [&](int fd, Message& m) {
    got_fd = fd;
    EXPECT_EQ(&m, w.L.net.QMProtGet(kReq));
  });
  Bytes b = w.bytes(kReq, {{"name", "x"}});
  EXPECT_EQ(deliver(b), static_cast<int>(b.size()));
  EXPECT_EQ(got_fd, 17);
}

TEST_F(ProtLayer, RedeclaringAnIdReplacesSchemaAndRecordForTheRun) {
  // This first use creates the record; without it the redeclaration would have nothing to retire.
  // The old record stays allocated, so the new one cannot take its address.
  Message* before = w.L.net.QMProtGet(kReq);
  before->set({{"charId", 5}});
  w.L.net.QMProtInclude("testReqAgain", {{kReq, {{"errCode", 0}}}});
  Message* after = w.L.net.QMProtGet(kReq);
  ASSERT_NE(after, before);
  EXPECT_EQ(after->schema().fields().size(), 1u);
  EXPECT_EQ(after->i("errCode"), 0);
  EXPECT_EQ(w.L.net.QMProtGetBase(kReq)->schema().index_of("charId"), -1);
  EXPECT_EQ(before->i("charId"), 5) << "a record kept from before stays readable";
}

TEST_F(ProtLayer, DefaultsSnapshotIsUntouchedBySendsAndReceives) {
  req().set({{"charId", 77}, {"name", "n"}});
  write_and_read_back();
  deliver(w.bytes(kReq, {{"list", "1|2"}}));
  const Message* base = w.L.net.QMProtGetBase(kReq);
  EXPECT_EQ(base->i("charId"), -1);
  EXPECT_EQ(base->s("name"), "");
  EXPECT_EQ(base->s("list"), "empty");
}

TEST_F(ProtLayer, OwnMessagesAreDeclared) {
  struct Case {
    int id;
    const char* field;
    Value def;
  };
  // The ids are written as numbers, so changing one of the constants behind them fails here.
  for (const Case& c : {Case{98, "fd", -1}, Case{99, "errno", 0}, Case{3401, "systemtime", -1}}) {
    const Message* base = w.L.net.QMProtGetBase(c.id);
    ASSERT_NE(base, nullptr) << c.id;
    EXPECT_EQ(base->get(c.field), c.def) << c.id;
  }
  ASSERT_NE(w.L.net.QMProtGet(3400), nullptr);
  EXPECT_EQ(w.L.net.QMProtGet(3400)->size(), 0u);
}

TEST_F(ProtLayer, SendingAnUndeclaredIdWritesNothing) {
  // The record has a schema of its own, but QMProtWrite looks the id up in the catalogue and
  // returns 0 before normalising or encoding. The schema is declared first because the record is
  // built on its address.
  Schema other(990299, {{"a", 1}});
  Message stray(&other);
  EXPECT_EQ(w.L.net.QMProtWrite(buf.data(), 4096, 1, 990299, stray), 0);
}

}  // namespace
}  // namespace qm
