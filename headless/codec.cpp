#include "headless/codec.h"

#include <string>

#include "headless/headless_host.h"
#include "wire/codec.h"

namespace qm::headless {

namespace {

// A trace line is built only when someone reads it, and never while the host log is off.
bool tracing(const HeadlessHost& owner) {
  return (owner.sockets.trace_wire || owner.echo_log) && !owner.log_off;
}

// Fields whose values never reach a log: signatures, passwords and account names.
bool secret_field(std::string_view name) {
  for (std::string_view s : {"sign", "psw", "pass", "pwd", "password", "user"}) {
    if (name == s) return true;
  }
  return false;
}

// "【网络】-> 3400 {}": one message as it crossed the wire.
void trace(HeadlessHost& owner, const char* arrow, const Message& m) {
  std::string line = "【网络】";
  line += arrow;
  line += " " + std::to_string(m.id()) + " {";
  const auto& fields = m.schema().fields();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const Value& v = m.at(static_cast<int>(i));
    if (i) line += ", ";
    line += fields[i].name + "=";
    if (secret_field(fields[i].name)) {
      line += "***";
      continue;
    }
    line += v.is_text() ? "\"" + v.text_ref() + "\"" : v.as_text();
  }
  line += "}";
  owner.host.CQMLogDebug(line);
}

}  // namespace

void bind_codec(Host& h, HeadlessHost& owner) {
  h.CQMSerializeProt = [&owner](HostAddr addr, int room, int /*fd*/, int id,
                                const Message& record) {
    if (id != record.id()) return 0;
    int written = wire::encode(addr, room, record);
    if (written > 0 && tracing(owner)) trace(owner, "->", record);
    return written;
  };
  h.CQMUnserializeProt = [&owner](HostAddr addr, int length, Message& record) {
    wire::Error why = wire::Error::Ok;
    int read = wire::decode(addr, length, record, &why);
    if (read == 0) {
      owner.host.CQMLogDebug("【网络】消息 " + std::to_string(record.id()) +
                             " 无法解码, 已丢弃: " + wire::error_name(why));
    } else if (tracing(owner)) {
      trace(owner, "<-", record);
    }
    return read;
  };
  // The wire carries no socket id: a message belongs to the socket whose bytes are being cut.
  h.CQMPickBufferInfo = [&owner](HostAddr addr, int length) {
    wire::Frame fr = wire::pick(addr, length);
    PickInfo info;
    info.fd = owner.sockets.last_read_fd();
    switch (fr.state) {
      case wire::Frame::State::Whole:
        info.id = fr.id;
        info.length = fr.length;
        break;
      case wire::Frame::State::Broken:
        info.length = -1;
        break;
      case wire::Frame::State::Incomplete:
        info.needed = fr.needed;
        break;
    }
    return info;
  };
}

}  // namespace qm::headless
