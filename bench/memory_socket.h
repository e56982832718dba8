// A logic in the game on a socket in memory: what a benchmark feeds is what the logic reads,
// what it sends goes nowhere, and the log is off, as on a device. The owner stays where it is
// for as long as the logic runs (the host's operations point at it).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "headless/headless_host.h"
#include "runtime/logic.h"
#include "scene/scene.h"

namespace qm::bench {

struct MemorySocket {
  std::vector<std::uint8_t> pending;  // bytes the socket holds, read before the view
  std::size_t read_at = 0;
  // Fed bytes read where they stand, as a kernel's buffer is: one copy, into the logic's buffer.
  std::span<const std::uint8_t> view;

  // Read where they stand: the caller keeps the bytes until the logic has read them.
  void feed(const std::vector<std::uint8_t>& b) {
    if (view.empty()) {
      view = b;
      return;
    }
    append(b.data(), b.size());
  }
  // A copy of bytes that do not stay: after whatever was fed before them.
  void append(const std::uint8_t* b, std::size_t n) {
    pending.insert(pending.end(), view.begin(), view.end());
    view = {};
    pending.insert(pending.end(), b, b + n);
  }

  // Starts the logic on this socket as the character, in the game and in the scene.
  void enter_game(headless::HeadlessHost& hh, Logic& L, int fd, std::int64_t charId) {
    Host& h = hh.host;
    h.CQMLogDebug = [](const std::string&) {};
    hh.log_off = true;
    h.CQMClientSockCreate = [fd] { return fd; };
    h.CQMClientSockConnect = [](int s, const std::string&, int) { return s; };
    h.CQMNetCheckEventConnect = [](int) { return 1; };
    h.CQMNetCheckEventRecv = [this](int) { return read_at < pending.size() || !view.empty(); };
    h.CQMSocketSend = [](int, HostAddr, int length) { return length; };
    h.CQMSocketRecv = [this](int, HostAddr addr, int room) {
      std::size_t left = static_cast<std::size_t>(std::max(room, 0));
      const std::size_t n = std::min(left, pending.size() - read_at);
      if (n > 0) std::memcpy(addr, pending.data() + read_at, n);
      read_at += n;
      left -= n;
      if (read_at == pending.size()) {
        pending.clear();
        read_at = 0;
      }
      const std::size_t m = read_at == 0 ? std::min(left, view.size()) : 0;
      if (m > 0) std::memcpy(addr + n, view.data(), m);
      view = view.subspan(m);
      return static_cast<int>(n + m);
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
