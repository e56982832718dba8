/*
 * Turns the server's bag texts into records and records back into the same text form. List texts
 * share one reader, each_triple, which checks each record and skips a bad one without losing its
 * neighbours. Equipment details go through explain_equip_into, which needs a readable template and
 * piece id and puts defaults in place of other bad numbers. Problems are added as lines to an
 * optional issue list; nothing is thrown here for bad text.
 */
#include "items/bag_text.h"

#include <cmath>

#include "host/value.h"
#include "runtime/ranges.h"
#include "runtime/util.h"

namespace qm {
namespace {

void note(TextIssues* issues, std::string line) {
  // A null list means that the caller does not want the reports.
  if (issues) issues->push_back(std::move(line));
}

// The pieces of text between separators, as bag_split cuts them, without copying them: a
// final empty piece is dropped, inner empty pieces stay. Returns false as soon as fn does.
template <class Fn>
bool each_piece(std::string_view text, char sep, Fn&& fn) {
  std::string_view rest = text;
  // With "|" as separator, "a||b|" gives "a", an empty piece and "b". The pieces are views into
  // text and hold only as long as text does.
  for (std::size_t at = rest.find(sep); at != std::string_view::npos; at = rest.find(sep)) {
    if (!fn(rest.substr(0, at))) return false;
    rest.remove_prefix(at + 1);
  }
  if (!rest.empty()) return fn(rest);
  return true;
}

// Three numbers joined by "|", the records joined by ";", each sound record handed to take.
// Reads without allocating unless a record is reported: the bag's pushes come often.
template <class Sound, class Take>
void each_triple(std::string_view text, const char* what, TextIssues* issues, Sound sound,
                 Take take) {
  if (bag_text_none(text)) return;
  each_piece(text, ';', [&](std::string_view rec) {
    std::optional<std::int64_t> f[3];
    int n = 0;
    each_piece(rec, '|', [&](std::string_view piece) {
      // Pieces after the third are counted but not stored, so "1|2|3|4" reads as 1, 2, 3.
      if (n < 3) f[n] = bag_int(piece);
      ++n;
      return true;
    });
    // An empty record between two semicolons has no pieces and is reported here too. Returning
    // true moves on to the next record.
    if (n < 3 || !f[0] || !f[1] || !f[2]) {
      note(issues, std::string(what) + " record not read: \"" + std::string(rec) + "\"");
      return true;
    }
    if (!sound(*f[0], *f[1], *f[2])) {
      note(issues, std::string(what) + " record out of range: \"" + std::string(rec) + "\"");
      return true;
    }
    take(*f[0], *f[1], *f[2]);
    return true;
  });
}

template <class Entry, class Make, class Sound>
std::vector<Entry> parse_triples(std::string_view text, const char* what, TextIssues* issues,
                                 Make make, Sound sound) {
  std::vector<Entry> out;
  each_triple(text, what, issues, sound, [&](std::int64_t a, std::int64_t b, std::int64_t c) {
    out.push_back(make(a, b, c));
  });
  return out;
}

// The third number, the bind flag, is accepted as it comes.
bool sound_stack(std::int64_t id, std::int64_t count, std::int64_t) {
  return ranges::count(id) && ranges::count(count);
}

std::string num(double v) {
  // Whole values print without decimals, so 10.0 becomes "10". The limit lies below 2^53, where a
  // double still holds every whole number exactly, and the test comes before the cast because
  // casting a larger or infinite value could be undefined.
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 9.0e15) {
    return std::to_string(static_cast<std::int64_t>(v));
  }
  Value x(v);
  return x.as_text();
}

}  // namespace

std::vector<std::string> bag_split(std::string_view text, char sep) {
  return QMUtilStringSplit2(text, std::string_view(&sep, 1));
}

// The server's word for nothing is "empty"; without this test it would be reported as a broken
// record.
bool bag_text_none(std::string_view text) {
  return text.empty() || text == "empty";
}

std::optional<std::int64_t> bag_int(std::string_view s) {
  Value v;
  if (!parse_number(s, v)) return std::nullopt;
  if (v.is_int()) return v.as_int();
  double d = v.as_real();
  // A number read as a real passes if it is whole: 3.0 gives 3, 3.5 gives nothing. Infinity equals
  // its own floor, so it needs the separate test.
  if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 9.0e15) return std::nullopt;
  return static_cast<std::int64_t>(d);
}

std::optional<double> bag_real(std::string_view s) {
  Value v;
  if (!parse_number(s, v)) return std::nullopt;
  double d = v.as_real();
  // The limit works in both directions, so negative amounts are accepted down to the same size.
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(ranges::kAmountMax)) {
    return std::nullopt;
  }
  return d;
}

// Unreadable and out of range both come back as no value, which is why the reports built on this
// name both causes.
std::optional<std::int64_t> bag_count(std::string_view s) {
  std::optional<std::int64_t> v = bag_int(s);
  if (v && !ranges::count(*v)) return std::nullopt;
  return v;
}

bool worn_slot(std::int64_t slot) {
  return slot >= kFirstWornSlot && slot <= kLastWornSlot;
}

std::vector<BagItemEntry> parse_item_stacks(std::string_view text, TextIssues* issues) {
  return parse_triples<BagItemEntry>(
      text, "item stack", issues,
      [](std::int64_t a, std::int64_t b, std::int64_t c) {
        return BagItemEntry{a, b, c};
      },
      sound_stack);
}

// Reads the same text as parse_item_stacks but hands over one stack at a time and builds no list.
// Stacks before a bad record have already been taken when it is reported.
void each_item_stack(std::string_view text, TextIssues* issues,
                     const std::function<void(const BagItemEntry&)>& take) {
  each_triple(text, "item stack", issues, sound_stack,
              [&](std::int64_t a, std::int64_t b, std::int64_t c) {
                take(BagItemEntry{a, b, c});
              });
}

std::vector<BagEquipEntry> parse_equip_list(std::string_view text, TextIssues* issues) {
  return parse_triples<BagEquipEntry>(
      text, "bag piece", issues,
      [](std::int64_t a, std::int64_t b, std::int64_t c) {
        return BagEquipEntry{a, b, c};
      },
      [](std::int64_t templateId, std::int64_t, std::int64_t) {
        // Only the template id is checked; the piece id and the bind flag pass with any readable
        // number.
        return ranges::count(templateId);
      });
}

std::vector<WornEquipEntry> parse_worn_list(std::string_view text, TextIssues* issues) {
  return parse_triples<WornEquipEntry>(
      text, "worn piece", issues,
      [](std::int64_t a, std::int64_t b, std::int64_t c) {
        return WornEquipEntry{a, b, c};
      },
      [](std::int64_t templateId, std::int64_t, std::int64_t slot) {
        // The slot is checked as well, so a record such as "38002|3|9", whose slot does not exist,
        // does not reach the worn list.
        return ranges::count(templateId) && worn_slot(slot);
      });
}

// Drops the success flag: unreadable text gives back a default record, and the cause is found only
// in issues.
EquipDetail explainEquipInfo(std::string_view text, TextIssues* issues) {
  EquipDetail d;
  explain_equip_into(text, d, issues);
  return d;
}

// Tells which piece a detail belongs to without reading all of it. The conditions match those of
// explain_equip_into, so a value here means that the full reading will succeed for the same piece.
std::optional<std::int64_t> equip_detail_piece(std::string_view text) {
  if (bag_text_none(text)) return std::nullopt;
  std::string_view f[2];
  int n = 0;
  each_piece(text, ';', [&](std::string_view piece) {
    f[n++] = piece;
    // Stopping after two pieces also keeps n inside the array.
    return n < 2;
  });
  auto id = bag_int(f[0]);
  auto dId = bag_int(f[1]);
  if (!id || !dId || !ranges::count(*id)) return std::nullopt;
  return dId;
}

bool explain_equip_into(std::string_view text, EquipDetail& d, TextIssues* issues) {
  // Back to an empty record, the lists keeping what they hold room for.
  auto empty = [&d] {
    auto gem = std::move(d.gem), suit = std::move(d.suit), sent = std::move(d.suit_sent);
    auto arr = std::move(d.arr);
    d = EquipDetail{};
    gem.clear(), suit.clear(), sent.clear(), arr.clear();
    d.gem = std::move(gem), d.suit = std::move(suit), d.suit_sent = std::move(sent);
    d.arr = std::move(arr);
  };
  // Done before any check, so a false return leaves an empty record and not the data of the piece
  // read before.
  empty();
  if (bag_text_none(text)) return false;
  constexpr std::size_t kFields = 9;
  std::string_view f[kFields];
  std::size_t fields = 0;
  each_piece(text, ';', [&](std::string_view piece) {
    // Surplus fields are counted and ignored. Fields that are absent stay empty views and read as
    // defaults further down.
    if (fields < kFields) f[fields] = piece;
    ++fields;
    return true;
  });
  auto at = [&](std::size_t i) { return i < kFields ? f[i] : std::string_view(); };
  auto id = bag_int(at(0));
  auto dId = bag_int(at(1));
  if (!id || !dId) {
    note(issues, "equipment detail not read: \"" + std::string(text) + "\"");
    return false;
  }
  if (!ranges::count(*id)) {
    note(issues, "equipment detail of " + std::to_string(*dId) + " names template " +
                     std::to_string(*id) + ", out of range");
    return false;
  }
  // A short detail is reported but still used, as both ids were readable.
  if (fields < kFields) {
    note(issues, "equipment detail of " + std::to_string(*dId) + " has " + std::to_string(fields) +
                     " fields of 9");
  }
  d.id = *id;
  d.dId = *dId;
  // A number out of its range reads as the record's default, and is reported.
  auto field = [&](auto value, std::size_t i, const char* what) {
    // An empty field takes its default without a line of its own; a missing one is already covered
    // by the field count.
    if (!value && !at(i).empty()) {
      note(issues, std::string(what) + " of piece " + std::to_string(*dId) +
                       " not read or out of range: \"" + std::string(at(i)) + "\"");
    }
    return value;
  };
  d.basicScroe = field(bag_real(at(2)), 2, "basic score").value_or(0);
  d.appendScroe = field(bag_real(at(3)), 3, "added score").value_or(0);
  d.enhancedLevel = field(bag_count(at(4)), 4, "strengthen level").value_or(0);
  d.price = field(bag_count(at(5)), 5, "price").value_or(0);

  std::string_view gems = at(6);
  if (!gems.empty() && gems != "n") {
    // One entry per socket, in order: "34200#b" becomes {34200, -1}, where -1 is an open socket.
    // hasGem is raised by a readable gem alone.
    each_piece(gems, '#', [&](std::string_view g) {
      if (g == "b") {
        d.gem.push_back(-1);
        return true;
      }
      auto gid = bag_count(g);
      if (!gid) {
        // A socket whose content cannot be read shows as open rather than vanishing.
        note(issues,
             "gem of piece " + std::to_string(d.dId) + " not read: \"" + std::string(g) + "\"");
        d.gem.push_back(-1);
        return true;
      }
      d.gem.push_back(*gid);
      d.hasGem = true;
      return true;
    });
  }

  std::string_view suit = at(7);
  if (!suit.empty() && suit != "n") {
    // The first non-empty entry is the suit id and the rest are its list: "5#1#x#3" gives suitId 5
    // and {1, 3}, with x reported.
    bool first = true;
    each_piece(suit, '#', [&](std::string_view s) {
      if (s.empty()) return true;
      auto v = bag_count(s);
      if (!v) {
        note(issues, "suit entry of piece " + std::to_string(d.dId) + " not read: \"" +
                         std::string(s) + "\"");
        return !first;  // without its suit id the rest means nothing
      }
      if (first) {
        d.suitId = *v;
        first = false;
      } else {
        d.suit_sent.push_back(*v);
      }
      return true;
    });
    // The two lists start out equal; format_equip_detail writes suit and not suit_sent.
    d.suit = d.suit_sent;
  }

  std::string_view attrs = at(8);
  if (!attrs.empty() && attrs != "n") {
    each_piece(attrs, '#', [&](std::string_view a) {
      std::string_view p[3];
      int n = 0;
      each_piece(a, '_', [&](std::string_view piece) {
        if (n < 3) p[n] = piece;
        ++n;
        return true;
      });
      std::optional<std::int64_t> type, star;
      std::optional<double> value;
      // With fewer than three parts the values stay unset, so the check below reports the
      // attribute as a whole. "1_25.5_3" is type 1, value 25.5, star 3.
      if (n >= 3) {
        type = bag_count(p[0]);
        value = bag_real(p[1]);
        star = bag_count(p[2]);
      }
      if (!type || !value || !star) {
        note(issues, "attribute of piece " + std::to_string(d.dId) + " not read: \"" +
                         std::string(a) + "\"");
        return true;
      }
      d.arr.push_back({*type, *value, *star});
      return true;
    });
  }
  // True means that the piece is known; single fields may still have been replaced or skipped.
  return true;
}

// Unreadable ids are left out, so positions in the result need not match those in the text. Ids
// are not checked for range.
std::vector<std::int64_t> parse_id_list(std::string_view text, TextIssues* issues) {
  std::vector<std::int64_t> out;
  if (bag_text_none(text)) return out;
  for (std::string_view p : bag_split(text, '|')) {
    if (auto v = bag_int(p)) {
      out.push_back(*v);
    } else {
      note(issues, "piece id not read: \"" + std::string(p) + "\"");
    }
  }
  return out;
}

// The three parts are read independently and without reports: "38010||1" has a template and a bind
// flag but no piece id.
BetterEquipText parse_better_equip(std::string_view text) {
  BetterEquipText t;
  if (bag_text_none(text)) return t;
  auto f = bag_split(text, '|');
  if (f.size() > 0) t.templateId = bag_int(f[0]);
  if (f.size() > 1) t.pieceId = bag_int(f[1]);
  if (f.size() > 2) t.bind = bag_int(f[2]);
  return t;
}

// An empty list gives an empty text, which parse_item_stacks reads as no stacks.
std::string format_item_stacks(const std::vector<BagItemEntry>& items) {
  std::string out;
  for (const auto& e : items) {
    if (!out.empty()) out += ';';
    out += std::to_string(e.id) + "|" + std::to_string(e.count) + "|" + std::to_string(e.bind);
  }
  return out;
}

std::string format_equip_list(const std::vector<BagEquipEntry>& pieces) {
  std::string out;
  for (const auto& e : pieces) {
    if (!out.empty()) out += ';';
    out += std::to_string(e.id) + "|" + std::to_string(e.dId) + "|" + std::to_string(e.bind);
  }
  return out;
}

std::string format_worn_list(const std::vector<WornEquipEntry>& worn) {
  std::string out;
  for (const auto& e : worn) {
    if (!out.empty()) out += ';';
    out += std::to_string(e.id) + "|" + std::to_string(e.dId) + "|" + std::to_string(e.part);
  }
  return out;
}

// Writes the nine fields in the order explain_equip_into reads them. Empty lists become "n", so
// the field count stays right.
std::string format_equip_detail(const EquipDetail& d) {
  std::string out = std::to_string(d.id) + ";" + std::to_string(d.dId) + ";" + num(d.basicScroe) +
                    ";" + num(d.appendScroe) + ";" + std::to_string(d.enhancedLevel) + ";" +
                    std::to_string(d.price) + ";";
  if (d.gem.empty()) {
    out += "n";
  } else {
    for (std::size_t i = 0; i < d.gem.size(); ++i) {
      if (i) out += '#';
      // Any negative entry is written as an open socket, the reverse of the -1 set on reading.
      out += d.gem[i] < 0 ? std::string("b") : std::to_string(d.gem[i]);
    }
  }
  out += ';';
  // Without a suit id the list is not written, since its first entry would be taken for the id on
  // reading.
  if (d.suitId == -1) {
    out += "n";
  } else {
    out += std::to_string(d.suitId);
    for (auto t : d.suit) out += "#" + std::to_string(t);
  }
  out += ';';
  if (d.arr.empty()) {
    out += "n";
  } else {
    for (std::size_t i = 0; i < d.arr.size(); ++i) {
      if (i) out += '#';
      out += std::to_string(d.arr[i].type) + "_" + num(d.arr[i].value) + "_" +
             std::to_string(d.arr[i].star);
    }
  }
  return out;
}

}  // namespace qm
