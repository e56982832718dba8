// The game itself: a started logic enters the game from the recorded login road at the input's
// front, then plays the recorded in-game messages that follow it, as they are, with fields
// mutated or with every field chosen, while the player opens screens by router type, enters
// battles and touches what is on the screen between them. The receive target mostly stays on
// the road; this one spends its time in the subsystems behind it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_host.h"
#include "host/value.h"
#include "wire/codec.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The whole messages at the front of the input, in order; stops at the first byte that is no
// message (the rest of the front is left to the choices as text).
std::vector<Bytes> split(qm::fuzz::Input& in, const std::uint8_t* data, std::size_t size) {
  std::vector<Bytes> out;
  std::size_t pos = 0;
  while (pos < size && out.size() < 4096) {
    qm::wire::Frame f = qm::wire::pick(data + pos, static_cast<int>(size - pos));
    if (f.state != qm::wire::Frame::State::Whole) break;
    out.push_back(in.bytes(static_cast<std::size_t>(f.length)));
    pos += static_cast<std::size_t>(f.length);
  }
  return out;
}

// A number where range checks live: the edges of each width, small ones and zero.
qm::Value edge_number(qm::fuzz::Input& in) {
  switch (in.byte() % 6) {
    case 0:
      return qm::Value(static_cast<long long>(INT32_MAX) + in.byte() % 3);
    case 1:
      return qm::Value(static_cast<long long>(INT32_MIN) - in.byte() % 3);
    case 2:
      return qm::Value(static_cast<double>(in.i64()) * 1.5);
    default:
      return qm::Value(static_cast<long long>(in.i64()));
  }
}

// A text payload ("a|b|c;d|e") with one of its parts replaced, cut short, or wholly new.
std::string mutate_text(const std::string& t, qm::fuzz::Input& in) {
  std::vector<std::size_t> cuts{0};
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == '|' || t[i] == ';' || t[i] == ',' || t[i] == '#' || t[i] == '=') {
      cuts.push_back(i + 1);
    }
  }
  std::size_t from = cuts[in.byte() % cuts.size()];
  std::size_t to = t.find_first_of("|;,#=", from);
  if (to == std::string::npos) to = t.size();
  switch (in.byte() % 5) {
    case 0:
      return t.substr(0, from);
    case 1:
      return t.substr(0, from) + in.text(40) + t.substr(to);
    case 2:
      return in.text(255);
    default:
      return t.substr(0, from) + std::to_string(in.i64()) + t.substr(to);
  }
}

// The recorded message with some of its fields changed: each field in turn may take an edge
// number, a mutated text, be dropped, or stay.
Bytes mutate(const Bytes& m, qm::fuzz::Input& in) {
  qm::wire::RawMessage raw;
  if (!qm::wire::parse(m.data(), static_cast<int>(m.size()), raw)) return m;
  std::vector<std::pair<std::uint16_t, qm::Value>> fields;
  for (auto& [number, v] : raw.fields) {
    switch (in.byte() % 8) {
      case 0:
        fields.emplace_back(number, edge_number(in));
        break;
      case 1:
        if (v.is_text()) fields.emplace_back(number, qm::Value(mutate_text(v.as_text(), in)));
        break;
      case 2:
        break;  // dropped
      default:
        fields.emplace_back(number, std::move(v));
        break;
    }
  }
  return qm::wire::frame(raw.id, fields);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::catalogue_ids();
  return 0;
}

// The front is the recorded stream: the road, then the game. The choices come from the back:
//   below 0x60  the next recorded message as it is (what an empty back plays to the end)
//   below 0x80  a recorded message the input picks, mutated
//   below 0x90  a message of a declared id with every field chosen
//   below 0xA0  the screen of a router type opened
//   below 0xB0  a recorded battle entered: its messages from the start through the start
//               confirmation, then the rounds as the next messages
//   above that  a player action (touch, answer, type, time passing)
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::fuzz::FuzzHost f;
  qm::fuzz::Input in(data, size);
  std::vector<Bytes> recorded = split(in, data, size);
  f.connect();
  // The road: message by message until the logic has entered the game.
  std::size_t next = 0;
  while (next < recorded.size() && !f.logic->g.globalBeFinishLogin) f.deliver(recorded[next++]);
  if (!f.logic->g.globalBeFinishLogin) return 0;
  const std::size_t road = next;
  const auto& types = qm::QMgameFunctionType::all();
  // Bounded: screens opened over one another grow the screen, and each touch looks over all of
  // it, so a long input costs the square of its length.
  for (int step = 0; step < 3000 && (next < recorded.size() || !in.empty()); ++step) {
    std::uint8_t c = in.byte();
    if (c < 0x60) {
      if (next < recorded.size()) f.deliver(recorded[next++]);
    } else if (c < 0x80) {
      if (recorded.size() > road) {
        f.deliver(mutate(recorded[road + in.u16() % (recorded.size() - road)], in));
      }
    } else if (c < 0x90) {
      f.deliver(f.message_from(in));
    } else if (c < 0xA0) {
      if (!types.empty())
        f.logic->router.QMgameOpenOneFunction(types[in.u16() % types.size()].type);
      f.frame();
    } else if (c < 0xB0) {
      // A battle begins with its 108 and is under way with its 107.
      std::vector<std::size_t> starts;
      for (std::size_t i = road; i < recorded.size(); ++i) {
        if (qm::wire::pick(recorded[i].data(), static_cast<int>(recorded[i].size())).id == 108) {
          starts.push_back(i);
        }
      }
      if (starts.empty()) continue;
      std::size_t i = starts[in.byte() % starts.size()];
      for (; i < recorded.size(); ++i) {
        f.deliver(recorded[i]);
        if (qm::wire::pick(recorded[i].data(), static_cast<int>(recorded[i].size())).id == 107) {
          ++i;
          break;
        }
      }
      next = i;
    } else {
      f.act(in);
    }
  }
  for (int i = 0; i < 3; ++i) f.frame(1000);
  return 0;
}
