// A logic in the game on a socket in memory: what a benchmark feeds is what the logic reads,
// what it sends goes nowhere, and the log is off, as on a device. The owner stays where it is
// for as long as the logic runs (the host's operations point at it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm::bench {

struct MemorySocket {
  std::vector<std::uint8_t> pending;  // what the socket holds and the logic has not read yet
  std::size_t read_at = 0;

  void feed(const std::vector<std::uint8_t>& b) {
    pending.insert(pending.end(), b.begin(), b.end());
  }

  // Starts the logic on this socket as the character, in the game and in the scene.
  void enter_game(headless::HeadlessHost& hh, Logic& L, int fd, std::int64_t charId) {
    Host& h = hh.host;
    h.CQMLogDebug = [](const std::string&) {};
    hh.log_off = true;
    h.CQMClientSockCreate = [fd] { return fd; };
    h.CQMClientSockConnect = [](int s, const std::string&, int) { return s; };
    h.CQMNetCheckEventConnect = [](int) { return 1; };
    h.CQMNetCheckEventRecv = [this](int) { return read_at < pending.size() ? 1 : 0; };
    h.CQMSocketSend = [](int, HostAddr, int length) { return length; };
    h.CQMSocketRecv = [this](int, HostAddr addr, int room) {
      const std::size_t n = std::min(static_cast<std::size_t>(room), pending.size() - read_at);
      std::memcpy(addr, pending.data() + read_at, n);
      read_at += n;
      if (read_at == pending.size()) {
        pending.clear();
        read_at = 0;
      }
      return static_cast<int>(n);
    };
    hh.attach(&L);
    L.start();
    L.net.MsgNetOnConnect = [](int) {};
    L.net.QMNetStart("127.0.0.1", 1);
    L.g.globalCharId = charId;
    L.g.globalBeFinishLogin = true;
    L.scene.on_game_entered();
    hh.sockets.note_read(fd);
  }
};

}  // namespace qm::bench
