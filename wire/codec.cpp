/*
 * Turns records into framed little-endian messages and back. Encoding goes over the record twice,
 * once to measure and once to write, so the length is known before the first byte goes out.
 * Decoding reads the header, tries the schema's plan when it has one, and falls back to reading
 * field by field; both ways check the whole message before they touch the record. Parsing and
 * framing without a schema share the same header, size and value helpers. Nothing is kept between
 * calls.
 */
#include "wire/codec.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>

namespace qm::wire {

namespace {

// Shifts instead of copying memory, so the low byte comes first on any machine: 0x1234 is written
// as 34 12.
void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
void put32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void put64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
// Little-endian reads: one load where the machine is little-endian, bytes elsewhere.
template <class T>
T get_le(const std::uint8_t* p) {
  T v;
  if constexpr (std::endian::native == std::endian::little) {
    // Copied, not read through a cast pointer: fields follow each other without padding, so a
    // value may start at an odd address.
    std::memcpy(&v, p, sizeof v);
  } else {
    v = 0;
    // Runs from the last byte to the first, as the last is the highest: 34 12 gives 0x12, then
    // 0x1234.
    for (int i = static_cast<int>(sizeof v) - 1; i >= 0; --i) v = static_cast<T>((v << 8) | p[i]);
  }
  return v;
}
std::uint16_t get16(const std::uint8_t* p) {
  return get_le<std::uint16_t>(p);
}
std::uint32_t get32(const std::uint8_t* p) {
  return get_le<std::uint32_t>(p);
}
std::uint64_t get64(const std::uint8_t* p) {
  return get_le<std::uint64_t>(p);
}

bool fits_int32(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() &&
         v <= std::numeric_limits<std::int32_t>::max();
}

// Bytes a value takes after its field number and type; -1 when it cannot be written.
long value_size(const Value& v) {
  // These sizes must match what put_value writes, since buffers are sized from them. The number 5
  // takes 4 bytes, 3000000000 takes 8 and the text "abc" takes 5, two of them for its length. The
  // last branch refuses nil as well, so encode skips nil fields before asking.
  switch (v.kind()) {
    case Value::Kind::Int:
      return fits_int32(v.as_int()) ? 4 : 8;
    case Value::Kind::Real:
      return 4;
    case Value::Kind::Text:
      return v.text_ref().size() > kMaxText ? -1 : 2 + static_cast<long>(v.text_ref().size());
    default:
      return -1;
  }
}

// Checks neither room nor kind: the caller must have had a size of 0 or more from value_size. Any
// kind that is not a number is taken for a text here. Returns the place for the next field.
std::uint8_t* put_value(std::uint8_t* p, std::uint16_t number, const Value& v) {
  put16(p, number);
  p += 2;
  switch (v.kind()) {
    case Value::Kind::Int: {
      std::int64_t i = v.as_int();
      // The same test as in value_size, so the bytes written agree with the bytes counted.
      if (fits_int32(i)) {
        *p++ = static_cast<std::uint8_t>(Type::Int32);
        put32(p, static_cast<std::uint32_t>(static_cast<std::int32_t>(i)));
        return p + 4;
      }
      *p++ = static_cast<std::uint8_t>(Type::Int64);
      put64(p, static_cast<std::uint64_t>(i));
      return p + 8;
    }
    case Value::Kind::Real: {
      *p++ = static_cast<std::uint8_t>(Type::Float32);
      // Reals travel as 32-bit floats, so a double loses precision on the way: 0.1 comes back as
      // the float nearest to it.
      float f = static_cast<float>(v.as_real());
      std::uint32_t bits;
      std::memcpy(&bits, &f, 4);
      put32(p, bits);
      return p + 4;
    }
    default: {
      *p++ = static_cast<std::uint8_t>(Type::Text);
      const std::string& s = v.text_ref();
      put16(p, static_cast<std::uint16_t>(s.size()));
      if (!s.empty()) std::memcpy(p + 2, s.data(), s.size());
      return p + 2 + s.size();
    }
  }
}

// Writes the header for a message of total bytes; returns where the fields start.
std::uint8_t* put_header(std::uint8_t* p, long total, bool long_form, int id) {
  // The total counts the header too. A message with protId alone has a body of 7 bytes, so its
  // short form says 13 and its long form 17.
  if (long_form) {
    put16(p, kLongMarker);
    put32(p + 2, static_cast<std::uint32_t>(total));
    p += 6;
  } else {
    put16(p, static_cast<std::uint16_t>(total));
    p += 2;
  }
  put32(p, static_cast<std::uint32_t>(id));
  return p + 4;
}

// A field as read off the wire; a text points into the message bytes.
struct FieldRef {
  // The type tells which member counts: i for both integer types, f for Float32, text and text_len
  // for Text. The text has no terminator and is valid only as long as the message bytes are.
  std::uint16_t number = 0;
  Type type = Type::Int32;
  std::int64_t i = 0;
  float f = 0;
  const char* text = nullptr;
  std::size_t text_len = 0;
};

// Header of a whole message of exactly length bytes: its id and where its fields start.
Error read_header(const std::uint8_t* data, int length, int& id, int& body) {
  Frame fr = pick(data, length);
  // pick accepts bytes after the first message; here they are refused. A message of 20 bytes
  // handed over with a length of 25 is a BadFrame.
  if (fr.state != Frame::State::Whole || fr.length != length) return Error::BadFrame;
  id = fr.id;
  body = get16(data) == kLongMarker ? kLongHeader : kShortHeader;
  return Error::Ok;
}

// Calls on(field) for every field of the body; stops at the first malformed one.
template <class On>
Error walk(const std::uint8_t* data, int length, int body, On&& on) {
  // Fields are handed on as they are read, so those before a malformed one have already reached
  // the callback. An error returned by the callback ends the walk as well.
  int pos = body;
  while (pos < length) {
    // Three bytes are the field number and the type, read before the type can tell how much more
    // is needed.
    if (length - pos < 3) return Error::Truncated;
    FieldRef f;
    f.number = get16(data + pos);
    std::uint8_t t = data[pos + 2];
    pos += 3;
    int left = length - pos;
    switch (t) {
      case static_cast<std::uint8_t>(Type::Int32):
        if (left < 4) return Error::Truncated;
        f.type = Type::Int32;
        f.i = static_cast<std::int32_t>(get32(data + pos));
        pos += 4;
        break;
      case static_cast<std::uint8_t>(Type::Float32): {
        if (left < 4) return Error::Truncated;
        f.type = Type::Float32;
        std::uint32_t bits = get32(data + pos);
        std::memcpy(&f.f, &bits, 4);
        pos += 4;
        break;
      }
      case static_cast<std::uint8_t>(Type::Text): {
        if (left < 2) return Error::Truncated;
        std::size_t n = get16(data + pos);
        // The check above makes left at least 2, so the subtraction cannot go below zero and wrap
        // in the unsigned cast.
        if (static_cast<std::size_t>(left - 2) < n) return Error::Truncated;
        f.type = Type::Text;
        f.text = reinterpret_cast<const char*>(data + pos + 2);
        f.text_len = n;
        pos += 2 + static_cast<int>(n);
        break;
      }
      case static_cast<std::uint8_t>(Type::Int64):
        if (left < 8) return Error::Truncated;
        f.type = Type::Int64;
        f.i = static_cast<std::int64_t>(get64(data + pos));
        pos += 8;
        break;
      default:
        return Error::BadType;
    }
    Error e = on(f);
    if (e != Error::Ok) return e;
  }
  return Error::Ok;
}

// A field checked by decode and waiting to be written: its index and where its value starts.
struct Pending {
  // The index is the field's place in the record, not its wire number, and at counts from the
  // start of the message. For a text, at points to its two length bytes.
  int index;
  std::uint8_t type;
  bool text_field;
  int at;
};
constexpr int kPendingMax = 64;

// The value of a field already checked to lie within the message.
inline FieldRef read_field(const std::uint8_t* p, std::uint8_t type) {
  // Has no bounds checks of its own: decode_fields calls it after it has compared the value's size
  // with the bytes left.
  FieldRef f;
  f.type = static_cast<Type>(type);
  switch (f.type) {
    case Type::Int32:
      f.i = static_cast<std::int32_t>(get32(p));
      break;
    case Type::Float32: {
      std::uint32_t bits = get32(p);
      std::memcpy(&f.f, &bits, 4);
      break;
    }
    case Type::Int64:
      f.i = static_cast<std::int64_t>(get64(p));
      break;
    case Type::Text:
      f.text = reinterpret_cast<const char*>(p + 2);
      f.text_len = get16(p);
      break;
  }
  return f;
}

inline void assign(Value& dst, const FieldRef& f, bool text_field) {
  // A text is stored as a text whatever the field's declared type. A number keeps its kind in a
  // field of another type and becomes digits in a text field, so Int32 42 is stored there as "42".
  if (f.type == Type::Text) {
    dst.set_text(std::string_view(f.text, f.text_len));
    return;
  }
  if (!text_field) {
    if (f.type == Type::Float32) {
      dst.set_real(f.f);
    } else {
      dst.set_int(f.i);
    }
    return;
  }
  // A number for a text field: its digits, without building a temporary string.
  char buf[64];
  // to_chars writes no terminator, so the length comes from the end pointer. An int64 needs at
  // most 20 characters and the shortest form of a float fewer than that, so 64 leaves ample room.
  char* end = buf;
  if (f.type == Type::Float32) {
    end = std::to_chars(buf, buf + sizeof buf, f.f).ptr;
  } else {
    end = std::to_chars(buf, buf + sizeof buf, f.i).ptr;
  }
  dst.set_text(std::string_view(buf, static_cast<std::size_t>(end - buf)));
}

Value to_value(const FieldRef& f) {
  switch (f.type) {
    case Type::Text:
      return Value(std::string_view(f.text, f.text_len));
    case Type::Float32:
      return Value(static_cast<double>(f.f));
    default:
      return Value(static_cast<long long>(f.i));
  }
}

// Returns the 0 that encode and decode give on refusal, so a check can report and leave in one
// statement. A null why is allowed.
int fail(Error* why, Error e) {
  if (why) *why = e;
  return 0;
}

}  // namespace

const char* error_name(Error e) {
  switch (e) {
    case Error::Ok:
      return "ok";
    case Error::NoRoom:
      return "no room";
    case Error::BadValue:
      return "value cannot be written";
    case Error::BadFrame:
      return "bad frame";
    case Error::WrongId:
      return "wrong id";
    case Error::UnknownField:
      return "unknown field";
    case Error::BadType:
      return "bad type";
    case Error::Truncated:
      return "truncated";
  }
  // Reached by a value outside the enum. With no default in the switch, compilers can warn when a
  // new error has no name.
  return "?";
}

Frame pick(const std::uint8_t* data, int available) {
  Frame fr;
  // Returned as Incomplete with needed at 0, which tells the caller that even the length is not
  // known yet. A marker without its four length bytes ends the same way below.
  if (!data || available < 2) return fr;
  std::uint16_t first = get16(data);
  long total = 0;
  int header = kShortHeader;
  if (first == kLongMarker) {
    if (available < 6) return fr;
    std::uint32_t len = get32(data + 2);
    header = kLongHeader;
    // Compared while still unsigned, before the conversions: lengths are ints from here on, and a
    // larger value would not survive the cast.
    if (len > static_cast<std::uint32_t>(std::numeric_limits<int>::max())) {
      fr.state = Frame::State::Broken;
      return fr;
    }
    total = static_cast<long>(len);
  } else {
    total = first;
  }
  // The length includes the header, so a short form saying 5 or a long form saying 9 cannot be a
  // message.
  if (total < header) {
    fr.state = Frame::State::Broken;
    return fr;
  }
  // With 12 bytes there of a message of 20, the frame stays Incomplete with needed at 20; id and
  // length stay 0.
  if (available < total) {
    fr.needed = static_cast<int>(total);
    return fr;
  }
  fr.state = Frame::State::Whole;
  fr.length = static_cast<int>(total);
  // In both forms the id is the last four bytes of the header: offset 2 in the short one, 6 in the
  // long one.
  fr.id = static_cast<std::int32_t>(get32(data + header - 4));
  return fr;
}

int encode(std::uint8_t* out, int room, const Message& record, Error* why) {
  const Schema& schema = record.schema();
  long body = 2 + 1 + 4;  // protId
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Value& v = record.at(static_cast<int>(i));
    // Both loops must skip the same fields; one skipped here but written below would run past the
    // measured length.
    if (v.is_nil()) continue;
    long n = value_size(v);
    if (n < 0) return fail(why, Error::BadValue);
    body += 3 + n;
  }
  // A body of 65528 bytes makes 65534 with the short header and still fits. One byte more would
  // make 65535, which is the long form's marker, so the message takes the long header and comes to
  // 65539.
  bool long_form = kShortHeader + body > static_cast<long>(kShortMax);
  long total = body + (long_form ? kLongHeader : kShortHeader);
  // The last refusal, placed before the first write. A null buffer is reported as NoRoom too.
  if (!out || total > room) return fail(why, Error::NoRoom);
  std::uint8_t* p = put_header(out, total, long_form, schema.id());
  p = put_value(p, kProtIdField, Value(schema.id()));
  for (std::size_t i = 0; i < record.size(); ++i) {
    const Value& v = record.at(static_cast<int>(i));
    if (v.is_nil()) continue;
    p = put_value(p, schema.wire_number(static_cast<int>(i)), v);
  }
  if (why) *why = Error::Ok;
  return static_cast<int>(total);
}

namespace {

// The schema's plan (see Schema::plan_runs), which is how the encoder sends a record whose
// values are all of their declared kinds. One pass checks the message against the plan, run by
// run; only then are the values written, the plan giving where each is. False, with the record
// untouched, for a message laid out in any other way: the field-by-field reading then takes it.
bool decode_planned(const std::uint8_t* data, int length, int body, const Schema& schema,
                    Message& record) {
  // A run is a stretch of fixed layout, r.fixed bytes long. When it has a text, those bytes end
  // with the text's two length bytes, and the text's characters lie between this run and the next.
  const std::span<const Schema::PlanRun> runs = schema.plan_runs();
  const Schema::PlanWord* const words = schema.plan_words().data();
  int pos = body;
  for (const Schema::PlanRun& r : runs) {
    // A text running past the end leaves pos beyond length, which this check or the end's
    // refuses.
    if (length - pos < static_cast<int>(r.fixed)) return false;
    const std::uint8_t* p = data + pos;
    // Collects every difference of the run and is tested once at its end. The xor leaves the bits
    // that differ from the plan, and the mask drops those the plan does not prescribe, so any bit
    // still set means another layout.
    std::uint64_t off = 0;
    const Schema::PlanWord* w = words + r.first_word;
    const Schema::PlanWord* const end = w + r.words;
    if (r.word == 16) {
      // The upper halves are gathered apart and joined after the loop.
      std::uint64_t off2 = 0;
      for (; w != end; ++w) {
        std::uint64_t v[2];
        std::memcpy(v, p + w->at, 16);
        off |= (v[0] ^ w->want[0]) & w->mask[0];
        off2 |= (v[1] ^ w->want[1]) & w->mask[1];
      }
      off |= off2;
    } else if (r.word == 8) {
      for (; w != end; ++w) {
        std::uint64_t v;
        std::memcpy(&v, p + w->at, 8);
        off |= (v ^ w->want[0]) & w->mask[0];
      }
    } else {
      for (; w != end; ++w) {
        std::uint32_t v;
        std::memcpy(&v, p + w->at, 4);
        off |= (v ^ w->want[0]) & w->mask[0];
      }
    }
    if (off != 0) return false;
    // Steps over the fixed bytes and the text after them: with fixed at 12 and a length of 5, pos
    // moves on by 17.
    pos += static_cast<int>(r.fixed) + (r.text ? get16(p + r.fixed - 2) : 0);
  }
  // The runs must use up the message exactly. Bytes left over, or a last text reaching past the
  // end, send it to the other reader.
  if (pos != length) return false;
  const std::uint8_t* p = data + body;
  // Moves through the record's values one after another, so the plan's runs must list the fields
  // in record order. An empty record has no first value to point to.
  Value* dst = record.size() ? &record.at(0) : nullptr;
  for (const Schema::PlanRun& r : runs) {
    // The 3 skips the first integer's field number and type. Each further value lies 7 bytes on: 2
    // for the number, 1 for the type, 4 for the value.
    const std::uint8_t* v = p + r.ints_at + 3;
    for (Value* const ints_end = dst + r.ints; dst != ints_end; ++dst, v += 7) {
      dst->set_int(static_cast<std::int32_t>(get32(v)));
    }
    if (r.text) {
      const std::size_t n = get16(p + r.fixed - 2);
      (dst++)->set_text(std::string_view(reinterpret_cast<const char*>(p + r.fixed), n));
      p += r.fixed + n;
    } else {
      p += r.fixed;
    }
  }
  return true;
}

// Reads the fields of a message of any layout. One pass checks every field and notes where its
// value is; the record is written only once the whole message has passed, so a refused message
// changes nothing. A message of more fields than the notes hold (none the client declares) is
// read a second time to write it.
[[gnu::noinline]] int decode_fields(const std::uint8_t* data, int length, int body, int id,
                                    const Schema& schema, Message& record, Error* why) {
  const std::span<const std::int32_t> table = schema.wire_table();
  Pending pending[kPendingMax];
  int count = 0;
  bool overflow = false;
  int pos = body;
  while (pos < length) {
    if (length - pos < 3) return fail(why, Error::Truncated);
    const std::uint16_t number = get16(data + pos);
    const std::uint8_t type = data[pos + 2];
    pos += 3;
    const int left = length - pos;
    int size = 0;
    switch (type) {
      case static_cast<std::uint8_t>(Type::Int32):
      case static_cast<std::uint8_t>(Type::Float32):
        size = 4;
        break;
      case static_cast<std::uint8_t>(Type::Int64):
        size = 8;
        break;
      case static_cast<std::uint8_t>(Type::Text):
        // The length bytes must be there before they are read; the check after the switch then
        // covers the characters too.
        if (left < 2) return fail(why, Error::Truncated);
        size = 2 + get16(data + pos);
        break;
      default:
        return fail(why, Error::BadType);
    }
    if (left < size) return fail(why, Error::Truncated);
    // protId is compared with the header's id wherever it stands and is not stored in the record.
    // Either integer type will do, but a float or a text is a BadType.
    if (number == kProtIdField) {
      const bool whole = type == static_cast<std::uint8_t>(Type::Int32) ||
                         type == static_cast<std::uint8_t>(Type::Int64);
      if (!whole || read_field(data + pos, type).i != id) return fail(why, Error::BadType);
    } else {
      // An entry packs the record index and, in its lowest bit, whether the field is a text: 7
      // means index 3 and a text field. A negative entry, or a number beyond the table, is a field
      // the schema lacks.
      const std::int32_t entry = number < table.size() ? table[number] : -1;
      if (entry < 0) return fail(why, Error::UnknownField);
      if (count < kPendingMax) {
        pending[count++] = Pending{entry >> 1, type, (entry & 1) != 0, pos};
      } else {
        // The loop goes on, so the remaining fields are still checked before anything is written.
        overflow = true;
      }
    }
    pos += size;
  }
  if (!overflow) {
    // Written in message order, so when a field number comes twice the later value stays.
    for (int k = 0; k < count; ++k) {
      const Pending& f = pending[k];
      Value& dst = record.at(f.index);
      const std::uint8_t* p = data + f.at;
      // The two kinds the encoder sends for declared fields go straight in; the rest convert.
      if (f.type == static_cast<std::uint8_t>(Type::Text)) {
        dst.set_text(std::string_view(reinterpret_cast<const char*>(p + 2), get16(p)));
      } else if (f.type == static_cast<std::uint8_t>(Type::Int32) && !f.text_field) {
        dst.set_int(static_cast<std::int32_t>(get32(p)));
      } else {
        assign(dst, read_field(p, f.type), f.text_field);
      }
    }
  } else {
    // The result can be dropped: the loop above has already passed the same bounds and types and
    // found each field number in the schema, so this walk reaches the end.
    walk(data, length, body, [&](const FieldRef& f) {
      if (f.number == kProtIdField) return Error::Ok;
      int index = schema.index_of_wire(f.number);
      assign(record.at(index), f, schema.text_field(index));
      return Error::Ok;
    });
  }
  if (why) *why = Error::Ok;
  return length;
}

}  // namespace

int decode(const std::uint8_t* data, int length, Message& record, Error* why) {
  int id = 0, body = 0;
  // A length field equal to the bytes given proves a whole short message. 65535 is left out
  // because there the same two bytes are the marker, and read_header has to read the long form.
  if (data && length >= kShortHeader && get16(data) == length && length != kLongMarker) {
    id = static_cast<std::int32_t>(get32(data + 2));  // the short form, read here directly
    body = kShortHeader;
  } else if (Error e = read_header(data, length, id, body); e != Error::Ok) {
    return fail(why, e);
  }
  const Schema& schema = record.schema();
  if (id != schema.id()) return fail(why, Error::WrongId);
  // A false from the plan is not an error yet. The record is unchanged, and decode_fields either
  // accepts the other layout or names what is wrong.
  if (schema.planned() && decode_planned(data, length, body, schema, record)) {
    if (why) *why = Error::Ok;
    return length;
  }
  return decode_fields(data, length, body, id, schema, record, why);
}

// On a bad header, out is left as it was. On a malformed field, out already holds the id, the
// length and the fields before it, so callers must look at the result first.
bool parse(const std::uint8_t* data, int length, RawMessage& out, Error* why) {
  int id = 0, body = 0;
  Error e = read_header(data, length, id, body);
  if (e == Error::Ok) {
    out.id = id;
    out.length = length;
    // Cleared so that a RawMessage used again does not keep the fields of the message before.
    out.fields.clear();
    e = walk(data, length, body, [&](const FieldRef& f) {
      if (f.number != kProtIdField) out.fields.emplace_back(f.number, to_value(f));
      return Error::Ok;
    });
  }
  if (why) *why = e;
  return e == Error::Ok;
}

std::vector<std::uint8_t> frame(int id, std::span<const std::pair<std::uint16_t, Value>> fields,
                                bool long_form) {
  long body = 2 + 1 + 4;
  for (const auto& [number, v] : fields) {
    long n = value_size(v);
    // A value that cannot be written is left out here, where encode refuses the whole message. The
    // writing loop below makes the same test, so both agree on the length.
    if (n >= 0) body += 3 + n;
  }
  // The caller can ask for the long form but not prevent it: a message too big for the short form
  // gets it anyway.
  long_form = long_form || kShortHeader + body > static_cast<long>(kShortMax);
  long total = body + (long_form ? kLongHeader : kShortHeader);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(total));
  std::uint8_t* p = put_header(out.data(), total, long_form, id);
  p = put_value(p, kProtIdField, Value(id));
  for (const auto& [number, v] : fields) {
    if (value_size(v) >= 0) p = put_value(p, number, v);
  }
  return out;
}

}  // namespace qm::wire
