// Reward-back activities: the list asked at login (its first answer only shows the main
// screen's button and lights icon 30) and on each touch of that button (its answer opens the
// screen), one activity's things and rewards, claims, and the server's pushes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace qm {

class Logic;
class Message;

// A thing of an activity, as the screen shows it.
struct FeedbackThing {
  std::int64_t id = 0;
  std::int64_t condition = 0;
  std::int64_t target = 0;
  int state = 0;  // 0 not yet, 1 ready to claim, 2 claimed
  std::vector<std::pair<std::int64_t, std::int64_t>> rewards;  // id or currency code, count
};

// "|" records of "_" fields, a final empty record dropped.
std::vector<std::vector<std::string>> FeedBackDataSplit(const std::string& text);

class Feedback {
 public:
  explicit Feedback(Logic& logic) : L(logic) {}
  void init();
  // Per character: nothing of the previous character's activities is kept.
  void reset_for_entry();

  void MsgFeedBackLoadFaceToc();
  void MsgFeedBackGetThinkToc(std::int64_t activityId);
  void MsgFeedBackGetGiftBagToc(std::int64_t activityId, std::int64_t thingId);
  int QMGetFeedbackActivityNum() const { return static_cast<int>(ActivityArray.size()); }

  void createQMFeedbackUI(const std::string& activityText);
  void FeedBackClickHuodongButton(int button);
  void createActivityThing(const std::string& thingText, const std::string& rewardText);

  bool open() const { return feedBackUI != 0; }

  std::vector<std::vector<std::string>> ActivityArray;
  int curActivityBtn = 0;
  int feedBackUI = 0;
  std::int64_t isRewardNum = -1;
  std::vector<FeedbackThing> things;         // of the selected activity
  std::vector<int> activityButtons;          // by position in ActivityArray
  std::map<int, std::int64_t> claimButtons;  // button -> thing id

 private:
  void MsgFeedBackLoadFace(int fd, Message& m);
  void MsgFeedBackGetThink(int fd, Message& m);
  void MsgFeedBackGetGiftBag(int fd, Message& m);
  void MsgFeedBackNotice(int fd, Message& m);
  void MsgFeedBackNoticeRewardNum(int fd, Message& m);
  void close();
  void destructor();
  std::int64_t selected_activity() const;
  // A thing's condition: its text read through the feature's context, filled with the target.
  std::string condition_text(std::int64_t condition, std::int64_t target);
  std::array<std::string, 5> conditionFormats_;
  int thingsNode_ = 0;
  int descLabel_ = 0;
  Logic& L;
};

}  // namespace qm
