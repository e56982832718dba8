// Host operations of the walking scene: the scene object and its backgrounds, the map's tile
// positions, figures with their movies, mounts and walks, monsters' speech bubbles, portals,
// the dungeon guide arrow and the host's own scene windows.
//
// The host draws and moves the figures. It calls the logic back by fixed names: a figure that
// needs the movie of a status ("QMSceneCharDisplay"), the leader entering a tile
// ("QMSceneLeadCharSendPos"), the leader touching a monster ("MsgSceneMonsterExecuteTrigerEvent")
// or an NPC ("MsgSceneNpcExecuteTrigerEvent"), and arriving at a portal that listens
// ("MsgSceneTransferMatrixTrigerEvent"). The path search and the plot player's pages are the
// host's too.
#pragma once

#include <cstdint>
#include <string>

#include "host/ops_core.h"

namespace qm {

struct SceneOps : virtual OpFamily {
  // The scene position of a tile's centre.
  HostOp<Point(int tx, int ty)> CQMMapPositionForTileCoord{"CQMMapPositionForTileCoord", this};
  // A walking scene of a kind (1 the public city, 2 the others) on the scene layer; flag 0 on
  // tower floors, 1 elsewhere.
  HostOp<int(int kind, int flag)> CQMSceneCreateNew{"CQMSceneCreateNew", this};
  // A background picture on layer 1 (near) or 2 (far) of the scene.
  HostOp<void(int scene, int layer, const std::string& path)> CQMSceneLoadBgView{
      "CQMSceneLoadBgView"};
  // While locked the scene takes no touches (its figures and the ground); the boss scenes lock
  // it for a ready phase or a revive wait.
  HostOp<void(bool locked)> CQMSceneSetBeLocked{"CQMSceneSetBeLocked", this};
  // The grey look of the scene while the leader lies dead.
  HostOp<void(bool on)> CQMSceneSetIsDeadedEffect{"CQMSceneSetIsDeadedEffect", this};
  // Removes the version label of the login screens.
  HostOp<void()> CQMdeleteGameVersion{"CQMdeleteGameVersion", this};

  // A player figure standing at a position, named; the host reports its movies by charId.
  HostOp<int(int scene, const std::string& name, int nameFlag, std::int64_t charId, int face,
             double px, double py)>
      CQMCreateSceneCharPushBg{"CQMCreateSceneCharPushBg", this};
  // The figure the player moves by touch and the host's path search.
  HostOp<void(int scene, int figure)> CQMSceneSetLeadChar{"CQMSceneSetLeadChar", this};
  // A monster figure; guard 1 for a group that is no boss.
  HostOp<int(int scene, const std::string& name, int nameFlag, std::int64_t monsterId,
             int faceToSide, double px, double py, int guard)>
      CQMCreateSceneMonsterPushBg{"CQMCreateSceneMonsterPushBg", this};
  HostOp<int(int scene, std::int64_t npcId, const std::string& name, int a, int b, double px,
             double py)>
      CQMCreateNpcPushBg{"CQMCreateNpcPushBg", this};
  // Walking speed of a figure (scene points a second).
  HostOp<void(int figure, double speed)> CQMCharMovieSetMoveSpeed{"CQMCharMovieSetMoveSpeed", this};
  // Walks a figure straight to a position at a speed.
  HostOp<void(int figure, double px, double py, double speed)> CQMCharSetMoving{"CQMCharSetMoving",
                                                                                this};
  // Stops the walk of a figure.
  HostOp<void(int figure)> CQMStopMove{"CQMStopMove", this};
  // The movie of a status is CQMCharMovieLoadMovieWithPath of the battle's family.
  // The mount drawn under the rider.
  HostOp<void(int figure, const std::string& path, int frameCount, double secondsPerFrame,
              double anchorX, double anchorY, double scale)>
      CQMCharMovieLoadRideMovieWithPath{"CQMCharMovieLoadRideMovieWithPath", this};
  HostOp<void(int figure)> CQMCharMovieRemoveRideMovie{"CQMCharMovieRemoveRideMovie", this};
  HostOp<void(int figure, bool visible)> CQMCharMovieSetMovieVisible{"CQMCharMovieSetMovieVisible",
                                                                     this};
  // Runs the figure's movie again; the host then asks "QMSceneCharDisplay" for it.
  HostOp<void(int figure, int status, int charType)> CQMCharMovieRunningMovie{
      "CQMCharMovieRunningMovie"};
  // Idle speech lines over a figure, shown in turn.
  HostOp<void(int figure, const std::string& line)> CQMPushNpcBubblingText{
      "CQMPushNpcBubblingText"};
  HostOp<void(int figure, int kind)> CQMShowNpcBubbling{"CQMShowNpcBubbling", this};
  HostOp<void(int figure, bool listen)> CQMNpcSetOpenTriggerListen{"CQMNpcSetOpenTriggerListen",
                                                                   this};

  // A portal at a position of the scene.
  HostOp<int(int scene, double px, double py, int portalId)> CQMCreateTransferMatrixInPublicCity{
      "CQMCreateTransferMatrixInPublicCity"};
  HostOp<void(int portal, bool listen)> CQMTransferMatrixSetOpenTriggerListen{
      "CQMTransferMatrixSetOpenTriggerListen"};
  // The map of the scene being built, and its template, for the host's path search.
  HostOp<void(int mapId)> CQMSetMapId{"CQMSetMapId", this};
  HostOp<void(std::int64_t templateId)> CQMSetFBid{"CQMSetFBid", this};
  // The dungeon guide arrow points at a position.
  HostOp<void(double px, double py)> CQMSceneSetDirectDestination{"CQMSceneSetDirectDestination",
                                                                  this};
  // The host's dungeon choice window.
  HostOp<void()> CQMCreateDuplicateChooseInterface{"CQMCreateDuplicateChooseInterface", this};
  // The host's path search. The logic hands it the map's grid through the fixed-name
  // callbacks (GetMapWidth, IniWallData, isWallAtTileCoord, findReplace, GetTaskPos ...).
  // One blocked tile entered into the host's path grid (tiles from 0).
  HostOp<void(int tx, int ty)> CQMIniWallData{"CQMIniWallData", this};
  // The free tile used instead of a blocked destination, answered during findReplace.
  HostOp<void(int tx, int ty)> CQMSetReplacePos{"CQMSetReplacePos", this};
  // Calls GetTaskPos(taskId) back before returning; its answer is returned.
  HostOp<int(std::int64_t taskId)> CQMGetTaskPos{"CQMGetTaskPos", this};
  // Searches and walks the leader towards what GetTaskPos set; false when no path leads there.
  HostOp<bool()> CQMTaskStartSearch{"CQMTaskStartSearch", this};
  // What GetTaskPos sets: the target id, the tile the walk ends on, or the city portal's tile.
  HostOp<void(std::int64_t targetId)> CQMSetNPCId{"CQMSetNPCId", this};
  HostOp<void(int tx, int ty)> CQMSetTaskPos{"CQMSetTaskPos", this};
  HostOp<void(int tx, int ty)> CQMSetSendPos{"CQMSetSendPos", this};
  // Searches and walks the leader to a tile; false when no path leads there.
  HostOp<bool(int tx, int ty)> CQMStartSearch{"CQMStartSearch", this};
  // The task mark over an NPC figure.
  HostOp<void(int figure, bool on)> CQMNPCSetIshaveDialog{"CQMNPCSetIshaveDialog", this};
  // An NPC's dialog box on the message-box layer with its name, line and animation.
  HostOp<int(const std::string& name, const std::string& line, int animationId)>
      CQMCreateDialogBoxInsetMsgLayer{"CQMCreateDialogBoxInsetMsgLayer", this};

  // The played flags of stories, kept by the host per character across runs.
  HostOp<bool(const std::string& charId, const std::string& kind, std::int64_t taskId,
              const std::string& story)>
      CQMGetWordsFlag{"CQMGetWordsFlag", this};
  HostOp<void(const std::string& charId, const std::string& kind, std::int64_t taskId,
              const std::string& story)>
      CQMSetWordsFlag{"CQMSetWordsFlag", this};
  HostOp<bool(const std::string& charId, const std::string& kind, std::int64_t taskId,
              const std::string& groupId, const std::string& story)>
      CQMGetMoreWordsFlag{"CQMGetMoreWordsFlag", this};
  HostOp<void(const std::string& charId, const std::string& kind, std::int64_t taskId,
              const std::string& groupId, const std::string& story)>
      CQMSetMoreWordsFlag{"CQMSetMoreWordsFlag", this};

  // The plot player's pieces: a page panel (picture "" for none), a comic page whose handler
  // runs with the page id once its turn is over, the turn itself, the pressed look of a
  // portrait, a node bobbing between its place and a point, the menu layer shown or hidden.
  // While a panel is shown the host calls QMClickPageTurn(dt) with the seconds passed.
  HostOp<int(const std::string& picture)> CQMCreatPlotSession{"CQMCreatPlotSession", this};
  HostOp<int(const std::string& image, const std::string& handler, int zorder)> CQMCreatePage3d{
      "CQMCreatePage3d", this};
  HostOp<void(int page, int direction, double seconds)> CQMPlayManhua{"CQMPlayManhua", this};
  HostOp<void(int node, int opacity)> CQMturnOnClickedView{"CQMturnOnClickedView", this};
  HostOp<void(int node, double x, double y, double speed)> CQMSpriteMoveToRepeat{
      "CQMSpriteMoveToRepeat", this};
  HostOp<void(bool visible)> CQMSetMenuLayerVisible{"CQMSetMenuLayerVisible", this};

  // Asked once, when the first scene of a run is entered.
  HostOp<void()> CQMGardenQueryProduct{"CQMGardenQueryProduct", this};
  HostOp<void()> CQMShareIsHaveRecord{"CQMShareIsHaveRecord", this};
};

}  // namespace qm
