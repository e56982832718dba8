// Account web requests: the address of every request kind, the signatures, and the handling
// of each reply the host delivers to "QMHandleLogIn".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qm {

class Logic;

// Percent-encodes a query value (RFC 3986): letters, digits, "-", ".", "_" and "~" stay.
std::string percent_encode(std::string_view value);

// A reply split into its fields; a field's value is the text between its first and second "=".
struct ReplyFields {
  std::vector<std::string> fields;
  static ReplyFields split(const std::string& reply, char separator);
  std::size_t size() const { return fields.size(); }
  // The value of field i (from 0); "" when the field is missing or has no "=".
  std::string value(std::size_t i) const;
  // The first field's value as a number; none when it is missing or not a number.
  std::optional<std::int64_t> result() const;
};

class AccountWeb {
 public:
  explicit AccountWeb(Logic& logic) : L(logic) {}
  // Sets the endpoint and registers the reply handler.
  void init();

  // Reads the channel from the host: its id and whether it is an own-account channel.
  void QMPlatformData();
  // The login request for that name and digest (an empty digest is sent as an empty value).
  // The channel sent and signed is always the channel record's.
  void QMPrettyLogin(const std::string& name, const std::string& digest, int cid);
  // The quick-account request.
  void QMQuickLand();
  // Handles one reply body of the kind of that name.
  void QMHandleLogIn(const std::string& reply, const std::string& kind_name);
  // A request of that kind that got no reply (the host's time-out, a refused connection, an
  // HTTP error): the player is told, the busy indicator goes and the screen stays.
  void QMHandleLogInFailed(const std::string& kind_name);

  // Requests the screens send, each with the account record's name and digest.
  void send_register();
  void send_login();
  // The password change: the new digest replaces the account's digest (and its saved slot)
  // only when the service confirms the change.
  void send_modifypwd(const std::string& new_digest);
  void send_getserverlist();
  void send_changeserver(const std::string& sername);
  void send_getserverplist();
  void send_recordloginlog();
  // The debug login, only while QMGameLoginDebug is set: the password box's text goes as the
  // character id and the account box's text as the server name.
  void send_masterlogin(const std::string& account_text, const std::string& password_text);

  // The address of a request: target/kind?key=value&..., each value percent-encoded.
  std::string address(int kind,
                      const std::vector<std::pair<const char*, std::string>>& query) const;

  // A build flag: false in every build we ship; tests set it.
  bool QMGameLoginDebug = false;

 private:
  void request(int kind, const std::vector<std::pair<const char*, std::string>>& query);
  void on_result_zero(int kind, const ReplyFields& f, const std::string& reply);
  void on_server_plist(const std::string& reply);
  void request_failed(int kind);
  std::string cid_text();
  Logic& L;
  std::optional<std::string> pending_psw_;
};

}  // namespace qm
