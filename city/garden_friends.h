// The garden's friend strip: a band of avatars along the bottom of the garden scene, seven to a
// page, the highest level first, each marked when that friend's garden has a tree to charge or
// something to gain. Touching an avatar hands the character to the garden scene, which shows
// that garden; the player's own entry leads home. The list and its marks come from the server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "runtime/list_wait.h"

namespace qm {

class Logic;

struct HerbsFriend {
  std::int64_t charId = 0;
  std::int64_t sex = 0;  // 0 or 1 a player, 3 the robot player
  std::int64_t job = 1;
  std::int64_t lv = 0;
  std::int64_t status = -1;  // 2 a tree to charge, 1 something to gain, else nothing
  std::optional<int> btnId, boxId, statusPic;
  std::string ava;
};

class GardenFriendStrip {
 public:
  explicit GardenFriendStrip(Logic& logic) : L(logic) {}
  void init();

  void QMCreateFriendList(std::optional<int> scene);
  void QMCleanCheckStatus();
  void QMHerbsClean();
  // Forgets everything, the sheet included (a new character's entry).
  void reset();
  void QMHerbsCreatePage(int view, int page);
  void QMHerbsRefresh();
  void QMHerbsFLbtnHandle();
  void QMClickPlayer(int button);

  const std::vector<HerbsFriend>& friends() const { return herbsFList_; }
  int pages() const { return herbsPage_; }
  bool gathering() const { return getlist_.has_value(); }
  bool open() const { return open_; }
  std::optional<int> strip() const { return herbsFListId_; }
  std::optional<int> view() const { return herbsScrollId_; }

  // How long a list may take to complete before a batch of another version starts afresh.
  static constexpr std::int64_t kGatherTimeoutMs = 10000;
  // A request no batch ever answers ends at the time-out with its busy indicator down.
  void transfer_step(std::int64_t tick);
  void transfer_due(FrameDue& due) const { wait_.due(due); }

 private:
  struct Gathering {
    std::int64_t version = 0, totalCount = 0, countNow = 0;
    std::int64_t startedMs = 0;
  };
  void CS_HerbsGetlist();
  void SC_HerbsGetlist(Message& m);
  void CS_HerbsRuqestup(const std::string& list);
  void SC_HerbsRuqestup(Message& m);
  void QMHerbsHandleList(const std::string& text, std::int64_t version);
  int QMCreateFriendListButton(int scene);
  void draw_mark(HerbsFriend& f);

  Logic& L;
  std::vector<HerbsFriend> herbsFList_;
  int herbsFListNumber_ = 0, herbsPage_ = 0, herbsPageNow_ = 0;
  std::optional<Gathering> getlist_;
  ListWait wait_;  // from the request to its first batch
  std::optional<int> scene_, herbsFListId_, toggle_, herbsScrollId_, selectEffect_;
  std::vector<bool> pageBuilt_;
  bool open_ = false;
  bool sheetLoaded_ = false;
};

}  // namespace qm
