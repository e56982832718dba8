// The gateway connection: TCP client, message layer, reply watchdog and heartbeat, error texts.
#pragma once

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

namespace qm {

class Logic;

// A message handler gets the socket id the picker reported and the live record of the id.
// Handlers send on globalFd, not on the socket id they get.
using MsgHandler = std::function<void(int fd, Message& msg)>;

// One schema as a feature declares it: the id and its fields with their defaults.
struct SchemaDecl {
  int id;
  std::vector<FieldDecl> fields;
};

class Net {
 public:
  explicit Net(Logic& logic);
  ~Net();
  void init();

  // ---- Message layer -------------------------------------------------------------------
  // Loads one message module: its schemas go into the catalogue (an id already there is
  // replaced, record included), then the defaults snapshot is taken again.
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
  // Encodes the record into the send buffer of the open connection fd and sends. Returns 0
  // when nothing was encoded or sent.
  int QMNetSendProt(int fd, Message& msg);
  // The common form of a request: takes the record of id, sets the given fields, sends it on
  // globalFd. Fields not given keep their values from the record's last send or receive.
  int send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields = {});

  // Replaceable slots (filled by the gateway road).
  std::function<void(int fd)> MsgNetOnConnect;
  std::function<void(int fd)> MsgNetOnConnectFailed;

  // ---- Error texts ---------------------------------------------------------------------
  // The text registered for code, or the localised "系统错误" for a code not in the table.
  std::string QMGetErrstr(std::int64_t code) const;
  std::string QMGetErrstr(const Value& code) const;

 private:
  struct Impl;
  Logic& L;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qm
