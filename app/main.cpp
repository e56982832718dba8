// The main program: plays a scripted session against the logic in the headless host, with the
// local test server on loopback.
#include <cstdlib>
#include <iostream>

#include "app/client.h"

#ifndef QM_STEPS_DIR
#define QM_STEPS_DIR "app"
#endif

int main(int argc, char** argv) {
  std::string error;
  auto options = qm::app::parse_client_args(argc, argv, &error);
  if (!options) {
    bool help = error == "help";
    if (!help) std::cerr << error << "\n";
    (help ? std::cout : std::cerr) << qm::app::client_usage();
    return help ? 0 : 2;
  }
  if (options->scripts.empty() && !options->play)
    options->scripts = qm::app::default_scripts(QM_STEPS_DIR);
  if (options->web) {
    if (const char* key = std::getenv("QM_SIGNING_KEY")) options->signing_key = key;
  }
  return qm::app::run_client(*options, std::cin, std::cout, std::cerr);
}
