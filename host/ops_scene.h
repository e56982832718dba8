// Host operations of the walking scene: the scene object and its backgrounds, the map's tile
// positions, figures with their movies, mounts and walks, monsters' speech bubbles, portals,
// the dungeon guide arrow and the host's own scene windows.
//
// The host draws and moves the figures. It calls the logic back by fixed names: a figure that
// needs the movie of a status ("QMSceneCharDisplay"), the leader entering a tile
// ("QMSceneLeadCharSendPos"), the leader touching a monster ("MsgSceneMonsterExecuteTrigerEvent")
// or an NPC ("MsgSceneNpcExecuteTrigerEvent"), and arriving at a portal that listens
// ("MsgSceneTransferMatrixTrigerEvent").
#pragma once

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
  // Asked once, when the first scene of a run is entered.
  HostOp<void()> CQMGardenQueryProduct{"CQMGardenQueryProduct", this};
  HostOp<void()> CQMShareIsHaveRecord{"CQMShareIsHaveRecord", this};
};

}  // namespace qm
