#pragma once
// The dungeon scene: a grid of 400 x 400 sectors holding the board objects, wall edges and floor,
// with placement, movement and picking on it, positional sounds, effects and decals, and the
// scene's time, cinematic mode and lifecycle. The battle arena derives from it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "dungeon/scene/board.h"
#include "dungeon/scene/board_records.h"
#include "dungeon/scene/dung_obj.h"
#include "dungeon/scene/held_picture.h"
#include "dungeon/scene/path_network.h"
#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class HierMover;
class Sound;
class Texture;
class VectorFile;
}  // namespace Vyr

class EmwPartFXObj;
class EmwLightFXObj;
class EmwDropColliderObj;
class EmwTileset;
class EmwRandomRuleSet;
class EmwBoardPlan;
struct EmwLayoutTile;

// Script enumerations of the board's services (values fixed).
enum EmwDungSoundType : int32_t {
  EDST_HIT_PAW = 0,
  EDST_HIT_CRUST = 1,
  EDST_HIT_WET = 2,
  EDST_HIT_PLAYER = 3,
  EDST_HIT_HARD = 4,
  EDST_HIT_ARMOR = 5,
  EDST_HIT_FROZEN = 6,
  EDST_HIT_FIRE = 7,
  EDST_BLOODSPLAT = 8,
  EDST_EXP_CHARGE = 9,
  EDST_BARREL_CRASH = 10,
  EDST_BARREL_EXP = 11,
  EDST_DEBRIS = 12,
  EDST_FOOTSTEP_SILENT = 13,
  EDST_FOOTSTEP_PLAYER = 14,
  EDST_FOOTSTEP_SKELETON = 15,
  EDST_FOOTSTEP_ARMORED = 16,
  EDST_FOOTSTEP_HOOF = 17,
  EDST_FOOTSTEP_SNAKE = 18,
  EDST_FOOTSTEP_SPIDER = 19,
  EDST_FOOTSTEP_ZOMBIE = 20,
  EDST_FOOTSTEP_BOSS = 21,
};
enum EmwDungSoundPriority : int32_t { EDSP_LOW = 0, EDSP_MEDIUM = 1, EDSP_HIGH = 2 };
enum EmwDecalPreset : int32_t {
  DECAL_BLOOD = 0,
  DECAL_POISON = 1,
  DECAL_CRATER = 2,
  DECAL_CRATER_BIG = 3,
  DECAL_ICE = 4,
  DECAL_ICE_BIG = 5,
  DECAL_MUD_SMALL = 9,
};

// A sound's requests of one frame, merged.
struct EmwDungSoundRequest {
  float volume = 0;
  float pan = 0;
  float pitch = 1;
  uint16_t priority = 0;
  uint16_t count = 0;
};

// A light sprite queued during the frame for the light map.
struct EmwLightSprite {
  float x, y;
  uint32_t sprite;
  float scale;
  uint32_t color;
};

// One diamond of the unfold transition, in screen pixels.
struct EmwUnfoldTile {
  float x, y;
  float progress;        // at most 0: not yet visible; 1 or more: fully open
  float foldX, foldY;    // from the parent tile to this one
  int8_t column, row;
  int32_t direction;     // where this tile lies seen from its parent, 0..3
  float speed;
};

class EmwDungeonBase : public Vyr::AppObject, public EmwBoard {
  VYR_DECLARE_CLASS(EmwDungeonBase)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr float kTimeWrap = 1000000.0f;
  static constexpr const char* kSceneTexture = "textures\\dungeon.tex";
  static constexpr const char* kInterfaceTexture = "textures\\gui_emw.tex";

  explicit EmwDungeonBase(std::string name = "unnamed");
  ~EmwDungeonBase() override;

  // The scene that board objects, movers and effects reach when they are not handed one; only
  // scenes set it.
  static EmwDungeonBase* GetCurrent();
  // Points the current-scene pointer at this scene.
  void MakeCurrent();

  // ---- lifecycle and time ----
  int Update(Vyr::VyrTime dt) override;
  // The board is ready to play; `loaded` when the game was restored from a save.
  virtual void NotifyStartGame(bool loaded);
  virtual std::string GetMusicName() { return "music\\maze.ogg"; }
  virtual void PlayLevelMusic();
  virtual EmwDungObj* GetFollowedObject();
  virtual void SetCinematicMode(bool on);
  virtual float GetTimeScale() { return 1.0f; }
  virtual Vyr::Point2D<float> GetCursorWorldPos();
  virtual EmwLightFXObj* AddLightFxToObj(EmwDungObj* object, float fadeIn = 1.0f, float keep = 1.0f,
                                         float fadeOut = 1.0f, float size = 1.0f,
                                         Vyr::Color color = Vyr::Color(255, 225, 185, 255));
  // Which objects the pointer may hover and which may be highlighted; every one in the base.
  virtual bool CanHighlight(EmwDungObj* object) { return true; }
  virtual void ResetViewRect();
  virtual void RenderPhase(int phase) {}
  // Whether the phase draws one picture for as long as the words it adds to `key` stay the same, so
  // that it may be held with the ground (the floor's phase only, drawn right after it). None do here.
  virtual bool KeySteadyPhase(int phase, EmwHeldPicture::Key& key) { return false; }
  // Called with 1 after the active window's objects were gathered.
  virtual void OnCellWindow(int flag, int x0, int y0, int x1, int y1, float dt) {}
  virtual void LoadDungSounds();
  virtual float GetMusicStartParameter() { return 0.0f; }
  virtual float GetMusicVolume() { return 1.0f; }
  virtual float GetAmbientVolume() { return 0.0f; }
  virtual float GetVolumeFactor() { return 1.0f; }
  virtual bool UseArchFireEffects() { return false; }
  virtual Vyr::Color GetLightTint() { return Vyr::Color(0xFFFFFFFFu); }
  // A random variant 0 to 7.
  virtual int RandomVariant();
  // Moves the camera after the followed object and applies sway and shake.
  virtual void UpdateCamera(float dt);
  // Music and ambience gains move toward their targets, with the unscaled frame step.
  void UpdateAmbientVolumes(float dt);
  // Fire effects of the fire ground, and the unfold transition, each frame.
  void UpdateFireAmbience(float dt);
  void UpdateUnfoldEffect(float dt);
  virtual void CleanupUnfoldEffect(bool unused);
  // Starts the unfold transition from the tile under the camera.
  virtual void SetupUnfoldEffect();
  void RenderUnfoldEffect();
  bool IsUnfolding() const { return unfoldActive_ > 0; }

  // ---- drawing ----
  int Render(Vyr::VyrTime frame) override;
  // The backdrop and layers 0 to 4, under every object: held as one picture while the view, their
  // textures and the geometry in the sector window stay the same. With no footprints in the window,
  // a steady floor phase is held with them: true when it was drawn here.
  bool DrawGround(bool unfolding, int x0, int y0, int x1, int y1);
  const EmwHeldPicture& GetGroundPicture() const { return ground_; }
  void DrawLayer(int layer, int x0, int y0, int x1, int y1);
  void DrawMixedLayer(int x0, int y0, int x1, int y1);
  // The object lists of the frame, in drawing terms: floor, upper, main, front, overlay.
  virtual void OnObjectListsBuilt(std::vector<EmwDungObj*>& floor, std::vector<EmwDungObj*>& upper,
                                  std::vector<EmwDungObj*>& main, std::vector<EmwDungObj*>& front,
                                  std::vector<EmwDungObj*>& overlay) {}
  void RenderBackground();
  void RenderLighting(float frame);
  // Every channel times the factor, truncated and held within 0..255: a light scaled above 1
  // saturates instead of wrapping round to dark.
  static Vyr::Color ScaleColor(Vyr::Color colour, float factor);
  // Advances one light's clock and fade and draws it into the light map.
  void DrawLight(EmwDungObj* object, EmwLightParams& light, float frame, Vyr::Color tint);
  // Takes a reference on the texture and releases the old one.
  void SetLayerTexture(int layer, Vyr::Texture* texture);
  Vyr::Texture* GetLayerTexture(int layer) const { return layerTextures_[layer]; }
  void SetBackgroundTexture(Vyr::Texture* texture);
  Vyr::Texture* GetBackgroundTexture() const { return backgroundTexture_; }

  // ---- camera shake and fire ambience ----
  void UpdateShake(float& baseX, float& baseY);
  // Starts or lengthens the earthshake, when the "emw_shake" setting allows it.
  void AddEarthshake(float duration);
  static void PlayShakeSound(float strength);
  void SpawnAmbienceFx(bool arch, uint32_t extraFlags, const char* baseName, float x, float y);

  const std::vector<EmwUnfoldTile*>& GetUnfoldTiles() const { return unfoldTiles_; }
  int GetUnfoldColumns() const { return unfoldColumns_; }
  int GetUnfoldRows() const { return unfoldRows_; }
  int GetUnfoldOpening() const { return unfoldActive_; }
  float GetUnfoldSpeedRamp() const { return unfoldSpeedRamp_; }
  bool IsUnfoldPlaceTaken(int column, int row) const;

  // ---- the sector grid (placement, movement, picking) ----
  // An empty grid of width x height sectors, replacing any grid and its objects.
  void AllocateGrid(uint16_t width, uint16_t height) override;

  // Puts an object into the sector of its position; with `test` a position off the floor, in a wall
  // or on a blocking object is refused. An object already in a scene is refused.
  bool InsertDungObj(EmwDungObj* object, bool test);
  // Takes an object out; it is released at the end of the frame. A light fade time above 0.001
  // leaves its light fading out where it was.
  void RemoveDungObj(EmwDungObj* object, float lightFadeTime);
  // Moves by a displacement with wall sliding and blocking; true when it collided or was stopped.
  bool MoveDungObj(EmwDungObj* object, float dx, float dy);
  bool FindBlockingObj(float radius, float x, float y) override;
  // The sector window the camera sees with its margins, inclusive.
  void GetVisibleCellRange(int& x0, int& x1, int& y0, int& y1);
  bool IsCellActive(int cx, int cy) const;
  void UpdateActiveCells(float dt);
  void UpdateHoveredObject();
  EmwDropColliderObj* FindDropColliderAt(float x, float y);
  bool HasDropColliderAt(float x, float y) override { return FindDropColliderAt(x, y) != nullptr; }
  Vyr::Point2D<float> ScreenToWorld(float sx, float sy) const;
  Vyr::Point2D<float> WorldToScreen(float wx, float wy) const;
  Vyr::Point2D<float> GetMouseWorldPos();

  // Built objects are made at once and inserted as they are placed.
  bool PlaceBuilt(EmwBuiltObject& built, bool test) override;
  void BuiltPlaced(EmwBuiltObject& built, EmwIDungPopulator* populator, int referencePoint) override;
  void MoveBuilt(EmwBuiltObject& built, float dx, float dy) override;
  void HoldSectorTexture(Vyr::Texture* texture) override;

  EmwDungObj* GetHoveredObject() const;
  EmwDungObj* GetObjectUnderCursor() const;
  // A window over the board holds the pointer: no figure under it is hovered until it goes.
  void SetPointerCovered(bool covered) { pointerCovered_ = covered; }
  bool IsPointerCovered() const { return pointerCovered_; }

  // ---- sounds, effects and decals at positions ----
  void PlayDungSound(Vyr::Sound* sound, float x, float y, float gain = 1.0f, float pitch = 1.0f, float fadeIn = 0.0f,
                     int32_t priority = EDSP_MEDIUM);
  void PlayDungSoundType(int32_t type, float x, float y, float gain = 1.0f, float pitch = 1.0f, float fadeIn = 0.0f);
  void PlayDungSoundByName(const std::string& name, float x, float y, float gain = 1.0f, float pitch = 1.0f,
                           float fadeIn = 0.0f, int32_t priority = EDSP_MEDIUM);
  // Plays or drops the frame's merged requests against the loudness budget.
  void FlushDungSounds(float dt);
  void GetSoundAttenuation(float x, float y, float distanceFactor, float& volume, float& pan, float& pitch);
  EmwPartFXObj* AddFxOnPos(const char* effect, float x, float y, float delay = 0.0f, bool floorPass = false);
  EmwPartFXObj* AddFxToObj(const char* effect, EmwDungObj* object, bool follow, bool inFront, float delay = 0.0f,
                           bool floorPass = false);
  EmwDungObj* AddDecalOnPos(float x, float y, int32_t preset, float lifetime = 10.0f, float delay = 0.0f,
                            bool testFloor = true, bool quickFade = false);
  void AddShrapnelsOnPos(float x, float y, float spread, float arc, uint32_t firstSprite, uint32_t endSprite,
                         int32_t decalPreset, const char* effect, float aMin, float aMax, int32_t count, float bMin,
                         float bMax, bool unpaused, float startMin = 0.0f, float startMax = 0.0f);
  void AddFadePreservedObj(EmwDungObj* object);
  // Takes the object, and every entry whose object is gone, off the fade-preserved list.
  void RemoveFadePreservedObj(const EmwDungObj* object);

  // The sound-type table: its variants per type.
  struct SoundTypeEntry {
    Vyr::Sound* sound;  // one reference, or none when it did not load
    uint8_t priority;
  };
  const std::unordered_multimap<int32_t, SoundTypeEntry>& GetSoundTypes() const { return soundTypes_; }
  const std::map<Vyr::Sound*, EmwDungSoundRequest>& GetPendingSounds() const { return pendingSounds_; }
  const std::vector<Vyr::WeakRef>& GetFadePreservedObjs() const { return fadePreserved_; }
  size_t GetDeferredReleaseCount() const { return deferredReleases_.size(); }
  Vyr::VectorFile* GetSnapshot() const { return snapshot_; }
  bool IsCinematic() const { return cinematic_; }
  bool GetLayerVisible(int layer) const { return layerVisible_[layer] != 0; }
  void SetLayerVisible(int layer, bool visible) { layerVisible_[layer] = visible ? 1 : 0; }
  bool GetUpdateAllObjects() const { return updateAllObjects_ != 0; }
  void SetUpdateAllObjects(bool on) { updateAllObjects_ = on ? 1 : 0; }
  float GetGameSpeed() const { return gameSpeed; }
  void SetGameSpeed(float speed) { gameSpeed = speed; }
  Vyr::Texture* GetSceneTexture() const { return sceneTexture_; }
  Vyr::Texture* GetInterfaceTexture() const { return interfaceTexture_; }
  void SetFollowedObject(EmwDungObj* object) { followed_ = object; }

  // The light sprites queued this frame, shared by every scene.
  static std::vector<EmwLightSprite>& LightSpriteQueue();

  // ---- building, saving and loading the board ----
  // Builds the board of a generated layout (geometry, the rule set's populators, clean-up), then
  // sets up the unfold transition.
  void BuildFromLayout(const std::vector<EmwLayoutTile>& layout, Vyr::RandomEngine& random, float pathLength,
                       EmwRandomRuleSet* ruleSet, bool noOpenEnds) override;
  // The board a plan holds, made on this thread as a build from a layout leaves it: its geometry and
  // the tileset's state, its objects made in the order they were placed, with the same
  // notifications, then the unfold transition.
  void BuildFromPlan(EmwBoardPlan& plan);
  // The board's stream: placed tiles, options, path progress, saved objects and their states.
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Reads one saved object (class name, id, data); null when it cannot be made or read.
  virtual EmwDungObj* LoadDungObj(Vyr::ObjectSerializator* serializator, bool& flag);
  // The state-object entries, then the reference fix-ups and the post-load notification.
  virtual bool SerializeObjStates(Vyr::ObjectSerializator* serializator);
  // A reference field of a saved object: written as an id, or on load recorded for fixing up. Modes:
  // 0 and 1 `field` is an `EmwDungObj*` (0 clears it first), 2 it is a `Vyr::WeakRef`. False when
  // the id cannot be written or read.
  bool SerializeObjRef(void* field, Vyr::ObjectSerializator* serializator, uint8_t mode);
  // A mover of a saved hierarchy instance is a reference target as a board object is: on save `id`
  // becomes the number references to it are written with, on load the new mover is entered under
  // the saved id, so weak references to it resolve with the other fix-ups.
  void SerializeMoverId(uint32_t& id, Vyr::HierMover* mover, bool loading);
  // Holds a reference to the tileset; takes its ambient colour and kind.
  void SetTileset(EmwTileset* tileset) override;
  // A reference to each of the tileset's layer textures and its background, replacing the held ones.
  void TakeTilesetTextures(EmwTileset* tileset) override;
  // The tileset's footstep colours, else opaque grey and half-alpha goldenrod.
  void GetFootstepColours(uint32_t& dark, uint32_t& gold) const;
  std::string GetBoardClassName() const override { return GetClass()->GetName(); }

  std::string versionHistory;
  // Objects whose extra state is saved after all objects; the same objects, in the same order, at
  // save and at load.
  std::vector<Vyr::WeakRef> stateObjects;

  // ---- the path network ----
  int32_t LayPathMarks(uint16_t node, uint16_t link, uint8_t opacity, float highlight);
  bool RevealPath(uint16_t node);
  void RevealPathLink(float& delay, uint16_t node, uint16_t link);
  int FindPathLinkTo(uint16_t node, uint16_t target) const;
  bool FindPathCycle(uint16_t start, uint16_t current, uint16_t previous, std::vector<uint16_t>& nodes) const;
  bool IsPathComplete(uint16_t node, uint16_t link, std::vector<uint16_t>& visited) const;
  void DrawPathMarks(float step, int x0, int y0, int x1, int y1, uint32_t dark, uint32_t gold, float scale,
                     float alpha, float scaleWobble, float alphaWobble);

  // ---- view and time (written by the camera and read by the board's objects) ----
  float viewLeft = 0, viewTop = 0, viewRight = 0, viewBottom = 0;  // screen pixels
  int32_t cameraX = 0, cameraY = 0;                                // world units
  float zoom = 1.0f, zoomMultiplier = 1.0f;
  float sceneTime = 0;
  float effectTime = 0;
  float gameSpeed = 1.0f;
  float lastFrameStep = 0;
  float gridTimer = -1.0f;   // while positive the visible window is widened by the margin
  int32_t gridMargin = 300;
  float noiseCounter = 0;    // loudness budget of positional sounds
  float soundVolume = 1.0f;  // factors of every positional sound
  float soundPitch = 1.0f;
  float shakeTime = 0, smallShakeTime = 0, rumbleTime = 0, debrisCountdown = 0, fireAmbienceTimer = 0;
  Vyr::Color ambientColor{0xFF101010u};
  int32_t lightMapWidth = 256, lightMapHeight = 128;
  float lightSizeFactor = 1.0f, lightBrightnessFactor = 1.0f;
  uint8_t backgroundMode = 0;
  int32_t tilesetKind = 0;
  std::vector<std::function<void(float)>> lightCallbacks;
  // Camera sway: amplitudes and speeds of two states and the blend between them (0: A, 1: B).
  float swayAmplitudeXA = 0, swayAmplitudeYA = 0, swayAmplitudeXB = 0, swayAmplitudeYB = 0;
  float swaySpeedA = 1.0f, swaySpeedB = 1.0f, swayBlendRate = 1.0f, swayBlend = 1.0f, swayTime = 0;

 private:
  void SaveSnapshot();
  void ClearSnapshot();
  float Zoom() const { return zoom * zoomMultiplier; }
  void LinkIntoCell(EmwDungObj* object, int cx, int cy);
  void UnlinkFromCell(EmwDungObj* object);
  // Whether the object is linked into this scene's grid.
  bool Holds(EmwDungObj* object);
  void FreeGrid();
  void SetActiveInCell(int cx, int cy, bool active);
  bool InWindow(int cx, int cy, int x0, int x1, int y0, int y1) const;
  void PlayPending(Vyr::Sound* sound, const EmwDungSoundRequest& request, float& played);
  void ReleaseSoundTypes();
  void ReleasePendingSounds();

  // Group 0: placed effect instances and like app objects, updated and drawn by the scene.
  Vyr::AppObjectList effects_{2};

  int activeX0_ = -1, activeY0_ = -1, activeX1_ = -1, activeY1_ = -1;
  uint8_t updateAllObjects_ = 0;
  uint8_t layerVisible_[EmwDungCell::kLayerCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  Vyr::Texture* layerTextures_[EmwDungCell::kLayerCount] = {};
  Vyr::Texture* backgroundTexture_ = nullptr;
  EmwHeldPicture ground_;
  EmwHeldPicture::Key groundKey_;  // reused from frame to frame
  Vyr::Texture* lightTexture_ = nullptr;      // one reference each
  Vyr::Texture* sceneTexture_ = nullptr;
  Vyr::Texture* interfaceTexture_ = nullptr;
  bool cinematic_ = false;
  Vyr::WeakRef followed_;
  Vyr::WeakRef hovered_;
  bool pointerCovered_ = false;
  Vyr::WeakRef underCursor_;
  Vyr::VectorFile* snapshot_ = nullptr;  // one reference
  int32_t unfoldColumns_ = 0, unfoldRows_ = 0, unfoldActive_ = 0;
  float unfoldSpeedRamp_ = 1.0f;
  std::vector<EmwUnfoldTile*> unfoldTiles_;        // owned, sorted by row
  std::vector<std::vector<uint8_t>> unfoldTable_;  // per column, per row: 1 where a tile exists
  Vyr::WeakRef ambientStream_;
  std::unordered_multimap<int32_t, SoundTypeEntry> soundTypes_;
  // One reference on each sound until the flush.
  std::map<Vyr::Sound*, EmwDungSoundRequest> pendingSounds_;
  std::vector<Vyr::WeakRef> fadePreserved_;
  std::vector<EmwDungObj*> deferredReleases_;  // one reference each
  bool releasingDeferred_ = false;
  // Lists reused from frame to frame.
  std::vector<EmwDungObj*> gathered_;
  std::vector<EmwDungObj*> hoverCandidates_;
  // Load-time bookkeeping: saved object ids and the reference fields waiting for them.
  struct FixUp {
    void* field;
    uint32_t id;
    uint8_t mode;
  };
  void EndObjectLoad();
  uint32_t SaveIdOf(const void* object);
  // A loaded board's geometry, built again from the saved tiles of the saved tileset and rule set
  // (else the tileset's "default" one); false when any of them is missing or the board too large.
  bool RebuildSavedGeometry();
  bool PathLinkComplete(uint16_t node, const EmwPathLink& link) const;
  std::map<uint32_t, Vyr::RefObj*> loadedIds_;  // board objects and the movers of their instances
  std::vector<FixUp> fixUps_;
  std::unordered_map<const void*, uint32_t> saveIds_;  // a per-save counter, 0 for none
};
