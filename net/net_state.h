// The network module's private state, shared by its source files (client, message layer,
// watchdog, error texts). Only net/*.cpp include this.
#pragma once

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/net.h"
#include "net/schema_cache.h"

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

// One id of the catalogue: its schema and declared defaults (shared through the schema cache),
// its one live record, and its handler. An id may have a handler before its schema is
// declared, and the other way round. The record is made on first use: most ids of a run are
// never sent nor received, and each logic of a process would otherwise hold them all.
struct ProtEntry {
  const SchemaCache::Entry* declared = nullptr;
  std::unique_ptr<Message> record;
  // Held by pointer so that a handler replaced while it runs stays where it is until the
  // dispatch is over (see Net::Impl::retired_handlers).
  std::unique_ptr<MsgHandler> handler;

  Message* live() {
    if (!record && declared) record = std::make_unique<Message>(&declared->schema);
    return record.get();
  }
};

// The catalogue by id. Ids below kDenseIds (every id the client declares) are found through
// pages of 256 ids, each holding entry pointers only for the span of ids it has seen: three
// loads and no hashing, and a few kilobytes where full pages would take tens. Any other id is
// found through the map. Entries live in a deque, never move and are never removed, so the
// pages point at them for the run.
class ProtTable {
 public:
  static constexpr unsigned kDenseIds = 1u << 22;

  ProtEntry* find(int id) const {
    const unsigned u = static_cast<unsigned>(id);
    if (u < kDenseIds) {
      const unsigned page = u >> 8;
      if (page >= pages_.size() || !pages_[page]) return nullptr;
      const Page& p = *pages_[page];
      const unsigned slot = (u & 255) - p.lo;  // below lo wraps round to a large number
      return slot < p.slots.size() ? p.slots[slot] : nullptr;
    }
    auto it = sparse_.find(id);
    return it == sparse_.end() ? nullptr : it->second;
  }
  ProtEntry& get_or_add(int id) {
    if (ProtEntry* e = find(id)) return *e;
    ProtEntry& e = entries_.emplace_back();
    const unsigned u = static_cast<unsigned>(id);
    if (u >= kDenseIds) {
      sparse_[id] = &e;
      return e;
    }
    // Sized exactly, never by doubling: ids are declared at start-up, a few at a time, and
    // every logic of a process holds its own table.
    const unsigned page = u >> 8, at = u & 255;
    if (page >= pages_.size()) {
      pages_.reserve(page + 1);
      pages_.resize(page + 1);
    }
    if (!pages_[page]) {
      pages_[page] = std::make_unique<Page>();
      pages_[page]->lo = at;
    }
    Page& p = *pages_[page];
    const unsigned lo = std::min(at, p.lo);
    const std::size_t span = std::max<std::size_t>(p.lo + p.slots.size(), at + 1) - lo;
    if (span != p.slots.size()) {
      std::vector<ProtEntry*> slots;
      slots.reserve(span);
      slots.resize(p.lo - lo, nullptr);
      slots.insert(slots.end(), p.slots.begin(), p.slots.end());
      slots.resize(span, nullptr);
      p.slots = std::move(slots);
      p.lo = lo;
    }
    p.slots[at - p.lo] = &e;
    return e;
  }

 private:
  struct Page {
    unsigned lo = 0;  // the first id of the page with a slot
    std::vector<ProtEntry*> slots;
  };
  std::deque<ProtEntry> entries_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::unordered_map<int, ProtEntry*> sparse_;
};

struct Net::Impl {
  // Message layer. The schemas and defaults this logic declares, shared with other logics
  // when the embedding handed the same cache to them; first, so that they outlive the records
  // that read them.
  std::shared_ptr<SchemaCache> schemas;
  ProtTable protDict;
  std::size_t declared = 0;  // ids with a schema
  // Records replaced by a later declaration. Kept so that a record someone still points at
  // stays valid; the catalogue no longer hands them out. (Replaced schemas stay in the cache.)
  std::vector<std::unique_ptr<Message>> retired;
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

  // Requests sent once, waiting for their answer (a few at most).
  struct Pending {
    int id = 0;
    std::int64_t key = 0;
    std::array<int, 4> replies{};
    std::int64_t since = 0;  // device clock, whole seconds
  };
  std::vector<Pending> pending;
  // Replies that name what they answer, and the field that names it (a few at most).
  struct ReplyKey {
    int reply = 0;
    std::string field;
  };
  std::vector<ReplyKey> reply_keys;

  std::unordered_map<std::int64_t, std::string> errcodeTexts;
  std::unordered_map<std::string, std::int64_t> errcodeNames;
};

}  // namespace qm
