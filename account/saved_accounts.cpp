/*
 * Keeps the remembered accounts in memory and copies changes to the host's defaults. Entries in
 * use form one run from slot 1, which is why the loops over them may stop at the first free one.
 * read_ tells whether memory already reflects the store; the methods that change single entries
 * load it first if not.
 */
#include "account/saved_accounts.h"

#include "host/ops_account.h"
#include "runtime/logic.h"

namespace qm {

namespace {
std::string key(const char* base, int k) {
  return base + std::to_string(k);
}
}  // namespace

void SavedAccounts::QMRecordInit() {
  read_ = true;
  // Clearing first drops entries of an earlier read that lie past the first free slot.
  for (auto& e : login_record) e = SavedAccount{};
  for (int k = 1; k <= kSlots; ++k) {
    if (!L.host.account.CQMGetDefaultBool(key("accountInfo", k))) break;
    auto& e = login_record[k - 1];
    e.status = 1;
    e.account = L.host.account.CQMGetDefaultString(key("account", k));
    e.psw = L.host.account.CQMGetDefaultString(key("psw", k));
  }
}

void SavedAccounts::QMRecordAP(const std::string& account, const std::string& digest) {
  // The list is written back from slot 1 over what the store holds, so it must hold what the
  // store holds first; otherwise saving before the login screen read the slots would overwrite
  // the accounts in them.
  if (!read_) QMRecordInit();
  // Copied before the shift, since the arguments may refer to strings inside the list being moved.
  SavedAccount fresh{account, digest, 1, std::nullopt};
  int found = -1;
  for (int i = 0; i < kSlots; ++i) {
    if (login_record[i].status == 1 && login_record[i].account == account) {
      found = i;
      break;
    }
  }
  // For an account found at index 2, entries 0 and 1 move to 1 and 2, while 3 and 4 stay. For a
  // new one all shift and index 4 is overwritten, whether free or in use.
  int from = found >= 0 ? found : kSlots - 1;  // the entry that leaves the list
  // Runs downwards so that each entry is moved on before its place is filled.
  for (int i = from; i > 0; --i) login_record[i] = std::move(login_record[i - 1]);
  login_record[0] = std::move(fresh);
  for (int k = 1; k <= kSlots; ++k) {
    const auto& e = login_record[k - 1];
    if (e.status != 1) break;
    write_slot(k, e);
  }
}

// Counts memory alone, so it gives 0 until the slots have been read.
int SavedAccounts::QMGetRecordAccountNum() const {
  int n = 0;
  for (const auto& e : login_record) n += e.status == 1 ? 1 : 0;
  return n;
}

void SavedAccounts::QMCleanAccountInfo() {
  for (int k = 1; k <= kSlots; ++k) {
    L.host.account.CQMSetDefaultBool(key("accountInfo", k), false);
    L.host.account.CQMSetDefaultString(key("account", k), "");
    L.host.account.CQMSetDefaultString(key("psw", k), "");
  }
  for (auto& e : login_record) e = SavedAccount{};
  // The empty list now matches the store, so a later save need not read it again.
  read_ = true;
}

bool SavedAccounts::update_digest(const std::string& account, const std::string& digest) {
  if (!read_) QMRecordInit();
  for (int k = 1; k <= kSlots; ++k) {
    auto& e = login_record[k - 1];
    if (e.status != 1) break;
    if (e.account == account) {
      e.psw = digest;
      write_slot(k, e);
      return true;
    }
  }
  return false;
}

// k counts from 1, unlike the array index. The slot is marked in use whatever e.status says, so
// callers test the status first.
void SavedAccounts::write_slot(int k, const SavedAccount& e) {
  L.host.account.CQMSetDefaultBool(key("accountInfo", k), true);
  L.host.account.CQMSetDefaultString(key("account", k), e.account);
  L.host.account.CQMSetDefaultString(key("psw", k), e.psw);
}

}  // namespace qm
