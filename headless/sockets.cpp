/*
 * Keeps a table of non-blocking IPv4 TCP sockets and answers the host's socket operations from it.
 * An entry is made by create, started by connect, polled with check_connect until that answers 1,
 * then used through check_recv, recv and send. The marks connected, closed_by_logic and failed,
 * together with os_fd, decide every answer. Entries are never erased, so an old id keeps answering
 * by its last state. In the int answers a negative number is an error and 0 mostly means "nothing
 * yet, ask again".
 */
#include "headless/sockets.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "headless/headless_host.h"

namespace qm::headless {

namespace {

// Takes the text as a dotted IPv4 address first and turns to the system resolver only when that
// fails; the lookup can block the caller. Of several addresses found, the first is used.
bool resolve(const std::string& ip, int port, sockaddr_in& out) {
  std::memset(&out, 0, sizeof out);
  out.sin_family = AF_INET;
  out.sin_port = htons(static_cast<std::uint16_t>(port));
  if (inet_pton(AF_INET, ip.c_str(), &out.sin_addr) == 1) return true;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(ip.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  out.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
  freeaddrinfo(found);
  return true;
}

// EINTR counts as "try again" too: callers answer 0 and leave the socket usable instead of failing
// it.
bool would_block(int err) {
  return err == EAGAIN || err == EWOULDBLOCK || err == EINTR;
}

}  // namespace

Sockets::~Sockets() {
  for (auto& [id, s] : socks_) {
    if (s.os_fd >= 0) ::close(s.os_fd);
  }
}

// The lambdas hold a bare this, so this object must outlive every call made through the host.
void Sockets::bind(Host& h, HeadlessHost& owner) {
  owner_ = &owner;
  h.CQMClientSockCreate = [this] { return create(); };
  h.CQMClientSockConnect = [this](int id, const std::string& ip, int port) {
    return connect(id, ip, port);
  };
  h.CQMNetCheckEventConnect = [this](int id) { return check_connect(id); };
  h.CQMNetCheckEventRecv = [this](int id) { return check_recv(id); };
  h.CQMSocketRecv = [this](int id, HostAddr addr, int room) { return recv(id, addr, room); };
  h.CQMSocketSend = [this](int id, HostAddr addr, int length) { return send(id, addr, length); };
  h.CQMSocketClose = [this](int id) { close(id); };
}

Sockets::Sock* Sockets::find(int id) {
  auto it = socks_.find(id);
  return it == socks_.end() ? nullptr : &it->second;
}

// The descriptor is not touched here: connect closes it beforehand, and otherwise it stays open
// until close, close_all or the destructor.
void Sockets::fail(Sock& s, const std::string& why) {
  if (!s.failed && owner_) owner_->host.CQMLogDebug("【网络】" + s.address + " " + why);
  s.failed = true;
}

// Failed sockets are marked as well. recv and check_recv test closed_by_logic before failed, so
// after this they answer 0 for such a socket, no longer -1.
void Sockets::close_all() {
  for (auto& [id, s] : socks_) {
    if (s.os_fd >= 0) ::close(s.os_fd);
    s.os_fd = -1;
    s.closed_by_logic = true;
  }
}

// Also true for a socket that is created or still connecting; false once it has failed.
bool Sockets::is_open(int id) const {
  auto it = socks_.find(id);
  return it != socks_.end() && it->second.os_fd >= 0 && !it->second.closed_by_logic &&
         !it->second.failed;
}

// A socket counts from create on, until check_connect has noted the connection; that the kernel
// has finished connecting is not enough.
bool Sockets::in_flight() const {
  for (const auto& [id, s] : socks_) {
    if (s.os_fd >= 0 && !s.closed_by_logic && !s.failed && !s.connected) return true;
  }
  return readable();
}

// FIONREAD counts bytes only, so a peer's close adds nothing here although readable() reports it.
long long Sockets::unread() const {
  long long n = 0;
  for (const auto& [id, s] : socks_) {
    if (s.os_fd < 0 || s.closed_by_logic || s.failed || !s.connected) continue;
    int waiting = 0;
    if (::ioctl(s.os_fd, FIONREAD, &waiting) == 0 && waiting > 0) n += waiting;
  }
  return n;
}

// With no connected socket this returns at once and does not sleep out the timeout.
void Sockets::wait_readable(int timeout_ms) const {
  std::vector<pollfd> fds;
  for (const auto& [id, s] : socks_) {
    if (s.os_fd >= 0 && !s.closed_by_logic && !s.failed && s.connected) {
      fds.push_back({s.os_fd, POLLIN, 0});
    }
  }
  if (!fds.empty()) ::poll(fds.data(), fds.size(), timeout_ms);
}

bool Sockets::readable() const {
  for (const auto& [id, s] : socks_) {
    if (s.os_fd < 0 || s.closed_by_logic || s.failed || !s.connected) continue;
    pollfd p{s.os_fd, POLLIN, 0};
    if (::poll(&p, 1, 0) > 0) return true;
  }
  return false;
}

int Sockets::create() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  // TCP_NODELAY lets small messages leave at once instead of being held back to be joined with
  // later ones.
  int one = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  int id = next_id_++;
  socks_[id].os_fd = fd;
  ++opened;
  return id;
}

// A returned id means only that the connect has started; check_connect tells when it is done. An
// unknown or closed id returns early and leaves fail_next_connect set for the next call.
int Sockets::connect(int id, const std::string& ip, int port) {
  Sock* s = find(id);
  if (!s || s->os_fd < 0) return -1;
  std::string to_ip = redirect ? redirect->first : ip;
  int to_port = redirect ? redirect->second : port;
  s->address = to_ip + ":" + std::to_string(to_port);
  if (redirect && owner_) {
    owner_->host.CQMLogDebug("【网络】connecting to " + s->address + " in place of " + ip + ":" +
                             std::to_string(port));
  }
  sockaddr_in addr;
  std::string why;
  // The port range is checked before resolve, whose cast to 16 bits would wrap: 65616 would become
  // port 80.
  if (fail_next_connect) {
    why = "connect failed: refused by the test";
  } else if (to_port <= 0 || to_port >= 65536 || !resolve(to_ip, to_port, addr)) {
    why = "connect failed: no such address";
  } else {
    // On a non-blocking socket EINPROGRESS is the usual result and no failure; an immediate 0 is
    // possible too.
    int rc = ::connect(s->os_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    if (rc == 0) {
      s->connected = true;
    } else if (errno != EINPROGRESS) {
      why = std::string("connect failed: ") + std::strerror(errno);
    }
  }
  fail_next_connect = false;
  if (!why.empty()) {
    ::close(s->os_fd);
    // With os_fd at -1 the number, which the kernel may reuse, cannot be closed a second time.
    s->os_fd = -1;
    fail(*s, why);
    return -1;
  }
  return id;
}

int Sockets::check_connect(int id) {
  Sock* s = find(id);
  if (!s || s->failed || s->os_fd < 0) return -1;
  if (s->connected) return 1;
  pollfd p{s->os_fd, POLLOUT, 0};
  int rc = ::poll(&p, 1, 0);
  if (rc == 0) return 0;
  if (rc < 0) return would_block(errno) ? 0 : -1;
  // The socket turns writable when the connect ends either way; SO_ERROR tells success from
  // refusal.
  int err = 0;
  socklen_t len = sizeof err;
  if (::getsockopt(s->os_fd, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) {
    // err is still 0 only when getsockopt itself failed, and then errno has the reason.
    fail(*s, std::string("connect failed: ") + std::strerror(err != 0 ? err : errno));
    return -1;
  }
  s->connected = true;
  return 1;
}

int Sockets::check_recv(int id) {
  Sock* s = find(id);
  if (!s) return -1;
  if (s->closed_by_logic) return 0;  // closed on purpose: nothing will come, quietly
  if (s->failed || s->os_fd < 0) return -1;
  pollfd p{s->os_fd, POLLIN, 0};
  int rc = ::poll(&p, 1, 0);
  if (rc == 0) return 0;
  if (rc < 0) return would_block(errno) ? 0 : -1;
  if (p.revents & (POLLIN | POLLHUP)) return 1;  // the read tells data from the peer's close
  return -1;
}

int Sockets::recv(int id, unsigned char* addr, int room) {
  Sock* s = find(id);
  if (!s) return -1;
  if (s->closed_by_logic) return 0;
  if (s->failed || s->os_fd < 0) return -1;
  // This must come before the read: a read of zero bytes returns 0, which below means that the
  // peer closed.
  if (room <= 0 || !addr) return 0;
  ssize_t n = ::recv(s->os_fd, addr, static_cast<std::size_t>(room), 0);
  if (n > 0) {
    note_read(id);
    bytes_received += n;
    // Flushed at each read, so the recording is complete up to the last one even if the run is cut
    // short.
    if (record) record->write(reinterpret_cast<const char*>(addr), n).flush();
    return static_cast<int>(n);
  }
  if (n < 0 && would_block(errno)) return 0;
  fail(*s, n == 0 ? "connection lost: closed by the server"
                  : std::string("connection lost: ") + std::strerror(errno));
  return -1;
}

// May take fewer bytes than asked; the caller has to send the rest again. 0 means nothing was
// taken and the socket is still good.
int Sockets::send(int id, const unsigned char* addr, int length) {
  Sock* s = find(id);
  if (!s || s->closed_by_logic || s->failed || s->os_fd < 0) {
    if (owner_) {
      owner_->host.CQMLogDebug("【网络】not sent: " +
                               (s && !s->address.empty() ? "the connection to " + s->address
                                                         : "connection " + std::to_string(id)) +
                               " is not open");
    }
    return -1;
  }
  if (length <= 0 || !addr) return 0;
  // With a cap of 2 a send of 10 bytes takes 2; a cap of 0 or below takes none.
  if (send_cap) length = std::min(length, std::max(0, *send_cap));
  if (length == 0) return 0;
  // Without MSG_NOSIGNAL, writing to a connection the peer has closed would raise SIGPIPE, which
  // ends the process by default.
  ssize_t n = ::send(s->os_fd, addr, static_cast<std::size_t>(length), MSG_NOSIGNAL);
  if (n >= 0) {
    bytes_sent += n;
    return static_cast<int>(n);
  }
  if (would_block(errno)) return 0;
  fail(*s, std::string("connection lost: ") + std::strerror(errno));
  return -1;
}

// Closing twice or closing an unknown id does nothing harmful.
void Sockets::close(int id) {
  Sock* s = find(id);
  if (!s) return;
  if (s->os_fd >= 0) ::close(s->os_fd);
  s->os_fd = -1;
  s->closed_by_logic = true;
}

}  // namespace qm::headless
