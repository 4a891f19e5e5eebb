/*
 * Runs the town scene: a camera that travels between named frames, billboards placed by the same
 * frames, effects, people and the glow of the houses. A preset fills a queue of camera moves;
 * Update advances the front move, glides the camera after its target and hands the blend factor to
 * the billboards. Render sets the 3D camera, draws the scene from far to near and then lays the
 * screen effects over it. Frames are kept as plain pointers in several places, so a frame that
 * leaves must be forgotten everywhere first.
 */
#include "dungeon/town/town.h"

#include <algorithm>
#include <cstring>

#include "dungeon/town/town_barmaid_billboard.h"
#include "dungeon/town/town_gypsy_billboard.h"
#include "dungeon/town/town_healer_billboard.h"
#include "dungeon/town/town_cathedral_billboard.h"
#include "dungeon/town/town_random.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/anim/anim_obj_instance.h"
#include "engine/audio/audio.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/property.h"
#include "engine/fx/effect_inst_obj.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/perlin_noise.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/log.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

namespace {

// t is not limited here, so a value above 1 goes past b.
Vyr::Point3D<float> Lerp(const Vyr::Point3D<float>& a, const Vyr::Point3D<float>& b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

float Distance(const Vyr::Point3D<float>& a, const Vyr::Point3D<float>& b) {
  const float dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The order is the person index, which closeUps_ and the offset tables of AdjustForAspectRatio
// share.
constexpr const char* kPersonFrames[EmwTown::PERSON_COUNT] = {"Healer", "Barmaid", "Sage", "Gypsy"};

}  // namespace

void EmwTown::RegisterProperties(Vyr::CppClass* cls) {
  using T = EmwTown;
  cls->AddGroupProperty(new Vyr::GroupProperty("Billboards", T::BILLBOARDS, EmwTownBillboard::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Camera Frames", T::CAMERA_FRAMES, EmwTownCameraFrame::StaticClass()));
  cls->AddGroupProperty(new Vyr::GroupProperty("Effects", T::EFFECTS, Vyr::AppObject::StaticClass()));
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Effects Screenspace", T::EFFECTS_SCREENSPACE, Vyr::EffectInstObj::StaticClass()));
  // Goes through the setter, so an edit restarts the generators instead of only changing the
  // stored number.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint32_t>(
      "Town Seed", 0, [](T& t) { return t.GetTownSeed(); }, [](T& t, const uint32_t& v) { t.SetTownSeed(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<T>("TOWN: Sort Billboards", [](T& t) { t.SortBillboards(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, bool>(
      "Enable town", 0, [](T& t) { return t.IsEnabled(); }, [](T& t, const bool& v) { t.SetEnabled(v); }));
  Vyr::AddMemberField(cls, "Camera pos", &T::cameraTarget);
  Vyr::AddMemberField(cls, "Clipping", &T::clipping);
  Vyr::AddMemberField(cls, "Atmospheric\\Normal Wind Time", &T::normalWindTime);
  Vyr::AddMemberField(cls, "Atmospheric\\Hurricane Time", &T::hurricaneTime);
  Vyr::AddMemberField(cls, "Atmospheric\\Wind Speed", &T::windSpeed);
  Vyr::AddMemberField(cls, "Atmospheric\\Hurricane Speed", &T::hurricaneSpeed);
  Vyr::AddMemberField(cls, "Atmospheric\\Tree Skew Angle Min", &T::treeSkewMin);
  Vyr::AddMemberField(cls, "Atmospheric\\Tree Skew Angle Max", &T::treeSkewMax);
  Vyr::AddMemberField(cls, "Wind Noise Scale", &T::windNoiseScale);
  Vyr::AddMemberField(cls, "Atmospheric\\Fog Color", &T::fogColor);
}

VYR_IMPLEMENT_CLASS(EmwTown, "EmwTown", nullptr, nullptr, nullptr, &EmwTown::RegisterProperties,
                    VYR_BASE(EmwTown, Vyr::AppObject))

EmwTown::EmwTown(std::string name) : Vyr::AppObject(std::move(name)) {
  billboards_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  cameraFrames_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  // Unlike the two groups above, this one is not marked as serialized.
  screenEffects_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES;
  SetGroupCount(4);
  SetGroup(BILLBOARDS, &billboards_);
  SetGroup(CAMERA_FRAMES, &cameraFrames_);
  SetGroup(EFFECTS, &effects_);
  SetGroup(EFFECTS_SCREENSPACE, &screenEffects_);
  random_.seed(5489);
  // The seed lies in 0 to 9999. The draws below come after it, so the same seed leads to the same
  // crow and wind timer.
  SetTownSeed(Vyr::SharedRandomEngine().Next() % 10000);
  missingCrow = static_cast<uint8_t>(random_.Next() % 6);
  windPhaseTimer = NextUniform(15.0f, 30.0f);

  // The town holds the fog effect for its life: the effect table keeps no reference of its own.
  fogEffect_ = Vyr::AdoptRef(Vyr::EffectManager::Get()->GetEffect(kFogEffect, true));
  if (Vyr::ParticleEffect* fog = fogEffect_.Get()) {
    Vyr::Object* poly = fog->FindObject("poly");
    // Either lookup may find nothing; windEffect_ then stays empty.
    if (Vyr::Object* wind = poly ? poly->FindObject("wind") : nullptr) windEffect_ = wind;
  }
  if (Vyr::Audio::IsReady()) {
    if (Vyr::SoundStream* stream = Vyr::SoundManager::Instance()->GetStream(kAmbientStream, this, false, true)) {
      ambient_ = stream;
      stream->Release();  // the reference GetStream gave is the one ambient_ took
      // Silenced before it starts, so the loop cannot be heard at full volume first.
      stream->SetVolume(0.0f);
      stream->Play(true);
    }
  }
  // The town takes pointer input as a frame does: it counts among the frames the pad moves the cursor for.
  if (Vyr::Root* root = Vyr::Root::Get()) ++root->GetInputState().cursorUsers;
}

EmwTown::~EmwTown() {
  Vyr::LogScope scope(Vyr::LOG_INFO, "Destroying EmwTown ...");
  // The queued moves and the two frame pointers own nothing, so they are dropped before the groups
  // let go of the frames.
  moves_.clear();
  sourceFrame_ = targetFrame_ = nullptr;
  RemoveAllGroups(true);
  // Balances the count taken in the constructor.
  if (Vyr::Root* root = Vyr::Root::Get()) --root->GetInputState().cursorUsers;
  if (ambient_) ambient_->Stop();
  ambient_.Reset();
  windEffect_.Reset();
  fogEffect_.Reset();
}

void EmwTown::SetTownSeed(uint32_t seed) {
  random_.seed(seed);
  // The town's particles play alike from the same seed too.
  EmwTownRandomScope::Seed(seed);
  townSeed_ = seed;
}

// Scales a 32-bit draw by 2 to the power of -32: 0x80000000 gives 0.5. The cast to float rounds
// the very highest draws up to 1, so 1 is part of the range.
float EmwTown::NextUniform() { return static_cast<float>(static_cast<double>(random_.Next()) * 0x1p-32); }

float EmwTown::ScreenAspect() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  // A height of 0 would divide by zero, so 16:9 stands in for it.
  return settings.height > 0 ? float(settings.width) / float(settings.height) : 16.0f / 9.0f;
}

// A critically damped spring: the value eases to the target without a sudden change of speed. The
// caller has to keep the velocity between calls, one for each value.
void EmwTown::Glide(float& value, float& velocity, float target, float omega, float dt) {
  const float x = omega * dt;
  const float k = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = value - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * k;
  value = target + (change + temp) * k;
}

void EmwTown::BatchQuads(bool quads) {
  DX8::GraphicsStateRecord& g = DX8::GraphicsState;
  const uint32_t triangles = quads ? 0 : 1;
  // Leaving early when nothing changes saves a flush.
  if (g.triangleList == triangles) return;
  // What is already queued was laid out for the old kind of primitive, so it must be drawn before
  // the switch.
  DX8::FlushBatch(false);
  g.triangleList = triangles;
}

void EmwTown::Glide(Vyr::Point3D<float>& value, Vyr::Point3D<float>& velocity, const Vyr::Point3D<float>& target,
                    float omega, float dt) {
  Glide(value.x, velocity.x, target.x, omega, dt);
  Glide(value.y, velocity.y, target.y, omega, dt);
  Glide(value.z, velocity.z, target.z, omega, dt);
}

Vyr::Point2D<float> EmwTown::ProjectToScreen(const Vyr::Point3D<float>& point) {
  // The identity matrix fits points that are already in scene space.
  return ProjectToScreen(point, d3d9::D3DXMATRIX::Identity());
}

Vyr::Point2D<float> EmwTown::ProjectToScreen(const Vyr::Point3D<float>& point, const d3d9::D3DXMATRIX& world) {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  d3d9::D3DVIEWPORT9 viewport{};
  // A negative size would turn into a huge unsigned number, so it is raised to 0.
  viewport.Width = static_cast<uint32_t>(std::max(settings.width, 0));
  viewport.Height = static_cast<uint32_t>(std::max(settings.height, 0));
  viewport.MaxZ = 1.0f;
  const d3d9::D3DXVECTOR3 in(point.x, point.y, point.z);
  d3d9::D3DXVECTOR3 out;
  // View and projection come from the graphics state. The answer therefore fits the 3D camera last
  // set there, which may differ from cameraPosition until the next Render.
  d3d9::D3DXVec3Project(&out, &in, &viewport, &DX8::GraphicsState.projection3D, &DX8::GraphicsState.view3D,
                        &world);
  return {out.x, out.y};
}

// The mask wraps the index instead of refusing it: person 5 lands on 1.
void EmwTown::SetPersonInstance(int person, Vyr::AnimObjInstance* instance) { people_[person & 3] = instance; }

Vyr::AnimObjInstance* EmwTown::GetPersonInstance(int person) const {
  return people_[person & 3].GetAs<Vyr::AnimObjInstance>();
}

EmwTownCameraFrame* EmwTown::FindCameraFrame(const std::string& name) {
  // Where names repeat, the first in list order wins. Callers must be ready for null.
  for (EmwTownCameraFrame* frame : cameraFrames_.Members())
    if (frame->GetName() == name) return frame;
  return nullptr;
}

EmwTownBillboard* EmwTown::FindBillboard(const std::string& name) {
  for (EmwTownBillboard* billboard : billboards_.Members())
    if (billboard->GetName() == name) return billboard;
  return nullptr;
}

Vyr::AppObject* EmwTown::FindEffect(const std::string& name) {
  for (Vyr::AppObject* effect : effects_.Members())
    if (effect->GetName() == name) return effect;
  return nullptr;
}

bool EmwTown::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  // Another version stops the read before the members are handed over.
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  Vyr::HandOverMembersBackToFront(*this, s);
  // The order of these floats and of the colour after them is the file layout. The two wind times
  // are properties but are not written here.
  if (!Vyr::SerializeFloats(s, {&windSpeed, &hurricaneSpeed, &windNoiseScale, &treeSkewMin, &treeSkewMax}))
    return false;
  return s->Serialize32(&fogColor, 1);
}

void EmwTown::AfterLoad() {
  Vyr::AppObject::AfterLoad();
  // The close-ups are looked up once by name. A frame that is not found stays null, and the code
  // that uses them skips it.
  for (int i = 0; i < PERSON_COUNT; ++i) closeUps_[i] = FindCameraFrame(kPersonFrames[i]);
  if (EmwTownCameraFrame* hero = FindCameraFrame("Hero")) {
    sourceFrame_ = hero;
    // Source and target are the same frame, and the snap puts camera and billboards there at once,
    // without a glide at the start.
    SetCameraFrames(hero, hero, true, 0.0f);
  }
  // The bases must be taken before AdjustForAspectRatio moves the close-ups, or its shift would
  // become part of them.
  for (int i = 0; i < PERSON_COUNT; ++i)
    if (closeUps_[i]) closeUpBases_[i] = closeUps_[i]->position;
  LinkVolumetric();
  OnLinked();
  AdjustForAspectRatio(ScreenAspect());
}

// Shifts the four close-ups so that each person stays well placed on narrower screens.
void EmwTown::AdjustForAspectRatio(float aspect) {
  // Healer, Barmaid, Sage, Gypsy.
  static constexpr float kWide[4][2] = {{-12, -14}, {0, 0}, {0, 0}, {-34, 14}};
  static constexpr float kNarrow[4][2] = {{-74, -12}, {-57, -1}, {-71, 13}, {-54, 4}};
  for (int i = 0; i < PERSON_COUNT; ++i) {
    if (!closeUps_[i]) continue;
    float dx = 0, dy = 0;
    // 1280x1024 is 1.25 and takes the narrow table, 1920x1200 is 1.6 and takes the wide one, and
    // 16:9 is about 1.78 and gets no shift.
    if (aspect < 1.5f) {
      dx = kNarrow[i][0], dy = kNarrow[i][1];
    } else if (aspect <= 1.7f) {
      dx = kWide[i][0], dy = kWide[i][1];
    }
    // Computed from the stored base and not from the current position, so repeated calls do not
    // add up.
    closeUps_[i]->position = {closeUpBases_[i].x + dx, closeUpBases_[i].y + dy, closeUpBases_[i].z};
  }
}

int EmwTown::RemoveObject(Vyr::Object* object, Vyr::VyrGroup group, uint32_t flags) {
  // Billboards carry placements named after the camera frames. When a camera frame goes, the
  // placement of that name goes from each billboard too.
  if (group == CAMERA_FRAMES && object) {
    for (EmwTownBillboard* billboard : billboards_.Members()) {
      for (EmwTownBillboardFrame* frame : billboard->Frames().Members()) {
        if (frame->GetName() != object->GetName()) continue;
        // The billboard drops its pointers to the frame before the removal can free it.
        billboard->ForgetFrame(frame);
        billboard->RemoveObject(frame, EmwTownBillboard::FRAMES);
        // The removal changes the list being walked, so the loop must not take another step.
        break;
      }
    }
  }
  // The town's own pointers are cleared before the base class takes the object out and perhaps
  // frees it.
  if (auto* frame = Vyr::Cast<EmwTownCameraFrame>(object); frame && (group == CAMERA_FRAMES || group < 0))
    ForgetCameraFrame(frame);
  if (auto* billboard = Vyr::Cast<EmwTownBillboard>(object); billboard && (group == BILLBOARDS || group < 0)) {
    // The crows of a billboard that leaves can no longer sing.
    for (EmwTownCrow*& slot : crowSlots)
      if (slot && slot->owner == billboard) slot = nullptr;
  }
  return Vyr::AppObject::RemoveObject(object, group, flags);
}

void EmwTown::ForgetCameraFrame(EmwTownCameraFrame* frame) {
  if (sourceFrame_ == frame) sourceFrame_ = nullptr;
  if (targetFrame_ == frame) targetFrame_ = nullptr;
  for (EmwTownCameraFrame*& closeUp : closeUps_)
    if (closeUp == frame) closeUp = nullptr;
  // Queued moves hold frame pointers as well; a move that names the frame at either end is dropped
  // whole.
  std::erase_if(moves_, [frame](const CameraMove& move) { return move.source == frame || move.target == frame; });
  // UpdateCamera blends between both frames, so a move cannot go on with one of them gone.
  if (moving_ && (!sourceFrame_ || !targetFrame_)) moving_ = false;
}

void EmwTown::SortBillboards() {
  // Smaller z comes first, and billboards of equal depth keep their order.
  billboards_.Members().sort(
      [](EmwTownBillboard* a, EmwTownBillboard* b) { return a->GetPosition().z < b->GetPosition().z; });
}

// ---- update

int EmwTown::Update(Vyr::VyrTime dt) {
  if (!enabled_) return 1;
  // Lives until the function returns, so all the updates below run inside the town's random scope.
  EmwTownRandomScope particles;
  UpdatePeople(dt);
  // Runs before the billboards, because it sets the blend factor they are given.
  UpdateCamera(dt);
  auto& members = billboards_.Members();
  for (auto it = members.begin(); it != members.end();) {
    EmwTownBillboard* billboard = *it;
    ++it;  // taken before the call; the billboard may leave
    // Keeps the billboard alive through its own Update even if it is removed from the town in
    // there.
    Vyr::StrongRef<EmwTownBillboard> held(billboard);
    billboard->Update(dt, blendFactor_);
  }
  effects_.Update(dt);
  screenEffects_.Update(dt);
  UpdateMusicLevel();
  UpdateHouses(dt);
  UpdateWind(dt);
  UpdateWinter(dt);
  return 1;
}

void EmwTown::UpdatePeople(float dt) {
  for (int i = 0; i < PERSON_COUNT; ++i) {
    // A timer at 0 or below is off, so the code below acts once, in the update where the timer
    // runs out.
    if (idleTimers_[i] <= 0) continue;
    idleTimers_[i] -= dt;
    if (idleTimers_[i] > 0) continue;
    Vyr::AnimObjInstance* instance = GetPersonInstance(i);
    if (!instance) continue;
    Vyr::Animation* current = instance->GetCurrentAnimation();
    // A person who is already idle is left alone, so the animation does not start over.
    if (!current || current->GetName() != "idle") instance->SetAnimationByName("idle", 0.1f, false);
  }
}

void EmwTown::PlayNod(uint8_t person) {
  if (person >= PERSON_COUNT) return;
  Vyr::AnimObjInstance* instance = GetPersonInstance(person);
  Vyr::Animation* nod = instance && instance->GetAnimObj() ? instance->GetAnimObj()->FindAnimation("nod") : nullptr;
  if (nod) {
    instance->SetAnimation(nod, 0.1f, false);
    // The timer runs as long as the nod, after which UpdatePeople brings the idle animation back.
    idleTimers_[person] = nod->length;
  } else {
    // Without a nod to play, the timer still runs for 1, and the person then goes to idle.
    idleTimers_[person] = 1.0f;
  }
}

void EmwTown::UpdateHouses(float dt) {
  // An open house brightens steadily and a closed one goes dark at once. With a dt of 0.25 the
  // fade is full after four updates.
  auto follow = [dt](float& fade, bool opened) { fade = opened ? std::min(fade + dt, 1.0f) : 0.0f; };
  // Without an instance the fade keeps its last value.
  if (EmwTownHealerBillboard* healer = EmwTownHealerBillboard::Instance())
    follow(openFades_[CHANNEL_HEALER], healer->houseOpened);
  if (EmwTownBarmaidBillboard* barmaid = EmwTownBarmaidBillboard::Instance())
    follow(openFades_[CHANNEL_BARMAID], barmaid->houseOpened);
  if (EmwTownGypsyBillboard* gypsy = EmwTownGypsyBillboard::Instance())
    follow(openFades_[CHANNEL_GYPSY], gypsy->houseOpened);
  if (EmwTownCathedralBillboard* cathedral = EmwTownCathedralBillboard::Instance())
    follow(openFades_[CHANNEL_CATHEDRAL], cathedral->opened);
  sceneTime_ += dt;
  const float t = sceneTime_;
  // Noise from -1 to 1 becomes 0 to 1 and is scaled by the fade updated above: noise 0.2 at fade
  // 0.5 gives 0.3. The channels read the noise at different places and speeds, so the houses do
  // not flicker in step.
  glowPulses_[CHANNEL_HEALER] = (Vyr::PerlinNoise3D(0.1f, 0.1f, t * 0.5f) + 1) * openFades_[CHANNEL_HEALER] * 0.5f;
  glowPulses_[CHANNEL_GYPSY] = (Vyr::PerlinNoise3D(0.2f, 0.1f, t) + 1) * openFades_[CHANNEL_GYPSY] * 0.5f;
  glowPulses_[CHANNEL_BARMAID] = (Vyr::PerlinNoise3D(0.1f, 0.2f, t * 1.5f) + 1) * openFades_[CHANNEL_BARMAID] * 0.5f;
  glowPulses_[CHANNEL_CATHEDRAL] =
      (Vyr::PerlinNoise3D(0.2f, 0.2f, t * 0.75f) + 1) * openFades_[CHANNEL_CATHEDRAL] * 0.5f;
}

// ---- camera

void EmwTown::SetCameraFrames(EmwTownCameraFrame* source, EmwTownCameraFrame* target, bool snap, float t) {
  if (!source || !target) {
    // The callers name frames of the town file; one it lacks leaves the camera where it is.
    Vyr::Log(Vyr::LOG_WARNING, "EmwTown::SetCameraFrames -> missing camera frame, the camera stays");
    return;
  }
  sourceFrame_ = source;
  targetFrame_ = target;
  // The camera blends by blendFactor_ while the billboards get t, so a caller starting partway has
  // to set blendFactor_ first, as StartNextCameraMove does.
  cameraTarget = Lerp(source->position, target->position, blendFactor_);
  // Without a snap only the target moves, and the camera glides there in UpdateCamera.
  if (snap) cameraPosition = cameraTarget;
  for (EmwTownBillboard* billboard : billboards_.Members()) {
    // The order matters: the frames are picked, then applied to the position, and the corners are
    // computed from the result.
    billboard->PickFrames(source, target);
    billboard->ApplyFrames(t, snap);
    billboard->UpdateCorners();
  }
}

void EmwTown::AddCameraMove(EmwTownCameraFrame* source, EmwTownCameraFrame* target, float startTime, float duration) {
  if (!source || !target) {
    Vyr::Log(Vyr::LOG_WARNING, "EmwTown::AddCameraMove -> missing camera frame, the move is dropped");
    return;
  }
  // A negative duration is a factor on the travel time at 1000 units of distance per unit of time.
  // A distance of 2500 takes 2.5 with -1 and 5 with -2.
  if (duration < 0) duration = Distance(source->position, target->position) / 1000.0f * -duration;
  // The move is only queued; StartNextCameraMove sets it going.
  moves_.push_back({source, target, duration, startTime});
}

bool EmwTown::StartNextCameraMove(bool snap) {
  if (moves_.empty()) {
    // At the end of the queue the frame reached becomes the source. This is what makes IsAtTownMid
    // true on arrival.
    sourceFrame_ = targetFrame_;
    moving_ = false;
    return false;
  }
  // The move stays at the front while it runs, and UpdateCamera takes it off when its time is
  // over.
  const CameraMove move = moves_.front();
  moving_ = true;
  moveTime_ = move.startTime;
  moveDuration_ = move.duration;
  // Set before SetCameraFrames, which reads it. A start time of 1 in a move of 4 begins at 0.25,
  // and a duration of 0 avoids the division.
  blendFactor_ = move.duration > 0 ? move.startTime / move.duration : 0.0f;
  SetCameraFrames(move.source, move.target, snap, blendFactor_);
  return true;
}

// Tests the source frame, so it is false on the way to the frame and still true during a move that
// leaves it.
bool EmwTown::IsAtTownMid() const { return sourceFrame_ && sourceFrame_->GetName() == "Town Mid"; }

void EmwTown::UpdateCamera(float dt) {
  if (moving_ && sourceFrame_ && targetFrame_) {
    moveTime_ += dt;
    // A move of duration 0 also passes this test, at the first update with a dt above 0.
    if (moveTime_ > moveDuration_) {
      // Set to the exact end, since the last blend may have stopped short of it. Time left over is
      // not passed on to the next move.
      cameraTarget = targetFrame_->position;
      if (!moves_.empty()) moves_.pop_front();
      // The next move starts without a snap, so the glide rounds off the corner between two moves.
      if (!StartNextCameraMove(false)) OnCameraMovesDone();
    } else {
      blendFactor_ = moveDuration_ > 0 ? moveTime_ / moveDuration_ : 0.0f;
      cameraTarget = Lerp(sourceFrame_->position, targetFrame_->position, blendFactor_);
    }
  }
  // Runs without a move too, so the camera goes on settling after the last one ends.
  Glide(cameraPosition, cameraVelocity, cameraTarget, kCameraOmega, dt);
}

void EmwTown::PlayCameraPreset(uint8_t preset) {
  struct Step {
    const char* source;  // null: the current target frame
    const char* target;
    float duration;
  };
  struct Preset {
    std::vector<Step> steps;
    bool snap;
  };
  // The preset number is the index into this table, so a new row belongs at the end; anywhere else
  // it renumbers the rows after it.
  static const Preset kPresets[] = {
      {{{"Hero", "Forest", 0.36f}, {"Forest", "Town Mid", 0.44f}}, true},
      {{{nullptr, "Healer", 0.5f}}, false},
      {{{nullptr, "Barmaid", 0.5f}}, false},
      {{{nullptr, "Sage", 0.5f}}, false},
      {{{nullptr, "Portal", 0.5f}}, false},
      {{{nullptr, "Gypsy", 0.5f}}, false},
      {{{nullptr, "Town Mid", 0.4f}}, false},
      {{{"Hero", "Hero", 0.0f}}, true},
      {{{"Town Mid", "Town Mid", 0.0f}}, true},
      {{{"CrossCut", "CrossCut", 0.0f}}, true},
      {{{"CathCloseup3", "CrossCut", 0.17f}}, true},
      {{{nullptr, "CathCloseup1", 0.33f},
        {"CathCloseup1", "CathCloseup2", 0.25f},
        {"CathCloseup2", "CathCloseup3", 0.25f},
        {"CathCloseup3", "CrossCut", 0.17f}},
       false},
      {{{"Portal", "Town Mid", 0.7f}}, true},
      {{{"Hero", "Forest", 2.7f},
        {"Forest", "Town Mid", 3.3f},
        {"Town Mid", "CathCloseup1", 1.98f},
        {"CathCloseup1", "CathCloseup2", 1.5f},
        {"CathCloseup2", "CathCloseup3", 1.5f},
        {"CathCloseup3", "CrossCut", 1.02f}},
       true},
      {{{"CrossCut", "CathCloseup3", -1.0f},
        {"CathCloseup3", "CathCloseup2", -1.0f},
        {"CathCloseup2", "CathCloseup2", 1.0f},
        {"CathCloseup2", "CathCloseup1", -1.0f},
        {"CathCloseup1", "Town Mid", -1.0f},
        {"Town Mid", "Forest", -1.0f},
        {"Forest", "Hero", 3.0f}},
       true},
      {{{"PreHero", "Hero", 0.6f}}, true},
  };
  ClearCameraMoves();
  bool snap = true;
  // An unknown number adds no move. The call below then finds what the clearing left and the
  // camera rests at its current target.
  if (preset < std::size(kPresets)) {
    // Queuing does not change targetFrame_, so a step with a null source starts from the frame the
    // camera was heading for before the call.
    for (const Step& step : kPresets[preset].steps)
      AddCameraMove(step.source ? FindCameraFrame(step.source) : targetFrame_, FindCameraFrame(step.target), 0.0f,
                    step.duration);
    // Presets that begin at a fixed place snap to it; those that begin at the current target do
    // not, so the camera moves on without a jump.
    snap = kPresets[preset].snap;
  }
  StartNextCameraMove(snap);
}

// ---- render

int EmwTown::Render(Vyr::VyrTime dt) {
  if (!enabled_) return 1;
  EmwTownRandomScope particles;
  Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  // The flag is lowered only while projection and camera are set, then put back as it was.
  const uint8_t blocked = input.blocked;
  input.blocked = 0;
  DX8::SetRenderMode(DX8::RENDER_3D);
  DX8::SetProjection3D(kFieldOfView, ScreenAspect(), kNearPlane, kFarPlane, false, 1680.0f, 1080.0f);
  const d3d9::D3DXVECTOR3 eye(cameraPosition.x, cameraPosition.y, cameraPosition.z);
  // The point looked at is always one unit ahead in z, so the camera slides but never turns, and a
  // larger z is farther away.
  DX8::SetCamera3D(eye, d3d9::D3DXVECTOR3(eye.x, eye.y, eye.z + 1.0f), d3d9::D3DXVECTOR3(0, 1, 0));
  input.blocked = blocked;
  input.autoUnblock = 1;  // as the drawers leave it
  DX8::SetColorOperation(2);

  // Rebuilt for each frame. The pointers own nothing and are meant for this Render only.
  drawList_.clear();
  for (EmwTownBillboard* billboard : billboards_.Members()) drawList_.push_back(billboard);
  // Effects that are not town renderables are left out of the depth order and not drawn here.
  for (Vyr::AppObject* effect : effects_.Members())
    if (auto* renderable = dynamic_cast<IEmwTownRenderable*>(effect)) drawList_.push_back(renderable);
  std::sort(drawList_.begin(), drawList_.end(),
            [](IEmwTownRenderable* a, IEmwTownRenderable* b) { return a->GetPosition().z < b->GetPosition().z; });
  // Walked from the end, so the farthest is drawn first and nearer pictures blend over it: depths
  // 10, 50 and 30 are drawn as 50, 30, 10.
  for (auto it = drawList_.rbegin(); it != drawList_.rend(); ++it) (*it)->Render(dt);

  // Colour operation and clipping of the scene are undone before the 2D layer, which would
  // otherwise inherit them.
  DX8::SetColorOperation(1);
  DX8::GraphicsState.clipPlanesKept = 0;
  DX8::SetClipRect(0, 0, 0, 0);
  DX8::SetRenderMode(DX8::RENDER_2D);
  // The volumetric light the town made draws over the scene in screen pixels, around the moon.
  EmwTownVolumetric* volumetric = EmwTownVolumetric::Instance();
  // The instance is shared by the whole class, so it counts only if it belongs to this town and is
  // still among its effects.
  if (volumetric && (volumetric->GetTown() != this || !std::ranges::count(effects_.Members(), volumetric)))
    volumetric = nullptr;
  if (volumetric || !screenEffects_.Members().empty()) {
    const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
    DX8::SetProjection2D(DX8::IntRect{0, 0, settings.width, settings.height}, 0.5f);
    DX8::ResetTransform();
    DX8::FlushBatch(false);
    if (volumetric) volumetric->Render(dt);
    for (Vyr::EffectInstObj* effect : screenEffects_.Members()) effect->Render(dt);
    // Draws the queued effects while the pixel projection still holds, before the design size
    // replaces it.
    DX8::FlushBatch(false);
    // The screens drawn after the town lay out on the design size.
    DX8::SetProjection2D(DX8::IntRect{0, 0, DX8::DesignWidth(), DX8::DesignHeight()}, 0.5f);
  }
  DX8::ResetTransform();
  return 1;
}
