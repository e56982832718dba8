// The up to five accounts remembered on the device, most recent first. Slot k lives in the
// host's protected defaults as "accountInfo<k>" (in use), "account<k>" and "psw<k>" (digest).
#pragma once

#include <array>
#include <optional>
#include <string>

namespace qm {

class Logic;

struct SavedAccount {
  std::string account;
  std::string psw;         // password digest
  int status = 0;          // 1 in use, 0 free
  std::optional<int> btn;  // its row button while the login screen's drop-down is open
};

class SavedAccounts {
 public:
  static constexpr int kSlots = 5;

  explicit SavedAccounts(Logic& logic) : L(logic) {}

  // Reads the slots: stops at the first slot not in use.
  void QMRecordInit();
  // Puts the account first with its digest; a returning account moves up, a sixth pushes out
  // the last. Writes the slots in use from slot 1.
  void QMRecordAP(const std::string& account, const std::string& digest);
  int QMGetRecordAccountNum() const;
  // Writes every slot free.
  void QMCleanAccountInfo();
  // Replaces the digest of a saved account in its slot, leaving the order; false when the
  // account is not saved.
  bool update_digest(const std::string& account, const std::string& digest);

  std::array<SavedAccount, kSlots> login_record;

 private:
  void write_slot(int k, const SavedAccount& e);
  Logic& L;
  bool read_ = false;
};

}  // namespace qm
