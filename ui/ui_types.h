// Small shared types of the UI services: ids that may be absent, pop-up kinds, results.
#pragma once

#include <optional>
#include <string>

namespace qm {

// A UI object id that may be absent. Builders add to a parent only when one is given;
// setters, getters and removers do nothing (but log) for an absent id.
using UiId = std::optional<int>;

// The order in which queued pop-ups open, lowest first. Two names share 0; none has 5.
namespace UIdequetypeTable {
inline constexpr int publickBossReward = 0;
inline constexpr int battleField = 0;
inline constexpr int fightRewards = 1;
inline constexpr int plotDialogue = 2;
inline constexpr int copyScore = 3;
inline constexpr int taskComplete = 4;
inline constexpr int beEquipped = 6;
inline constexpr int upgradePrompt = 7;
inline constexpr int upgradePromptView = 8;
inline constexpr int mainuiButtonOpen = 9;
inline constexpr int receivedTask = 10;
inline constexpr int msgText = 11;
inline constexpr int friendRequest = 12;
inline constexpr int vipAD = 13;
inline constexpr int weiboShared = 14;
inline constexpr int sharedSuccess = 15;
inline constexpr int giftScene = 16;
inline constexpr int loginView = 17;
inline constexpr int shopScene = 18;
}  // namespace UIdequetypeTable

// Toast kinds of QMMsgTextCreateWithString.
inline constexpr int kToastNotice = 0;
inline constexpr int kToastFailure = 1;
inline constexpr int kToastFightReward = 2;

// Box types and answers.
inline constexpr int kBoxNotice = 0;
inline constexpr int kBoxQuestion = 1;
inline constexpr int kBoxOk = 1;
inline constexpr int kBoxCancel = 0;

// Layer codes of the render helpers, and the design space they lay out in.
inline constexpr int layer_ui = 0;
inline constexpr int layer_menu = 1;
inline constexpr int layer_interface = 2;
inline constexpr double render_sx = 1024;
inline constexpr double render_sy = 768;

// Two ids a builder returns together.
struct UiPair {
  int first = 0;
  int second = 0;
};

}  // namespace qm
