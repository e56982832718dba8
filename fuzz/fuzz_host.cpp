#include "fuzz/fuzz_host.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/ops_account.h"
#include "wire/codec.h"

namespace qm::fuzz {

std::vector<std::uint8_t> Input::bytes(std::size_t n) {
  n = std::min(n, left());
  std::vector<std::uint8_t> out(data_ + front_, data_ + front_ + n);
  front_ += n;
  return out;
}

std::string Input::text(std::size_t max) {
  std::size_t n = std::min<std::size_t>(byte(), max);
  n = std::min(n, left());
  std::string out(reinterpret_cast<const char*>(data_ + front_), n);
  front_ += n;
  return out;
}

std::uint8_t Input::byte() {
  if (empty()) return 0;
  ++back_;
  return data_[size_ - back_];
}

std::int64_t Input::i64() {
  // Mostly small numbers and the edges, which is where range checks live.
  switch (byte() % 8) {
    case 0:
      return 0;
    case 1:
      return -1;
    case 2:
      return std::int64_t{1} << 62;
    case 3:
      return INT64_MIN + byte();
    case 4:
      return INT64_MAX - byte();
    case 5:
      return static_cast<std::int32_t>(u16() | (u16() << 16));
    default: {
      std::uint64_t v = 0;
      for (int i = 0; i < 8; ++i) v = (v << 8) | byte();
      return static_cast<std::int64_t>(v);
    }
  }
}

const std::vector<int>& catalogue_ids() {
  static const std::vector<int> ids = [] {
    headless::HeadlessHost hh;
    Logic L(hh.host);
    hh.attach(&L);
    L.start();
    // Message ids are below a million in every module; the probe is a hash look-up each.
    std::vector<int> found;
    for (int id = 0; id < 1 << 20 && found.size() < L.net.catalogue_size(); ++id) {
      if (L.net.QMProtGetBase(id)) found.push_back(id);
    }
    hh.attach(nullptr);
    return found;
  }();
  return ids;
}

FuzzHost::FuzzHost() : logic(std::make_unique<Logic>(hh.host)) {
  // QM_FUZZ_ECHO=1 prints the host log while an input is replayed, to see what it reaches.
  hh.echo_log = std::getenv("QM_FUZZ_ECHO") != nullptr;
  Host& h = hh.host;
  // The gateway socket: one id, connected at once, reading what the input delivered.
  h.CQMClientSockCreate = [this] { return fd_ = fd_ < 1 ? 1 : fd_ + 1; };
  h.CQMClientSockConnect = [this](int fd, const std::string&, int) {
    closed_ = false;
    return fd;
  };
  h.CQMNetCheckEventConnect = [](int) { return 1; };
  h.CQMNetCheckEventRecv = [this](int) { return incoming_.empty() || closed_ ? 0 : 1; };
  h.CQMSocketRecv = [this](int fd, HostAddr addr, int room) {
    if (closed_ || room <= 0) return 0;
    int n = std::min<int>(room, static_cast<int>(incoming_.size()));
    std::copy_n(incoming_.begin(), n, addr);
    incoming_.erase(incoming_.begin(), incoming_.begin() + n);
    hh.sockets.note_read(fd);
    return n;
  };
  h.CQMSocketSend = [this](int, HostAddr, int length) { return closed_ ? -1 : length; };
  h.CQMSocketClose = [this](int) {
    closed_ = true;
    incoming_.clear();
  };
  // Account web requests never leave the process; the web target answers them itself.
  h.account.CQMLIRegister = [this](const std::string& kind, const std::string&, const std::string&,
                                   const std::string&, const std::string&) {
    if (web_requests.size() < 64) web_requests.push_back(kind);
  };
  hh.attach(logic.get());
  logic->start();
}

FuzzHost::~FuzzHost() {
  hh.attach(nullptr);
  logic.reset();
}

bool FuzzHost::connected() const {
  return !closed_ && logic->net.connection_count() > 0 && logic->g.globalFd > 0;
}

bool FuzzHost::connect() {
  if (connected()) return true;
  if (connects_ >= 4) return false;
  ++connects_;
  if (logic->net.QMNetStart("127.0.0.1", 7000) <= 0) return false;
  frame();  // the connect check: the gateway road takes the socket as its own
  return connected();
}

void FuzzHost::frame(std::int64_t ms) {
  hh.advance_ms(ms);
  hh.frame();
  hh.screen.run_delays();
}

void FuzzHost::deliver(std::vector<std::uint8_t> bytes) {
  if (!connect()) return;
  incoming_.insert(incoming_.end(), bytes.begin(), bytes.end());
  frame();
}

std::vector<std::uint8_t> FuzzHost::message_from(Input& in) {
  const std::vector<int>& ids = catalogue_ids();
  if (ids.empty()) return {};
  const Message* base = logic->net.QMProtGetBase(ids[in.u16() % ids.size()]);
  if (!base) return {};
  Message m = *base;
  for (std::size_t i = 0; i < m.size(); ++i) {
    Value& v = m.at(static_cast<int>(i));
    switch (in.byte() % 6) {
      case 0:  // the declared default
        break;
      case 1:
      case 2:
        v = Value(static_cast<long long>(in.i64()));
        break;
      case 3:
        v = Value(static_cast<double>(static_cast<float>(in.i64())) / 7.0);
        break;
      default:
        v = Value(in.text(255));
        break;
    }
  }
  std::vector<std::uint8_t> out(1 << 16);
  int n = wire::encode(out.data(), static_cast<int>(out.size()), m);
  out.resize(static_cast<std::size_t>(std::max(n, 0)));
  return out;
}

void FuzzHost::act(Input& in) {
  headless::Screen& s = hh.screen;
  switch (in.byte() % 8) {
    case 0:
    case 1:
    case 2: {  // touch one of the controls shown
      std::vector<int> controls;
      for (int id : s.all()) {
        const headless::Node* n = s.node(id);
        if (n && (n->handlers.count("touch") || n->kind == headless::Kind::TipLayer) &&
            s.shown(id)) {
          controls.push_back(id);
        }
      }
      if (!controls.empty()) s.touch(controls[in.u16() % controls.size()]);
      break;
    }
    case 3: {  // answer the box on top
      int box = s.top_box();
      if (box) s.answer_box(box, in.byte() & 1);
      break;
    }
    case 4: {  // type into an edit box
      std::vector<int> boxes = s.find_by_kind(headless::Kind::EditBox);
      if (!boxes.empty()) s.type_text(boxes[in.byte() % boxes.size()], in.text(40));
      break;
    }
    case 5: {  // a countdown ends, a host action ends
      std::vector<int> labels = s.find_by_kind(headless::Kind::TimerLabel);
      if (!labels.empty()) s.end_countdown(labels[in.byte() % labels.size()]);
      std::vector<int> all = s.all();
      if (!all.empty()) s.finish_action(all[in.u16() % all.size()]);
      s.finish_loading();
      break;
    }
    case 6:  // time passes: the watchdog, timers and animations move on
      frame(static_cast<std::int64_t>(in.u16()) * 20);
      break;
    default:  // the server's clock moves
      hh.server_seconds += in.u16();
      frame();
      break;
  }
}

}  // namespace qm::fuzz
