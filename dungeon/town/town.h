#pragma once
// The town hub between runs: a painted scene of billboards at many depths, seen by a perspective
// camera that glides between named viewpoints. The town owns the billboards, the camera frames and
// two lists of effects, updates them, draws everything farthest first with its own projection, and
// runs the town's life on top: the camera's moves, the idle and nod animations of the four town
// people and the glow of their houses, the wind and its gusts, the level of the town music, and the
// crows' melody with the winter sequence it starts. The game derives its town from it.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "dungeon/town/billboard.h"
#include "dungeon/town/town_billboard.h"
#include "dungeon/town/town_camera_frame.h"
#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/geometry.h"
#include "engine/storage/random_engine.h"
#include "platform/d3d9/d3dx.h"

namespace Vyr {
class AnimObjInstance;
class EffectInstObj;
class ParticleEffect;
class SoundStream;
}  // namespace Vyr

class EmwTown : public Vyr::AppObject {
  VYR_DECLARE_CLASS(EmwTown)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kVersion = 1;
  static constexpr const char* kFogEffect = "effects\\town_fog.vyr";
  static constexpr const char* kAmbientStream = "music\\town_ambient.ogg";
  static constexpr const char* kTownMusic = "music\\town.ogg";
  static constexpr const char* kWinterMusic = "music\\caw_winter_seq.ogg";
  static constexpr const char* kSnowEffect = "effects\\town_snow.vyr";
  static constexpr const char* kGustSound = "sound_emw\\wind_gust_0.ogg";
  static constexpr const char* kLongGustSound = "sound_emw\\wind_gust_1.ogg";
  // The caw of a wrong note.
  static constexpr uint8_t kWrongNote = 99;
  // Notes of the crows' melody and the suffixes of their caws: c, d, d1, f, g, a.
  static constexpr uint8_t kNoteCount = 6;
  // The melody's notes and the seconds into the winter sequence at which they are cawed. The first
  // nine are the puzzle.
  struct MelodyNote {
    float note;
    float time;
  };
  static constexpr MelodyNote kMelody[18] = {{4, 3.0f},  {0, 4.3f},  {2, 5.4f},  {3, 5.6f},  {4, 5.8f},  {0, 6.5f},
                                             {2, 7.4f},  {3, 7.6f},  {1, 7.8f},  {3, 12.0f}, {5, 13.6f}, {2, 14.7f},
                                             {1, 14.9f}, {3, 15.1f}, {5, 16.0f}, {2, 17.0f}, {1, 17.2f}, {0, 17.3f}};
  static constexpr uint8_t kPuzzleLength = 9;
  // The winter sequence stops its snow after this many seconds and ends after the second.
  static constexpr float kSnowStops = 15.5f;
  static constexpr float kWinterEnds = 21.5f;
  // Vertical field of view of the town camera (about 26.2 degrees), and its clip planes.
  static constexpr float kFieldOfView = 0.45781732f;
  static constexpr float kNearPlane = 0.01f;
  static constexpr float kFarPlane = 240000.0f;
  // The camera's smoothing, a critically damped glide of 0.3 s.
  static constexpr float kCameraOmega = 6.6666665f;
  enum Groups : Vyr::VyrGroup { BILLBOARDS = 0, CAMERA_FRAMES = 1, EFFECTS = 2, EFFECTS_SCREENSPACE = 3 };
  // The town people, in the order of their animation instances and idle timers.
  enum Person : uint8_t { HEALER = 0, BARMAID = 1, SAGE = 2, GYPSY = 3, PERSON_COUNT = 4 };
  // The house channels of the glow pulses and open fades.
  enum HouseChannel : uint8_t {
    CHANNEL_HEALER = 0,
    CHANNEL_GYPSY = 1,
    CHANNEL_BARMAID = 2,
    CHANNEL_CATHEDRAL = 3,
    CHANNEL_COUNT = 4
  };

  struct CameraMove {
    EmwTownCameraFrame* source = nullptr;
    EmwTownCameraFrame* target = nullptr;
    float duration = 0;
    float startTime = 0;
  };

  ~EmwTown() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  // Runs once the whole town file is read, after every billboard linked itself.
  void AfterLoad() override;
  // Removing a camera frame also removes, from every billboard, its first frame of the same name.
  int RemoveObject(Vyr::Object* object, Vyr::VyrGroup group = Vyr::VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;

  // Hooks of the derived towns.
  virtual void OnLinked() {}
  virtual void SetStepIndex(int index) { stepIndex_ = index; }
  virtual void OnCameraMovesDone() {}
  // Shifts the four close-up frames of the town people for narrower screens.
  virtual void AdjustForAspectRatio(float aspect);
  // Drawn right after the tree billboard of the character-select view; nothing here.
  virtual int RenderTreeOverlay(float) { return 0; }
  virtual bool IsClickAllowed() { return false; }
  virtual float GetVolumetricDimming() { return 0.0f; }
  virtual void PlayCameraPreset(uint8_t preset);

  // A click on crow `number` (-1 for an unnumbered crow): true for a right note inside the melody,
  // which the crow answers with its puff of notes.
  bool PlayCrowNote(int8_t number);
  // One caw of `note` (0 to 5, or kWrongNote), the musical variant or the plain one.
  void PlayCawSound(uint8_t note, bool musical);
  // Snow, the caw melody as music and the crows singing along, for 21.5 s.
  void StartWinterSequence();
  bool IsWinterRunning() const { return winterTime >= 0; }
  // "sound_emw\\caw_<suffix>[_mus].ogg", or empty for a note the table does not hold.
  static std::string CawSoundName(uint8_t note, bool musical);
  // The wind from calm 0 to hurricane 1; 0 as well while the two speeds are equal, which leave no
  // range to measure in.
  float HurricaneFactor() const;

  // Camera moves.
  void SetCameraFrames(EmwTownCameraFrame* source, EmwTownCameraFrame* target, bool snap, float t);
  // A negative duration is a pace: -duration seconds for every 1000 units of distance.
  void AddCameraMove(EmwTownCameraFrame* source, EmwTownCameraFrame* target, float startTime, float duration);
  bool StartNextCameraMove(bool snap);
  void ClearCameraMoves() { moves_.clear(); }
  bool IsAtTownMid() const;
  EmwTownCameraFrame* FindCameraFrame(const std::string& name);
  EmwTownBillboard* FindBillboard(const std::string& name);

  void SetTownSeed(uint32_t seed);
  uint32_t GetTownSeed() const { return townSeed_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }
  // Stable sort of the billboards by ascending depth.
  void SortBillboards();
  void PlayNod(uint8_t person);
  // A uniform draw in [0, 1) from the town's generator, and in [a, b).
  float NextUniform();
  float NextUniform(float a, float b) { return a + (b - a) * NextUniform(); }
  uint32_t NextDraw() { return random_.Next(); }

  // The screen's width over its height.
  static float ScreenAspect();
  // One step of the critically damped glide of `value` towards `target` (omega = 2 / smoothing time).
  static void Glide(float& value, float& velocity, float target, float omega, float dt);
  // The same glide on each axis.
  static void Glide(Vyr::Point3D<float>& value, Vyr::Point3D<float>& velocity, const Vyr::Point3D<float>& target,
                    float omega, float dt);
  // Switches the renderer's batch between quads (sprites, particles, rectangles) and triangles
  // (polygons); a switch draws what was queued first.
  static void BatchQuads(bool quads);
  // Where a scene point shows on the screen, in pixels, under the camera of the last frame drawn; a
  // point of a drawing space is moved by that space's world transform first.
  static Vyr::Point2D<float> ProjectToScreen(const Vyr::Point3D<float>& point);
  static Vyr::Point2D<float> ProjectToScreen(const Vyr::Point3D<float>& point, const d3d9::D3DXMATRIX& world);

  EmwTownCameraFrame* GetSourceFrame() const { return sourceFrame_; }
  EmwTownCameraFrame* GetTargetFrame() const { return targetFrame_; }
  float GetBlendFactor() const { return blendFactor_; }
  bool IsMoving() const { return moving_; }
  float GetMoveDuration() const { return moveDuration_; }
  float GetMoveTime() const { return moveTime_; }
  const std::deque<CameraMove>& CameraMoves() const { return moves_; }
  const Vyr::StdListDynGroup<EmwTownBillboard>& Billboards() const { return billboards_; }
  const Vyr::StdListDynGroup<EmwTownCameraFrame>& CameraFrames() const { return cameraFrames_; }
  float GetGlowPulse(int channel) const { return glowPulses_[channel & 3]; }
  float GetOpenFade(int channel) const { return openFades_[channel & 3]; }
  void SetHouseChannel(int channel, float openFade, float glowPulse) {
    openFades_[channel & 3] = openFade;
    glowPulses_[channel & 3] = glowPulse;
  }
  float GetSceneTime() const { return sceneTime_; }
  float GetIdleTimer(int person) const { return idleTimers_[person & 3]; }
  EmwTownCameraFrame* GetCloseUpFrame(int person) const { return closeUps_[person & 3]; }
  Vyr::Point3D<float> GetCloseUpBase(int person) const { return closeUpBases_[person & 3]; }
  // Filled in by the character billboards; not held.
  void SetPersonInstance(int person, Vyr::AnimObjInstance* instance);
  Vyr::AnimObjInstance* GetPersonInstance(int person) const;
  Vyr::SoundStream* GetAmbientStream() const { return ambient_.Get(); }
  Vyr::Object* GetWindEffect() const { return windEffect_.Get(); }
  const Vyr::AppObjectList& Effects() const { return effects_; }
  // The first member of the "Effects" group of that name, or null.
  Vyr::AppObject* FindEffect(const std::string& name);
  int GetStepIndex() const { return stepIndex_; }
  // The depth-sorted draw list of the last frame; kept for the whole run.
  const std::vector<IEmwTownRenderable*>& DrawList() const { return drawList_; }

  bool clipping = false;
  Vyr::Point3D<float> cameraTarget{0, 0, 0};
  Vyr::Point3D<float> cameraPosition{0, 0, 0};
  Vyr::Point3D<float> cameraVelocity{0, 0, 0};
  uint32_t fogColor = 0xFF444575u;
  float windSpeed = 3.0f;
  float hurricaneSpeed = 5.0f;
  float treeSkewMin = -0.05f;
  float treeSkewMax = 0.2f;
  float windNoiseScale = 0.05f;
  float currentWind = 3.0f;
  float windVelocity = 0.0f;
  Vyr::Point2D<float> normalWindTime{15.0f, 30.0f};
  Vyr::Point2D<float> hurricaneTime{5.0f, 7.0f};
  // The crow left out of this town, 0 to 5.
  uint8_t missingCrow = 0;
  // Seconds left in the current calm or gust phase.
  float windPhaseTimer = 0.0f;
  bool seasonal = false;
  bool gustPhase = false;
  // The five melody crows, not held.
  static constexpr int kCrowSlots = 5;
  EmwTownCrow* crowSlots[kCrowSlots] = {};
  // Progress in the melody, or the next note of the winter sequence.
  uint8_t melodyIndex = 0;
  // Seconds into the winter sequence; negative while none runs.
  float winterTime = -1.0f;

 protected:
  explicit EmwTown(std::string name);
  void UpdateCamera(float dt);
  void UpdatePeople(float dt);
  void UpdateHouses(float dt);
  // Drops every pointer to a camera frame that leaves the town.
  void ForgetCameraFrame(EmwTownCameraFrame* frame);
  void UpdateMusicLevel();
  void UpdateWind(float dt);
  void UpdateWinter(float dt);
  // Plays a sound of the sound manager once, when sound can play.
  void PlayTownSound(const char* name, float volume, float pitch);
  // Gives the volumetric light its town and the depths of the "Town Mid" and "CrossCut" frames,
  // making one in "Effects" when none exists.
  void LinkVolumetric();
  // The crow that sings melody note `note`, or null.
  EmwTownCrow* CrowOfNote(float note);

 private:
  Vyr::StdListDynGroup<EmwTownBillboard> billboards_;
  Vyr::StdListDynGroup<EmwTownCameraFrame> cameraFrames_;
  Vyr::AppObjectList effects_{Vyr::IDynGroup::FLAG_HOLDS_REFERENCES};
  Vyr::StdListDynGroup<Vyr::EffectInstObj> screenEffects_;
  Vyr::RandomEngine random_;
  uint32_t townSeed_ = 0;
  bool enabled_ = true;
  EmwTownCameraFrame* sourceFrame_ = nullptr;
  EmwTownCameraFrame* targetFrame_ = nullptr;
  float blendFactor_ = 0;
  float moveDuration_ = 0;
  float moveTime_ = 0;
  bool moving_ = false;
  std::deque<CameraMove> moves_;
  float glowPulses_[CHANNEL_COUNT] = {};
  float openFades_[CHANNEL_COUNT] = {};
  float sceneTime_ = 0;
  Vyr::WeakRef people_[PERSON_COUNT];
  float idleTimers_[PERSON_COUNT] = {};
  EmwTownCameraFrame* closeUps_[PERSON_COUNT] = {};
  Vyr::Point3D<float> closeUpBases_[PERSON_COUNT];
  Vyr::StrongRef<Vyr::ParticleEffect> fogEffect_;
  Vyr::StrongRef<Vyr::Object> windEffect_;
  Vyr::StrongRef<Vyr::SoundStream> ambient_;
  int stepIndex_ = 0;
  std::vector<IEmwTownRenderable*> drawList_;
};
