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

// One id of the catalogue: its schema, its one live record and its declared defaults.
struct ProtEntry {
  std::unique_ptr<Schema> schema;
  std::unique_ptr<Message> record;
  std::unique_ptr<Message> base;
};

struct Net::Impl {
  // Message layer.
  std::unordered_map<int, ProtEntry> protDict;
  // Entries replaced by a later declaration. Kept so that a schema or record someone still
  // points at stays valid; the catalogue no longer hands them out.
  std::vector<ProtEntry> retired;
  // Shared so that a handler replacing its own registration while it runs stays alive.
  std::unordered_map<int, std::shared_ptr<MsgHandler>> globalProtHandlers;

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
