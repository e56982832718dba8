// The server lists of the account web service as the server-selection screens read them: the
// recent servers with the account's character on each, every server of the channel, and the
// older single-gateway list. Items are read by position; an item's value is the text between
// its first and second "=", and its key is never looked at.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The value of one "key=value" item; "" when it has no "=".
std::string item_value(std::string_view item);

struct RecentServer {
  std::string sname, sdesc, sip, sport;
  std::optional<std::int64_t> status;  // 0 closed; a value that is no number is not 0
  std::string cname, cjob, csex, clevel, isbusy;
  bool closed() const { return status == 0; }
};

struct ServerEntry {
  std::string sdesc, sname, sip, sport;
  std::optional<std::int64_t> status;  // 0 closed
  std::string isbusy;
  std::optional<std::string> opentime;   // shown while the server is closed
  std::optional<std::int64_t> iconflag;  // 1 marked hot
  bool closed() const { return status == 0; }
  bool hot() const { return iconflag == 1; }
};

// At most this many recent servers are shown.
inline constexpr std::size_t kRecentShown = 3;
// All servers go nine to a page, three columns by three rows.
inline constexpr int kServersPerPage = 9;

// Whether a reply of the server-list request has the lists' form: the recent list, "#", the
// list of all, every item of every entry a "key=value" whose key is a plain word. Anything
// else (an error page, even one holding "=") is no reply.
bool server_plist_form(std::string_view reply);

// The first three entries of the recent list ("|" between entries, "," between items).
std::vector<RecentServer> parse_recent_servers(std::string_view text);
// Every entry of the list of all servers.
std::vector<ServerEntry> parse_all_servers(std::string_view text);

// Where entry i (from 1) of all servers goes: its page (from 1), column and row (from 0, top
// row first).
struct GridPlace {
  int page, column, row;
};
GridPlace server_grid_place(int i);
int server_page_count(int n);

// An entry of the older list: "|" between fields, the first being the result.
struct OldServerEntry {
  std::string sname, sdesc, status, sisitop, cname, cjob, csex;
  bool has_char() const { return cname != "-1"; }
};
std::vector<OldServerEntry> parse_old_server_list(std::string_view reply);

// A text read as a whole number, or none.
std::optional<std::int64_t> read_int(std::string_view text);

}  // namespace qm
