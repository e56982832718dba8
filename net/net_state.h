// The network module's private state, shared by its source files (client, message layer,
// watchdog, error texts). Only net/*.cpp include this.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/net.h"

namespace qm {

// One socket's record: two buffers in host memory, the bytes waiting in each at their start.
struct Net::Connection {
  int fd = -1;
  std::string remoteIp = "localhost";
  int remotePort = 80;
  HostAddr sendBufferAddr = nullptr;
  HostAddr recvBufferAddr = nullptr;
  int sendBufferLength = 0;
  int recvBufferLength = 0;
  std::int64_t connectStartTick = 0;
  std::int64_t connectTimeUsed = 0;
  int readyTest = 0;
  int streamReady = 0;
};

// One id of the catalogue: its schema, its one live record and its declared defaults, and its
// handler. An id may have a handler before its schema is declared, and the other way round.
struct ProtEntry {
  std::unique_ptr<Schema> schema;
  std::unique_ptr<Message> record;
  std::unique_ptr<Message> base;
  // Held by pointer so that a handler replaced while it runs stays where it is until the
  // dispatch is over (see Net::Impl::retired_handlers).
  std::unique_ptr<MsgHandler> handler;
};

// The catalogue by id. Ids below kDenseIds (every id the client declares) are found through
// pages of 256 entry pointers, two loads and no hashing; any other id through the map. Map
// nodes never move and entries are never removed, so the pages point at them for the run.
class ProtTable {
 public:
  static constexpr unsigned kDenseIds = 1u << 22;

  ProtEntry* find(int id) const {
    const unsigned u = static_cast<unsigned>(id);
    if (u < kDenseIds) {
      const unsigned page = u >> 8;
      return page < pages_.size() && pages_[page] ? pages_[page][u & 255] : nullptr;
    }
    auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : const_cast<ProtEntry*>(&it->second);
  }
  ProtEntry& get_or_add(int id) {
    if (ProtEntry* e = find(id)) return *e;
    ProtEntry& e = entries_[id];
    const unsigned u = static_cast<unsigned>(id);
    if (u < kDenseIds) {
      const unsigned page = u >> 8;
      if (page >= pages_.size()) pages_.resize(page + 1);
      if (!pages_[page]) pages_[page] = std::make_unique<ProtEntry*[]>(256);
      pages_[page][u & 255] = &e;
    }
    return e;
  }

 private:
  std::unordered_map<int, ProtEntry> entries_;
  std::vector<std::unique_ptr<ProtEntry*[]>> pages_;
};

struct Net::Impl {
  // Message layer.
  ProtTable protDict;
  std::size_t declared = 0;  // ids with a schema
  // Schemas and records replaced by a later declaration. Kept so that a schema or record
  // someone still points at stays valid; the catalogue no longer hands them out.
  std::vector<ProtEntry> retired;
  // Handlers replaced while a dispatch runs, released once it is over: the one running may be
  // among them. No reference counting on the way to a handler.
  int dispatching = 0;
  std::vector<std::unique_ptr<MsgHandler>> retired_handlers;

  // TCP client: pending, open, and open with unsent bytes; each keyed by socket id.
  std::map<int, std::unique_ptr<Connection>> globalConnections_C;
  std::map<int, std::unique_ptr<Connection>> globalConnections_IO;
  std::map<int, Connection*> globalConnections_W;
  // Socket ids of one poll step, reused so that a poll allocates nothing once warm.
  std::vector<int> step_fds;

  WatchdogState watchdog;

  std::unordered_map<std::int64_t, std::string> errcodeTexts;
  std::unordered_map<std::string, std::int64_t> errcodeNames;
};

}  // namespace qm
