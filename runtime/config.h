// Deployment settings a studio gives the logic when it embeds it.
#pragma once

#include <string>

namespace qm {

struct Config {
  // Host name of the account web server; its port is a constant of the build.
  std::string CONF_WEBSERVER_IP = "127.0.0.1";
  int CONF_WEBSERVER_PORT = 12100;
};

}  // namespace qm
