// The main program: plays a scripted session against the logic in the headless host, with the
// local test server on loopback.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/client.h"

#ifndef QM_STEPS_DIR
#define QM_STEPS_DIR "app"
#endif

int main(int argc, char** argv) {
  // --record FILE: every byte received from the gateway goes to FILE (seeds for fuzz/).
  std::string record;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--record" && i + 1 < argc) {
      record = argv[++i];
    } else {
      args.push_back(argv[i]);
    }
  }
  std::string error;
  auto options = qm::app::parse_client_args(static_cast<int>(args.size()), args.data(), &error);
  if (!options) {
    bool help = error == "help";
    if (!help) std::cerr << error << "\n";
    (help ? std::cout : std::cerr) << qm::app::client_usage()
                                   << "--record FILE writes every byte received from the gateway"
                                      " to FILE.\n";
    return help ? 0 : 2;
  }
  options->record_file = record;
  if (options->scripts.empty() && !options->play) {
    options->scripts = qm::app::default_scripts(QM_STEPS_DIR);
    options->script_names = qm::app::default_script_names();
  }
  if (options->web) {
    if (const char* key = std::getenv("QM_SIGNING_KEY")) options->signing_key = key;
  }
  return qm::app::run_client(*options, std::cin, std::cout, std::cerr);
}
