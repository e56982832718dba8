// The TCP client: one record per socket with two buffers in host memory, polled once a frame.
#include <algorithm>
#include <string>

#include "net/net_state.h"
#include "runtime/core.h"

namespace qm {

namespace {

// Ids of requests the server answers with nothing the player waits for.
constexpr int kUnResponseProt[] = {100,  105,  109,  801,  816,  1508,
                                   1802, 1811, 1817, 3006, 8073, 8074};

// Whether the host keeps debug lines: the lines of the hot paths are built only then.
bool debug_on(const Host& host) {
  return !host.CQMLogDebugEnabled.bound() || host.CQMLogDebugEnabled();
}

}  // namespace

bool QMIsUnResponseProt(int id) {
  return std::find(std::begin(kUnResponseProt), std::end(kUnResponseProt), id) !=
         std::end(kUnResponseProt);
}

Net::Net(Core& core, Ui& ui, std::shared_ptr<SchemaCache> schemas)
    : L(core), ui_(ui), impl_(std::make_unique<Impl>()) {
  impl_->schemas = schemas ? std::move(schemas) : std::make_shared<SchemaCache>();
  MsgNetOnConnect = [this](int) { L.debug("默认处理 MsgNetOnConnect:连接服务器成功"); };
  MsgNetOnConnectFailed = [this](int) { L.debug("默认处理 MsgNetOnConnectFailed:连接服务器失败"); };
}

Net::~Net() {
  for (auto* table : {&impl_->globalConnections_C, &impl_->globalConnections_IO}) {
    for (auto& [fd, c] : *table) QMConnectionDelete(*c);
  }
}

void Net::init() {
  declare_own_messages();
  QMProtRegHandler(net_ids::Prot_SC_heart, [this](int fd, Message& m) { SC_judgeConnect(fd, m); });
  L.handlers.add("CS_judgeConnect", [this] { CS_judgeConnect(); });
  L.handlers.add("QMGetGlobalFd", [this] { return QMGetGlobalFd(); });
  L.handlers.add("QMReconnectDo", [this] { QMReconnectDo(); });
}

void Net::warn(const std::string& line) const {
  L._LogInfo("【Warning】", line);
}

std::unique_ptr<Net::Connection> Net::QMConnectionNew(int fd, const std::string& ip, int port) {
  auto c = std::make_unique<Connection>();
  c->fd = fd;
  c->remoteIp = ip;
  c->remotePort = port;
  c->sendBufferAddr = L.host.CQMMemAlloc(QMNetBufferSize());
  c->recvBufferAddr = L.host.CQMMemAlloc(QMNetBufferSize());
  if (!c->sendBufferAddr || !c->recvBufferAddr) {
    QMConnectionDelete(*c);
    return nullptr;
  }
  return c;
}

void Net::QMConnectionDelete(Connection& c) {
  if (c.sendBufferAddr) L.host.CQMMemFree(c.sendBufferAddr);
  if (c.recvBufferAddr) L.host.CQMMemFree(c.recvBufferAddr);
  c.sendBufferAddr = nullptr;
  c.recvBufferAddr = nullptr;
  c.sendBufferLength = 0;
  c.recvBufferLength = 0;
  c.fd = -1;
}

void Net::drop_connection(int fd) {
  std::unique_ptr<Connection> gone;
  for (auto* table : {&impl_->globalConnections_C, &impl_->globalConnections_IO}) {
    auto it = table->find(fd);
    if (it == table->end()) continue;
    gone = std::move(it->second);
    table->erase(it);
  }
  impl_->globalConnections_W.erase(fd);
  if (!gone) return;
  // What was asked on it is never answered.
  release_requests();
  // The client gives the socket up: the host may release it.
  if (L.host.CQMSocketClose.bound()) L.host.CQMSocketClose(fd);
  QMConnectionDelete(*gone);
}

int Net::QMNetStart(const std::string& ip, int port) {
  Host& host = L.host;
  int fd = host.CQMClientSockCreate();
  if (fd <= 0) {
    L.debug("创建select的客户端失败");
    return -1;
  }
  fd = host.CQMClientSockConnect(fd, ip, port);
  if (fd <= 0) {
    // The connect check of the next poll reports the failure.
    L.debug("连接远端失败 " + ip + ":" + std::to_string(port));
  }
  std::unique_ptr<Connection> c = QMConnectionNew(fd, ip, port);
  if (!c) {
    warn("连接未建立: 无法分配网络缓冲区 " + ip + ":" + std::to_string(port));
    return -1;
  }
  c->connectStartTick = host.CQMUtilGetSysTick();
  c->connectTimeUsed = 0;
  // A socket id the host handed out again replaces the record it named before.
  for (auto* table : {&impl_->globalConnections_C, &impl_->globalConnections_IO}) {
    auto it = table->find(fd);
    if (it == table->end()) continue;
    QMConnectionDelete(*it->second);
    table->erase(it);
  }
  impl_->globalConnections_W.erase(fd);
  impl_->globalConnections_C[fd] = std::move(c);
  return fd;
}

void Net::QMNetLoop() {
  Host& host = L.host;
  std::vector<int>& fds = impl_->step_fds;
  const WatchdogState& w = impl_->watchdog;
  poll_active_ =
      !impl_->globalConnections_C.empty() || w.waiting() || w.reconnect_delay || w.reconnectId;

  // 1. Connect checks.
  fds.clear();
  for (const auto& [fd, c] : impl_->globalConnections_C) fds.push_back(fd);
  for (int fd : fds) {
    auto it = impl_->globalConnections_C.find(fd);
    if (it == impl_->globalConnections_C.end()) continue;
    Connection& c = *it->second;
    int ev = host.CQMNetCheckEventConnect(fd);
    if (ev == 0) {
      std::int64_t waited = host.CQMUtilGetSysTick() - c.connectStartTick;
      if (waited < QMNetConnectTimeout()) {
        if (debug_on(host)) L.debug("等待连接 fd:" + std::to_string(fd));
        continue;
      }
      // A connect the host never answers is given up like one it reports failed.
      warn("连接超时 ip:" + c.remoteIp + " port:" + std::to_string(c.remotePort));
      drop_connection(fd);
      if (MsgNetOnConnectFailed) MsgNetOnConnectFailed(fd);
    } else if (ev < 0) {
      drop_connection(fd);
      if (MsgNetOnConnectFailed) MsgNetOnConnectFailed(fd);
    } else if (ev == 1) {
      c.connectTimeUsed = host.CQMUtilGetSysTick() - c.connectStartTick;
      L.debug("连接成功 ip:" + c.remoteIp + " port:" + std::to_string(c.remotePort) +
              " 连接花费时间:" + std::to_string(c.connectTimeUsed));
      std::unique_ptr<Connection> up = std::move(it->second);
      impl_->globalConnections_C.erase(it);
      auto& open = impl_->globalConnections_IO[fd];
      if (open) QMConnectionDelete(*open);  // a stale record of a reused socket id
      impl_->globalConnections_W.erase(fd);
      open = std::move(up);
      open->readyTest = 1;
      if (MsgNetOnConnect) MsgNetOnConnect(fd);
    } else {
      L.debug("connect事件逻辑错误");
      drop_connection(fd);
    }
  }

  // 2. Receive and dispatch, the watchdog, and the reconnect handling on a failure.
  fds.clear();
  // Most frames have the one gateway connection: taken without walking the tree.
  if (impl_->globalConnections_IO.size() == 1) {
    fds.push_back(impl_->globalConnections_IO.begin()->first);
  } else {
    for (const auto& [fd, c] : impl_->globalConnections_IO) fds.push_back(fd);
  }
  for (int fd : fds) {
    auto it = impl_->globalConnections_IO.find(fd);
    if (it == impl_->globalConnections_IO.end()) continue;
    bool ok = receive(*it->second);
    watchdog_check();
    if (!ok) {
      poll_active_ = true;
      socket_failure();
    }
  }

  // 3. Flush what earlier sends left waiting.
  if (!impl_->globalConnections_W.empty()) poll_active_ = true;
  fds.clear();
  for (const auto& [fd, c] : impl_->globalConnections_W) fds.push_back(fd);
  for (int fd : fds) {
    auto it = impl_->globalConnections_W.find(fd);
    if (it != impl_->globalConnections_W.end()) flush(*it->second);
  }
}

bool Net::receive(Connection& c) {
  Host& host = L.host;
  const int fd = c.fd;
  int ev = host.CQMNetCheckEventRecv(fd);
  if (ev == 0) return true;
  if (ev < 0 || ev > 1) {
    L.debug(ev < 0 ? "recv事件出错" : "recv事件逻辑错误");
    drop_connection(fd);
    return false;
  }
  const int room = QMNetBufferSize() - c.recvBufferLength;
  int got = host.CQMSocketRecv(fd, c.recvBufferAddr + c.recvBufferLength, room);
  if (got == -1) {
    drop_connection(fd);
    return false;
  }
  if (got <= 0) return true;
  poll_active_ = true;
  // Heard before the handlers run: what they send in answer waits for bytes still to come.
  impl_->watchdog.recv_time = host.CQMUtilGetDeviceTime();
  impl_->watchdog.unanswered = false;
  c.recvBufferLength += std::min(got, room);

  // Cut whole messages, each handled to completion before the next is cut. What is left after
  // the last whole one moves to the buffer's start once, not after every message.
  int at = 0;
  for (;;) {
    const int left = c.recvBufferLength - at;
    PickInfo p = QMProtPick(c.recvBufferAddr + at, left);
    if (p.length == 0 && p.needed <= QMNetBufferSize()) break;
    if (p.length == 0 || p.length < 0 || p.length > left) {
      warn(p.length == 0 ? "消息长度 " + std::to_string(p.needed) +
                               " 超过接收缓冲区, 断开连接 fd:" + std::to_string(fd)
                         : "网络数据无法解析, 断开连接 fd:" + std::to_string(fd));
      drop_connection(fd);
      return false;
    }
    // The message's pick is the one just made: handled without asking the host again.
    dispatch(c.recvBufferAddr + at, p);
    // A handler may have replaced this socket's record (closed it and connected anew).
    auto it = impl_->globalConnections_IO.find(fd);
    if (it == impl_->globalConnections_IO.end() || it->second.get() != &c) return true;
    at += p.length;
  }
  if (at > 0) {
    c.recvBufferLength -= at;
    if (c.recvBufferLength > 0) {
      host.CQMUtilMemMove(c.recvBufferAddr, c.recvBufferAddr + at, c.recvBufferLength);
    }
  }

  // A full buffer without a whole message: that message can never be taken in.
  if (c.recvBufferLength >= QMNetBufferSize()) {
    warn("消息超过接收缓冲区 " + std::to_string(QMNetBufferSize()) +
         " 字节, 断开连接 fd:" + std::to_string(fd));
    drop_connection(fd);
    return false;
  }
  return true;
}

void Net::flush(Connection& c) {
  if (!send_buffered(c)) socket_failure_on_send();
}

bool Net::send_buffered(Connection& c) {
  Host& host = L.host;
  const int fd = c.fd;
  int sent = host.CQMSocketSend(fd, c.sendBufferAddr, c.sendBufferLength);
  if (sent < 0) {
    // The socket is broken: what it holds would go out after the reconnect box, to a server
    // that no longer waits for it, or cut in the middle of a message. None of it is sent.
    warn("消息未发送 发送失败, 丢弃 " + std::to_string(c.sendBufferLength) +
         " 字节 fd:" + std::to_string(fd));
    c.sendBufferLength = 0;
    impl_->globalConnections_W.erase(fd);
    return false;
  }
  sent = std::min(sent, c.sendBufferLength);
  if (sent > 0 && sent < c.sendBufferLength) {
    host.CQMUtilMemMove(c.sendBufferAddr, c.sendBufferAddr + sent, c.sendBufferLength - sent);
  }
  c.sendBufferLength -= sent;
  if (c.sendBufferLength > 0) {
    impl_->globalConnections_W[fd] = &c;
  } else {
    impl_->globalConnections_W.erase(fd);
  }
  if (debug_on(host)) {
    L.debug("真实sock发送了" + std::to_string(sent));
    L.debug("剩余" + std::to_string(c.sendBufferLength) + "未发送");
  }
  return true;
}

int Net::QMNetSendProt(int fd, Message& msg) {
  Host& host = L.host;
  if (fd < 0) L.debug("你的fd为空");
  auto it = impl_->globalConnections_IO.find(fd);
  if (it == impl_->globalConnections_IO.end()) {
    L.debug("不存在接收和发送队列中");
    warn("消息未发送 protId:" + std::to_string(msg.id()) + " 连接未打开 fd:" + std::to_string(fd));
    return 0;
  }
  Connection& c = *it->second;
  const int room = QMNetBufferSize() - c.sendBufferLength;
  int written = MsgNetOnSend(c.sendBufferAddr + c.sendBufferLength, room, fd, msg);
  if (written <= 0) {
    warn("消息未发送 protId:" + std::to_string(msg.id()) + " 无法编码, 发送缓冲区剩余 " +
         std::to_string(room) + " 字节");
    return 0;
  }
  c.sendBufferLength += std::min(written, room);

  // Waiting bytes go first, then this message.
  if (!send_buffered(c)) {
    socket_failure_on_send();
    return 0;
  }

  // The wait is measured from the oldest request still unanswered: a later one (a heartbeat
  // above all, which goes out every few seconds) must not start it again, or a silent server
  // would never be heard.
  if (!QMIsUnResponseProt(msg.id())) {
    if (!impl_->watchdog.waiting()) impl_->watchdog.send_time = host.CQMUtilGetDeviceTime();
    impl_->watchdog.unanswered = true;
  }
  return written;
}

int Net::send(int id, std::initializer_list<std::pair<std::string_view, Value>> fields) {
  Message* m = QMProtGet(id);
  if (!m) {
    warn("消息未发送 protId:" + std::to_string(id) + " 未声明");
    return 0;
  }
  m->set(fields);
  return QMNetSendProt(L.g.globalFd, *m);
}

int Net::MsgNetOnRecv(HostAddr addr, int length) {
  return dispatch(addr, QMProtPick(addr, length));
}

int Net::dispatch(HostAddr addr, const PickInfo& p) {
  if (p.fd == 0 || p.id == 0) return 0;
  if (WatchdogState& w = impl_->watchdog; !w.awaited.empty()) {
    if (std::find(w.awaited.begin(), w.awaited.end(), p.id) != w.awaited.end()) {
      w.awaited.clear();
      w.awaited_since.reset();
    }
  }
  RecvHint& hint = recv_hints_[static_cast<unsigned>(p.id) % recv_hints_.size()];
  ProtEntry* entry = hint.id == p.id ? hint.entry : impl_->protDict.find(p.id);
  if (entry) hint = {p.id, entry};
  Message* record = entry ? entry->live() : nullptr;
  if (!record) {
    if (debug_on(L.host)) L.debug("有未注册的协议,protId是:" + std::to_string(p.id));
    return p.length;
  }
  if (QMProtRead(addr, p.length, *record) > 0) {
    // Released before the handler runs, which may ask again.
    answers_request_ = !impl_->pending.empty() && release_replied(*record);
    if (!entry->handler) {
      if (debug_on(L.host)) L.debug("***prot is NULL");
    } else {
      // A handler that replaces itself (or any other) while it runs is released afterwards.
      struct Dispatch {
        Impl& impl;
        explicit Dispatch(Impl& i) : impl(i) { ++impl.dispatching; }
        ~Dispatch() {
          if (--impl.dispatching == 0 && !impl.retired_handlers.empty()) {
            impl.retired_handlers.clear();
          }
        }
      } running(*impl_);
      (*entry->handler)(p.fd, *record);
    }
  }
  return p.length;
}

int Net::MsgNetOnSend(HostAddr addr, int room, int fd, Message& msg) {
  return QMProtWrite(addr, room, fd, msg.id(), msg);
}

std::optional<ConnectionState> Net::connection(int fd) const {
  auto describe = [&](const Connection& c, bool open) {
    ConnectionState s;
    s.fd = c.fd;
    s.open = open;
    s.unsent = impl_->globalConnections_W.count(fd) > 0;
    s.sendBufferLength = c.sendBufferLength;
    s.recvBufferLength = c.recvBufferLength;
    return s;
  };
  if (auto it = impl_->globalConnections_IO.find(fd); it != impl_->globalConnections_IO.end()) {
    return describe(*it->second, true);
  }
  if (auto it = impl_->globalConnections_C.find(fd); it != impl_->globalConnections_C.end()) {
    return describe(*it->second, false);
  }
  return std::nullopt;
}

std::size_t Net::connection_count() const {
  return impl_->globalConnections_C.size() + impl_->globalConnections_IO.size();
}

}  // namespace qm
