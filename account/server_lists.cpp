/*
 * Cuts the server-list replies at their separators and reads the items by position. The parsers
 * report no errors: a missing item becomes an empty text and an unreadable number becomes no
 * value, so telling a list from some other reply is left to server_plist_form. The grid functions
 * then work out the page, column and row of an entry from its number alone.
 */
#include "account/server_lists.h"

#include <cctype>

#include "host/value.h"
#include "runtime/util.h"

namespace qm {

std::string item_value(std::string_view item) {
  std::size_t first = item.find('=');
  if (first == std::string_view::npos) return {};
  std::size_t second = item.find('=', first + 1);
  // With a single "=" the length is npos and the whole rest is taken; with two, "k=a=b" gives "a".
  std::size_t len = second == std::string_view::npos ? std::string_view::npos : second - first - 1;
  return std::string(item.substr(first + 1, len));
}

std::optional<std::int64_t> read_int(std::string_view text) {
  Value v;
  if (!parse_number(text, v)) return std::nullopt;
  return v.as_int();
}

namespace {

// The value of item i (from 0) of an entry, "" past its end.
std::string nth(const std::vector<std::string>& items, std::size_t i) {
  return i < items.size() ? item_value(items[i]) : std::string();
}

}  // namespace

bool server_plist_form(std::string_view reply) {
  if (reply.empty()) return false;
  // An item is a key of letters, digits or "_", then "=" and its value.
  auto item_form = [](std::string_view item) {
    const std::size_t eq = item.find('=');
    if (eq == 0 || eq == std::string_view::npos) return false;
    for (char c : item.substr(0, eq)) {
      // isalnum is undefined for negative values other than EOF, so a char above 127 has to be
      // converted first.
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
  };
  // The recent list and the list of all; what follows a second "#" is not read.
  const auto lists = QMUtilStringSplit(reply, "#");
  for (std::size_t i = 0; i < lists.size() && i < 2; ++i) {
    for (const std::string& entry : QMUtilStringSplit2(lists[i], "|")) {
      for (const std::string& item : QMUtilStringSplit2(entry, ",")) {
        if (!item_form(item)) return false;
      }
    }
  }
  return true;
}

std::vector<RecentServer> parse_recent_servers(std::string_view text) {
  std::vector<RecentServer> out;
  for (const std::string& entry : QMUtilStringSplit2(text, "|")) {
    if (out.size() == kRecentShown) break;
    auto it = QMUtilStringSplit2(entry, ",");
    RecentServer r;
    r.sname = nth(it, 0);
    r.sdesc = nth(it, 1);
    r.sip = nth(it, 2);
    r.sport = nth(it, 3);
    r.status = read_int(nth(it, 4));
    r.cname = nth(it, 5);
    r.cjob = nth(it, 6);
    r.csex = nth(it, 7);
    r.clevel = nth(it, 8);
    r.isbusy = nth(it, 9);
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<ServerEntry> parse_all_servers(std::string_view text) {
  std::vector<ServerEntry> out;
  for (const std::string& entry : QMUtilStringSplit2(text, "|")) {
    auto it = QMUtilStringSplit2(entry, ",");
    ServerEntry s;
    s.sdesc = nth(it, 0);
    s.sname = nth(it, 1);
    s.sip = nth(it, 2);
    s.sport = nth(it, 3);
    s.status = read_int(nth(it, 4));
    s.isbusy = nth(it, 5);
    // The number of items decides whether these two are present: "opentime=" gives an empty text
    // that is present, a shorter entry gives none.
    if (it.size() > 6) s.opentime = nth(it, 6);
    if (it.size() > 7) s.iconflag = read_int(nth(it, 7));
    out.push_back(std::move(s));
  }
  return out;
}

// Works from 0 inside: entry 13 has k = 12, so page 12 / 9 + 1 = 2, column 12 % 3 = 0 and row (12
// % 9) / 3 = 1.
GridPlace server_grid_place(int i) {
  int k = i - 1;
  return GridPlace{k / kServersPerPage + 1, k % 3, (k % kServersPerPage) / 3};
}

int server_page_count(int n) {
  if (n <= 0) return 0;
  // Taking 1 off first keeps a full page from opening another: 9 entries give 1 page, 10 give 2.
  return (n - 1) / kServersPerPage + 1;
}

std::vector<OldServerEntry> parse_old_server_list(std::string_view reply) {
  std::vector<OldServerEntry> out;
  auto fields = QMUtilStringSplit2(reply, "|");
  // With the result field alone the loop does not run and the list is empty.
  for (std::size_t f = 1; f < fields.size(); ++f) {
    auto it = QMUtilStringSplit2(fields[f], ",");
    // Items of this list are plain values, or key=value like the other lists.
    auto at = [&](std::size_t i) -> std::string {
      if (i >= it.size()) return {};
      return it[i].find('=') == std::string::npos ? it[i] : item_value(it[i]);
    };
    out.push_back(OldServerEntry{at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
  }
  return out;
}

}  // namespace qm
