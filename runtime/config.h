// Deployment settings a studio gives the logic when it embeds it.
#pragma once

#include <map>
#include <string>

namespace qm {

struct Config {
  // Host name of the account web server; its port is a constant of the build.
  std::string CONF_WEBSERVER_IP = "127.0.0.1";
  int CONF_WEBSERVER_PORT = 12100;
  // The announcement page's server: scheme, host name and port, no trailing "/".
  std::string CONF_ANNOUNCEMENT_ENDPOINT = "http://127.0.0.1:12106";
  // The page a shared text links to when the host knows no download address; empty: shared
  // texts go out without a link.
  std::string CONF_SHARE_ADDRESS;
  // The payment endpoint of each channel id (CQMGetMarketCid), and the one of a channel
  // without an entry; settings of the build, none built in.
  std::map<int, std::string> CONF_PAYMENTADDR;
  std::string CONF_PAYMENT_DEFAULT;
  // The game server's time zone, seconds east of UTC: the times of day of its schedules (the
  // bosses' openings, the activities' windows) are read in it, never in the device's zone.
  int CONF_SERVER_UTC_OFFSET = 8 * 3600;
  // The built-in quick-login account; no operation reads it.
  struct {
    std::string name, psw;
  } quickLoginAccount;
};

}  // namespace qm
