// The two records that carry the account and the channel through the whole login road.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// Kinds of account web request, by number; the name is the path and the kind name the host
// hands back with the reply.
struct ConnectKind {
  int no;
  const char* name;
};
inline constexpr std::array<ConnectKind, 8> kConnectType{{
    {1, "register"},
    {2, "login"},
    {3, "modifypwd"},
    {4, "autoregister"},
    {5, "getserverlist"},
    {6, "changeserver"},
    {7, "getserverplist"},
    {8, "recordloginlog"},
}};
// The number of a kind name, 0 for a name outside the table.
constexpr int connect_kind_no(std::string_view name) {
  for (const auto& k : kConnectType) {
    if (name == k.name) return k.no;
  }
  return 0;
}
// The name of a kind number, "" outside the table.
constexpr std::string_view connect_kind_name(int no) {
  for (const auto& k : kConnectType) {
    if (k.no == no) return k.name;
  }
  return {};
}

// The account record of the login road.
struct LoginRegister {
  std::string target;  // account web endpoint: "http://host:port", no trailing "/"
  std::string name;    // account name
  std::string psw;     // password digest, never a typed password
  std::int64_t userid = -1;
  std::optional<std::int64_t> result;   // result of the last reply of a kind that carries one
  int nowConnecttype = 0;               // kind last sent, then of the reply being handled
  std::string servername = "quill_s0";  // chosen server's name
  std::string ip;                       // its gateway address
  int port = 0;
};

// The channel record.
struct PlatformInfo {
  std::optional<int> Cid;  // the build's channel; unset until first read from the host
  int pType = 0;           // 0 own-account channel, 1 platform-login channel
  static constexpr std::array<int, 4> AppStore{100, 107, 800, 801};

  static constexpr bool own_account_channel(int cid) {
    for (int c : AppStore) {
      if (c == cid) return true;
    }
    return false;
  }
  int cid() const { return Cid.value_or(-1); }
};

}  // namespace qm
