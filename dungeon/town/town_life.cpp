// The town's life without any input: the wind's calm and gust phases with their sounds, the level of
// the town music, and the crows' melody, whose solving starts the winter sequence.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dungeon/scene/sound_output.h"
#include "dungeon/town/town.h"
#include "dungeon/town/town_crow.h"
#include "dungeon/town/town_effect_obj.h"
#include "dungeon/town/town_particle_billboard.h"
#include "dungeon/town/town_particle_instance.h"
#include "dungeon/town/town_random.h"
#include "dungeon/town/town_volumetric.h"
#include "engine/audio/sound_manager.h"
#include "engine/fx/aff_force.h"
#include "engine/fx/effect_manager.h"
#include "engine/fx/particle_affector.h"
#include "launcher/achievements/achiev_manager.h"
#include "launcher/app/app.h"
#include "launcher/app/device_edges.h"

// ---- the particle engine's scope

EmwTownRandomScope::EmwTownRandomScope() {
  // Only the outermost scope swaps. A nested one would otherwise swap the engines back and let the
  // inner code draw from the wrong sequence.
  if (Depth()++ == 0) std::swap(Vyr::VisualRandomEngine(), Engine());
}

EmwTownRandomScope::~EmwTownRandomScope() {
  if (--Depth() == 0) std::swap(Vyr::VisualRandomEngine(), Engine());
}

Vyr::RandomEngine& EmwTownRandomScope::Engine() {
  static Vyr::RandomEngine engine(5489u);
  return engine;
}

// While a scope is open the town's generator sits in the visual engine's place and Engine() holds
// the other one, so the seed has to follow the swap.
void EmwTownRandomScope::Seed(uint32_t seed) { (Depth() > 0 ? Vyr::VisualRandomEngine() : Engine()).seed(seed); }

int& EmwTownRandomScope::Depth() {
  static int depth = 0;
  return depth;
}

namespace {

// The melody's launcher achievement.
constexpr uint32_t kCrowAchievement = 2;

constexpr const char* kNoteSuffixes[EmwTown::kNoteCount] = {"c", "d", "d1", "f", "g", "a"};

}  // namespace

// 0 at the calm speed and 1 at the gust speed, not clamped: with speeds 1 and 5, a current wind of
// 2 gives 0.25. Equal speeds give 0 instead of a division by zero.
float EmwTown::HurricaneFactor() const {
  const float range = hurricaneSpeed - windSpeed;
  if (range == 0.0f) return 0.0f;
  return (currentWind - windSpeed) / range;
}

// Note 2 with musical set gives sound_emw\caw_d1_mus.ogg. A number that is neither a note nor
// kWrongNote gives an empty name, for which PlayCawSound plays nothing.
std::string EmwTown::CawSoundName(uint8_t note, bool musical) {
  const char* suffix = note == kWrongNote ? "crazy" : note < kNoteCount ? kNoteSuffixes[note] : nullptr;
  if (!suffix) return {};
  return std::string("sound_emw\\caw_") + suffix + (musical ? "_mus" : "") + ".ogg";
}

void EmwTown::PlayTownSound(const char* name, float volume, float pitch) {
  EmwSoundOutput* output = EmwSoundOutput::Get();
  Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
  if (!output->IsReady() || !sounds) return;
  Vyr::Sound* sound = sounds->GetSound(name, true);
  if (!sound) return;
  output->Play(sound, volume, 0.0f, false, pitch, 0, 0.0f, false, false, Vyr::SP_MEDIUM);
  // The reference of the lookup goes back unless it is the only one: the sound stays cached.
  if (sound->GetRefCount() > 1) sound->Release();
}

void EmwTown::PlayCawSound(uint8_t note, bool musical) {
  const std::string name = CawSoundName(note, musical);
  if (!name.empty()) PlayTownSound(name.c_str(), 1.0f, 1.0f);
}

// ---- music

void EmwTown::UpdateMusicLevel() {
  OrvApp* app = OrvApp::Instance();
  OrvMusicTrack* music = app ? app->GetMusic() : nullptr;
  // A track under another name keeps its volume.
  if (!music || music->GetName() != kTownMusic || !EmwSoundOutput::Get()->IsReady() || !music->IsPlaying()) return;
  music->SetVolume(1.0f);
}

// ---- wind

void EmwTown::UpdateWind(float dt) {
  // During the winter sequence the timer stands still, so the present phase holds until the
  // sequence is over.
  if (winterTime < 0) windPhaseTimer -= dt;
  if (windPhaseTimer <= 0) {
    // gustPhase still names the phase that has just ended, so this branch times the calm to come
    // and the other one the gust. The flag flips after the choice.
    if (gustPhase) {
      windPhaseTimer = NextUniform(normalWindTime.x, normalWindTime.y);
    } else {
      windPhaseTimer = NextUniform(hurricaneTime.x, hurricaneTime.y);
      // A gust is long in the upper half of its range: with times from 4 to 10 s, one of more than
      // 7 s. The town's middle view gets the ordinary sound whatever the length.
      const bool longGust =
          windPhaseTimer > hurricaneTime.x + 0.5f * (hurricaneTime.y - hurricaneTime.x) && !IsAtTownMid();
      const float pitch = NextUniform(0.7f, 1.1f);
      const float volume = NextUniform(0.2f, 0.3f);
      PlayTownSound(longGust ? kLongGustSound : kGustSound, volume, pitch);
      // The gust blows the leaves off the trees for a moment.
      for (EmwTownBillboard* billboard : billboards_.Members()) {
        auto* particles = Vyr::Cast<EmwTownParticleBillboard>(billboard);
        if (!particles || !particles->leaves) continue;
        particles->windPhase = 1.0f;
        if (EmwTownParticleInstance* instance = particles->GetInstance())
          instance->flags &= static_cast<uint8_t>(~Vyr::EffectInstanceBase::FLAG_STOPPED);
      }
    }
    gustPhase = !gustPhase;
  }
  const float target = gustPhase ? hurricaneSpeed : windSpeed;
  // The rate is nine times higher in a gust, so the wind rises quickly and dies away slowly.
  Glide(currentWind, windVelocity, target, gustPhase ? 4.0f : 0.44444445f, dt);
  if (auto* wind = Vyr::Cast<Vyr::AffForce>(windEffect_.Get())) {
    // The particles' push follows the smoothed wind, not the phase: halfway to the gust speed it
    // is 0.15. At a hundredth of the way or less the force is switched off.
    const float ratio = HurricaneFactor();
    wind->force = {0.3f * ratio, 0.0f};
    wind->enabled = ratio > 0.01f;
  }
}

// ---- the crows' melody

EmwTownCrow* EmwTown::CrowOfNote(float note) {
  const int m = static_cast<int>(note);
  const int slot = m <= missingCrow ? m : m - 1;
  return slot >= 0 && slot < kCrowSlots ? crowSlots[slot] : nullptr;
}

bool EmwTown::PlayCrowNote(int8_t number) {
  // An unnumbered crow caws a random plain note and leaves the melody's progress untouched.
  if (number < 0) {
    PlayCawSound(static_cast<uint8_t>(NextDraw() % kNoteCount), false);
    return false;
  }
  // Numbers above the missing crow close the gap: with missingCrow at 2, crow 1 gives slot 1 and
  // crow 4 gives slot 3.
  const int slot = number < missingCrow ? number : number - 1;
  // During the winter sequence melodyIndex is the playback position of UpdateWinter, so a click
  // must return before it can change it.
  if (winterTime >= 0) return false;
  if (melodyIndex >= kPuzzleLength) melodyIndex = 0;
  if (slot != static_cast<int>(kMelody[melodyIndex].note)) {
    // A wrong first note just sounds as itself, since no melody is under way yet; a later one gets
    // the crazy caw. Either way the try starts over, and the wrong note is not taken as the first
    // of a new one.
    PlayCawSound(melodyIndex > 0 ? kWrongNote : static_cast<uint8_t>(slot), false);
    melodyIndex = 0;
    return false;
  }
  ++melodyIndex;
  PlayCawSound(static_cast<uint8_t>(slot), true);
  if (melodyIndex < kPuzzleLength) return true;
  if (OrvAchievManager* achievements = OrvAchievManager::Instance())
    achievements->AddProgress(kCrowAchievement, 1);
  melodyIndex = 0;
  StartWinterSequence();
  return false;
}

void EmwTown::StartWinterSequence() {
  // A winterTime of 0 or more marks the sequence as running; it holds the wind's timer and
  // silences the numbered crows' notes.
  winterTime = 0;
  melodyIndex = 0;
  seasonal = false;
  if (OrvApp* app = OrvApp::Instance()) {
    // The caw melody plays as music where the effects are at least as loud as the music.
    const Vyr::SoundManager* sounds = Vyr::SoundManager::Instance();
    // The volumes are compared as whole percentages, so 0.501 and 0.504 both count as 50 and tiny
    // differences do not decide. Without a sound manager the effects group is taken.
    const bool effectsGroup =
        !sounds || std::lround(sounds->GetGroupVolume(0) * 100.0f) >= std::lround(sounds->GetGroupVolume(1) * 100.0f);
    app->PlayMusic(kWinterMusic, 0.0f, nullptr, false, 0.0f, 0.5f, effectsGroup);
  }
  // UpdateWinter finds the two snowfalls again by these names, so both places must agree.
  for (auto [name, z] : {std::pair{"snow", 5007.85f}, std::pair{"snow2", 7107.85f}}) {
    Vyr::StrongRef<EmwTownEffectObj> snow(new EmwTownEffectObj(name));
    snow->SetPosition({1548.61f, -166.47f, z});
    snow->SetEffect(Vyr::EffectManager::Get()->GetEffect(kSnowEffect, false));
    InsertObject(snow.Get(), EFFECTS, 1);
  }
}

void EmwTown::UpdateWinter(float dt) {
  if (winterTime < 0) return;
  winterTime += dt;
  // This runs on every update after the snow's stop time. Setting the flags again changes nothing,
  // and a snowfall that has already left the town is skipped by the null check.
  if (winterTime > kSnowStops) {
    for (const char* name : {"snow", "snow2"})
      if (auto* snow = Vyr::Cast<EmwTownEffectObj>(FindEffect(name)))
        snow->flags |= Vyr::EffectInstanceBase::FLAG_STOPPED | Vyr::EffectInstanceBase::FLAG_RELEASE_WHEN_EMPTY;
  }
  // The end comes before the melody step and returns, so no crow sings once the town music is
  // back. Resetting melodyIndex lets the player's next try begin at the first note.
  if (winterTime > kWinterEnds) {
    winterTime = -1.0f;
    if (OrvApp* app = OrvApp::Instance()) app->PlayMusic(kTownMusic, 0.0f, nullptr, false, 0.0f, 0.5f);
    melodyIndex = 0;
    seasonal = true;
    return;
  }
  // At most one note is sung per update: if a long frame passes two note times, the second follows
  // on the next update.
  if (melodyIndex < std::size(kMelody) && winterTime > kMelody[melodyIndex].time) {
    if (EmwTownCrow* crow = CrowOfNote(kMelody[melodyIndex].note)) crow->Sing();
    // The position moves on even when the note has no crow, otherwise the melody would stop there.
    ++melodyIndex;
  }
}

// ---- the volumetric light

void EmwTown::LinkVolumetric() {
  EmwTownVolumetric* volumetric = EmwTownVolumetric::Instance();
  // An existing light is used again, so linking repeatedly does not add a second one while the
  // first is there.
  if (!volumetric) {
    volumetric = new EmwTownVolumetric("volumetric");
    InsertObject(volumetric, EFFECTS, 1);
  }
  const EmwTownCameraFrame* mid = FindCameraFrame("Town Mid");
  const EmwTownCameraFrame* cross = FindCameraFrame("CrossCut");
  // A camera frame that is not found counts as depth 0.
  volumetric->SetTown(this, mid ? mid->position.z : 0.0f, cross ? cross->position.z : 0.0f);
}
