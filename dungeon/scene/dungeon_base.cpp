/*
 * Runs the scene's lifetime and its frame: it takes the textures and the effects group, advances
 * the clocks, drives the per-frame steps and tears everything down again. Update scales the frame
 * step once and hands it on; in cinematic mode scene time stands still and the board gets a zero
 * step, while effects and camera keep moving. The constructor, NotifyStartGame and Update each
 * make this scene the current one, for code that is not handed a scene. Objects waiting in the
 * deferred list are released at the end of Update or in the destructor.
 */
#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/stream_gain.h"

#include <algorithm>

#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/shared_render_target.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/property.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/root.h"
#include "engine/storage/vector_file.h"
#include "launcher/app/app.h"
#include "platform/steam/steam_api.h"

namespace {

// Holds no reference; the destructor moves it off a dying scene so that it does not dangle.
EmwDungeonBase* g_currentScene = nullptr;

// The index is the layer number, and the loop in RegisterProperties counts to the same nine.
constexpr const char* kLayerKeys[9] = {"Layers\\Pre-Floor",     "Layers\\Floor",         "Layers\\Floor Ov.",
                                       "Layers\\Path",          "Layers\\Path Ov.",      "Layers\\Shadows",
                                       "Layers\\Walls back",    "Layers\\Walls front_sort", "Layers\\Walls back_sort"};

}  // namespace

void EmwDungeonBase::RegisterProperties(Vyr::CppClass* cls) {
  using Scene = EmwDungeonBase;
  cls->AddValueProperty(new Vyr::MemberProp<float>("Noise counter", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                   static_cast<uint32_t>(offsetof(Scene, noiseCounter))));
  for (int layer = 0; layer < 9; ++layer) {
    // The lambdas capture the layer by value because they outlive the loop variable.
    cls->AddValueProperty(new Vyr::GetSetMemberProp<Scene, bool>(
        kLayerKeys[layer], 0, [layer](Scene& s) { return s.GetLayerVisible(layer); },
        [layer](Scene& s, const bool& on) { s.SetLayerVisible(layer, on); }));
  }
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Scene, bool>(
      "Update all objects", 0, [](Scene& s) { return s.GetUpdateAllObjects(); },
      [](Scene& s, const bool& on) { s.SetUpdateAllObjects(on); }));
  cls->AddValueProperty(
      new Vyr::MemberProp<Vyr::Color>("Ambient Color", 0, static_cast<uint32_t>(offsetof(Scene, ambientColor))));
  cls->AddValueProperty(
      new Vyr::MemberProp<int32_t>("RT Size X", 0, static_cast<uint32_t>(offsetof(Scene, lightMapWidth))));
  cls->AddValueProperty(
      new Vyr::MemberProp<int32_t>("RT Size Y", 0, static_cast<uint32_t>(offsetof(Scene, lightMapHeight))));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects", 0, Vyr::Object::StaticClass()));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<Scene, float>(
      "GameSpeedFactor", 0, [](Scene& s) { return s.GetGameSpeed(); },
      [](Scene& s, const float& speed) { s.SetGameSpeed(speed); }));
}

namespace {

// The screen size: the override size when set, else the display mode's.
void ScreenSize(float& width, float& height) {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  width = static_cast<float>(settings.DesignWidth());
  height = static_cast<float>(settings.DesignHeight());
}

}  // namespace

// Below 0.1 a rising gain climbs slowly, so a start from silence is soft: 0 to 0.1 takes 2 seconds
// at 0.05 per second, and 0.1 to 1 about 2.6 more at 0.34. The min and max land exactly on the
// target, which lets the equality test above them end the fade.
void EmwMoveStreamGain(Vyr::SoundStream* stream, float target, float dt) {
  float gain = stream->GetVolume();
  if (gain == target) return;
  if (gain < target) {
    float rate = gain < 0.1f ? 0.05f : 0.34f;
    gain = std::min(gain + rate * dt, target);
  } else {
    gain = std::max(gain - 0.34f * dt, target);
  }
  stream->SetVolume(gain);
}

VYR_CLASS(EmwDungeonBase, Vyr::AppObject)

EmwDungeonBase* EmwDungeonBase::GetCurrent() { return g_currentScene; }
void EmwDungeonBase::MakeCurrent() { g_currentScene = this; }

std::vector<EmwLightSprite>& EmwDungeonBase::LightSpriteQueue() {
  static std::vector<EmwLightSprite> queue;
  return queue;
}

EmwDungeonBase::EmwDungeonBase(std::string name) : Vyr::AppObject(std::move(name)) {
  Vyr::TextureManager* textures = Vyr::TextureManager::Get();
  // The scene's atlases stay loaded between battles: every arena draws with them.
  lightTexture_ = textures->GetKeptTexture(kSceneTexture);
  // The queue is shared by every scene, so sprites left by an earlier one are dropped here.
  LightSpriteQueue().clear();
  LightSpriteQueue().reserve(16);
  unfoldSpeedRamp_ = 1.0f;
  soundTypes_.max_load_factor(1.0f);
  soundTypes_.rehash(8);
  g_currentScene = this;
  // A virtual call from a constructor runs this class's version; a derived override of
  // ResetViewRect is not reached.
  ResetViewRect();
  sceneTexture_ = textures->GetKeptTexture(kSceneTexture);
  interfaceTexture_ = textures->GetKeptTexture(kInterfaceTexture);
  SetGroupCount(1);
  SetGroup(0, &effects_);
}

EmwDungeonBase::~EmwDungeonBase() {
  // Objects released below reach the dying scene; a scene that was current before it is current
  // again afterwards (a live scene: a dying current scene clears the pointer).
  EmwDungeonBase* previous = g_currentScene == this ? nullptr : g_currentScene;
  g_currentScene = this;
  {
    Vyr::LogScope scope(Vyr::LOG_INFO, "Destroying EmwDungeonBase...");
    RemoveAllGroups(true);
    FreeGrid();
    for (Vyr::Texture*& texture : layerTextures_) {
      if (texture) texture->Release();
      texture = nullptr;
    }
    if (backgroundTexture_) backgroundTexture_->Release();
    backgroundTexture_ = nullptr;
    if (auto* stream = ambientStream_.GetAs<Vyr::SoundStream>()) Vyr::SoundManager::Instance()->StopStream(stream, 0, -1, 0);
    ambientStream_.Reset();
    CleanupUnfoldEffect(false);
    if (Steam::ISteamUserStats* stats = Steam::SteamUserStats()) {
      if (!stats->StoreStats()) Vyr::Log(Vyr::LOG_ERROR, "Steam API: failed to store stats (2)");
    }
    // Restored only if the pointer still names this scene; if another scene became current during
    // the teardown, that one stays.
    if (g_currentScene == this) g_currentScene = previous;
  }
  lightCallbacks.clear();
  // No further Update will come to release these, so their references are dropped here.
  for (EmwDungObj* object : deferredReleases_) object->Release();
  deferredReleases_.clear();
  ReleasePendingSounds();
  ReleaseSoundTypes();
  if (snapshot_) snapshot_->Release();
  snapshot_ = nullptr;
  fadePreserved_.clear();
  hovered_.Reset();
  underCursor_.Reset();
  // The light and scene members name the same texture but hold a reference each, so it is released
  // once for each.
  for (Vyr::Texture** texture : {&lightTexture_, &interfaceTexture_, &sceneTexture_}) {
    if (*texture) (*texture)->Release();
    *texture = nullptr;
  }
  if (auto* lightMap = OrvSharedRenderTarget<0>::Instance()) lightMap->ReleaseTarget();
  followed_.Reset();
  SetTileset(nullptr);
}

void EmwDungeonBase::ResetViewRect() {
  viewLeft = 0;
  viewTop = 0;
  ScreenSize(viewRight, viewBottom);
}

EmwDungObj* EmwDungeonBase::GetFollowedObject() { return followed_.GetAs<EmwDungObj>(); }

int EmwDungeonBase::RandomVariant() { return static_cast<int>(EmwRandom::VisualNext() % 8u); }

Vyr::Point2D<float> EmwDungeonBase::GetCursorWorldPos() { return GetMouseWorldPos(); }

void EmwDungeonBase::NotifyStartGame(bool loaded) {
  g_currentScene = this;
  Vyr::LogScope scope(Vyr::LOG_INFO, "EmwDungeonBase::NotifyStartGame");
  Vyr::Log(Vyr::LOG_INFO, "Game Was Loaded = %d", loaded ? 1 : 0);
  if (!loaded) EmwSoundOutput::Get()->PlayOnce("sound_emw\\level_paper_open.ogg");
  LoadDungSounds();
  PlayLevelMusic();
}

void EmwDungeonBase::PlayLevelMusic() {
  if (OrvApp* app = OrvApp::Instance())
    app->PlayMusic(GetMusicName().c_str(), GetMusicStartParameter(), this, false, 0.5f, 0.5f);
}

int EmwDungeonBase::Update(Vyr::VyrTime dt) {
  g_currentScene = this;
  if (cinematic_) {
    Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
    input.blocked = 1;
    input.autoUnblock = 1;
  }
  // Takes the unscaled step, so fades keep their pace when the time scale changes.
  UpdateAmbientVolumes(dt);
  float step = dt * GetTimeScale();
  if (!cinematic_) {
    sceneTime += step * gameSpeed;
    if (sceneTime >= kTimeWrap) {
      // The cells' stamps move back by the same amount, so elapsed times survive the wrap: at
      // 1000000.5 a cell last updated at 999999 is 1.5 behind, and afterwards 0.5 and -1 still
      // differ by 1.5.
      sceneTime -= kTimeWrap;
      for (auto& column : grid_)
        for (EmwDungCell& cell : column) cell.lastUpdateTime -= kTimeWrap;
    }
  }
  effectTime += step;
  if (effectTime > 100000.0f) effectTime = 0;
  gridTimer = std::max(gridTimer - step, -1.0f);
  // lastFrameStep still holds the previous frame's step here, since it is replaced only further
  // down; moving that assignment up would change what these timers subtract.
  shakeTime = std::max(shakeTime - lastFrameStep, 0.0f);
  rumbleTime = std::max(rumbleTime - lastFrameStep, 0.0f);
  smallShakeTime = std::max(smallShakeTime - lastFrameStep, 0.0f);
  UpdateFireAmbience(step);
  lastFrameStep = step;
  UpdateUnfoldEffect(step);
  UpdateHoveredObject();
  effects_.Update(cinematic_ ? step : step * gameSpeed);
  UpdateCamera(step);
  UpdateActiveCells(cinematic_ ? 0.0f : step);
  fadePreserved_.erase(std::remove_if(fadePreserved_.begin(), fadePreserved_.end(),
                                      [](const Vyr::WeakRef& ref) { return !ref.IsAlive(); }),
                       fadePreserved_.end());
  FlushDungSounds(step);
  releasingDeferred_ = true;
  std::vector<EmwDungObj*> releasing;
  // Releasing an object can run its destructor. Swapping the list out first keeps this loop's
  // iterators valid should that queue another object.
  releasing.swap(deferredReleases_);
  for (EmwDungObj* object : releasing) object->Release();
  releasingDeferred_ = false;
  return 1;
}

void EmwDungeonBase::UpdateAmbientVolumes(float dt) {
  // Shared by every scene: the targets are read again once a second.
  static bool read = false;
  static float countdown = 1.0f;
  static float musicTarget = 1.0f;
  static float ambientTarget = 0.0f;
  float factor = GetVolumeFactor();
  countdown -= dt;
  // The first call reads the targets at once. The factor is fetched every frame instead, so a
  // change in it acts without waiting for the countdown.
  if (!read || countdown < 0) {
    read = true;
    musicTarget = GetMusicVolume();
    ambientTarget = GetAmbientVolume();
    countdown = 1.0f;
  }
  if (auto* stream = ambientStream_.GetAs<Vyr::SoundStream>()) EmwMoveStreamGain(stream, ambientTarget * factor, dt);
  OrvApp* app = OrvApp::Instance();
  if (app && app->GetMusic()) {
    if (Vyr::SoundStream* music = Vyr::SoundManager::Instance()->FindStream(app->GetMusicName().c_str(), nullptr))
      EmwMoveStreamGain(music, musicTarget * factor, dt);
  }
}

void EmwDungeonBase::SetCinematicMode(bool on) {
  Vyr::Log(Vyr::LOG_INFO, "EmwDungeonBase::SetCinematicMode(%d)", on ? 1 : 0);
  // Repeating the current mode must do nothing, or the top-layer counter would be raised or
  // lowered twice for one change.
  if (on == cinematic_) return;
  cinematic_ = on;
  OrvApp* app = OrvApp::Instance();
  bool topLayer = app && app->GetTopLayer();
  if (on) {
    // The mode flag is already set here, so the scene is written while IsCinematic answers true.
    SaveSnapshot();
    if (topLayer) ++app->topLayerCounter;
  } else {
    ClearSnapshot();
    if (topLayer && app->topLayerCounter > 0) --app->topLayerCounter;
  }
}

void EmwDungeonBase::SaveSnapshot() {
  // A snapshot already held is kept, not overwritten, until ClearSnapshot drops it.
  if (snapshot_) return;
  Vyr::Log(Vyr::LOG_INFO, "EmwDungeon::SaveSnapshot()");
  snapshot_ = new Vyr::VectorFile;
  snapshot_->AddRef();
  Vyr::BasicSerializator writer(snapshot_);
  writer.SaveHierarchy(this);
}

void EmwDungeonBase::ClearSnapshot() {
  Vyr::Log(Vyr::LOG_INFO, "EmwDungeon::ClearSnapshot()");
  if (snapshot_) snapshot_->Release();
  snapshot_ = nullptr;
}
