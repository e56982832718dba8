#include "testsupport/world.h"

#include "wire/codec.h"

namespace qm::test {

World::World(Options options) : logic(std::make_unique<Logic>(hh.host)), L(*logic) {
  hh.attach(logic.get());
  server.gateway.use_schemas([this](int id) -> const Schema* {
    const Message* base = logic ? logic->net.QMProtGetBase(id) : nullptr;
    return base ? &base->schema() : nullptr;
  });
  bool listening = server.start();
  EXPECT_TRUE(listening) << "the test server could not listen on loopback";
  if (options.start) L.start();
}

World::~World() {
  hh.attach(nullptr);
  logic.reset();
}

void World::use_plain_connect_slots() {
  L.net.MsgNetOnConnect = [this](int fd) { L.g.globalFd = fd; };
  L.net.MsgNetOnConnectFailed = [](int) {};
}

int World::connect(int max_frames) {
  int fd = L.net.QMNetStart("127.0.0.1", server.gateway.port());
  if (fd <= 0) return -1;
  bool up = run_until(
      [&] {
        auto c = L.net.connection(fd);
        return c && c->open && server.gateway.connections() > 0;
      },
      max_frames);
  return up ? fd : -1;
}

void World::frame(std::int64_t ms) {
  server.poll();
  hh.advance_ms(ms);
  hh.frame();
  server.poll();
}

bool World::run_until(const std::function<bool()>& cond, int max_frames, std::int64_t ms) {
  for (int i = 0; i < max_frames; ++i) {
    if (cond()) return true;
    frame(ms);
    if (cond()) return true;
    server.wait(1);  // bytes in flight on loopback; bounded
  }
  return cond();
}

std::vector<std::uint8_t> World::bytes(int id, const devserver::Fields& fields) const {
  const Message* base = L.net.QMProtGetBase(id);
  if (!base) {
    ADD_FAILURE() << "no schema for message " << id;
    return {};
  }
  Message m(&base->schema());
  for (const auto& [name, value] : fields) m[name] = value;
  std::vector<std::uint8_t> out(1 << 16);
  int n = wire::encode(out.data(), static_cast<int>(out.size()), m);
  out.resize(static_cast<std::size_t>(n));
  return out;
}

::testing::AssertionResult World::received(int id, const devserver::Fields& fields) const {
  std::string seen;
  for (const auto& r : server.gateway.received()) {
    if (r.id == id) {
      bool all = true;
      for (const auto& [name, value] : fields) all = all && r.get(name) == value;
      if (all) return ::testing::AssertionSuccess();
    }
    seen += "\n  " + std::to_string(r.id) + " " + devserver::describe(r.fields);
  }
  return ::testing::AssertionFailure()
         << "no message " << id << " " << devserver::describe(fields)
         << "; the gateway received:" << (seen.empty() ? " nothing" : seen);
}

}  // namespace qm::test
