// The wire: pick, decode into the record of each declared schema, encode back. A refused
// message leaves the record as it was; what decodes re-encodes to the same fields.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "wire/codec.h"

namespace {

struct Catalogue {
  qm::headless::HeadlessHost hh;
  qm::Logic logic{hh.host};
  std::vector<const qm::Schema*> schemas;
  Catalogue() {
    hh.attach(&logic);
    logic.start();
    for (int id : qm::fuzz::catalogue_ids()) {
      schemas.push_back(&logic.net.QMProtGetBase(id)->schema());
    }
  }
  const qm::Schema* find(int id) const {
    for (const qm::Schema* s : schemas) {
      if (s->id() == id) return s;
    }
    return nullptr;
  }
};

Catalogue& catalogue() {
  static Catalogue* c = new Catalogue();  // kept for the whole run, never torn down
  return *c;
}

// Equal as the receiver sees them: same kind and value, a number with a fraction by its bits
// (so that a NaN that came equals itself).
bool same(const qm::Value& a, const qm::Value& b) {
  if (a.kind() != b.kind()) return false;
  if (a.is_real()) {
    double x = a.as_real(), y = b.as_real();
    return (std::isnan(x) && std::isnan(y)) || std::memcmp(&x, &y, sizeof x) == 0;
  }
  return a == b;
}

bool same(const qm::Message& a, const qm::Message& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!same(a.at(static_cast<int>(i)), b.at(static_cast<int>(i)))) return false;
  }
  return true;
}

[[noreturn]] void fault(const char* what, int id) {
  std::fprintf(stderr, "wire fault: %s (message %d)\n", what, id);
  std::abort();
}

// Decodes one whole message into the record, then checks what the receiver relies on.
void check(const std::uint8_t* msg, int length, const qm::Schema* schema, qm::Message& record) {
  static std::vector<std::uint8_t>& out = *new std::vector<std::uint8_t>(1 << 17);
  const int id = schema->id();
  const qm::Message before = record;
  qm::wire::Error why = qm::wire::Error::Ok;
  int read = qm::wire::decode(msg, length, record, &why);
  qm::wire::RawMessage raw;
  bool parsed = qm::wire::parse(msg, length, raw);
  if (read == 0) {
    if (why == qm::wire::Error::Ok) fault("refused without a reason", id);
    if (!same(record, before)) fault("a refused message changed the record", id);
    return;
  }
  if (read != length) fault("decode read another length", id);
  if (!parsed) fault("decoded what parse refuses", id);
  int written = qm::wire::encode(out.data(), static_cast<int>(out.size()), record, &why);
  if (written <= 0) fault("a decoded record does not encode", id);
  qm::wire::Frame again = qm::wire::pick(out.data(), written);
  if (again.state != qm::wire::Frame::State::Whole || again.length != written || again.id != id) {
    fault("the encoded message does not pick whole", id);
  }
  qm::Message back(schema);
  if (qm::wire::decode(out.data(), written, back) != written) {
    fault("the encoded message does not decode", id);
  }
  if (!same(back, record)) fault("re-encoded fields differ", id);
}

// The same message under another id: its header id and whole-number protId fields rewritten.
std::vector<std::uint8_t> reheaded(const std::uint8_t* msg, int length, int id) {
  std::vector<std::uint8_t> b(msg, msg + length);
  const bool long_form = b[0] == 0xFF && b[1] == 0xFF;
  const int body = long_form ? qm::wire::kLongHeader : qm::wire::kShortHeader;
  auto put32 = [&](int at) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(id >> (8 * i));
  };
  put32(body - 4);
  if (length >= body + 7 && b[body] == 1 && b[body + 1] == 0 && b[body + 2] == 1) put32(body + 3);
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  catalogue();
  return 0;
}

// The input: a choice of schema (two bytes), then messages. Each whole message is decoded into
// the record of its id (or of the chosen schema when its id is not declared), and once more
// under the chosen schema's id into that record. Records are kept for the whole input, so that
// later messages meet records earlier ones changed.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Catalogue& c = catalogue();
  if (size < 2 || c.schemas.empty()) return 0;
  const qm::Schema* chosen = c.schemas[(data[0] | (data[1] << 8)) % c.schemas.size()];
  data += 2;
  size -= 2;
  std::map<int, std::unique_ptr<qm::Message>> records;
  auto record_of = [&](const qm::Schema* schema) -> qm::Message& {
    auto& slot = records[schema->id()];
    if (!slot) slot = std::make_unique<qm::Message>(schema);
    return *slot;
  };
  std::size_t pos = 0;
  while (pos < size) {
    const int available = static_cast<int>(std::min<std::size_t>(size - pos, 1 << 30));
    qm::wire::Frame fr = qm::wire::pick(data + pos, available);
    if (fr.state == qm::wire::Frame::State::Broken) break;
    if (fr.state == qm::wire::Frame::State::Incomplete) {
      if (fr.needed != 0 && fr.needed <= available) fault("incomplete yet all there", fr.id);
      break;
    }
    if (fr.length < qm::wire::kShortHeader || fr.length > available) fault("bad length", fr.id);
    const qm::Schema* own = c.find(fr.id);
    check(data + pos, fr.length, own ? own : chosen, record_of(own ? own : chosen));
    std::vector<std::uint8_t> other = reheaded(data + pos, fr.length, chosen->id());
    check(other.data(), fr.length, chosen, record_of(chosen));
    pos += static_cast<std::size_t>(fr.length);
  }
  return 0;
}
