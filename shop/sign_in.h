// The monthly sign-in: a calendar of the current month with the days signed, one sign a day,
// and the five tiers of the month that unlock after that many sign-ins, each fetched once. The
// server keeps the days and the tiers and decides every sign and fetch; the calendar asks for
// them when it opens and follows the replies. With the reward pictures and tips of its tiers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qm {

class Logic;
class Message;

// One reward of a drop package as the sign-in draws it: its picture, its count, and the reward
// type code of a currency (negative) or the item id.
struct SignReward {
  std::string path;
  std::int64_t count = 0;
  std::int64_t id = 0;
};

// The rewards of a drop package, in order; none for a package the game does not hold.
std::vector<SignReward> QMGetSignRewardsList(Logic& L, std::int64_t dropId);
// Puts the quality frame of a reward that is no item centred on its picture; returns the frame.
int QMDrawNotItemQualityBoxEx(Logic& L, int quality, int picture);
// The tip naming a currency reward and its count beside the button.
void QMDrawNotItemSignRewardsBox(Logic& L, int code, int button, int window, std::int64_t count);
// The weekday of a date, 1 Sunday to 7 Saturday; 0 for a date that does not exist.
int QMGetWeekDay(int year, int month, int day);

class MonthSignIn {
 public:
  explicit MonthSignIn(Logic& logic) : L(logic) {}
  void init();
  void reset_for_entry();
  // Opens the calendar: asks for the month's days and tiers and builds it on their answer.
  void QMCreateSignRender();
  void sign();
  void fetch(int days);
  // Whether a tier can be fetched now.
  bool fetchable(int days) const;

  std::set<int> signedDays;  // days of the month signed
  std::set<int> fetched;     // tiers fetched, by their count of sign-ins
  int window = 0, signButton = 0;
  std::map<int, int> fetchButtons;  // button -> the tier's count of sign-ins
  std::map<int, SignReward> rewardButtons;
  int year = 0, month = 0, today = 0;  // the server's date the calendar shows

 private:
  void query_reply(Message& m);
  void sign_reply(Message& m);
  void fetch_reply(Message& m);
  void read_date();
  void build();
  void draw();
  void tap_reward(int button);
  void destroyed();
  bool signed_today() const { return signedDays.count(today) > 0; }
  bool awaiting_ = false;
  bool signing_ = false;
  std::optional<int> fetching_;
  int content_ = 0;
  Logic& L;
};

}  // namespace qm
