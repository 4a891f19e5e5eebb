// Positional sounds of the scene: requests of a frame merged per sound, thinned by a loudness
// budget, and the typed dungeon sounds with their random variants.
#include <algorithm>
#include <cmath>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/shared_random.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound_manager.h"

namespace {

// Plays sounds at board positions in two stages. LoadDungSounds fills soundTypes_ from the tables
// below, and PlayDungSoundType picks a random variant from it. PlayDungSound fades a request by
// distance and, unless it has a fade-in, merges it per sound into pendingSounds_. FlushDungSounds
// later plays what the loudness budget in noiseCounter allows and empties the list. Both
// containers hold references to their sounds, which the two release methods give back.
struct SoundTypeFile {
  int32_t type;
  const char* file;  // in "sound_emw\", without ".ogg"
  uint8_t priority;
};

// The fixed entries of the table; the footstep families are added by LoadDungSounds.
constexpr SoundTypeFile kHitSounds[] = {
    {0, "hit_paw1", 0},      {0, "hit_paw2", 0},        {0, "hit_paw3", 0},        {1, "hit_crust1", 0},
    {1, "hit_crust2", 0},    {1, "hit_crust3", 0},      {2, "hit_wet1", 0},        {2, "hit_wet1", 0},
    {2, "hit_wet3", 0},      {3, "hit_player1", 0},     {3, "hit_player2", 0},     {3, "hit_player3", 0},
    {4, "hit_hard1", 0},     {4, "hit_hard2", 0},       {4, "hit_hard3", 0},       {5, "hit_armor1", 0},
    {5, "hit_armor2", 0},    {5, "hit_armor3", 0},      {7, "hit_fire1", 0},       {7, "hit_fire2", 0},
    {7, "hit_fire3", 0},     {6, "ice_hit", 0},         {8, "blood_splat_1", 0},   {8, "blood_splat_2", 0},
    {9, "exp_charge", 1},    {10, "barrel_crash0", 1},  {10, "barrel_crash1", 1},  {11, "barrel_exp", 1},
    {12, "debris_impact0", 0}, {12, "debris_impact1", 0}, {12, "debris_impact2", 0},
};

// Footstep families of five files each: type, prefix, priority.
constexpr SoundTypeFile kFootsteps[] = {
    {14, "dung_", 1}, {15, "skel_", 0},  {16, "arm_", 0},   {17, "hoof_", 0},
    {18, "snake_", 0}, {19, "spider_", 0}, {20, "zomb_", 0}, {21, "boss_", 1},
};

// Rows that share a type are variants of one sound: type 25 picks between its two web files.
constexpr SoundTypeFile kMissileSounds[] = {
    {22, "missile_throw", 1},       {23, "missile_throw_magic", 1}, {24, "missile_throw_slimy", 1},
    {25, "missile_throw_web1", 1},  {25, "missile_throw_web2", 1},  {26, "missile_arrow_hit", 1},
    {27, "missile_web_land", 1},    {28, "crd_bomb_throw", 1},      {29, "bomb_exp", 1},
    {30, "spear_floor", 1},         {31, "trap_arm", 1},            {32, "missile_arrow", 1},
    {33, "missile_arrow_fire", 1},  {34, "missile_arrow_ice", 1},   {35, "missile_arrow_poison", 1},
};

// Types 36 onward, one file each, in type order.
constexpr const char* kSingleSounds[] = {
    "missile_arrow_epic", "missile_ice_bolt",     "missile_fire_bolt",  "missile_poison_bolt", "missile_magic",
    "arcane_bolt",        "missile_arrow_wall",   "missile_magic_reflect", "missile_magic_hit", "arcane_bolt_hit",
    "holy_hit",           "missile_deflect",      "shield_hit",         "shield_block",        "shield_mag_block",
    "shield_appear",      "shield_mag_appear",    "shield_destroy",     "shield_mag_destroy",  "drop_turd",
    "drop_gold0",         "drop_gold1",           "drop_gold2",         "drop_chalice",        "drop_chalice2",
    "drop_card",          "drop_vial",            "drop_hourglass",     "drop_bomb",           "drop_quiver",
    "drop_scroll",        "card_diamond_0",       "drop_bag",           "drop_key",            "drop_precious_stone",
    "drop_pickup",        "drop_chalice_pickup",  "drop_chalice2_pickup", "point_added_mana",  "point_added",
    "meteor_swoosh",      "boulder_destroy",      "boulder_crack",      "boulder_fall",
};
// Types follow from array position, 36 + 44 - 1 = 79, and the boss table goes on at 80. A name
// inserted in the middle would shift the type of those after it.
static_assert(sizeof(kSingleSounds) / sizeof(kSingleSounds[0]) == 44, "types 36 to 79");

constexpr SoundTypeFile kBossSounds[] = {
    {80, "boss\\urn_trigger", 1}, {81, "boss\\urn_crush1", 1}, {81, "boss\\urn_crush2", 1}};

// Loudness budget thresholds of priorities 0 and 1: a request is dropped while the budget exceeds
// volume x factor + base.
constexpr float kBudgetBase[2] = {15.0f, 24.0f};
// At volume 0.5 priority 0 is dropped above a budget of 0.5 x 5 + 15 = 17.5, and priority 1 above
// 0.5 x 7 + 24 = 27.5.
constexpr float kBudgetFactor[2] = {5.0f, 7.0f};

int32_t ClampPriority(int32_t priority) { return std::clamp(priority, 0, 2); }

}  // namespace

// Pitch is set before the range test, so the three outputs are filled on both paths.
// distanceFactor scales the squared distance: 4 makes a sound fade as if it were twice as far
// away.
void EmwDungeonBase::GetSoundAttenuation(float px, float py, float distanceFactor, float& volume, float& pan,
                                         float& pitch) {
  pitch = soundPitch;
  float camX = static_cast<float>(cameraX), camY = static_cast<float>(cameraY);
  // The range is 0.8 of the view's width divided by the zoom: a width of 1000 at zoom 1 gives 800,
  // and zooming in shortens it.
  float audible = 1.6f * (viewRight - viewLeft) * 0.5f / Zoom();
  float dx = px - camX, dy = py - camY;
  float distanceSq = distanceFactor * (dx * dx + dy * dy);
  // The negated comparisons also catch NaN, and an empty view ends here before audible is used as
  // a divisor.
  if (!(audible > 0) || !(distanceSq <= audible * audible)) {
    volume = 0;
    pan = 0;
    return;
  }
  volume = soundVolume;
  pan = dx / audible;
  float distance = std::sqrt(distanceSq);
  // Full volume holds for the nearest quarter, then falls evenly to 0 at the edge. With a range of
  // 800, a distance of 500 gives 1 - 300 / 600 = 0.5.
  if (distance > 0.25f * audible) volume *= 1.0f - (distance - 0.25f * audible) / (0.75f * audible);
}

void EmwDungeonBase::PlayDungSound(Vyr::Sound* sound, float px, float py, float gain, float pitch, float fadeIn,
                                   int32_t priority) {
  if (!sound) return;
  float factor, pan, pitchFactor;
  GetSoundAttenuation(px, py, 1.0f, factor, pan, pitchFactor);
  float volume = gain * factor;
  if (!(volume > 0.001f)) return;
  priority = ClampPriority(priority);
  // A sound with a fade-in is played at once: it is neither merged nor held back by the budget,
  // and it adds nothing to noiseCounter. If the output is not ready it is lost.
  if (fadeIn > 0) {
    EmwSoundOutput* output = EmwSoundOutput::Get();
    if (output->IsReady())
      output->Play(sound, volume, pan, false, pitch * pitchFactor, 0, fadeIn, false, fadeIn > 0.02f,
                   static_cast<Vyr::SoundPriority>(priority));
    return;
  }
  auto found = pendingSounds_.find(sound);
  if (found == pendingSounds_.end()) {
    // The request outlives this call, and PlayDungSoundByName may release its own reference right
    // after it. ReleasePendingSounds gives this one back.
    sound->AddRef();
    pendingSounds_[sound] = {volume, pan, pitch * pitchFactor, static_cast<uint16_t>(priority), 1};
    return;
  }
  EmwDungSoundRequest& merged = found->second;
  // Weights are taken before the merged values change. An old request of priority 0, volume 0.5
  // and pan -1 weighs 0.25, a new one of priority 1, volume 1 and pan 1 weighs 0.75, so the pan
  // becomes 0.5. The pitch stays that of the first request.
  float weightOld = (static_cast<float>(merged.priority) * 0.25f + 0.5f) * static_cast<float>(merged.count) *
                    merged.volume;
  float weightNew = (static_cast<float>(priority) * 0.25f + 0.5f) * volume;
  merged.pan = (weightOld * merged.pan + weightNew * pan) / (weightOld + weightNew);
  merged.volume = std::max(merged.volume, volume);
  merged.priority = std::max<uint16_t>(merged.priority, static_cast<uint16_t>(priority));
  ++merged.count;
}

void EmwDungeonBase::FlushDungSounds(float dt) {
  // The counter shrinks in proportion to itself: 20 with dt 0.1 becomes 18. A dt above 1 would
  // take it below 0, which the clamp prevents.
  if (noiseCounter > 0)
    noiseCounter -= noiseCounter * dt;
  else
    noiseCounter -= dt;
  noiseCounter = std::max(noiseCounter, 0.0f);
  // Fixed before the loop, so the order of the sounds does not decide which are dropped. What is
  // played now counts from the next flush on.
  const float budget = noiseCounter;
  EmwSoundOutput* output = EmwSoundOutput::Get();
  const bool ready = output->IsReady();
  float played = 0;
  for (const auto& [sound, request] : pendingSounds_) {
    // The budget arrays have entries for priorities 0 and 1 only, so a request of priority 2 must
    // be caught here before it is used as an index.
    bool forced = request.priority >= EDSP_HIGH;
    if (!forced && budget > request.volume * kBudgetFactor[request.priority] + kBudgetBase[request.priority]) continue;
    if (!ready) continue;
    int32_t instance = output->Play(sound, request.volume, request.pan, false, request.pitch, 0, 0.0f, false, forced,
                                    static_cast<Vyr::SoundPriority>(request.priority));
    // An instance of -1 adds no loudness.
    if (instance != -1) played += request.volume;
  }
  noiseCounter += played;
  // Dropped requests are released as well, so nothing is carried over to the next flush.
  ReleasePendingSounds();
}

void EmwDungeonBase::ReleasePendingSounds() {
  std::map<Vyr::Sound*, EmwDungSoundRequest> pending;
  // The member is emptied before the releases, so it holds no pointer that has already been given
  // up.
  pending.swap(pendingSounds_);
  for (auto& entry : pending) entry.first->Release();
}

void EmwDungeonBase::PlayDungSoundType(int32_t type, float px, float py, float gain, float pitch, float fadeIn) {
  if (soundTypes_.empty()) return;
  if (type == EDST_HIT_FROZEN) {
    gain *= static_cast<float>(0.8 + 0.2 * EmwRandom::VisualUniform());
    pitch *= static_cast<float>(0.9 + 0.2 * EmwRandom::VisualUniform());
  } else if (type == EDST_DEBRIS) {
    pitch *= static_cast<float>(0.9 + 0.2 * EmwRandom::VisualUniform());
  }
  auto range = soundTypes_.equal_range(type);
  auto count = static_cast<uint32_t>(std::distance(range.first, range.second));
  // A type without entries, such as 13, stays silent, and the remainder below is not taken by 0.
  if (count == 0) return;
  auto chosen = range.first;
  std::advance(chosen, EmwRandom::VisualNext() % count);
  PlayDungSound(chosen->second.sound, px, py, gain, pitch, fadeIn, chosen->second.priority);
}

void EmwDungeonBase::PlayDungSoundByName(const std::string& name, float px, float py, float gain, float pitch,
                                         float fadeIn, int32_t priority) {
  Vyr::Sound* sound = Vyr::SoundManager::Instance()->GetSound(name, true);
  if (!sound) return;
  // A sound that only this lookup holds keeps that reference, so it stays cached for the next play.
  bool onlyThisLookup = sound->GetRefCount() <= 1;
  PlayDungSound(sound, px, py, gain, pitch, fadeIn, priority);
  if (!onlyThisLookup) sound->Release();
}

void EmwDungeonBase::LoadDungSounds() {
  // Without this a second load would double the variants and leave the earlier references
  // unreleased.
  ReleaseSoundTypes();
  Vyr::SoundManager* manager = Vyr::SoundManager::Instance();
  auto add = [&](int32_t type, const std::string& file, uint8_t priority) {
    // The entry takes over the returned reference. A null sound is stored too, and PlayDungSound
    // ignores it when it is picked.
    Vyr::Sound* sound = manager->GetKeptSound("sound_emw\\" + file + ".ogg");
    soundTypes_.emplace(type, SoundTypeEntry{sound, priority});
  };
  for (const SoundTypeFile& entry : kHitSounds) add(entry.type, entry.file, entry.priority);
  for (const SoundTypeFile& family : kFootsteps)
    for (int i = 0; i < 5; ++i) add(family.type, std::string(family.file) + "footstep" + std::to_string(i), family.priority);
  for (const SoundTypeFile& entry : kMissileSounds) add(entry.type, entry.file, entry.priority);
  int32_t type = 36;
  for (const char* file : kSingleSounds) add(type++, file, 1);
  for (const SoundTypeFile& entry : kBossSounds) add(entry.type, entry.file, entry.priority);
}

// Gives back one reference per entry. With the table empty, PlayDungSoundType returns at once
// until the sounds are loaded again.
void EmwDungeonBase::ReleaseSoundTypes() {
  for (auto& entry : soundTypes_)
    if (entry.second.sound) entry.second.sound->Release();
  soundTypes_.clear();
}
