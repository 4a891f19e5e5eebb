#include "game/rules/board/arena_music.h"

#include <algorithm>

#include "dungeon/scene/stream_gain.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "game/rules/board/dungeon.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"

namespace {

// The layer and the arena it belongs to, compared by address only: the arena's destructor stops it.
struct BattleLayer {
  const DskDungeon* arena = nullptr;
  Vyr::WeakRef stream;
};
BattleLayer& Layer() {
  static BattleLayer layer;
  return layer;
}

}  // namespace

void DskStartArenaMusic(DskDungeon* arena) {
  if (!arena) return;
  const float start = arena->GetMusicStartParameter();
  if (OrvApp* app = OrvApp::Instance()) {
    app->PlayMusic(arena->musicFile.empty() ? nullptr : arena->musicFile.c_str(), start, arena, false, 0.0f, 0.5f);
    if (OrvMusicTrack* music = app->GetMusic()) music->SetVolume(std::clamp(arena->GetMusicVolume(), 0.0f, 1.0f));
  }
  DskStopArenaMusic(Layer().arena);
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (arena->battleLayerFile.empty() || !sounds) return;
  // The layer's file opens and decodes on its own thread; it starts in step once its chunks are in.
  Vyr::SoundStream* layer = sounds->GetStreamInBackground(arena->battleLayerFile.c_str(), arena, false);
  if (!layer) return;
  Layer() = {arena, Vyr::WeakRef(layer)};
  layer->SetLoopPosition(start);
  layer->Play(true);
  layer->SetVolume(0.0f);
}

void DskUpdateArenaMusic(DskDungeon* arena, float dt) {
  if (!arena || Layer().arena != arena) return;
  if (auto* layer = Layer().stream.GetAs<Vyr::SoundStream>())
    EmwMoveStreamGain(layer, arena->GetAmbientVolume() * arena->GetVolumeFactor(), dt);
}

void DskStopArenaMusic(const DskDungeon* arena) {
  BattleLayer& layer = Layer();
  if (!arena || layer.arena != arena) return;
  if (auto* stream = layer.stream.GetAs<Vyr::SoundStream>())
    if (Vyr::SoundManager* sounds = Vyr::SoundManager::Instance()) sounds->StopStream(stream, 0, -1, 0);
  layer = {};
}
