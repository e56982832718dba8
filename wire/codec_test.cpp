/*
 * Checks that messages survive the trip to bytes and back, and that malformed bytes are refused
 * without touching the record they were meant for. encode turns a Message into bytes through its
 * Schema, while frame builds bytes straight from numbered values, in any order and with repeats.
 * pick measures the first message in a buffer, decode fills a Message through its schema, and
 * parse lists the fields without one, so two readings of the same bytes can be compared. Refusal
 * tests put known values in the record first, since a result of 0 alone would not reveal a partial
 * write.
 */
#include "wire/codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace qm::wire {
namespace {

// {protId, count, name, rate}: count 2, name 3, protId's place (4) unused, rate 5.
Schema sample_schema() {
  return Schema(700, {{"count", -1}, {"name", ""}, {"rate", 0}});
}

using Bytes = std::vector<std::uint8_t>;

// encode returns 0 when it refuses, so a failed encoding comes out as an empty vector. Messages
// above 4096 bytes need a buffer of their own, as the long-form test has.
Bytes encoded(const Message& m) {
  Bytes out(4096);
  int n = encode(out.data(), static_cast<int>(out.size()), m);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

TEST(WireLayout, BytesOfASmallMessageAreLittleEndianWithTypedFields) {
  Schema s(3401, {{"systemtime", -1}});
  Message m(&s);
  m["systemtime"] = 0x01020304;
  Bytes b = encoded(m);
  // The header takes 6 bytes and each field here 7: two for the number, one for the type, four for
  // the value. That makes 6 + 7 + 7 = 20, and 3401 is 0x0D49, stored low byte first.
  Bytes want = {20, 0, 0x49, 0x0D, 0,    0,      // length 20, id 3401
                1,  0, 1,    0x49, 0x0D, 0, 0,   // protId
                3,  0, 1,    4,    3,    2, 1};  // systemtime (field 3)
  EXPECT_EQ(b, want);
}

TEST(WireLayout, FieldNumbersFollowNameOrderWithProtIdsPlaceUnused) {
  Schema s = sample_schema();
  EXPECT_EQ(s.wire_number(s.index_of("count")), 2);
  EXPECT_EQ(s.wire_number(s.index_of("name")), 3);
  EXPECT_EQ(s.wire_number(s.index_of("rate")), 5);
  // protId travels as field 1, so the named fields start at 2. Its name still takes a turn in the
  // sorting, which is why systemtime, sorting after it, was 3 above and not 2. Looking up the
  // skipped place gives -1, not a neighbouring field.
  EXPECT_EQ(s.index_of_wire(4), -1);
}

TEST(WireRoundTrip, ValuesOfEveryKindComeBackIntoTheirFieldTypes) {
  struct Case {
    const char* what;
    const char* field;
    Value sent;
    Value received;
  };
  // The declared default does not limit what a field can carry: rate is declared with the whole
  // number 0 and still brings back 1.5. 5,000,000,000 is above 4,294,967,295, so it cannot travel
  // in a four-byte value.
  const Case cases[] = {
      {"small whole number", "count", 42, 42},
      {"negative whole number", "count", -1, -1},
      {"whole number beyond 32 bits", "count", 5'000'000'000LL, 5'000'000'000LL},
      {"text", "name", "张三|1,2", "张三|1,2"},
      {"empty text", "name", "", ""},
      {"number with a fraction", "rate", 1.5, 1.5},
      {"text in a whole-number field stays a text", "count", "abc", "abc"},
  };
  Schema s = sample_schema();
  for (const Case& c : cases) {
    Message out(&s);
    out[c.field] = c.sent;
    Bytes b = encoded(out);
    ASSERT_FALSE(b.empty()) << c.what;
    Frame fr = pick(b.data(), static_cast<int>(b.size()));
    EXPECT_EQ(fr.state, Frame::State::Whole) << c.what;
    EXPECT_EQ(fr.id, 700) << c.what;
    EXPECT_EQ(fr.length, static_cast<int>(b.size())) << c.what;
    Message in(&s);
    ASSERT_EQ(decode(b.data(), static_cast<int>(b.size()), in), static_cast<int>(b.size()))
        << c.what;
    EXPECT_EQ(in.get(c.field), c.received) << c.what;
    // The kind is compared separately, so the test does not depend on whether equality of two
    // Values tells kinds apart.
    EXPECT_EQ(in.get(c.field).kind(), c.received.kind()) << c.what;
  }
}

// Conversion goes one way: a whole number becomes text in a text field, while the table above
// shows a text staying a text in a whole-number field.
TEST(WireRoundTrip, NumberArrivingForATextFieldIsStoredAsItsDigits) {
  Schema s = sample_schema();
  Message in(&s);
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{3, 77}});
  ASSERT_GT(decode(b.data(), static_cast<int>(b.size()), in), 0);
  EXPECT_EQ(in.get("name"), Value("77"));
}

TEST(WireRoundTrip, FieldsTheMessageDoesNotCarryKeepTheirValues) {
  Schema s = sample_schema();
  Message in(&s);
  // Set before decoding, so a decoder that reset the record to its defaults first would lose it.
  in["name"] = "kept";
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 9}});
  ASSERT_GT(decode(b.data(), static_cast<int>(b.size()), in), 0);
  EXPECT_EQ(in.i("count"), 9);
  EXPECT_EQ(in.s("name"), "kept");
}

TEST(WireRoundTrip, LongFormIsReadLikeTheShortOne) {
  Schema s = sample_schema();
  // The last argument asks for the long form although the message is small. Two 0xFF bytes mark
  // it, the real length follows in four bytes, and that length counts the whole message, marker
  // included.
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 5}, {3, "x"}}, true);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFF);
  Frame fr = pick(b.data(), static_cast<int>(b.size()));
  ASSERT_EQ(fr.state, Frame::State::Whole);
  EXPECT_EQ(fr.length, static_cast<int>(b.size()));
  Message in(&s);
  ASSERT_GT(decode(b.data(), static_cast<int>(b.size()), in), 0);
  EXPECT_EQ(in.i("count"), 5);
  EXPECT_EQ(in.s("name"), "x");
}

TEST(WireRoundTrip, MessagesBeyondTheShortLimitTakeTheLongForm) {
  // Each text fits its own two-byte count, as 40000 is below 65535, but the two together exceed
  // what a two-byte message length can state. The total, not a single field, forces the long form.
  Schema s(701, {{"a", ""}, {"b", ""}});
  Message m(&s);
  m["a"] = std::string(40000, 'a');
  m["b"] = std::string(40000, 'b');
  Bytes out(90000);
  int n = encode(out.data(), static_cast<int>(out.size()), m);
  ASSERT_GT(n, 80000);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(pick(out.data(), n).length, n);
}

// ---- Picking the first message of a stream ----------------------------------------------

TEST(WirePick, IncompleteUntilEveryByteIsThere) {
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{3, "hello"}});
  for (int have = 0; have < static_cast<int>(b.size()); ++have) {
    Frame fr = pick(b.data(), have);
    EXPECT_EQ(fr.state, Frame::State::Incomplete) << have;
    EXPECT_EQ(fr.length, 0) << have;
    // Two bytes are enough to know the full size, long before the message is whole. Here it is 6 +
    // 7 + 10 = 23 bytes, so needed is 0 when have is 0 or 1, and 23 when have is 2 to 22.
    EXPECT_EQ(fr.needed, have >= 2 ? static_cast<int>(b.size()) : 0) << have;
  }
  Bytes two = b;
  two.insert(two.end(), b.begin(), b.end());
  // Bytes of a following message must not be counted in, because the length is what a reader steps
  // over to reach the next one.
  EXPECT_EQ(pick(two.data(), static_cast<int>(two.size())).length, static_cast<int>(b.size()));
}

TEST(WirePick, LengthsNoMessageCanHaveBreakTheStream) {
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // A length includes its header, 6 bytes in the short form and 10 in the long one, so 5 and 9 are
  // both impossible. The last case reads 0x80000000, one above the largest 32-bit int. Length 1 is
  // already broken with two bytes at hand, since no further byte could mend it.
  const Case cases[] = {
      {"zero length", {0, 0, 1, 0, 0, 0}},
      {"length 1", {1, 0}},
      {"length shorter than the header", {5, 0, 1, 0, 0, 0}},
      {"long form below its header", {0xFF, 0xFF, 9, 0, 0, 0}},
      {"long form beyond an int", {0xFF, 0xFF, 0, 0, 0, 0x80}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pick(c.bytes.data(), static_cast<int>(c.bytes.size())).state, Frame::State::Broken)
        << c.what;
  }
}

// ---- One test per way a whole message can be malformed ----------------------------------

struct Malformed : ::testing::Test {
  // s has to stay above rec: members are constructed in declaration order, and rec is given the
  // address of s.
  Schema s = sample_schema();
  Message rec{&s};
  void SetUp() override {
    rec["count"] = 11;
    rec["name"] = "before";
  }
  // Decoding must refuse the bytes with that error and leave the record untouched.
  void expect_refused(Bytes b, Error want) {
    Error why = Error::Ok;
    EXPECT_EQ(decode(b.data(), static_cast<int>(b.size()), rec, &why), 0);
    EXPECT_EQ(why, want) << error_name(why);
    EXPECT_EQ(rec.i("count"), 11);
    EXPECT_EQ(rec.s("name"), "before");
  }
  // Restates the short header's length, low byte first, after bytes were added or removed. Without
  // it decode would stop at the mismatch with BadFrame and not reach the fault under test. It
  // writes two bytes only, so it does not suit the long form.
  static void set_length(Bytes& b) {
    b[0] = static_cast<std::uint8_t>(b.size());
    b[1] = static_cast<std::uint8_t>(b.size() >> 8);
  }
};

TEST_F(Malformed, UnknownFieldNumberAfterAGoodField) {
  // The good field 2 comes first on purpose: a decoder that stored values while reading would have
  // changed count from 11 to 1 before meeting field 4.
  expect_refused(frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 1}, {4, 1}}),
                 Error::UnknownField);
}

TEST_F(Malformed, UnknownTypeByte) {
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 1}});
  // A whole-number field closes the message with its type byte and four value bytes, so the type
  // sits five from the end.
  b[b.size() - 5] = 9;
  expect_refused(b, Error::BadType);
}

// A count past the message's end by a byte or two is as refused as one far past it.
TEST_F(Malformed, TextLongerThanTheMessage) {
  for (int count : {4, 5, 200}) {
    SCOPED_TRACE(count);
    Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{3, "abc"}});
    // Three text bytes and the high byte of the count follow, which puts the count's low byte five
    // from the end.
    b[b.size() - 5] = static_cast<std::uint8_t>(count);  // the text's byte count
    expect_refused(b, Error::Truncated);
  }
}

TEST_F(Malformed, FieldCutInItsValue) {
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 1}});
  // The message shrinks from 20 to 18 bytes, leaving two of the value's four. The new length
  // agrees with that, so the field itself has to be found short.
  b.resize(b.size() - 2);
  set_length(b);
  expect_refused(b, Error::Truncated);
}

TEST_F(Malformed, FieldCutInItsNumber) {
  Bytes b = frame(700, {});
  // A field number takes two bytes, so this single one is half a number.
  b.push_back(2);
  set_length(b);
  expect_refused(b, Error::Truncated);
}

TEST_F(Malformed, ProtIdOtherThanTheMessageId) {
  Bytes b = frame(700, {});
  // With no other field, protId's value ends the message. 700 is 0x02BC, and replacing its low
  // byte gives 0x0211, or 529, while the header still says 700.
  b[b.size() - 4] = 0x11;
  expect_refused(b, Error::BadType);
}

TEST_F(Malformed, MessageOfAnotherId) {
  expect_refused(frame(701, {}), Error::WrongId);
}

TEST_F(Malformed, LengthFieldDisagreesWithTheBytesGiven) {
  Bytes b = frame(700, std::vector<std::pair<std::uint16_t, Value>>{{2, 1}});
  // The length is left alone here: 21 bytes are given and the header states 20.
  b.push_back(0);
  expect_refused(b, Error::BadFrame);
}

TEST_F(Malformed, GarbageBytes) {
  Bytes b(64);
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37 + 11);
  // The stated length is made true so that the length check passes and the id decides. Bytes 2 to
  // 5 hold 85, 122, 159 and 196, which is nowhere near 700.
  b[0] = 64;
  b[1] = 0;
  // Its id is not the record's; parsed without a schema it is refused as well.
  expect_refused(b, Error::WrongId);
  RawMessage raw;
  EXPECT_FALSE(parse(b.data(), static_cast<int>(b.size()), raw));
}

// ---- A message laid out as the encoder lays it out, and every way it can differ ----------

// The encoder's own layout of a full record, which the decoder reads in one straight pass, must
// refuse exactly what the field-by-field reading refuses, and leave the record as it was.
struct Planned : ::testing::Test {
  // In name order the wire numbers are hp 2, level 3, name 4 and note 5, with 6 left unused for
  // protId.
  Schema s{702, {{"hp", -1}, {"name", ""}, {"level", -1}, {"note", "none"}}};
  Message rec{&s};
  Bytes good;
  void SetUp() override {
    Message out(&s);
    out.set({{"hp", 4520}, {"name", "远方的剑客"}, {"level", 37}, {"note", "天空之城"}});
    good = encoded(out);
    rec.set({{"hp", 11}, {"name", "before"}, {"level", 12}, {"note", "kept"}});
  }
  void expect_unchanged() {
    EXPECT_EQ(rec.i("hp"), 11);
    EXPECT_EQ(rec.s("name"), "before");
    EXPECT_EQ(rec.i("level"), 12);
    EXPECT_EQ(rec.s("note"), "kept");
  }
  // Offset of the first byte of the field with that wire number, in good.
  std::size_t field_at(std::uint16_t number) const {
    std::size_t pos = kShortHeader;
    while (pos + 3 <= good.size()) {
      std::uint16_t n = static_cast<std::uint16_t>(good[pos] | good[pos + 1] << 8);
      if (n == number) return pos;
      // A text field (type 3) is 5 bytes of number, type and count plus the text, so the 15 UTF-8
      // bytes of the name make a step of 20. Anything else is stepped over as 7 bytes, which holds
      // because the other fields in good are small whole numbers.
      pos += good[pos + 2] == 3 ? 5 + (good[pos + 3] | good[pos + 4] << 8) : 7;
    }
    // ADD_FAILURE marks the test as failed without leaving the function, so an offset still has to
    // be returned.
    ADD_FAILURE() << "no field " << number;
    return 0;
  }
  static void set_length(Bytes& b) {
    b[0] = static_cast<std::uint8_t>(b.size());
    b[1] = static_cast<std::uint8_t>(b.size() >> 8);
  }
};

TEST_F(Planned, IsReadWhole) {
  // Without a plan the decode below could succeed field by field, and the test would say nothing
  // about the straight pass.
  ASSERT_TRUE(s.planned());
  ASSERT_EQ(decode(good.data(), static_cast<int>(good.size()), rec), static_cast<int>(good.size()));
  EXPECT_EQ(rec.i("hp"), 4520);
  EXPECT_EQ(rec.s("name"), "远方的剑客");
  EXPECT_EQ(rec.i("level"), 37);
  EXPECT_EQ(rec.s("note"), "天空之城");
}

TEST_F(Planned, EachBreakageIsRefusedWithTheRecordAsItWas) {
  const std::uint16_t level = s.wire_number(s.index_of("level"));
  const std::uint16_t note = s.wire_number(s.index_of("note"));
  struct Case {
    const char* what;
    std::function<void(Bytes&)> spoil;
    Error want;
  };
  // The expected error follows from how the spoiled bytes read. With protId marked as a text, the
  // low bytes of 702 become a count of 702, far past the end, hence Truncated. A stray byte is
  // Truncated too, being half a field number, and raising the last text's count from 12 to 13 asks
  // for one byte too many.
  const Case cases[] = {
      {"unknown type byte in the last field", [&](Bytes& b) { b[field_at(note) + 2] = 9; },
       Error::BadType},
      {"field number the schema lacks (protId's own place)",
       [&](Bytes& b) { b[field_at(level)] = 6; }, Error::UnknownField},
      {"text longer than the message", [&](Bytes& b) { b[field_at(note) + 3] = 200; },
       Error::Truncated},
      {"text one byte longer than what is left", [&](Bytes& b) { ++b[field_at(note) + 3]; },
       Error::Truncated},
      {"last field cut in its value",
       [&](Bytes& b) {
         b.pop_back();
         set_length(b);
       },
       Error::Truncated},
      {"a stray byte after the last field",
       [&](Bytes& b) {
         b.push_back(0);
         set_length(b);
       },
       Error::Truncated},
      {"protId other than the message id", [&](Bytes& b) { b[kShortHeader + 3] ^= 1; },
       Error::BadType},
      {"protId as a text", [&](Bytes& b) { b[kShortHeader + 2] = 3; }, Error::Truncated},
      {"length field disagreeing with the bytes given", [&](Bytes& b) { b.push_back(0); },
       Error::BadFrame},
      {"header of another id", [&](Bytes& b) { b[2] ^= 1; }, Error::WrongId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The bytes are copied afresh for each case, but rec is not refilled: every case must be
    // refused, so it should still hold its starting values.
    Bytes b = good;
    c.spoil(b);
    Error why = Error::Ok;
    EXPECT_EQ(decode(b.data(), static_cast<int>(b.size()), rec, &why), 0);
    EXPECT_EQ(why, c.want) << error_name(why);
    expect_unchanged();
  }
}

// Any single byte of a whole message spoiled: either the message is still read whole, or it
// is refused and the record keeps every value it had.
TEST_F(Planned, EverySpoiledByteIsReadOrRefusedCleanly) {
  for (std::size_t at = 0; at < good.size(); ++at) {
    // Modulo 256 these add one, flip the top bit and subtract one, which gives both near misses
    // and large jumps in counts, types and numbers.
    for (int delta : {1, 0x80, 0xFF}) {
      Bytes b = good;
      b[at] = static_cast<std::uint8_t>(b[at] + delta);
      // A spoiled byte inside a value can still decode, and the record would then carry that
      // result into the next round.
      rec.set({{"hp", 11}, {"name", "before"}, {"level", 12}, {"note", "kept"}});
      if (decode(b.data(), static_cast<int>(b.size()), rec) == 0) {
        SCOPED_TRACE("byte " + std::to_string(at) + " + " + std::to_string(delta));
        expect_unchanged();
      }
    }
  }
}

TEST_F(Planned, OtherLayoutsOfTheSameFieldsAreReadFieldByField) {
  const std::uint16_t hp = s.wire_number(s.index_of("hp"));
  const std::uint16_t name = s.wire_number(s.index_of("name"));
  const std::uint16_t note = s.wire_number(s.index_of("note"));
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint16_t, Value>> fields;
    Value hp, name, note;
  };
  // No case carries level, so its 12 must survive them all. Repeated fields are applied in order,
  // which is why hp ends as 6 and not 5.
  const Case cases[] = {
      {"fields in another order", {{note, "n"}, {hp, 5}}, 5, "before", "n"},
      {"a field twice keeps the last", {{hp, 5}, {hp, 6}}, 6, "before", "kept"},
      {"a 64-bit whole number", {{hp, 5'000'000'000LL}}, 5'000'000'000LL, "before", "kept"},
      {"a number for a text field", {{name, 77}}, 11, "77", "kept"},
      {"a text for a whole-number field", {{hp, "abc"}}, "abc", "before", "kept"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rec.set({{"hp", 11}, {"name", "before"}, {"level", 12}, {"note", "kept"}});
    Bytes b = frame(702, c.fields);
    ASSERT_EQ(decode(b.data(), static_cast<int>(b.size()), rec), static_cast<int>(b.size()));
    EXPECT_EQ(rec.get("hp"), c.hp);
    EXPECT_EQ(rec.get("name"), c.name);
    EXPECT_EQ(rec.get("note"), c.note);
    EXPECT_EQ(rec.i("level"), 12);
  }
}

// Schemas of every shape the plan cuts into runs (no field, texts alone or one after another,
// runs of whole numbers shorter and longer than a check word, texts between them), each sent
// whole and with any one byte spoiled: whatever the decoder takes must be what the message
// says read without a schema, and whatever it refuses leaves the record as it was.
TEST(WirePlannedShapes, EverySpoiledByteAgreesWithTheReadingWithoutASchema) {
  auto ints = [](int n, const char* prefix) {
    std::vector<FieldDecl> d;
    // Starting at 10 keeps the suffix at two digits, so sorting by name is also sorting by number:
    // a9 would come after a10.
    for (int i = 0; i < n; ++i) d.push_back({prefix + std::to_string(10 + i), -1});
    return d;
  };
  auto join = [](std::vector<std::vector<FieldDecl>> parts) {
    std::vector<FieldDecl> d;
    for (auto& p : parts) d.insert(d.end(), p.begin(), p.end());
    return d;
  };
  const std::vector<FieldDecl> t1 = {{"t", ""}}, t2 = {{"u", "x"}, {"v", ""}};
  // At 7 bytes a field, one number is shorter than 8 bytes, two make 14 and twenty make 140, so
  // short and long runs both occur.
  const std::vector<std::pair<const char*, std::vector<FieldDecl>>> shapes = {
      {"no field", {}},
      {"one text", t1},
      {"two texts", t2},
      {"one number", ints(1, "a")},
      {"two numbers (a run of 8 to 16 bytes)", ints(2, "a")},
      {"twenty numbers", ints(20, "a")},
      {"texts between runs", join({t1, ints(3, "a"), t2, ints(1, "b")})},
      {"a run after the last text", join({ints(2, "a"), t1, ints(5, "b")})},
  };
  for (const auto& [what, decls] : shapes) {
    SCOPED_TRACE(what);
    Schema s(704, decls);
    ASSERT_TRUE(s.planned());
    Message out(&s), rec(&s);
    for (std::size_t i = 0; i < decls.size(); ++i) {
      Value& v = out.at(static_cast<int>(i));
      if (s.text_field(static_cast<int>(i))) {
        // The padding of 0, 1 or 2 letters gives texts of 6, 7 or 8 bytes in UTF-8, and the
        // formula below gives every whole-number field a different value.
        v = std::string(i % 3, static_cast<char>('a' + i)) + "远方";
      } else {
        v = static_cast<long long>(i * 1000003 + 7);
      }
    }
    const Bytes good = encoded(out);
    auto sentinel = [&] {
      for (std::size_t i = 0; i < rec.size(); ++i) {
        // Neither "was" nor -42 is among the values sent, so a field that was skipped or written
        // too early shows up.
        rec.at(static_cast<int>(i)) = s.text_field(static_cast<int>(i)) ? Value("was") : Value(-42);
      }
    };
    // Compares one way only: whatever decode takes, parse must read alike. The reverse is not
    // asked, because parse knows no schema and can accept a field number that decode refuses. An
    // ASSERT in here leaves just the lambda, so the loops below go on to the next byte.
    auto check = [&](const Bytes& b) {
      sentinel();
      const Message before = rec;
      RawMessage raw;
      const bool parsed = parse(b.data(), static_cast<int>(b.size()), raw);
      if (decode(b.data(), static_cast<int>(b.size()), rec) == 0) {
        for (std::size_t i = 0; i < rec.size(); ++i) {
          ASSERT_EQ(rec.at(static_cast<int>(i)), before.at(static_cast<int>(i))) << "field " << i;
        }
        return;
      }
      ASSERT_TRUE(parsed) << "taken where the bytes make no message";
      // What each field becomes: a whole number for a text field its digits, any other value
      // as it came (a fraction's digits in a text field are not compared).
      Message want = before;
      std::vector<bool> compared(rec.size(), true);
      for (const auto& [number, v] : raw.fields) {
        const int index = s.index_of_wire(number);
        ASSERT_GE(index, 0) << "taken with an unknown field number " << number;
        const bool text = s.text_field(index);
        // Later entries overwrite earlier ones, so if a spoiled number repeats another field, the
        // last value counts, as it does in the decoder.
        want.at(index) = text && v.is_int() ? Value(v.as_text()) : v;
        compared[static_cast<std::size_t>(index)] = !(text && v.is_real());
      }
      for (std::size_t i = 0; i < rec.size(); ++i) {
        const int k = static_cast<int>(i);
        if (compared[i]) {
          ASSERT_EQ(rec.at(k), want.at(k)) << "field " << i;
        }
      }
    };
    check(good);
    // check also accepts a refusal, so the values are compared with those sent; a refused message
    // would leave the sentinels in place.
    for (std::size_t i = 0; i < rec.size(); ++i) {
      ASSERT_EQ(rec.at(static_cast<int>(i)), out.at(static_cast<int>(i))) << "the whole message";
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
      for (int delta : {1, 0x80, 0xFF}) {
        SCOPED_TRACE("byte " + std::to_string(at) + " + " + std::to_string(delta));
        Bytes b = good;
        b[at] = static_cast<std::uint8_t>(b[at] + delta);
        check(b);
      }
    }
  }
}

// More fields than the decoder notes in its one pass: read whole, or refused untouched.
TEST(WireManyFields, AMessageOfManyFieldsIsReadOrRefusedWhole) {
  std::vector<FieldDecl> decls;
  for (int i = 0; i < 100; ++i) decls.push_back({"f" + std::to_string(100 + i), -1});
  Schema s(703, decls);
  std::vector<std::pair<std::uint16_t, Value>> fields;
  for (int i = 0; i < 100; ++i) fields.emplace_back(s.wire_number(i), i);
  // This repeats field 0 as the 101st entry, so f100 must end as 1000 and not as its first value
  // 0.
  fields.emplace_back(s.wire_number(0), 1000);  // out of the schema's order: read field by field
  Message rec(&s);
  Bytes good = frame(703, fields);
  ASSERT_EQ(decode(good.data(), static_cast<int>(good.size()), rec), static_cast<int>(good.size()));
  EXPECT_EQ(rec.i("f100"), 1000);
  EXPECT_EQ(rec.i("f199"), 99);

  Bytes bad = good;
  bad[bad.size() - 5] = 9;  // the type byte of the last field
  // A hundred good fields come before the broken one. Had any been stored early, f105 would be
  // back at 5 instead of -7.
  rec.at(5).set_int(-7);
  Error why = Error::Ok;
  EXPECT_EQ(decode(bad.data(), static_cast<int>(bad.size()), rec, &why), 0);
  EXPECT_EQ(why, Error::BadType);
  EXPECT_EQ(rec.i("f105"), -7);
  EXPECT_EQ(rec.i("f199"), 99);
}

TEST(WireEncode, RefusesWhatCannotBePlaced) {
  Schema s = sample_schema();
  Message m(&s);
  m["name"] = "0123456789";
  Bytes out(4096, 0xAA);
  Error why = Error::Ok;
  // The exact size is taken from a successful call, so that need - 1 misses by a single byte. The
  // buffer is then refilled, because that call wrote into it.
  int need = encode(out.data(), 4096, m);
  ASSERT_GT(need, 0);
  std::fill(out.begin(), out.end(), 0xAA);
  EXPECT_EQ(encode(out.data(), need - 1, m, &why), 0);
  EXPECT_EQ(why, Error::NoRoom);
  EXPECT_EQ(out[0], 0xAA) << "nothing written when it does not fit";

  m["name"] = Value(Table::make());
  EXPECT_EQ(encode(out.data(), 4096, m, &why), 0);
  EXPECT_EQ(why, Error::BadValue);
  // A text's count has two bytes and ends at 65535. The buffer is too small for this text as well,
  // yet BadValue is reported rather than NoRoom.
  m["name"] = std::string(70000, 'x');
  EXPECT_EQ(encode(out.data(), 4096, m, &why), 0);
  EXPECT_EQ(why, Error::BadValue);
}

TEST(WireParse, ReadsFieldsByNumberWithoutASchema) {
  Bytes b = frame(3401, std::vector<std::pair<std::uint16_t, Value>>{{3, 123}, {9, "t"}});
  RawMessage raw;
  ASSERT_TRUE(parse(b.data(), static_cast<int>(b.size()), raw));
  EXPECT_EQ(raw.id, 3401);
  // The protId that frame writes is not listed among the fields, so two are left.
  ASSERT_EQ(raw.fields.size(), 2u);
  EXPECT_EQ(raw.fields[0].first, 3);
  EXPECT_EQ(raw.fields[0].second, Value(123));
  EXPECT_EQ(raw.fields[1].second, Value("t"));
}

TEST(WireParse, ATextPastTheMessagesEndIsRefused) {
  // 3 is the true count and serves as the control: it shows that the changed byte really is the
  // count, and that the refusals come from its value.
  for (int count : {3, 4, 5, 200}) {
    SCOPED_TRACE(count);
    Bytes b = frame(3401, std::vector<std::pair<std::uint16_t, Value>>{{3, 123}, {9, "abc"}});
    b[b.size() - 5] = static_cast<std::uint8_t>(count);  // the text's byte count
    RawMessage raw;
    Error why = Error::Ok;
    const bool read = parse(b.data(), static_cast<int>(b.size()), raw, &why);
    if (count == 3) {
      ASSERT_TRUE(read);
      EXPECT_EQ(raw.fields[1].second, Value("abc"));
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(why, Error::Truncated) << error_name(why);
    }
  }
}

}  // namespace
}  // namespace qm::wire
