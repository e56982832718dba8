// The byte encoding of messages on the gateway connection; docs/protocol.md is its description.
// Spoken by the headless host's encoder, decoder and picker and by the local test server.
//
// A message: its length (2 bytes, or 2 + 4 in the long form), its 32-bit id, then its fields,
// each a 16-bit field number, a one-byte value type and the value. Integers are little-endian.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "host/message.h"
#include "host/value.h"

namespace qm::wire {

inline constexpr int kShortHeader = 2 + 4;     // length, id
inline constexpr int kLongHeader = 2 + 4 + 4;  // marker, length, id
inline constexpr std::uint16_t kLongMarker = 0xFFFF;
// Messages up to this many bytes use the short form.
inline constexpr std::uint32_t kShortMax = 0xFFFE;
inline constexpr std::uint16_t kProtIdField = 1;
inline constexpr std::size_t kMaxText = 0xFFFF;

enum class Type : std::uint8_t { Int32 = 1, Float32 = 2, Text = 3, Int64 = 4 };

// What the bytes at the start of a stream hold.
struct Frame {
  enum class State { Incomplete, Whole, Broken } state = State::Incomplete;
  int id = 0;      // the message id, once the whole message is there
  int length = 0;  // its length in bytes, once the whole message is there
  int needed = 0;  // while incomplete: its length, once the length field is there
};

// Looks at the first message of a stream. Broken when its length field cannot be a message's
// (smaller than its own header, or beyond what an int holds): nothing after it can be found.
Frame pick(const std::uint8_t* data, int available);

// Why a message was not encoded or decoded; Ok on success.
enum class Error {
  Ok,
  NoRoom,        // encode: the message does not fit in the room given
  BadValue,      // encode: a field holds a table (or a text longer than 65535 bytes)
  BadFrame,      // decode: the length field does not match the bytes given
  WrongId,       // decode: the message is of another id than the record
  UnknownField,  // decode: a field number the schema lacks
  BadType,       // decode: an unknown value type, or protId not the message id
  Truncated,     // decode: a field runs past the end of the message
};
const char* error_name(Error e);

// Encodes the record: protId, then every declared field holding a value, in declaration
// order (nil fields are left out). Returns the bytes written, 0 when it cannot (why says so).
// Writes nothing at all unless the whole message fits.
int encode(std::uint8_t* out, int room, const Message& record, Error* why = nullptr);

// Decodes one whole message into the record, by field. The message is checked whole before
// any field is written, so a message that is refused leaves the record as it was. Returns the
// bytes read (the message's length), 0 when refused. Fields the message does not carry keep
// their values. A field of whole-number type takes whatever value came (a text stays a text);
// a field of text type takes a number as its text. Steady state allocates nothing: texts are
// assigned into the strings the record already holds.
int decode(const std::uint8_t* data, int length, Message& record, Error* why = nullptr);

// A message read without a schema, fields by number (the test server's view of what arrived).
struct RawMessage {
  int id = 0;
  int length = 0;
  std::vector<std::pair<std::uint16_t, Value>> fields;
};
// Reads one whole message without a schema; false (and why) when it is not well formed.
bool parse(const std::uint8_t* data, int length, RawMessage& out, Error* why = nullptr);

// Builds a message from field numbers and values, for senders without a schema and for tests.
// protId is written first. The long form can be forced to test readers.
std::vector<std::uint8_t> frame(int id, std::span<const std::pair<std::uint16_t, Value>> fields,
                                bool long_form = false);

}  // namespace qm::wire
