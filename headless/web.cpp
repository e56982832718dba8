/*
 * Turns the logic's account requests into libcurl transfers and brings each outcome back as a call
 * to one of its handlers. bind() installs the operations that the logic calls. A request made
 * through them becomes an entry in Impl's list, and poll_busy() later moves the transfers along,
 * settles the finished ones and those out of time, and only then calls the handlers. busy_ is kept
 * in step with that list and with the list of requests that could not start, so that an idle poll
 * costs one test.
 */
#include "headless/web.h"

#include <curl/curl.h>

#include <list>
#include <vector>

#include "headless/headless_host.h"
#include "host/ops_account.h"

namespace qm::headless {

// Each Request is handed to libcurl by address as its write target, so the container must be a
// list: adding or erasing other entries leaves that address valid, where a vector could move them.
struct Web::Impl {
  struct Request {
    std::string kind;
    std::string body;
    bool too_long = false;
    CURL* easy = nullptr;
    std::int64_t deadline_ms = 0;  // on the host's clock
  };
  CURLM* multi = nullptr;
  std::list<Request> requests;
  std::vector<std::string> unstarted;  // kinds of requests that could not even start
  // One cap for all transfers under way, copied from Web's setting at each start; a later start
  // with another value changes it for the earlier ones too.
  std::size_t max_body = 0;

  static size_t on_data(char* data, size_t size, size_t count, void* user) {
    auto* r = static_cast<Request*>(user);
    size_t n = size * count;
    Impl* self = nullptr;
    curl_easy_getinfo(r->easy, CURLINFO_PRIVATE, &self);
    // Tested before appending, so the body never grows past the cap; one of exactly max_body bytes
    // still passes. With a cap of 1000 and 900 bytes held, a piece of 100 is taken and a piece of
    // 101 ends the transfer.
    if (r->body.size() + n > self->max_body) {
      r->too_long = true;
      return 0;  // ends the transfer with an error
    }
    r->body.append(data, n);
    return n;
  }
};

Web::Web() : impl_(std::make_unique<Impl>()) {
  curl_global_init(CURL_GLOBAL_DEFAULT);
  impl_->multi = curl_multi_init();
}

// Each easy handle leaves the multi handle before it is freed, and the multi handle goes last, the
// order libcurl asks for.
Web::~Web() {
  for (auto& r : impl_->requests) {
    curl_multi_remove_handle(impl_->multi, r.easy);
    curl_easy_cleanup(r.easy);
  }
  curl_multi_cleanup(impl_->multi);
}

void Web::cancel_all() {
  for (auto& r : impl_->requests) {
    curl_multi_remove_handle(impl_->multi, r.easy);
    curl_easy_cleanup(r.easy);
  }
  impl_->requests.clear();
  // Requests that could not start are kept, so the flag stays set until a poll has told the logic
  // of them.
  busy_ = !impl_->unstarted.empty();
}

void Web::bind(Host& host, HeadlessHost& owner) {
  owner_ = &owner;
  host.account.CQMLIRegister = [this](const std::string& kind, const std::string&,
                                      const std::string&, const std::string&,
                                      const std::string& address) { start(kind, address); };
  host.account.CQMMD5Digest = [](const std::string& text) { return md5_hex(text); };
  host.account.CQMgameEncryption = [this](const std::string& text) {
    if (signing_key_.empty()) {
      owner_->host.CQMLogDebug("【Warning】签名密钥未设置");
      return std::string();
    }
    return hmac_sha256_hex(signing_key_, text);
  };

  host.account.CQMGetMarketCid = [this] { return market_cid; };
  host.account.CQMGetGameVersion = [this] { return game_version; };
  host.account.CQMgetDeviceIdentification = [this] { return device_id; };
  host.account.CQMJudgePlatform = [this] { return judge_platform; };
  host.account.CQMOpenLinks = [this] { ++links_opened; };
  host.account.CQMExitGame = [this] { exit_requested = true; };
  host.account.CQMSendServerSelected = [this] { ++servers_selected; };
  host.account.CQMsetCharIDandServerName = [this](std::int64_t id, const std::string& server) {
    host_char_id = id;
    host_server_name = server;
  };
  host.account.CQMShareSetChatID = [this](std::int64_t id) { chat_id = id; };
  host.account.CQMOpenLoginInterface = [this] { ++platform_logins; };
  host.account.CQMOpenMarketInterface = [this] { ++market_opens; };
  host.account.CQMopenAnnouncementView = [this](const std::string& t) {
    announcement_template = t;
    announcement_open = true;
  };
  host.account.CQMishaveandShield = [this](const std::string& text) {
    std::string masked = text;
    bool found = false;
    for (const auto& w : banned_words) {
      // An empty word matches at every position, and each match would lengthen the text by a star,
      // so the search below would never end.
      if (w.empty()) continue;
      // Each match becomes a single star whatever its length, and the search goes on behind that
      // star. With the word "GM", "xGMGMy" becomes "x*GMy" and then "x**y". Later words are sought
      // in the text already masked.
      for (std::size_t at = masked.find(w); at != std::string::npos; at = masked.find(w, at)) {
        found = true;
        masked.replace(at, w.size(), "*");
        at += 1;
      }
    }
    return std::make_pair(found, masked);
  };
}

void Web::start(const std::string& kind, const std::string& address) {
  CURL* easy = curl_easy_init();
  if (!easy) {
    ++failed;
    owner_->host.CQMLogDebug("【网络】账号请求无法开始:" + kind);
    impl_->unstarted.push_back(kind);  // told between frames, like every outcome
    busy_ = true;
    return;
  }
  busy_ = true;
  impl_->max_body = max_body;
  auto& r = impl_->requests.emplace_back();
  r.kind = kind;
  r.easy = easy;
  r.deadline_ms = owner_->tick_ms + timeout_ms;
  curl_easy_setopt(easy, CURLOPT_URL, address.c_str());
  // Only web requests: a changed endpoint must not reach files or other schemes.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect is not followed; its 3xx status then counts as a failure in poll_busy().
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeout_ms);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeout_ms);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Impl::on_data);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &r);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, impl_.get());
  curl_multi_add_handle(impl_->multi, easy);
  int running = 0;
  // Gets the transfer going at once. Results are not read here, so no handler runs inside the
  // logic's own request.
  curl_multi_perform(impl_->multi, &running);
}

int Web::poll_busy() {
  if (impl_->requests.empty() && impl_->unstarted.empty()) {
    busy_ = false;
    return 0;
  }
  int running = 0;
  curl_multi_perform(impl_->multi, &running);
  struct Done {
    std::string kind, body;
  };
  std::vector<Done> done;
  // Taken out before any handler runs: a handler whose new request cannot start adds to the
  // emptied list, and that one is told by the next poll.
  std::vector<std::string> lost = std::move(impl_->unstarted);
  impl_->unstarted.clear();
  int left = 0;
  while (CURLMsg* m = curl_multi_info_read(impl_->multi, &left)) {
    if (m->msg != CURLMSG_DONE) continue;
    // The handle and the result are copied out first, because the message is no longer valid once
    // the handle is removed from the multi handle.
    CURL* easy = m->easy_handle;
    CURLcode code = m->data.result;
    for (auto it = impl_->requests.begin(); it != impl_->requests.end(); ++it) {
      if (it->easy != easy) continue;
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      if (code == CURLE_OK && status >= 200 && status < 300) {
        done.push_back({it->kind, std::move(it->body)});
      } else {
        ++failed;
        // The address and the body stay out of the log: they carry the account.
        std::string why = it->too_long       ? std::string("回复过长")
                          : code != CURLE_OK ? std::string(curl_easy_strerror(code))
                                             : "HTTP " + std::to_string(status);
        owner_->host.CQMLogDebug("【网络】账号请求失败:" + it->kind + " " + why);
        lost.push_back(it->kind);
      }
      curl_multi_remove_handle(impl_->multi, easy);
      curl_easy_cleanup(easy);
      impl_->requests.erase(it);
      break;
    }
  }
  // A request the host's clock has run past gets no reply, whatever the wall says: a host whose
  // clock runs ahead of the wall (a test, a session played fast) times out as a slow one would.
  for (auto it = impl_->requests.begin(); it != impl_->requests.end();) {
    // The request ends on the tick that equals its deadline. Replies completed above have already
    // left the list, so one that arrives in the same poll as its deadline is still delivered.
    if (owner_->tick_ms < it->deadline_ms) {
      ++it;
      continue;
    }
    ++failed;
    owner_->host.CQMLogDebug("【网络】账号请求失败:" + it->kind + " " +
                             curl_easy_strerror(CURLE_OPERATION_TIMEDOUT));
    lost.push_back(it->kind);
    curl_multi_remove_handle(impl_->multi, it->easy);
    curl_easy_cleanup(it->easy);
    it = impl_->requests.erase(it);
  }
  // Delivered after the bookkeeping: a reply's handler may start the next request.
  for (auto& d : done) {
    ++delivered;
    owner_->call("QMHandleLogIn", {Value(std::move(d.body)), Value(d.kind)});
  }
  // A request that got no reply is told too, so that the logic can say so.
  for (auto& kind : lost) owner_->call("QMHandleLogInFailed", {Value(kind)});
  // After the handlers, which may have started the next request.
  busy_ = !impl_->requests.empty() || !impl_->unstarted.empty();
  // Counts replies only; requests that ended without one are not in the number.
  return static_cast<int>(done.size());
}

int Web::wait(int timeout_ms_) {
  if (impl_->requests.empty()) return 0;
  int numfds = 0;
  curl_multi_poll(impl_->multi, nullptr, 0, timeout_ms_, &numfds);
  return poll();
}

int Web::pending() const {
  return static_cast<int>(impl_->requests.size());
}

}  // namespace qm::headless
