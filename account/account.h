// Account, login and the player's character.
#pragma once

#include <cstdint>
#include <string>

namespace qm {

class Logic;

// The account record of the login road.
struct LoginRegister {
  std::string name;        // account name
  std::string psw;         // password digest
  std::int64_t userid = -1;
  std::string servername;  // chosen server's name
  std::string ip;          // its gateway address
  int port = 0;
};

class Account {
 public:
  explicit Account(Logic& logic) : L(logic) {}
  void init() {}

  LoginRegister login_register;

 private:
  [[maybe_unused]] Logic& L;
};

}  // namespace qm
