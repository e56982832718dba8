// Host operations of the screen: on-screen objects, layers and screen roots, texts and boxes,
// effects, sprite sheets, the loading screen, sound, random numbers, confirmation times.
#pragma once

#include "host/ops_core.h"
#include "host/ops_ui_media.h"
#include "host/ops_ui_nodes.h"
#include "host/ops_ui_text.h"

namespace qm {

struct UiOps : SpriteOps,
               ScreenRootOps,
               ButtonOps,
               FrameOps,
               LabelOps,
               EditBoxOps,
               ListOps,
               MsgBoxOps,
               EffectOps,
               SheetOps,
               LoadingOps,
               SoundOps,
               RandomOps,
               SettingsOps {};

}  // namespace qm
