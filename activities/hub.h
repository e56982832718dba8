// The activities hub: the window listing the timed activities (escort, public boss, trials,
// tournament) with their level, times, rewards and description, the rows that want the
// player's attention first, and main icon 17, which the frame rule keeps lit and counted. The
// public-boss row carries the button of the paid substitute (its status with the day's
// public-boss windows, 3924/3925; its window of grades and prices, 3922/3923; the purchase,
// 3920/3921). Its times of day are the game server's.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/message.h"
#include "runtime/due.h"

namespace qm {

class Logic;

namespace data_activity {
struct Row {
  const char* actName;
  int order;
  int openID;
  const char* actTime;
  const char* reward;
  const char* desc;
};
const std::vector<Row>& Sheet1();
}  // namespace data_activity

struct SplendidInfo {
  std::string title, icon;
  bool isOpen = true;
  bool condition = false;
  bool isEffect = false;
  std::int64_t count = 0;
  bool isReward = false;
  std::optional<int> but, barObjId, butEffect, frameEffect;
};

struct SplendScrollViewInfo {
  double height = 560, useHeight = 0, posX = 10, posY = 554, dis = 6;
};

// One public-boss window of the day, in the server's time of day.
struct SplendBossTime {
  int opening_hour, opening_minute, opening_sec, close_hour, close_minute, close_sec;
};

namespace avatarStatus {
inline constexpr int kDefault = 0, canUse = 1, isUsing = 2, cannotUse = 3, disable = 4;
}

struct AvatarFightData {
  std::optional<int> status;
  std::optional<int> buttonObjId, buttonEffect, buttonTime;
};

struct AvatarPriceEntry {
  std::int64_t type = 0, count = 0;
};

struct AvatarData {
  std::optional<int> uiObjId, buttonUse, buttonCancel, buttonHelp, spriteList, spriteTick;
  std::optional<int> selectedAvatar;  // the grade selected
  std::map<int, int> bars;            // grade -> its bar
};

class Hub {
 public:
  explicit Hub(Logic& logic);
  void init();

  // ---- The window ---------------------------------------------------------------------------
  int QMSlendidEntryBack();
  void QMCloseSlendidUI();
  void QMSlendidDestuctor();
  void QMClickSplendidEntry(int button);

  // ---- Lit state, counts and the frame rule --------------------------------------------------
  void QMSetSplendEntryLight();
  void frame_due(FrameDue& due) const;
  void QMSetSplendidCount(int openID, std::int64_t count);
  void QMSetSplendidReward(int openID, bool isReward);
  void QMSetSplendidEffect(int openID, bool flag);
  void QMSetZhenJunStatus(bool flag);
  void QMSetZhenjunBaomingStatus(bool flag) { isBaoming = flag; }
  void QMSetSplendidCountFlag();
  void QMSetSplendFlagLight();
  void QMSlendidSetFunOpen(int openId, bool flag);
  void QMfunctionOpenLight(int openID);
  void QMfunctionOpenLoginLight(const std::vector<int>& list);
  bool QMSplendEntryisLight() const;
  std::int64_t QMGetSplendidCount() const;
  // Whether row a comes before row b.
  bool QMSortSlendidData(const data_activity::Row& a, const data_activity::Row& b) const;
  void QMSetZhenJunDouFa();
  std::int64_t QMGetTodaySecond1() const;
  static std::int64_t QMGetTodaySecond2(int h, int m, int s) { return h * 3600 + m * 60 + s; }

  // ---- The substitute -------------------------------------------------------------------------
  void QMSplendAvatarDataInit();
  void QMSplendSendGetAvatarStatus();
  void QMSplendAvatarSetStatus(int status);
  void QMSplendAvatarUpdateStatus(bool flag);
  void QMSplendAvatarButtonHandler(int button);
  void QMSplendAvatarTimeHandler(int label);
  std::int64_t QMSplendAvatarGetDeltaTime() const;
  bool QMSplendAvatarIsInTime() const;
  void QMAvatarUISendGetList();
  void QMAvatarUICreate(const std::vector<std::vector<AvatarPriceEntry>>& grades);
  void QMAvatarUIRemove();
  void QMAvatarUIDestructor();
  void QMAvatarUIVisible(bool visible);
  void QMAvatarButtonHandler(int button);
  void QMAvatarBarhandler(int button);
  void QMAvatarSendUseAvatar(int grade);
  // The grades of a price text: entries of type and count; none for "empty" or garbage.
  static std::vector<std::vector<AvatarPriceEntry>> parse_prices(const std::string& pricestr);
  // The windows of a time text; none for "empty".
  static std::vector<SplendBossTime> parse_windows(const std::string& timestr);

  std::map<int, SplendidInfo> slendid_anthor_info;
  std::map<int, std::int64_t> slendid_origin_count;
  std::vector<data_activity::Row> slendid_data;
  SplendScrollViewInfo slendScrollViewInfo;
  std::optional<int> slendid_entry_object, slendScrollView_object;
  int zhenjunStatus = 0;
  bool zhenjuning = true;
  bool isBaoming = false;
  bool isSplendidLighting = false;
  bool isSetSplendNum = true;

  AvatarFightData avatarFightData;
  std::vector<SplendBossTime> splendBossTimeData;
  std::map<int, std::int64_t> avatarPriceData;
  AvatarData avatarData;

 private:
  void reset_for_entry();
  void build_row(const data_activity::Row& row);
  void QMSplendAddEffectToBar(int openId);
  void remove_effects(SplendidInfo& info);
  bool fun_open(int id) const;
  bool tournament_wants_attention() const;
  void write_icon(bool lit);
  void recvStatus(Message& m);
  void recvPrices(Message& m);
  void recvUse(Message& m);
  void avatarEffectCreate();
  void avatarEffectRemove();
  void avatarTimeCreate();
  void avatarTimeRemove();
  std::string str(int n) const;
  Logic& L;
};

}  // namespace qm
