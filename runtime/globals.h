// Shared state every subsystem reads: the gateway connection, the account and character ids,
// the scene and battle flags, and the window geometry read once at start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace qm {

// Colours are packed as 0xRRGGBB, red in the highest byte, with no alpha.
inline constexpr int RGBColorRed = 0xFF0000;
inline constexpr int RGBColorWhite = 0xFFFFFF;
inline constexpr int RGBColorGreen = 0x00FF00;
inline constexpr int RGBColorYellow = 0xFFFF00;
inline constexpr int RGBColorGray = 0x9A9A9A;
inline constexpr int RGBColorBlack = 0;

// The defaults describe a 1024 by 768 window with its origin at the bottom left and y growing
// upwards: the top edge is at 768, and the left and right points sit at half height, 384.
struct WindowGeometry {
  double globalWinWidth = 1024, globalWinHeight = 768;
  double globalWinLeftX = 0, globalWinLeftY = 384;
  double globalWinRightX = 1024, globalWinRightY = 384;
  double globalWinTopX = 512, globalWinTopY = 768;
  double globalWinBottomX = 512, globalWinBottomY = 0;
  double globalWinCenterX = 512, globalWinCenterY = 384;
  double globalWinLeftTopX = 0, globalWinLeftTopY = 768;
  double globalWinRightTopX = 1024, globalWinRightTopY = 768;
  double globalWinLeftBottomX = 0, globalWinLeftBottomY = 0;
  double globalWinRightBottomX = 1024, globalWinRightBottomY = 0;
};

struct Globals {
  // The connection and both ids start at -1, so 0 does not mean unset.
  int globalFd = -1;
  std::int64_t globalUserId = -1;
  std::int64_t globalCharId = -1;
  std::string globalCharName;
  // Empty until set, so no object number or scene position has to stand for "none".
  std::optional<int> globalCharObjectId;
  std::optional<int> globalCharSceneTx, globalCharSceneTy;
  bool globalBattling = false;
  bool globalBeInGameScene = false;
  bool globalBeFinishLogin = false;
  bool globalFinishCreatedLeadChar = false;
  bool globalScenePopWinBeExist = false;

  int globalCreateGame = 0;
  std::int64_t globalEnterBatDelay = 0;

  std::string CONF_GATEWAY_IP;
  int CONF_GATEWAY_PORT = 0;

  WindowGeometry win;
};

}  // namespace qm
