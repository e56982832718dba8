// Host operations of the quest screens: the host's task tracker panel, the content node and the
// stops of a scroll list, the task window's tab buttons and description pane, and the plain
// host labels the task window draws its rows with.
#pragma once

#include <string>

#include "host/ops_core.h"

namespace qm {

struct TaskOps : virtual OpFamily {
  // The tracker panel of the host's main-screen layout; its content size is the host's.
  HostOp<int()> CQMCreateTaskIcon{"CQMCreateTaskIcon", this};
  // The node that carries a scroll list's content; its position is the list's scroll offset.
  HostOp<int(int slide)> CQMUISliderGetSliderSprite{"CQMUISliderGetSliderSprite", this};
  // Holds the list at that content position and stops its scrolling.
  HostOp<void(int slide, double x, double y)> CQMUISliderStopAtPosition{"CQMUISliderStopAtPosition",
                                                                        this};
  // Scrolling across and up and down on (1) or off (0).
  HostOp<void(int slide, int across, int upDown)> CQMUISliderEnableSlide{"CQMUISliderEnableSlide",
                                                                         this};
  HostOp<Point(int id)> CMQSpriteGetPostion{"CMQSpriteGetPostion", this};
  // 1: the node takes touches; 0: it does not.
  HostOp<void(int id, int flag)> CQMSpriteTouches{"CQMSpriteTouches", this};
  // Adds a to b.
  HostOp<void(int a, int b)> CQMAddSpriteAToSpriteB{"CQMAddSpriteAToSpriteB", this};

  // The task window's description pane, with the commit button the host keeps inside it (a
  // touch calls the fixed handler MsgClickCommitButton).
  HostOp<int()> CQMCreateTaskDescView{"CQMCreateTaskDescView", this};
  HostOp<void(int pane, int visible)> CQMSetTaskDescViewVisible{"CQMSetTaskDescViewVisible", this};
  // Removes what the logic put in the pane; the host's commit button stays.
  HostOp<void(int pane)> CQMRemoveTaskDescViewChildren{"CQMRemoveTaskDescViewChildren", this};
  // The three tab buttons; a touch calls the fixed handlers QMShowMainTable, QMShowDailyTable
  // and QMShowRewardsTable. Frame 1 is the highlighted look.
  HostOp<int()> CQMCreateMainTaskButton{"CQMCreateMainTaskButton", this};
  HostOp<int()> CQMCreateDailyTaskButton{"CQMCreateDailyTaskButton", this};
  HostOp<int()> CQMCreateRewardsTaskButton{"CQMCreateRewardsTaskButton", this};
  // The figure of a count badge (CQMcreateCountPrompt).
  HostOp<void(int badge, int count)> CQMsetCountPromptCount{"CQMsetCountPromptCount", this};

  // Plain host labels: made alone, measured, put on a sprite at a place, moved, deleted, and
  // drawn in the host's finished colour (flag 1) or its plain one (0).
  HostOp<int(const std::string& text, const std::string& font, double size)> CQMLabelNew{
      "CQMLabelNew", this};
  HostOp<Point(int label)> CQMGetLabelSize{"CQMGetLabelSize", this};
  HostOp<void(int label, int sprite, double x, double y)> CQMSetLabelToSprite{"CQMSetLabelToSprite",
                                                                              this};
  HostOp<void(int label, double x, double y)> CQMSetLabelPos{"CQMSetLabelPos", this};
  HostOp<void(int label)> CQMDelLabel{"CQMDelLabel", this};
  HostOp<void(int label, int flag)> CQMModifyLabelColor{"CQMModifyLabelColor", this};

  // The commit button of a task description pane: enabled (1) or not (0), and the frame of
  // its animation it stands still at.
  HostOp<void(int pane, int enabled)> CQMSetCommitButton{"CQMSetCommitButton", this};
  HostOp<void(int pane, int frame)> CQMCommitButtonPauseAt{"CQMCommitButtonPauseAt", this};
};

}  // namespace qm
