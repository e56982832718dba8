/*
 * Runs a TCP server on the loopback address that one thread drives by calling poll() or wait().
 * Both end in take(), which accepts clients, reads their bytes, cuts them into frames and passes
 * each frame to handle(). There a script registered for the message id answers, or else the
 * general service does. Answers gather in each connection's out buffer and are written only after
 * the character store has been flushed. Each message is also logged, so that last() and count()
 * can look back at what arrived.
 */
#include "devserver/gateway.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "wire/codec.h"

namespace qm::devserver {

namespace {

constexpr int kHeartbeat = 3400;
constexpr int kHeartbeatReply = 3401;
// The client never sends more than its 4096-byte buffer; anything far beyond is not a client.
constexpr std::size_t kMaxMessage = 1 << 20;

// get() returns a reference, so a missing field needs an object that outlives the call.
const Value kNil;

std::string show(const Value& v) {
  if (v.is_text()) return "\"" + v.text_ref() + "\"";
  if (v.is_nil()) return "nil";
  if (v.is_table()) return "{table}";
  return v.as_text();
}

}  // namespace

// The first field of that name wins. A missing name gives nil, so a caller can't tell it from a
// field that was sent as nil.
const Value& Received::get(std::string_view name) const {
  for (const auto& [n, v] : fields) {
    if (n == name) return v;
  }
  return kNil;
}

std::string describe(const Fields& fields) {
  std::string out = "{";
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ", ";
    out += fields[i].first + "=" + show(fields[i].second);
  }
  return out + "}";
}

// A connection ends in steps: closing still lets out drain, peer_closed still lets the bytes
// already read be handled, and dead stops all work on it. The entry itself stays in the map until
// the end of take().
struct Gateway::Conn {
  int id = 0;
  int fd = -1;
  std::vector<std::uint8_t> in, out;
  bool closing = false;      // close once out is sent
  bool peer_closed = false;  // the client hung up; what it sent before still counts
  bool dead = false;
};

Gateway::Gateway() {
  clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };
  own_schemas_[kHeartbeat] = std::make_unique<Schema>(kHeartbeat, std::vector<FieldDecl>{});
  own_schemas_[kHeartbeatReply] =
      std::make_unique<Schema>(kHeartbeatReply, std::vector<FieldDecl>{{"systemtime", -1}});
  // The clock is read through g at each heartbeat, so a clock replaced later, as a test does,
  // shows up in the answers. Being an ordinary script, this one can be replaced through on().
  on(kHeartbeat, [](Gateway& g, const Received& r) {
    g.send(r.conn, kHeartbeatReply, {{"systemtime", g.clock()}});
  });
}

Gateway::~Gateway() {
  for (auto& [id, c] : conns_) {
    if (c->fd >= 0) ::close(c->fd);
  }
  if (listen_fd_ >= 0) ::close(listen_fd_);
}

// Returns true at once when already listening, whatever port is asked for. The members are set
// only after every call has succeeded, so a failure leaves them as they were.
bool Gateway::listen(int port) {
  if (listen_fd_ >= 0) return true;
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t len = sizeof addr;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
    ::close(fd);
    return false;
  }
  listen_fd_ = fd;
  // Port 0 lets the system choose, so the real number is read back from the socket.
  // refuse_connects() later needs it to open the same port again.
  port_ = ntohs(addr.sin_port);
  note("listening on 127.0.0.1:" + std::to_string(port_));
  return true;
}

bool Gateway::refuse_connects(bool refuse) {
  if (refuse == refusing_) return true;
  if (refuse) {
    // Closing the listener makes new connects fail, while connections already accepted carry on.
    if (listen_fd_ >= 0) ::close(listen_fd_);
    listen_fd_ = -1;
    refusing_ = true;
    note("refusing connections on 127.0.0.1:" + std::to_string(port_));
    return true;
  }
  refusing_ = false;
  return listen(port_);
}

// An empty script removes the entry, and messages of that id then go to the general service.
void Gateway::on(int id, Script script) {
  if (script) {
    scripts_[id] = std::move(script);
  } else {
    scripts_.erase(id);
  }
}

void Gateway::reply(int in_id, int out_id, Fields fields) {
  on(in_id, [out_id, fields = std::move(fields)](Gateway& g, const Received& r) {
    g.send(r.conn, out_id, fields);
  });
}

// The outside lookup is asked first; the built-in heartbeat schemas serve only when it has no
// answer.
const Schema* Gateway::schema_of(int id) const {
  if (lookup_) {
    if (const Schema* s = lookup_(id)) return s;
  }
  auto it = own_schemas_.find(id);
  return it == own_schemas_.end() ? nullptr : it->second.get();
}

// Id 0 stands for the most recently accepted connection. Closing and dead ones count as absent, so
// nothing more can be queued after close().
Gateway::Conn* Gateway::conn(int id) {
  auto it = conns_.find(id == 0 ? latest_ : id);
  if (it == conns_.end() || it->second->dead || it->second->closing) return nullptr;
  return it->second.get();
}

void Gateway::note(const std::string& line) const {
  if (trace) trace("[gateway] " + line);
}

bool Gateway::send(int conn_id, int id, const Fields& fields) {
  Conn* c = conn(conn_id);
  const Schema* schema = schema_of(id);
  if (!c || !schema) {
    note("not sent " + std::to_string(id) + (c ? ": no schema" : ": no connection"));
    return false;
  }
  Message m(schema);
  for (const auto& [name, value] : fields) m[name] = value;
  return send(conn_id, m);
}

bool Gateway::send(int conn_id, const Message& m) {
  Conn* c = conn(conn_id);
  if (!c) {
    note("not sent " + std::to_string(m.id()) + ": no connection");
    return false;
  }
  std::vector<std::uint8_t> bytes(kMaxMessage);
  wire::Error why = wire::Error::Ok;
  int n = wire::encode(bytes.data(), static_cast<int>(bytes.size()), m, &why);
  if (n == 0) {
    note("not sent " + std::to_string(m.id()) + ": " + wire::error_name(why));
    return false;
  }
  // The trace line is built before tamper runs, so it shows the fields as they were encoded, not
  // what the hook makes of the bytes.
  Fields shown;
  for (std::size_t i = 0; i < m.size(); ++i) {
    shown.emplace_back(m.schema().fields()[i].name, m.at(static_cast<int>(i)));
  }
  note("-> " + std::to_string(m.id()) + " " + describe(shown));
  bytes.resize(static_cast<std::size_t>(n));
  if (tamper) tamper(m.id(), bytes);
  c->out.insert(c->out.end(), bytes.begin(), bytes.end());
  // Outside take() the message is written at once; inside it, take() does the writing at its end.
  if (!holding_) release();
  return true;
}

// Skips schema, encoding and the tamper hook, so a caller can put arbitrary bytes or part of a
// frame on the stream.
bool Gateway::send_raw(int conn_id, std::span<const std::uint8_t> bytes) {
  Conn* c = conn(conn_id);
  if (!c) return false;
  note("-> " + std::to_string(bytes.size()) + " raw bytes");
  c->out.insert(c->out.end(), bytes.begin(), bytes.end());
  if (!holding_) release();
  return true;
}

void Gateway::close(int conn_id) {
  if (Conn* c = conn(conn_id)) {
    c->closing = true;
    if (!holding_) release();
  }
}

void Gateway::save_failed(const std::string& why) {
  note("save failed: " + why);
  save_failures_.push_back(why);
}

void Gateway::save() {
  if (auto why = characters.flush()) save_failed(*why);
}

// Saves before writing, so that a client doesn't see an answer ahead of the state behind it. A
// failed save is only recorded, and the writing goes on.
void Gateway::release() {
  save();
  for (auto& [id, c] : conns_) {
    if (!c->dead && !c->peer_closed) write_to(*c);
  }
}

int Gateway::connections() const {
  int n = 0;
  for (const auto& [id, c] : conns_) n += c->dead ? 0 : 1;
  return n;
}

const Received* Gateway::last(int id) const {
  for (auto it = received_.rbegin(); it != received_.rend(); ++it) {
    if (it->id == id) return &*it;
  }
  return nullptr;
}

int Gateway::count(int id) const {
  int n = 0;
  for (const Received& r : received_) n += r.id == id ? 1 : 0;
  return n;
}

void Gateway::read_from(Conn& c) {
  std::uint8_t buf[8192];
  for (;;) {
    ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
    if (n > 0) {
      bytes_read += n;
      c.in.insert(c.in.end(), buf, buf + n);
      continue;
    }
    // The socket is non-blocking, so these errors mean no more for now. An orderly end (0) or
    // another error marks the peer as closed.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    note("connection " + std::to_string(c.id) + " closed by the client");
    c.peer_closed = true;
    return;
  }
}

void Gateway::write_to(Conn& c) {
  while (!c.out.empty() && !c.dead) {
    // MSG_NOSIGNAL turns a write to a vanished peer into an error instead of a SIGPIPE that would
    // end the process. Whatever a full socket doesn't take stays in out for a later call.
    ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
    if (n > 0) {
      bytes_written += n;
      c.out.erase(c.out.begin(), c.out.begin() + n);
      continue;
    }
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    c.dead = true;
  }
  if (c.out.empty() && c.closing && !c.dead) {
    note("connection " + std::to_string(c.id) + " closed by the server");
    c.dead = true;
  }
}

void Gateway::handle(Conn& c, const std::uint8_t* data, int length) {
  Received r;
  r.conn = c.id;
  r.length = length;
  wire::RawMessage raw;
  bool well_formed = wire::parse(data, length, raw);
  r.id = wire::pick(data, length).id;
  std::unique_ptr<Message> decoded;
  // A message that can't be parsed, has no schema or fails to decode is still logged, with its raw
  // fields named by number, such as "#3". Only a script can answer it, since the service needs a
  // decoded message.
  if (const Schema* schema = well_formed ? schema_of(r.id) : nullptr) {
    decoded = std::make_unique<Message>(schema);
    if (wire::decode(data, length, *decoded) > 0) {
      r.decoded = true;
      for (std::size_t i = 0; i < decoded->size(); ++i) {
        r.fields.emplace_back(schema->fields()[i].name, decoded->at(static_cast<int>(i)));
      }
    } else {
      decoded.reset();
    }
  }
  if (!r.decoded) {
    for (auto& [number, value] : raw.fields) {
      r.fields.emplace_back("#" + std::to_string(number), std::move(value));
    }
  }
  note("<- " + std::to_string(r.id) + " " + describe(r.fields) + (r.decoded ? "" : " (raw)"));
  // Logged before the silent check, so a silent gateway still counts what it receives.
  received_.push_back(r);
  if (silent) return;
  auto it = scripts_.find(r.id);
  if (it != scripts_.end()) {
    Script script = it->second;  // the script may replace itself
    script(*this, r);
  } else if (service_ && decoded) {
    // Copied for the same reason as the script: the call may replace service_.
    Service service = service_;
    service(c.id, *decoded);
  }
}

int Gateway::poll() {
  bool waiting = false;
  if (listen_fd_ >= 0) {
    pollfd p{listen_fd_, POLLIN, 0};
    waiting = ::poll(&p, 1, 0) > 0 && (p.revents & POLLIN);
  }
  return take(waiting);
}

int Gateway::take(bool accepting) {
  int handled = 0;
  // While this is above zero, send() and close() only queue. It is a count rather than a flag, so
  // a nested take() leaves the saving and writing to the outermost one.
  ++holding_;
  if (accepting && listen_fd_ >= 0) {
    for (;;) {
      int fd = ::accept4(listen_fd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) break;
      int one = 1;
      ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      auto c = std::make_unique<Conn>();
      c->id = next_conn_++;
      c->fd = fd;
      latest_ = c->id;
      note("connection " + std::to_string(c->id) + " accepted");
      conns_[c->id] = std::move(c);
    }
  }
  for (auto& [id, cp] : conns_) {
    Conn& c = *cp;
    if (c.dead) continue;
    read_from(c);
    std::size_t at = 0;
    while (!c.dead) {
      const std::uint8_t* p = c.in.data() + at;
      int left = static_cast<int>(c.in.size() - at);
      wire::Frame fr = wire::pick(p, left);
      // Limits how much an unfinished frame can pile up: past 1,048,576 waiting bytes the stream
      // counts as broken.
      bool too_long = fr.state == wire::Frame::State::Incomplete && c.in.size() - at > kMaxMessage;
      if (fr.state == wire::Frame::State::Broken || too_long) {
        note("connection " + std::to_string(c.id) + ": broken stream, closed");
        ++broken_streams;
        c.dead = true;
        break;
      }
      if (fr.state != wire::Frame::State::Whole) break;
      handle(c, p, fr.length);
      at += static_cast<std::size_t>(fr.length);
      ++handled;
    }
    // Done once after the loop, because p points into this buffer. With 25 bytes read and two
    // frames of 10, at is 20 and the last 5 stay for the next pass.
    c.in.erase(c.in.begin(), c.in.begin() + static_cast<long>(std::min(at, c.in.size())));
    // Set only now, so that the frames sent before the hang-up have been handled.
    if (c.peer_closed) c.dead = true;
  }
  // What the messages changed is stored before their answers go out.
  --holding_;
  if (holding_ == 0) {
    if (handled > 0) save();
    for (auto& [id, c] : conns_) {
      if (!c->dead) write_to(*c);
    }
  }
  // Apart from the destructor, only this loop closes a client's descriptor. Erasing here, after
  // the loops above, keeps their iterators and Conn references valid.
  for (auto it = conns_.begin(); it != conns_.end();) {
    if (it->second->dead) {
      ::close(it->second->fd);
      it = conns_.erase(it);
    } else {
      ++it;
    }
  }
  return handled;
}

// Sleeps until something is readable or the time is up. With nothing to watch it returns without
// sleeping.
int Gateway::wait(int timeout_ms) {
  std::vector<pollfd> fds;
  if (listen_fd_ >= 0) fds.push_back({listen_fd_, POLLIN, 0});
  for (const auto& [id, c] : conns_) {
    if (!c->dead) fds.push_back({c->fd, POLLIN, 0});
  }
  if (fds.empty()) return take(false);
  ::poll(fds.data(), fds.size(), timeout_ms);
  // The listener, when there is one, was pushed first, so fds[0] is tested only after checking
  // that it exists.
  return take(listen_fd_ >= 0 && (fds[0].revents & POLLIN));
}

long long Gateway::unread() const {
  long long n = 0;
  for (const auto& [id, c] : conns_) {
    int waiting = 0;
    if (!c->dead && c->fd >= 0 && ::ioctl(c->fd, FIONREAD, &waiting) == 0 && waiting > 0) {
      n += waiting;
    }
  }
  return n;
}

// True if output is still queued, a client waits to be accepted, or a socket has data or a hang-up
// to read. The zero timeout makes it a look without waiting.
bool Gateway::in_flight() const {
  std::vector<pollfd> fds;
  if (listen_fd_ >= 0) fds.push_back({listen_fd_, POLLIN, 0});
  for (const auto& [id, c] : conns_) {
    if (c->dead) continue;
    if (!c->out.empty()) return true;
    fds.push_back({c->fd, POLLIN, 0});
  }
  return !fds.empty() && ::poll(fds.data(), fds.size(), 0) > 0;
}

}  // namespace qm::devserver
