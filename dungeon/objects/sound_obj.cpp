/*
 * Plays a sound at a point on the board, alone or on behalf of a group that shares it. UpdateObj
 * follows the target, runs the timers and then goes either straight to ApplyPlayback with its own
 * attenuation or to UpdateShared, which picks one member to play. Group members find each other
 * through a table keyed by the sound pointer, so membership has to change before sound_ does. The
 * group passes its instance and countdown between members, which lets another one carry on the
 * same playback.
 */
#include "dungeon/objects/sound_obj.h"

#include <algorithm>
#include <map>

#include "dungeon/scene/dungeon_base.h"
#include "dungeon/scene/sound_output.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_manager.h"
#include "engine/core/log_fail.h"
#include "engine/core/object_serializator.h"
#include "engine/storage/root.h"

namespace {

Vyr::RefObj* CreateSoundObj() { return new EmwSoundObj; }

// The groups of shared objects by sound. Never destroyed: objects may leave it during exit.
std::map<Vyr::Sound*, std::vector<Vyr::WeakRef>>& SharedTable() {
  static auto* table = new std::map<Vyr::Sound*, std::vector<Vyr::WeakRef>>;
  return *table;
}

}  // namespace

VYR_IMPLEMENT_CLASS(EmwSoundObj, "EmwSoundObj", nullptr, &CreateSoundObj, nullptr, nullptr,
                    VYR_BASE(EmwSoundObj, EmwDungObj))

EmwSoundObj::EmwSoundObj() { flags = kFlags; }

EmwSoundObj::~EmwSoundObj() {
  // The sound is stopped and the group left while sound_ is still valid, as both need it; the
  // reference goes last.
  if (sound_) {
    EmwSoundOutput::Get()->Stop(sound_, instance);
    if (shared_) UnregisterShared();
    sound_->Release();
    sound_ = nullptr;
  }
  followed.Reset();
}

void EmwSoundObj::SetSound(Vyr::Sound* sound, bool shared) {
  // Leaves the group under the old pointer, which is the table key; after the assignment below the
  // entry could no longer be found.
  if (shared_ && sound_) UnregisterShared();
  // Referencing first keeps the sound alive when the same one is set again.
  if (sound) sound->AddRef();
  if (sound_) sound_->Release();
  sound_ = sound;
  shared_ = shared;
  if (shared_ && sound_) RegisterShared();
}

void EmwSoundObj::RegisterShared() {
  // Indexing creates the group when this is its first member.
  std::vector<Vyr::WeakRef>& members = SharedTable()[sound_];
  for (const Vyr::WeakRef& member : members) {
    if (member.Get() == this) {
      return Vyr::Fail<void>("Cannot register shared SoundObj: already registered");
    }
  }
  members.emplace_back(this);
}

void EmwSoundObj::UnregisterShared() {
  auto entry = SharedTable().find(sound_);
  if (entry != SharedTable().end()) {
    std::vector<Vyr::WeakRef>& members = entry->second;
    auto found = std::find_if(members.begin(), members.end(), [this](const Vyr::WeakRef& m) { return m.Get() == this; });
    if (found != members.end()) {
      members.erase(found);
      // Dropping an empty group leaves no key behind for a sound that may since have been
      // released.
      if (members.empty()) SharedTable().erase(entry);
      return;
    }
  }
  Vyr::Log(Vyr::LOG_ERROR, "Cannot unregister shared SoundObj: not found");
}

std::vector<EmwSoundObj*> EmwSoundObj::SharedGroup(Vyr::Sound* sound) {
  std::vector<EmwSoundObj*> group;
  auto entry = SharedTable().find(sound);
  if (entry == SharedTable().end()) return group;
  // Members whose weak reference no longer resolves are left out, so callers get no null pointers.
  for (const Vyr::WeakRef& member : entry->second)
    if (auto* object = member.GetAs<EmwSoundObj>()) group.push_back(object);
  return group;
}

EmwDungObj* EmwSoundObj::GetFollowedObj() { return followed.GetAs<EmwDungObj>(); }

void EmwSoundObj::RenderPreview(float, const Vyr::GUIRect&) {}

bool EmwSoundObj::UpdateObj(float dt, EmwDungeonBase* scene) {
  if (!scene) return true;
  if (instance == kNotSetUp) {
    Vyr::Log(Vyr::LOG_ERROR, "EmwSoundObj: object uninitialized, deleting!");
    scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  if (!sound_) {
    Vyr::Log(Vyr::LOG_ERROR, "EmwSoundObj: sound not set, deleting!");
    scene->RemoveDungObj(this, 0.0f);
    return true;
  }
  auto* target = followed.GetAs<EmwDungObj>();
  if (target && target->HasFlags(FLAG_LETS_GO_FOLLOWERS)) {
    // The sound stays where it is and plays on.
    followed.Reset();
    following = false;
    target = nullptr;
  }
  if (IsInScene()) {
    if (target) {
      const Vyr::Point2D<float> at = target->GetAnchorPos();
      const float dx = at.x - x, dy = at.y - y;
      // Moves only when the squared distance exceeds 0.1, about 0.32 units, so tiny shifts do not
      // cause a scene move.
      if (dx * dx + dy * dy > 0.1f) scene->MoveDungObj(this, dx, dy);
    } else if (following && life < 0) {
      life = 1.0f;  // the target is gone: fade out over a second
    }
  }
  // Zero or less means no running life; the default of -1 therefore plays without an end.
  if (life > 0) {
    life -= dt;
    if (life <= 0) {
      scene->RemoveDungObj(this, 0.0f);
      return true;
    }
  }
  // Fade-in rises from 0 to 1 over one second and then stays there.
  fadeIn = std::min(fadeIn + dt, 1.0f);
  countdown = std::max(countdown - dt, 0.0f);
  if (shared_) {
    UpdateShared(scene);
  } else {
    float gain = 0, pan = 0, pitch = 1.0f;
    scene->GetSoundAttenuation(x, y, distanceMultiplier, gain, pan, pitch);
    ApplyPlayback(gain * volume, pitch * pitchMultiplier, pan);
  }
  return true;
}

void EmwSoundObj::StopInstance() {
  EmwSoundOutput::Get()->Stop(sound_, instance);
  instance = -1;
}

void EmwSoundObj::ApplyPlayback(float gain, float pitch, float pan) {
  float level = gain * fadeIn;
  // In its last second the remaining life doubles as the volume factor: gain 0.8, full fade-in and
  // 0.5 s left give 0.4.
  if (life >= 0) level *= life;
  // Too quiet to hear, so the instance is given up; a loop starts a new one once its level is back
  // at 0.01 or more.
  if (level < 0.01f) {
    StopInstance();
    return;
  }
  EmwSoundOutput* output = EmwSoundOutput::Get();
  auto play = [&] { return output->Play(sound_, 0.0f, 0.0f, loop, 1.0f, 0, 0.0f, false, false, Vyr::SP_MEDIUM); };
  if (loop) {
    if (instance < 0) {
      instance = play();
    } else if (!output->IsPlaying(sound_, instance)) {
      // The old handle is cleared before a loop that stopped playing is started again.
      StopInstance();
      instance = play();
    }
  } else if (countdown <= 0) {
    StopInstance();
    instance = play();
    countdown = interval;
  }
  output->SetInstance(sound_, instance, level, pitch, pan);
}

void EmwSoundObj::UpdateShared(EmwDungeonBase* scene) {
  if (follower) {
    follower = false;  // another member played the group this frame
    return;
  }
  // The first member to update without the follower mark does the work for the group; the marks
  // set at the end make the others skip one turn.
  std::vector<EmwSoundObj*> members = SharedGroup(sound_);
  std::vector<std::pair<EmwSoundObj*, float>> audible;
  float total = 0;
  for (EmwSoundObj* member : members) {
    float gain = 0, pan = 0, pitch = 1.0f;
    scene->GetSoundAttenuation(member->x, member->y, distanceMultiplier, gain, pan, pitch);
    total += gain;
    if (gain > 0) audible.emplace_back(member, gain);
  }
  // Past this point total is above zero, so the divisions below are valid.
  if (audible.empty()) return;
  // The loudest member plays; a stable sort lets registration order settle ties, so equal members
  // do not swap roles.
  std::stable_sort(audible.begin(), audible.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  const float loudest = audible.front().second;
  EmwSoundObj* player = audible.front().first;
  float centreX = 0, centreY = 0;
  for (const auto& [member, gain] : audible) {
    centreX += member->x * (gain / total);
    centreY += member->y * (gain / total);
  }
  // The other members add a little to the loudest, up to 1: gains of 0.6, 0.2 and 0.2 give rest =
  // 0.4 and 0.6 + 0.25 * 0.16 = 0.64, before volume.
  const float rest = (total - loudest) / total;
  const float groupGain = volume * std::min(loudest + 0.25f * rest * rest, 1.0f);
  float unused = 0, pan = 0, pitch = 1.0f;
  // Only pan and pitch come from the weighted centre; its gain is ignored because groupGain
  // already holds the loudness.
  scene->GetSoundAttenuation(centreX, centreY, distanceMultiplier, unused, pan, pitch);
  player->ApplyPlayback(groupGain, pitch * pitchMultiplier, pan);
  for (EmwSoundObj* member : members) {
    if (member == player) continue;
    member->follower = true;
    // Copies the timing and the handle, so if another member is the loudest next time it continues
    // this playback instead of starting a second one.
    member->countdown = player->countdown;
    member->instance = player->instance;
  }
}

bool EmwSoundObj::Serialize(Vyr::ObjectSerializator* s, EmwDungeonBase* scene) {
  if (!EmwDungObj::Serialize(s, scene)) return false;
  auto f32 = [s](float& value) { return Vyr::SerializeFloats(s, {&value}); };
  bool ok = f32(volume);
  // Two zero words hold their place in the stream; what is read into them is dropped.
  uint32_t reserved[2] = {0, 0};
  // The call stands before the && so that it runs even after an earlier failure; the result is
  // checked once after the switches.
  ok = s->Serialize32(reserved, 2) && ok;
  ok = f32(interval) && ok;
  // Older streams have no such value, and the member keeps what it had.
  if (s->GetVersion() >= kDistanceMultiplierVersion) ok = f32(distanceMultiplier) && ok;
  ok = f32(countdown) && ok;
  ok = f32(fadeIn) && ok;
  ok = f32(life) && ok;
  // A local copy is used because SetSound needs the old shared_ to know whether to leave a group.
  bool shared = shared_;
  bool switches[3] = {loop, shared, following};
  ok = s->SerializeBools(switches, 3) && ok;
  if (!ok) return false;
  if (s->IsLoading()) {
    loop = switches[0];
    shared = switches[1];
    following = switches[2];
  }
  if (scene) {
    if (!scene->SerializeObjRef(&followed, s, 2)) return false;
  } else {
    // Writes or skips one word in place of the reference.
    uint32_t none = 0;  // no scene to resolve the reference against
    if (!s->Serialize32(&none, 1)) return false;
  }
  bool hasSound = sound_ != nullptr;
  if (!s->SerializeBools(&hasSound, 1)) return false;
  std::string name = sound_ ? sound_->GetName() : std::string();
  if (hasSound && !s->SerializeString(name)) return false;
  if (s->IsLoading()) {
    // The sound comes from the packages by name; one that does not load leaves the object without.
    Vyr::Sound* loaded = hasSound ? Vyr::SoundManager::Instance()->GetSound(name, false) : nullptr;
    SetSound(loaded, shared);
    // Replaces kNotSetUp, which UpdateObj would treat as an object to delete; playback starts
    // afresh.
    instance = -1;
  }
  return f32(pitchMultiplier);
}
