// Real non-blocking TCP sockets over POSIX, under the host's socket operations.
//
// Socket ids are the host's own small numbers, never handed out twice in a run, so a record
// the logic still holds for a socket it closed can never name a newer socket. A socket the
// logic closed answers "nothing to read" from then on; one the peer closed, or that failed,
// answers an error.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

class Sockets {
 public:
  Sockets() = default;
  Sockets(const Sockets&) = delete;
  Sockets& operator=(const Sockets&) = delete;
  ~Sockets();

  void bind(Host& host, HeadlessHost& owner);

  // The socket that last delivered bytes; the picker reports it as a message's socket.
  int last_read_fd() const { return last_read_fd_; }
  void note_read(int fd) { last_read_fd_ = fd; }

  // Log every message that crosses the wire (id and fields) in the host log. Also on while
  // the host echoes its log.
  bool trace_wire = false;

  // When set, every byte received from any socket is appended here, in arrival order (a
  // recorded session seeds the fuzz targets).
  std::ostream* record = nullptr;

  // Fault switches for tests.
  // When set, each send takes at most this many bytes (a congested socket).
  std::optional<int> send_cap;
  // The next connect fails at once.
  bool fail_next_connect = false;

  // Counts for tests.
  int opened = 0;
  long long bytes_sent = 0;
  long long bytes_received = 0;

  // Every connection goes to this address instead of the one the logic asks for (a gateway
  // elsewhere); none: where the logic asks.
  std::optional<std::pair<std::string, int>> redirect;

  // Whether something is under way on a socket the logic holds: a connect it has not seen
  // finish, or bytes (or the peer's close) waiting for it to read.
  bool in_flight() const;
  // Whether bytes (or the peer's close) wait on a connected socket the logic holds: its next
  // read takes them without a wait.
  bool readable() const;

  // The bytes that have reached the logic's open sockets and wait to be read: with the counts
  // above, what the peers sent that has not arrived yet. A wait of at most timeout_ms for
  // bytes to reach one of them.
  long long unread() const;
  void wait_readable(int timeout_ms) const;

  // Whether the socket exists and the logic has not closed it.
  bool is_open(int id) const;
  // Closes every socket, as when the logic that opened them ends.
  void close_all();

 private:
  struct Sock {
    int os_fd = -1;
    bool connected = false;
    bool closed_by_logic = false;
    bool failed = false;  // the peer closed it, or it reported an error
    std::string address;  // "ip:port" tried, for the log
  };
  // Marks the socket failed and says why in the host log, once.
  void fail(Sock& s, const std::string& why);
  Sock* find(int id);
  int create();
  int connect(int id, const std::string& ip, int port);
  int check_connect(int id);
  int check_recv(int id);
  int recv(int id, unsigned char* addr, int room);
  int send(int id, const unsigned char* addr, int length);
  void close(int id);

  HeadlessHost* owner_ = nullptr;
  std::map<int, Sock> socks_;
  int next_id_ = 1;
  int last_read_fd_ = 0;
};

}  // namespace qm::headless
