// Host operations of the host-built personal city: the city scene, the building windows with
// the 1-second building tick, the labels the logic places on them and the mark of a newly opened
// building. A screen id of none stands for a screen not shown.
#pragma once

#include <optional>
#include <string>

#include "host/op.h"

namespace qm {

struct CityOps : virtual OpFamily {
  // ---- The city scene -------------------------------------------------------------------------
  HostOp<int()> CQMCreatePersonalCity{"CQMCreatePersonalCity", this};
  HostOp<void(int city)> CQMRemovePersonalCity{"CQMRemovePersonalCity", this};
  // Marks a building as newly opened; cityId none while the city is not shown.
  HostOp<void(std::optional<int> cityId, int buildingId)> CQMOnBuildingStatusOpen{
      "CQMOnBuildingStatusOpen", this};

  // ---- The building windows -------------------------------------------------------------------
  // Each returns the window; the host hands the window's rise button over by its fixed name
  // (MsgCaveMainBuildingRiseNewGuide, QMGetBookRoomRiseButObj, QMGetSubRoomRiseButObj) before
  // the call returns.
  HostOp<int()> CQMCaveMainBuilding{"CQMCaveMainBuilding", this};
  HostOp<int()> CQMCaveBookRoom{"CQMCaveBookRoom", this};
  HostOp<int(int techId, const std::string& icon)> CQMSubRoom{"CQMSubRoom", this};
  HostOp<int()> CQMWaveHouse{"CQMWaveHouse", this};
  // Replaces the text of a label placed on a host-drawn window.
  HostOp<void(const std::string& text, int screen, int label)> CQMModifyLabelInTaskView{
      "CQMModifyLabelInTaskView", this};

  // ---- The building tick ----------------------------------------------------------------------
  HostOp<int()> CQMCreateTick{"CQMCreateTick", this};
  // While the tick node lives the host calls QMTick(dt) every `seconds`.
  HostOp<void(int tick, int seconds)> CQMCaveStartTick{"CQMCaveStartTick", this};
  HostOp<void(int tick)> CQMCaveEndTick{"CQMCaveEndTick", this};
};

}  // namespace qm
