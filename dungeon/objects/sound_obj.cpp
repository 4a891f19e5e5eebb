#include "dungeon/objects/sound_obj.h"

#include <algorithm>
#include <map>

#include "engine/audio/sound.h"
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
  if (sound_) {
    sound_->Stop(instance);
    if (shared_) UnregisterShared();
    sound_->Release();
    sound_ = nullptr;
  }
  followed.Reset();
}

void EmwSoundObj::SetSound(Vyr::Sound* sound, bool shared) {
  if (shared_ && sound_) UnregisterShared();
  if (sound) sound->AddRef();
  if (sound_) sound_->Release();
  sound_ = sound;
  shared_ = shared;
  if (shared_ && sound_) RegisterShared();
}

void EmwSoundObj::RegisterShared() {
  std::vector<Vyr::WeakRef>& members = SharedTable()[sound_];
  for (const Vyr::WeakRef& member : members) {
    if (member.Get() == this) {
      Vyr::Root::Log(Vyr::LOG_ERROR, "Cannot register shared SoundObj: already registered");
      return;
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
      if (members.empty()) SharedTable().erase(entry);
      return;
    }
  }
  Vyr::Root::Log(Vyr::LOG_ERROR, "Cannot unregister shared SoundObj: not found");
}

std::vector<EmwSoundObj*> EmwSoundObj::SharedGroup(Vyr::Sound* sound) {
  std::vector<EmwSoundObj*> group;
  auto entry = SharedTable().find(sound);
  if (entry == SharedTable().end()) return group;
  for (const Vyr::WeakRef& member : entry->second)
    if (auto* object = member.GetAs<EmwSoundObj>()) group.push_back(object);
  return group;
}

EmwDungObj* EmwSoundObj::GetFollowedObj() { return followed.GetAs<EmwDungObj>(); }
