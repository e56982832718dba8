// The main icons: 30 numbered badge slots, each a count and an effect flag that features and
// the server set at any time; a button bound to a slot shows its count badge and its glow and
// follows every change. Slot 9 glows on the bottom bar's toggle while the bar is closed and a
// bar button has something to show. The server lights slots with the icon push 2451.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>

#include "host/message.h"

namespace qm {

class Logic;

namespace Prot_IconPushMSG_ID {
inline constexpr int C2S_Push = 2450;
inline constexpr int S2C_Push = 2451;
inline constexpr int C2S_Strengthen = 2452;
inline constexpr int S2C_Strengthen = 2453;
inline constexpr int C2S_Compose = 2454;
inline constexpr int S2C_Compose = 2455;
inline constexpr int C2S_ExpBuff = 2456;
inline constexpr int S2C_ExpBuff = 2457;
}  // namespace Prot_IconPushMSG_ID

struct MainIconSlot {
  std::int64_t value = 0;
  std::int64_t flag = 0;
  bool ifbar = false;
  bool ifValueShow = false;
  bool ifEffectShow = false;
  std::optional<int> objectId;
  std::optional<int> valueObjectId;
  std::optional<std::int64_t> second;
  double countX = 65, countY = 65;
  // What draw() last showed on objectId (the count or full mark; the effect: 0 none, 1
  // playing, 2 still): the badge and the effect are made again only when that changes.
  std::optional<int> drawnOn;
  std::optional<std::int64_t> drawnValue;
  std::optional<int> drawnEffect;
};

class MainIcons {
 public:
  explicit MainIcons(Logic& logic);
  void init();
  // A new entry into the game: every count and flag back to 0 (bindings stay with their
  // buttons).
  void reset();

  void QMMainIconFlagRegHandler(int slot, int buttonId);
  void QMMainDelIconFlag(int buttonId);
  void QMResetMainUIIconFlag(int slot, std::int64_t flag, std::optional<std::int64_t> count = {});
  std::int64_t QMGetMainIconVulae(int slot) const;
  std::int64_t QMGetMainIconFlag(int slot) const;
  void setNewGuideMainUIFlag(int flag);
  // Recomputes slot 9's flag for a slot (none: always).
  void _OpenBattonFlag(std::optional<int> slot = {});
  void draw(int slot);
  void ReceiveMainUIIconFlag(int fd, Message& m);

  const MainIconSlot* slot(int n) const;
  // Records of server icon numbers that have no slot: stored, never bound or drawn.
  const std::map<std::int64_t, MainIconSlot>& others() const { return others_; }

 private:
  MainIconSlot* at(int n);
  // The slot's count or full mark, and its glow: each made again only when what it shows
  // changed.
  void draw_value(int n, MainIconSlot& s, int button, std::int64_t shows);
  void draw_effect(int n, MainIconSlot& s, int button, bool inPublicCity);
  Logic& L;
  std::array<MainIconSlot, 31> MainUIFlagNo{};  // [1..30]
  std::map<std::int64_t, MainIconSlot> others_;
  int newGuideflag = 0;
};

}  // namespace qm
