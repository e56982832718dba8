// The local test server's side of the login road on the gateway: the server list, the version
// check, the character list, creation with random names, the selection and the replies to the
// hand-over's requests. Accounts and characters come from the account book it shares with the
// account web service.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "devserver/account_web.h"
#include "devserver/gateway.h"
#include "host/message.h"

namespace qm::devserver {

// What the road needs of the gateway connection: the schema of an id (the client's), and a
// way to send a record to the client.
struct RoadLink {
  std::function<const Schema*(int id)> schema;
  std::function<void(const Message& msg)> send;
};

// What the road knows of one client connection.
struct RoadSession {
  std::optional<GameServer> server;  // selected with message 7
  std::int64_t userid = -1;          // whose character list was asked
  std::int64_t charid = -1;          // selected and accepted
};

// The version verdicts: 0 accepted, 7 too old; a version check whose signature does not hold
// is refused as a system error.
inline constexpr std::int64_t kVersionTooOld = 7;
inline constexpr std::int64_t kSignatureRefused = -1;

class GatewayRoadService {
 public:
  GatewayRoadService(AccountBook& book, std::string signing_key, std::string min_version = "1.0.0");

  // Handles one message from a client; what it answers goes out through the link. Returns
  // false for an id the road does not serve.
  bool on_message(RoadSession& session, const Message& in, const RoadLink& link);

  // Serves the road on a gateway: every message no script of the gateway answers, with one
  // session per connection. The schemas are the ones the gateway numbers fields with.
  void serve_on(Gateway& gateway, SchemaLookup schemas);

  // The server time the heartbeat reply carries (seconds since the epoch).
  std::function<std::int64_t()> server_time;

 private:
  void reply(const RoadLink& link, int id,
             std::initializer_list<std::pair<std::string_view, Value>> fields);
  AccountBook& book_;
  std::string key_;
  std::string min_version_;
  std::map<int, RoadSession> sessions_;
};

// The login road's peers on loopback: the account web service and the road on the gateway,
// sharing one account book. The signing key is the deployment setting the client's host signs
// with.
class LoginPeers {
 public:
  explicit LoginPeers(std::string signing_key, std::string min_version = "1.0.0");

  // Starts the account web service and serves the road on the gateway, which then lists two
  // open servers, "s1" (一区) and "s2" (二区), both behind it. False when the web service
  // cannot listen.
  bool start(Gateway& gateway, SchemaLookup schemas);
  // The account web service's port, -1 before start.
  int web_port() const { return web.port(); }

  AccountBook book;
  AccountWebService web;
  GatewayRoadService road;
};

// Dotted version texts compared number by number ("1.10" is above "1.9").
int compare_versions(const std::string& a, const std::string& b);

}  // namespace qm::devserver
