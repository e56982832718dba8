// The escort: ghost runners sent along five lanes for spirit stones and war soul, guarded by a
// friend, robbed by other players in a battle, sped by incense offered to the God of Wealth.
// Here are its records, its message layer (every request, reply and push of 5900-5931, the
// login query of the own run, the robbery battle) and its thin screens: the escort scene with
// its runners, a runner's details, the start window with its friend list, the prayer window.
// The escort opens through router type 404 and reopens that way after a robbery battle.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/message.h"

namespace qm {

class Logic;

namespace data_escort {
struct EsConf {
  int max_incense;  // the incense that brings the God of Wealth
  int suffer_num;   // the times a runner can be robbed
};
const EsConf& esconf();
}  // namespace data_escort

struct EscortRunner {
  std::int64_t charId = 0;
  int emissary = 0;  // grade 1 to 5
  std::int64_t endTime = 0, needTime = 0;
  int object = 0;  // its button in the scene
};

struct EscortFriend {
  std::int64_t charId = 0;
  std::string name;
  std::int64_t level = 0, job = 0, count = 0, power = 0, state = 0;
};

struct EscortConf {
  bool isOpen = false;
  int enterArg = 0;  // 1: back from a battle, the current scene stays
  int state = 0;     // own run: 1 running, 0 none
  std::int64_t escort_endTime = 0;
  std::int64_t refCost = 0;
  int emissary = 0;
  std::int64_t needTime = 0;
  int isAdditionalToday = 0;
  std::int64_t interceptTodayRemainCount = 0, escortTodayRemainCount = 0, helpFriendTodayCount = 0;
  std::vector<EscortRunner> runners;
};

struct EscortStartLogic {
  bool isOpen = false;
  int messengerId = 1;
  std::int64_t refCountToday = 0;
  std::int64_t flushTodayCount = 0;
  std::vector<EscortFriend> recentFriends, friends;
  std::int64_t chosenFriend = -1;
};

struct EscortOffering {
  std::int64_t charId = 0;
  std::int64_t type = 0;
  std::string name;
};

struct EscortPrayLogic {
  bool isOpen = false;
  int isBuddha = 0;
  std::int64_t endTimeBuddha = 0, incenseValue = 0, maxIncense = 0;
  std::vector<EscortOffering> offerings;  // the last four
};

struct EscortCharTips {
  std::int64_t charId = 0;
  std::string name;
  std::int64_t level = 0, robbed = 0, robLimit = 0, endTime = 0;
  std::int64_t guardId = -1;
  std::string guardName;
  std::int64_t gainMoney = 0, gainSoul = 0;
  int isBeIntercepting = 0;
};

// Object ids of the escort's screens, 0 while not shown.
struct EscortSceneObjects {
  int root = 0, startBtv = 0, countsLabel = 0, moneyLabel = 0;
  int tips = 0, start = 0, startLabel = 0, friendBox = 0, pray = 0, prayLabel = 0;
  std::map<int, std::int64_t> buttonChar;  // runner and friend buttons -> character
  std::map<int, int> buttonIncense;        // prayer buttons -> incense kind
};

class Escort {
 public:
  explicit Escort(Logic& logic) : L(logic) {}
  void init();
  // A new entry into the game: nothing of a former character's escort stays.
  void reset_for_entry();

  // ---- Entries ----------------------------------------------------------------------------
  void QMEnterEscortScene(int arg);
  void QMGetEscortStateLogin();
  std::int64_t QMGetEscortEndTimePush() const;
  void QMEscortGhostMove();

  // ---- Senders (escortMessage) -------------------------------------------------------------
  void sendMessage(int protId);
  void sendMessageGetCharInfo(std::int64_t charId);
  void sendStart(std::int64_t charId);
  void sendMessageInterceptChar(std::int64_t charId);
  void sendMessageIncense(int incenseId);

  EscortConf escort_conf_No;
  EscortStartLogic escortStartLogicNo;
  EscortPrayLogic escortPrayLogicNo;
  EscortCharTips tips;
  EscortSceneObjects escortSceneObjecte;

 private:
  // Handlers (escortMessage)
  void enterReceive(Message& m);
  void receiveCharInfo(Message& m);
  void receiveEnterStartScene(Message& m);
  void receiveFriendList(Message& m);
  void receiveStartTransport(Message& m);
  void completedImmediately(Message& m);
  void receiveGoldOpen(Message& m);
  void receiveComplete(Message& m);
  void receiveInterceptChar(Message& m);
  void enterPrayerScene(Message& m);
  void receiveIncense(Message& m);
  void receiveExitPrayerScene(Message& m);
  void receivePushIncense(Message& m);
  void receiveExitEscort(Message& m);
  void receiveCompleteMine(Message& m);
  void receiveRefresh(Message& m);
  void receiveCallGhost(Message& m);
  void loginReceive(Message& m);

  // Screen functions
  void getScenInfo(Message& m);
  void buildScene();
  void drawRunners();
  // Takes the runners' buttons off the road (their records stay).
  void clear_runner_objects();
  void afreshMessenger(std::int64_t charId, const EscortRunner* info);
  void showMoney(bool);
  void showEscortNum();
  void buildTips();
  void buildStart();
  void refreshStart();
  void buildFriendBox();
  void buildPray();
  void drawPray();
  void closeStart();
  void closePray();
  void closeScene();

  // The text of a row of escortPromptStr.
  std::string text(int row) const;
  void fail(const std::string& t) const;
  void ok(const std::string& t) const;
  // A result the handler has no row for: the error table's text.
  void fail_code(std::int64_t code) const;
  bool in_range(std::string_view what, std::int64_t v, std::int64_t lo, std::int64_t hi) const;
  void register_handlers();
  Logic& L;
};

}  // namespace qm
