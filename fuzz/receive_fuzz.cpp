// The receive path: a started logic in the headless host with every handler registered at
// start-up, its gateway socket fed from the input in chunk sizes the input chooses, messages of
// declared ids with values the input chooses, and a player touching what is on the screen.
#include <cstdint>

#include "fuzz/fuzz_host.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qm::fuzz::catalogue_ids();
  return 0;
}

// Choices come from the input's end: below 0x80 a chunk of 1 to 128 stream bytes, up to 0xBF
// a chunk of 64 to 4096 bytes, up to 0xDF a message of a declared id, above that a player
// action. Stream bytes come from the front, so a recorded session is a seed as it is.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qm::fuzz::FuzzHost f;
  qm::fuzz::Input in(data, size);
  f.connect();
  for (int step = 0; step < 4096 && !in.empty(); ++step) {
    std::uint8_t c = in.byte();
    if (c < 0x80) {
      f.deliver(in.bytes(c + 1u));
    } else if (c < 0xC0) {
      f.deliver(in.bytes((c - 0x7Fu) * 64u));
    } else if (c < 0xE0) {
      f.deliver(f.message_from(in));
    } else {
      f.act(in);
    }
  }
  for (int i = 0; i < 3; ++i) f.frame(1000);
  return 0;
}
