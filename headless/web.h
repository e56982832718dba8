// Account web requests over HTTP, digests and signatures.
//
// Requests run in the background on libcurl's multi interface; poll() moves them along
// without blocking and hands each finished reply to the logic's "QMHandleLogIn", and the kind
// of each request that got no reply (time-out, refused, an HTTP error, a body over the cap) to
// "QMHandleLogInFailed", so outcomes arrive between frames, on the logic's thread. The signature is
// an HMAC-SHA256 whose key is a deployment setting given by whoever runs the host; without one,
// nothing is signed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wire/digest.h"

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

// The digests the host signs and digests with (wire/digest.h).
using wire::hmac_sha256_hex;
using wire::md5_hex;

class Web {
  bool busy_ = false;  // a request under way, or one that could not start and is not told yet

 public:
  Web();
  ~Web();
  Web(const Web&) = delete;
  Web& operator=(const Web&) = delete;

  void bind(Host& host, HeadlessHost& owner);

  // The key of the signature function.
  void set_signing_key(std::string key) { signing_key_ = std::move(key); }

  // Moves the transfers along without blocking and delivers the replies that are complete.
  // Returns the number of replies delivered. With none under way it reads one flag: every
  // frame polls.
  int poll() { return busy_ ? poll_busy() : 0; }
  // Waits at most timeout_ms for a transfer to make progress, then polls. For a main loop
  // with nothing else to do, and for tests.
  int wait(int timeout_ms);
  // Requests sent and not finished.
  int pending() const;
  // Drops every request not finished: no reply of them reaches the logic.
  void cancel_all();

  // Per request: the longest a transfer may take (on the host's clock, and on the wall's for a
  // host whose clock stands still), and the largest reply body taken.
  long timeout_ms = 15000;
  std::size_t max_body = 1 << 20;

  // Counts for tests: replies delivered, and requests that ended without a reply.
  int delivered = 0;
  int failed = 0;

  // The channel, version and device this host reports, and its banned words.
  int market_cid = 100;
  std::string game_version = "1.0.0";
  std::string device_id = "headless-device";
  bool judge_platform = false;
  std::vector<std::string> banned_words{"管理员", "客服", "GM"};

  // What the logic asked of the host's platform side.
  int links_opened = 0;
  bool exit_requested = false;
  int servers_selected = 0;
  std::int64_t host_char_id = -1;
  std::string host_server_name;
  std::int64_t chat_id = -1;
  int platform_logins = 0;
  int market_opens = 0;
  std::string announcement_template;
  // The announcement's web view, opened and not yet closed: this host shows no web page, so
  // the view closes on the host's next frame.
  bool announcement_open = false;

 private:
  struct Impl;
  void start(const std::string& kind, const std::string& address);
  int poll_busy();
  std::unique_ptr<Impl> impl_;
  HeadlessHost* owner_ = nullptr;
  std::string signing_key_;
};

}  // namespace qm::headless
