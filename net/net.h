// The gateway connection: TCP client, message layer, reply watchdog and heartbeat, error texts.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/message.h"
#include "host/ops_core.h"
#include "runtime/slot.h"

namespace qm {

class Core;
class Ui;
struct ProtEntry;
class SchemaCache;

// A message handler gets the socket id the picker reported and the live record of the id.
// Handlers send on globalFd, not on the socket id they get.
using MsgHandler = std::function<void(int fd, Message& msg)>;

// One schema as a feature declares it: the id and its fields with their defaults.
struct SchemaDecl {
  int id;
  std::vector<FieldDecl> fields;
};

// The network's own message ids.
namespace net_ids {
inline constexpr int protDisconnectId = 98;
inline constexpr int protErrorId = 99;
inline constexpr int Prot_CS_heart = 3400;
inline constexpr int Prot_SC_heart = 3401;
}  // namespace net_ids

// Ids whose sending does not arm the reply watchdog: the server sends nothing the player waits
// for.
bool QMIsUnResponseProt(int id);

// One connection as the client holds it, for tests and diagnostics.
struct ConnectionState {
  int fd = -1;
  bool open = false;    // connected (else its connect is pending)
  bool unsent = false;  // its send buffer holds bytes the socket has not taken
  int sendBufferLength = 0;
  int recvBufferLength = 0;
};

// The reply watchdog's state; times are the device clock in whole seconds.
struct WatchdogState {
  // The oldest counted send not answered yet (a later one while it waits leaves it).
  std::optional<std::int64_t> send_time;
  std::optional<std::int64_t> recv_time;
  std::optional<int> reconnect_delay;  // the slow-network indicator while it is shown
  std::optional<int> reconnectId;      // the reconnect box once it is open
  // The reply a screen waits for (any of these ids) and since when; while it is awaited,
  // bytes of other kinds (the heartbeat's) are no answer to it.
  std::vector<int> awaited;
  std::optional<std::int64_t> awaited_since;
  // No bytes have come since send_time's request went out. Kept beside the whole-second
  // times, which cannot tell a request sent in the second of a receive (by the very handler
  // of what arrived, say) from one that receive answered.
  bool unanswered = false;

  // A counted send is waiting for bytes from the server.
  bool waiting() const { return send_time && unanswered; }
};

class Net {
 public:
  // ui: the reconnect boxes are built with the shared UI services. schemas: where the
  // declared schemas and defaults are kept, shared with every logic built with the same cache
  // (net/schema_cache.h); none given, the network makes its own.
  Net(Core& core, Ui& ui, std::shared_ptr<SchemaCache> schemas = nullptr);
  ~Net();
  void init();

  // ---- Message layer -------------------------------------------------------------------
  // Loads one message module: its schemas go into the catalogue (an id already there is
  // replaced, record included), then the defaults snapshot is taken again. A schema declared
  // alike by another logic on the same cache is that logic's schema object; the record never
  // is.
  void QMProtInclude(std::string_view module, std::vector<SchemaDecl> schemas);
  // The one live record of the id, or nullptr for an undeclared id. No copy is made.
  Message* QMProtGet(int id);
  // The schema's defaults as declared (never touched by sends and receives).
  const Message* QMProtGetBase(int id) const;
  // Makes handler the one handler of the id (replacing any earlier one); an empty handler
  // leaves the id with none.
  void QMProtRegHandler(int id, MsgHandler handler);
  const MsgHandler* QMProtGetHandler(int id) const;
  // Normalises the record against its schema, then encodes it through the host encoder.
  int QMProtWrite(HostAddr addr, int room, int fd, int id, Message& record);
  int QMProtRead(HostAddr addr, int length, Message& record);
  PickInfo QMProtPick(HostAddr addr, int length);
  std::size_t catalogue_size() const;

  // ---- TCP client ------------------------------------------------------------------------
  // Starts a connection to the gateway; returns its socket id or -1.
  int QMNetStart(const std::string& ip, int port);
  // One poll of every connection: connect checks, receive and dispatch, watchdog, flush.
  void QMNetLoop();
  // Whether the last poll had anything to do or left something waiting: a connect under way,
  // bytes received, a failure, unsent bytes, or a request still unanswered.
  bool poll_active() const { return poll_active_; }
  // Encodes the record into the send buffer of the open connection fd and sends. Returns 0
  // when nothing was encoded or sent. A socket error is a failure of the send: 0 is returned,
  // nothing of what the connection held goes out later, the requests it held are released and
  // the reconnect box opens; and once the handler or frame that sent is over
  // (settle_failed_send), the busy indicator and the loading view it raised come down.
  int QMNetSendProt(int fd, Message& msg);
  // Brings down what the code around a failed send raised after it; nothing when no send
  // failed since the last call. The logic calls it when a handler of the host's or a frame
  // ends.
  void settle_failed_send();
  // The common form of a request: takes the record of id, sets the given fields, sends it on
  // globalFd. Fields not given keep their values from the record's last send or receive.
  int send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields = {});

  // ---- Requests that spend, claim or buy ---------------------------------------------------
  // Such a request goes out once while its answer is pending: a second touch before the answer
  // is taken and sends nothing (0 is returned). The first of the reply ids to arrive (whatever
  // its result) answers the request it names (reply_names_key), else the oldest waiting for
  // it; a send that fails, a lost
  // connection, the reconnect box or kPendingExpiry seconds of the device clock without an
  // answer release it. One request of an id at a time, or one per key where the request names
  // what it acts on (a dungeon's reward, a mail's attachment) and several may wait at once.
  int send_once(int id, std::initializer_list<int> replies,
                std::initializer_list<std::pair<std::string_view, Value>> fields = {});
  int send_once(int id, std::int64_t key, std::initializer_list<int> replies,
                std::initializer_list<std::pair<std::string_view, Value>> fields = {});
  // The same wait for what a touch asks of the host and the server answers (a payment the
  // server credits): false, and nothing held, while one of the id and key waits already.
  bool hold_request(int id, std::int64_t key, std::initializer_list<int> replies);
  // Replies of replyId name the key of what they answer in field (the mail, the plot): such a
  // reply releases the wait of that key alone, and a reply of a key nothing waits for releases
  // none. Replies not named here (or holding the field's default) release the oldest wait
  // for them, in the order the requests went out.
  void reply_names_key(int replyId, std::string_view field);
  // Whether the message being handled answers a request that waited for it (sent by send_once
  // or held by hold_request): a reply that answers none (received again, or long after its
  // wait was let go) tells what no one asked.
  bool answers_a_request() const { return answers_request_; }
  // Whether a request of the id (of any key) waits for its answer.
  bool request_pending(int id) const;
  // Lets every pending request go.
  void release_requests();
  static constexpr std::int64_t kPendingExpiry = 15;

  // Slots filled by the gateway road; until then they only log.
  Slot<void(int fd)> MsgNetOnConnect{"MsgNetOnConnect"};
  Slot<void(int fd)> MsgNetOnConnectFailed{"MsgNetOnConnectFailed"};
  // The account and server the reconnect box hands to the host; filled by the account module.
  // Default: nothing known (empty names, no user).
  Slot<ReconnectData()> login_data{"login_data"};

  // Size of each connection's send and receive buffer, and how long a connect may stay
  // pending before it is given up (ms of the host tick).
  static constexpr int QMNetBufferSize() { return 4096; }
  static constexpr int QMNetConnectTimeout() { return 15000; }
  // The receive slot: handles exactly one whole message at addr, length bytes long; returns
  // the message length (0 when the picker names no socket or id).
  int MsgNetOnRecv(HostAddr addr, int length);
  // The send slot: encodes the record into at most room bytes at addr; returns the bytes.
  int MsgNetOnSend(HostAddr addr, int room, int fd, Message& msg);
  std::optional<ConnectionState> connection(int fd) const;
  std::size_t connection_count() const;

  // ---- Reply watchdog, reconnect and heartbeat ----------------------------------------------
  const WatchdogState& watchdog() const;
  // The request just sent leaves the screen waiting for one of these replies (a battle's
  // start, say, once the scene is gone): when none has come within the reconnect box's
  // time, the box opens, as for a silent server, though other messages still come.
  void await_reply(std::initializer_list<int> ids);
  // A list a window waited for did not come within its time (the server answering other
  // messages, so that the watchdog stays quiet): unless the reconnect box already tells the
  // connection is gone, a failure text tells the player that `list` did not come.
  void tell_list_lost(const std::string& list);
  // Shows the slow-network indicator on the message-box layer.
  void QMReconnectDelay();
  // Resets every layer and asks the host to reconnect (the OK of the logic's own box).
  void QMReconnectDo();
  // The logic's own connection-lost box (the watchdog uses the host's box instead).
  void QMReconnectShowbox();
  // Fixed-name handlers: the heartbeat when a character is selected; the gateway socket.
  void CS_judgeConnect();
  int QMGetGlobalFd() const;

  // ---- Error texts ---------------------------------------------------------------------
  // The text registered for code, or the localised "系统错误" for a code not in the table.
  std::string QMGetErrstr(std::int64_t code) const;
  std::string QMGetErrstr(const Value& code) const;
  // Stores name -> code and code -> text (already localised), replacing what either held,
  // the table's own rows included.
  void QMRegErrcode(const std::string& name, std::int64_t code, const std::string& text);
  std::optional<std::int64_t> QMErrcodeByName(const std::string& name) const;
  std::size_t errcode_codes() const;
  std::size_t errcode_names() const;

 private:
  struct Impl;
  struct Connection;
  void declare_own_messages();
  bool receive(Connection& c);
  // Handles the whole message at addr that p describes (MsgNetOnRecv after its pick).
  int dispatch(HostAddr addr, const PickInfo& p);
  void flush(Connection& c);
  // Sends the buffered bytes from the buffer's start; false on a socket error, which drops
  // them.
  bool send_buffered(Connection& c);
  void socket_failure_on_send();
  std::unique_ptr<Connection> QMConnectionNew(int fd, const std::string& ip, int port);
  void QMConnectionDelete(Connection& c);
  void drop_connection(int fd);
  void watchdog_check();
  void socket_failure();
  void reconnect_box_step();
  void remove_delay_indicator();
  void SC_judgeConnect(int fd, Message& msg);
  void warn(const std::string& line) const;
  // Releases the wait the reply answers; whether there was one.
  bool release_replied(const Message& reply);

  Core& L;
  Ui& ui_;
  std::unique_ptr<Impl> impl_;
  // The ids last received and their entries, by the id's low bits, beside what every frame
  // reads: a frame's messages are of a few kinds, and an entry stays where it was made for as
  // long as the network lives.
  struct RecvHint {
    int id = 0;
    ProtEntry* entry = nullptr;
  };
  std::array<RecvHint, 4> recv_hints_{};
  bool failed_send_unsettled_ = false;
  bool answers_request_ = false;  // of the message being handled
  // Last: a quiet frame reads it with the logic's own dues, which follow the network.
  bool poll_active_ = true;
};

}  // namespace qm
