// The main program: runs the logic in the headless host, frame by frame.
#include <cstdio>

#include "headless/headless_host.h"
#include "runtime/logic.h"

int main() {
  qm::headless::HeadlessHost hh;
  hh.echo_log = true;
  qm::Logic logic(hh.host);
  hh.attach(&logic);
  logic.start();
  for (int i = 0; i < 10; ++i) {
    hh.advance_ms(16);
    hh.frame();
  }
  std::puts("ok");
  return 0;
}
