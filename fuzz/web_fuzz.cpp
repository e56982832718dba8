// The account web replies: a started logic in the headless host gets reply bodies of every
// request kind (those it asked for, and others), with the player touching the screen between.
#include <cstdint>
#include <string>
#include <string_view>

#include "account/login_records.h"
#include "fuzz/fuzz_host.h"

// Choices from the input's end: a reply (body from the front, up to 4095 bytes) for the kind
// last requested or a kind of the table, or a player action.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::fuzz::FuzzHost f;
  qm::fuzz::Input in(data, size);
  for (int step = 0; step < 512 && !in.empty(); ++step) {
    std::uint8_t c = in.byte();
    if (c < 0xA0) {
      std::string kind;
      if (c < 0x50 && !f.web_requests.empty()) {
        kind = f.web_requests.back();
        f.web_requests.pop_back();
      } else {
        kind = std::string(qm::connect_kind_name(1 + c % 8));
      }
      std::size_t n = in.u16() % 4096;
      std::vector<std::uint8_t> body = in.bytes(n);
      f.hh.call("QMHandleLogIn", {std::string(body.begin(), body.end()), kind});
      f.frame();
    } else {
      f.act(in);
    }
  }
  return 0;
}
