// The fixed music and sound lists and the calls that play them.
#include "runtime/core.h"
#include "ui/ui.h"

namespace qm {

// The position in this list is the music's number, counted from 1, so inserting or reordering
// entries changes what existing callers play. music_of_scene_type relies on it: its 3 and 4 are
// fuben.mp3 and tower.mp3.
const std::vector<std::string>& Ui::shared_audio_music_deque() {
  static const std::vector<std::string> list = {
      "audio/music/publicCity.mp3", "audio/music/dongfu.mp3", "audio/music/fuben.mp3",
      "audio/music/tower.mp3",      "audio/music/garden.mp3", "audio/music/battle.mp3",
      "audio/music/worldBoss.mp3",
  };
  return list;
}

// Numbered from 1 as well: index 6 is strengthen.mp3. New sounds belong at the end to keep the
// existing numbers.
const std::vector<std::string>& Ui::shared_audio_always_sound_deque() {
  static const std::vector<std::string> list = {
      "audio/sound/lvup.mp3",
      "audio/sound/batwin.mp3",
      "audio/sound/batlose.mp3",
      "audio/sound/click.mp3",
      "audio/sound/money.mp3",
      "audio/sound/strengthen.mp3",
      "audio/sound/item_use.mp3",
      "audio/sound/burn.mp3",
      "audio/sound/hit_atk.mp3",
      "audio/sound/hit_cast.mp3",
      "audio/sound/jianxian_atk.mp3",
      "audio/sound/jianxian_cast.mp3",
      "audio/sound/mingwang_atk.mp3",
      "audio/sound/mingwang_cast.mp3",
      "audio/sound/tianshi_atk.mp3",
      "audio/sound/tianshi_cast_fire.mp3",
      "audio/sound/tianshi_cast_heal.mp3",
      "audio/sound/tianshi_cast_thunder.mp3",
  };
  return list;
}

void Ui::QMAudioMusicPlaying(int index) {
  const auto& list = shared_audio_music_deque();
  // The size is cast to int so that a negative index compares as negative and is rejected.
  if (index < 1 || index > static_cast<int>(list.size())) {
    L.debug("【Warning】播放背景音乐所带index查找为空,index=" + std::to_string(index));
    return;
  }
  L.host.CQMplayBgSound(list[static_cast<std::size_t>(index - 1)]);
}

// Returns the host's effect handle, or -1 when the index is out of range and nothing is played.
int Ui::QMAudioSoundPlaying(int index) {
  const auto& list = shared_audio_always_sound_deque();
  if (index < 1 || index > static_cast<int>(list.size())) {
    L.debug("【Warning】播放声效所带index查找为空,index=" + std::to_string(index));
    return -1;
  }
  return L.host.CQMplayEffect(list[static_cast<std::size_t>(index - 1)]);
}

// The name isn't checked against the list above; any non-empty text becomes a path. Numbers and
// empty text give nullopt.
std::optional<std::string> Ui::QMAudioSoundNameTransformToPath(const Value& name) {
  if (!name.is_text() || name.text_ref().empty()) return std::nullopt;
  return "audio/sound/" + name.text_ref() + ".mp3";
}

// Types without a track of their own fall back to music 1.
int Ui::music_of_scene_type(int sceneType) {
  switch (sceneType) {
    case 2:
      return 3;
    case 3:
      return 4;
    default:
      return 1;
  }
}

}  // namespace qm
