/*
 * Serves the client's login messages, from the server list to the replies for the hand-over into
 * the game. on_message switches on the message id, keeps what the client has chosen in the
 * RoadSession and sends its answers through the RoadLink, so it runs the same with or without a
 * real gateway. The order of messages matters: 7 stores the server that 2, 3 and 4 need, and an
 * accepted 2 stores the userid that 3 compares with. serve_on ties this to a gateway, with the
 * connection number as the key of the session.
 */
#include "devserver/gateway_road.h"

#include <chrono>
#include <vector>

namespace qm::devserver {

namespace {

// Requests of the hand-over into the game and the id of each reply.
constexpr std::pair<int, int> kHandoverReplies[] = {
    {5023, 5024},   {5025, 5026}, {5146, 5147}, {5006, 5007}, {3200, 3201}, {5930, 5931},
    {58000, 58001}, {3500, 3501}, {7008, 7009}, {8051, 8053}, {4204, 4205},
};

// Parsing stops at the first character that is neither digit nor dot, and what came before still
// counts: "1.2-x" gives {1, 2}, while "x" gives an empty list.
std::vector<std::int64_t> version_parts(const std::string& v) {
  std::vector<std::int64_t> out;
  std::int64_t cur = 0;
  bool any = false;
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      cur = cur * 10 + (c - '0');
      any = true;
    } else if (c == '.') {
      out.push_back(cur);
      cur = 0;
      any = false;
    } else {
      break;
    }
  }
  // The last number has no dot after it, so it is stored here. A trailing dot adds a zero part:
  // "1." gives {1, 0}.
  if (any || !out.empty()) out.push_back(cur);
  return out;
}

}  // namespace

int compare_versions(const std::string& a, const std::string& b) {
  auto pa = version_parts(a), pb = version_parts(b);
  std::size_t n = std::max(pa.size(), pb.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Missing parts count as zero, which makes "1.2" equal to "1.2.0" and an empty text equal to
    // "0".
    std::int64_t x = i < pa.size() ? pa[i] : 0, y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

// The book is held by reference and must outlive the service. server_time starts as the wall clock
// in whole seconds and can be replaced, since it is a public member.
GatewayRoadService::GatewayRoadService(AccountBook& book, std::string signing_key,
                                       std::string min_version)
    : book_(book), key_(std::move(signing_key)), min_version_(std::move(min_version)) {
  server_time = [] {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
  };
}

void GatewayRoadService::reply(const RoadLink& link, int id,
                               std::initializer_list<std::pair<std::string_view, Value>> fields) {
  const Schema* s = link.schema(id);
  // An id the client has no schema for gets no answer at all, and on_message still reports the
  // request as handled.
  if (!s) return;
  Message m(s);
  for (const auto& [name, v] : fields) {
    // Fields the schema lacks are skipped, so one call can serve replies of different shapes, as
    // the shared hand-over reply below does.
    if (s->index_of(name) >= 0) m[name] = v;
  }
  link.send(m);
}

bool GatewayRoadService::on_message(RoadSession& session, const Message& in, const RoadLink& link) {
  switch (in.id()) {
    case 100:  // the hello
      return true;
    case 5: {
      std::string list;
      // Builds "sfd|sname" entries joined by semicolons, such as "3|s1;7|s2"; with no servers the
      // text is the word "empty".
      for (const auto& s : book_.servers()) {
        if (!list.empty()) list += ';';
        list += std::to_string(s.sfd) + "|" + s.sname;
      }
      reply(link, 6, {{"srvList", list.empty() ? std::string("empty") : list}});
      return true;
    }
    case 7:
      // No reply goes out for the selection; its effect shows in the later messages that read
      // session.server.
      session.server = book_.server_by_sfd(static_cast<int>(in.i("sfd")));
      return true;
    case 90: {
      std::string version = in.s("version");
      std::string cid = in.s("cid");
      std::int64_t result = 0;
      // The signed text is the version directly followed by the cid: "1.2.0" and "100" sign as
      // "1.2.0100". The signature is checked first, so a badly signed old version gets -1 and not
      // 7.
      if (sign_hex(key_, version + cid) != in.s("sign")) {
        result = kSignatureRefused;
      } else if (compare_versions(version, min_version_) < 0) {
        result = kVersionTooOld;
      }
      reply(link, 89, {{"result", result}});
      return true;
    }
    case 2: {
      std::int64_t userid = in.i("userid");
      if (!session.server || !book_.user_exists(userid)) {
        reply(link, 2, {{"result", -1}, {"charList", ""}});
        return true;
      }
      // Creation compares its userid with this one, so a client has to get its list accepted
      // before it can create. A refused request returns above and leaves the earlier value in
      // place.
      session.userid = userid;
      auto c = book_.character_of(userid, session.server->sname);
      std::string list;
      if (c) {
        // At most one character is listed per user and server, as "charid,name,occupation,sex";
        // without one the list is an empty text and the result still 0.
        list = std::to_string(c->charid) + "," + c->name + "," + std::to_string(c->occupation) +
               "," + std::to_string(c->sex);
      }
      reply(link, 2, {{"result", 0}, {"charList", list}});
      return true;
    }
    case 3: {
      std::int64_t userid = in.i("userid");
      Value occ_v;
      // The class arrives as text; text that is no number becomes -1, which the range check below
      // turns into -4.
      std::int64_t occupation = parse_number(in.s("charvocation"), occ_v) ? occ_v.as_int() : -1;
      std::int64_t sex = in.i("charsex");
      int result = 0;
      CharacterRow row;
      // The session's userid starts at -1, so without the test for negative values a request
      // carrying -1 would match a session that never listed.
      if (!session.server || userid != session.userid || userid < 0) {
        result = -1;
      } else if (occupation < 1 || occupation > 3 || (sex != 0 && sex != 1)) {
        result = -4;
      } else {
        result = book_.create_character(userid, session.server->sname, in.s("charname"),
                                        static_cast<int>(occupation), static_cast<int>(sex), &row);
      }
      if (result == 0) {
        // The id and name sent back come from the row the book filled in, not from the request.
        // Other results of create_character pass to the client unchanged.
        reply(link, 3, {{"result", 0}, {"charid", row.charid}, {"charname", row.name}});
      } else {
        reply(link, 3, {{"result", result}});
      }
      return true;
    }
    case 3600:
      reply(link, 3601, {{"name", book_.random_name(in.i("sex") == 1 ? 1 : 0)}});
      return true;
    case 4: {
      std::string charid = in.s("charid"), accountid = in.s("accountid"), cid = in.s("cid");
      auto c = book_.character(in.i("charid"));
      // The signature covers charid, accountid and cid as texts, in that order. The tests of c and
      // session.server must stand before the comparisons that dereference them. Whichever check
      // fails, the client gets the same 40001.
      bool ok = sign_hex(key_, charid + accountid + cid) == in.s("sign") && c && session.server &&
                c->userid == in.i("accountid") && c->server == session.server->sname;
      if (!ok) {
        reply(link, 4, {{"result", 40001}});
        return true;
      }
      session.charid = c->charid;
      reply(link, 4, {{"result", 0}});
      return true;
    }
    // A gateway's own script for 3400 comes before its service, so this case answers when that
    // script is removed or the road is driven without a gateway.
    case 3400:
      reply(link, 3401, {{"systemtime", server_time()}});
      return true;
    default:
      break;
  }
  for (auto [req, rep] : kHandoverReplies) {
    // The pairs are looked up in the table because a reply id is not always the request id plus
    // one: 8051 is answered with 8053.
    if (in.id() != req) continue;
    // Nothing is owned yet: every list is empty and every result a success.
    reply(link, rep, {{"result", 0}});
    return true;
  }
  return false;
}

void GatewayRoadService::serve_on(Gateway& gateway, SchemaLookup schemas) {
  // The stored function refers to this object and the gateway, so both must live as long as it can
  // be called. Indexing sessions_ creates a fresh session at a connection's first message, and the
  // captured conn sends answers to the client that asked, not to the latest one.
  gateway.serve([this, &gateway, schemas](int conn, const Message& in) {
    RoadLink link{schemas, [&gateway, conn](const Message& m) { gateway.send(conn, m); }};
    return on_message(sessions_[conn], in, link);
  });
}

// book is declared before web and road, so it already exists when they are built on it; keep that
// order of members.
LoginPeers::LoginPeers(std::string signing_key, std::string min_version)
    : web(book, signing_key), road(book, signing_key, std::move(min_version)) {}

// The gateway must be listening before this call, because its port is written into both server
// entries. If the web service fails to start, no server is added and the road is not served.
bool LoginPeers::start(Gateway& gateway, SchemaLookup schemas) {
  if (web.start() <= 0) return false;
  book.add_server(open_server("s1", "一区", "127.0.0.1", gateway.port(), 1));
  book.add_server(open_server("s2", "二区", "127.0.0.1", gateway.port(), 2));
  road.serve_on(gateway, std::move(schemas));
  return true;
}

}  // namespace qm::devserver
