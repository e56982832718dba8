// The local test server's gateway: a TCP server on loopback speaking the wire encoding.
//
// Polled on the caller's thread (a test's or the main program's frame loop), so it shares no
// state with anything running elsewhere. A test scripts what it sends (a reply per incoming
// id, or a message pushed at any moment, or raw bytes) and inspects what it received.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "devserver/character_store.h"
#include "host/message.h"
#include "host/value.h"

namespace qm::devserver {

using Fields = std::vector<std::pair<std::string, Value>>;
// Finds the schema of an id (nullptr when it has none): normally the client's own catalogue,
// so both ends number fields alike.
using SchemaLookup = std::function<const Schema*(int id)>;

// One message the gateway received, fields by name when a schema knew the id, else by number
// ("#3").
struct Received {
  int conn = 0;
  int id = 0;
  int length = 0;
  bool decoded = false;
  Fields fields;

  const Value& get(std::string_view name) const;
  std::int64_t i(std::string_view name, std::int64_t fallback = -1) const {
    return get(name).as_int(fallback);
  }
  std::string s(std::string_view name) const { return get(name).as_text(); }
};

// "{a=1, b="x"}": a message's fields the way the trace shows them.
std::string describe(const Fields& fields);

class Gateway {
 public:
  Gateway();
  ~Gateway();
  Gateway(const Gateway&) = delete;
  Gateway& operator=(const Gateway&) = delete;

  // Listens on 127.0.0.1; port 0 lets the system choose (see port()). False on failure.
  bool listen(int port = 0);
  int port() const { return port_; }
  void use_schemas(SchemaLookup lookup) { lookup_ = std::move(lookup); }

  // ---- Scripting ----------------------------------------------------------------------------
  // Runs script for every message of that id that arrives (a later script replaces an earlier
  // one; an empty one removes it). By default 3400 is answered with 3401 {systemtime: clock()}.
  using Script = std::function<void(Gateway&, const Received&)>;
  void on(int id, Script script);
  // The script that runs for that id now (empty for none), so that a later one may hand on what
  // it does not answer itself.
  Script script(int id) const {
    auto it = scripts_.find(id);
    return it == scripts_.end() ? Script() : it->second;
  }
  // Answers every message of in_id with out_id carrying these fields.
  void reply(int in_id, int out_id, Fields fields);
  // A service behind the gateway (the game's side of a road): gets every decoded message whose
  // id has no script, with the connection it came on; true when it handled the message.
  using Service = std::function<bool(int conn, const Message& in)>;
  void serve(Service service) { service_ = std::move(service); }
  // Sends a message by its schema (fields not given take their defaults); conn 0 is the
  // latest connection. False when there is no such connection or no schema for the id.
  bool send(int conn, int id, const Fields& fields = {});
  // Sends a record as it is (its schema numbers the fields); conn 0 is the latest connection.
  bool send(int conn, const Message& msg);
  // Sends bytes as they are, for malformed input.
  bool send_raw(int conn, std::span<const std::uint8_t> bytes);
  // Closes one connection (0: the latest) after sending what is queued.
  void close(int conn = 0);

  // What the server keeps of each character, shared by its services (devserver/
  // character_store.h). What they changed is stored before anything goes out to a client,
  // so that nothing a client was told is lost with the server: sends wait while the gateway
  // handles what arrived (or while a hold lasts), then the store is flushed and they go.
  CharacterStore characters;
  // Holds back every send until the last hold ends (a server command changing records and
  // telling the client), so that what it changed is stored in one flush before it is told.
  class Hold {
   public:
    explicit Hold(Gateway& g) : g_(&g) { ++g.holding_; }
    Hold(Hold&& o) noexcept : g_(std::exchange(o.g_, nullptr)) {}
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    Hold& operator=(Hold&&) = delete;
    ~Hold() {
      if (g_ && --g_->holding_ == 0) g_->release();
    }

   private:
    Gateway* g_;
  };
  Hold hold() { return Hold(*this); }
  // Why saves failed since the last call (a failed flush or forget), oldest first; a run
  // whose saves fail has failed.
  std::vector<std::string> take_save_failures() { return std::exchange(save_failures_, {}); }
  void save_failed(const std::string& why);
  // Stores what the services changed, now.
  void save();

  // ---- Faults -------------------------------------------------------------------------------
  // While silent, messages are received (and kept) but nothing answers them.
  bool silent = false;
  // Sees the bytes of every message sent (by its id) before they are queued, and may change
  // them, clear them (the message is lost) or add more (a message doubled): a hostile
  // network between the server and the client.
  std::function<void(int id, std::vector<std::uint8_t>& bytes)> tamper;
  // While refusing, nobody can connect (the port is closed); set back to false, the gateway
  // listens on its port again. False when it cannot.
  bool refuse_connects(bool refuse);
  bool refusing() const { return refusing_; }

  // ---- Running ------------------------------------------------------------------------------
  // Accepts, reads, handles whole messages, sends what is queued. Never blocks. Returns the
  // number of messages received.
  int poll();
  // Waits at most timeout_ms for a connection or bytes to arrive, then polls.
  int wait(int timeout_ms);
  // Whether something is under way that the next poll takes up: a connection waiting to be
  // accepted, bytes waiting to be read, or bytes queued to be sent.
  bool in_flight() const;
  // Every byte read from and written to the clients so far, and the bytes that have reached
  // the open connections and wait to be read: with a client's own counts, what has not
  // arrived on either side yet.
  long long bytes_read = 0;
  long long bytes_written = 0;
  long long unread() const;

  // ---- Inspecting ---------------------------------------------------------------------------
  const std::vector<Received>& received() const { return received_; }
  const Received* last(int id) const;
  int count(int id) const;
  void clear_received() { received_.clear(); }
  int connections() const;
  int latest() const { return latest_; }
  int broken_streams = 0;  // connections closed because their bytes could start no message

  // The server clock in seconds since the epoch; the wall clock unless a test sets it.
  std::function<std::int64_t()> clock;
  // Called with a line for everything that crosses the wire.
  std::function<void(const std::string&)> trace;

 private:
  struct Conn;
  // poll's work; accepting only when a connection is known to wait (an accept that finds none
  // still costs the kernel a socket file, and a session polls every frame).
  int take(bool accepting);
  const Schema* schema_of(int id) const;
  void handle(Conn& c, const std::uint8_t* data, int length);
  void read_from(Conn& c);
  void write_to(Conn& c);
  Conn* conn(int id);
  void note(const std::string& line) const;
  // Stores what changed, then writes what is queued on every connection.
  void release();

  int listen_fd_ = -1;
  bool refusing_ = false;
  int port_ = 0;
  int next_conn_ = 1;
  int latest_ = 0;
  std::map<int, std::unique_ptr<Conn>> conns_;
  std::map<int, Script> scripts_;
  std::map<int, std::unique_ptr<Schema>> own_schemas_;
  SchemaLookup lookup_;
  Service service_;
  std::vector<Received> received_;
  int holding_ = 0;
  std::vector<std::string> save_failures_;
};

}  // namespace qm::devserver
