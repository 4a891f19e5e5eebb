/*
 * Shares a limited number of OpenAL sources between short sounds and streams, and drives what has
 * to happen over time. GetFreeChannel hands out channels by priority; usedChannels_ lists those
 * that sounds hold, while streams count against the same limit through streams_. Update must be
 * called regularly: it lowers cooldowns, starts delayed plays, advances stream fades and finally
 * takes back channels whose source has stopped. Running fades and streams marked for release at
 * their end each own one reference, which every path that ends them has to give back exactly once.
 * Because a Release can remove a stream from streams_, flags are cleared and iterators advanced
 * before it is called.
 */
#include "engine/audio/sound_manager.h"

#include <AL/al.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/audio.h"
#include "engine/core/allocator.h"
#include "engine/core/property.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"

namespace Vyr {

// A started but paused instance waiting for its delay to run out, as a node of a singly linked
// list. The sound is held weakly, so a waiting play does not keep it loaded and is dropped if the
// sound is gone by then.
struct SoundManager::DelayedPlay : Allocator<SoundManager::DelayedPlay, 32, 0, SoundManager::DelayedPlay> {
  int32_t index = 0;
  float remaining = 0;
  WeakRef sound;
  DelayedPlay* next = nullptr;
};

namespace {
// Channel records come from a pool of 32-record blocks, so playing allocates nothing once warm.
struct PooledChannel : SoundChannel, Allocator<PooledChannel, 32, 0, PooledChannel> {};

// Both pools are first used here, at start-up, so that they are released at exit after everything
// created later that may still hand records back.
const bool kPoolsReady [[maybe_unused]] = [] {
  delete new PooledChannel;
  delete new SoundManager::DelayedPlay;
  return true;
}();

// Needs a valid record and leaves its source at 0, so a second call on the same record deletes
// nothing.
void DeleteSource(SoundChannel* channel) {
  ALuint source = channel->source;
  if (source) alDeleteSources(1, &source);
  channel->source = 0;
}
}  // namespace

void SoundManager::RegisterProperties(CppClass* cls) {
  cls->AddGroupProperty(new GroupProperty("Sounds", SoundManager::SOUNDS, Sound::StaticClass()));
  cls->AddGroupProperty(new GroupProperty("Streams", SoundManager::STREAMS, SoundStream::StaticClass()));
  cls->AddFunctionProperty(
      new FunctionProperty<SoundManager>("Reload All Sounds", [](SoundManager& m) { m.ReloadAllSounds(); }));
}

VYR_IMPLEMENT_CLASS(SoundManager, "SoundManager", nullptr, nullptr, nullptr, &SoundManager::RegisterProperties,
                    VYR_BASE(SoundManager, ResourceManagerBase))

SoundManager* SoundManager::Instance() {
  // Singleton only reports an existing manager and may give null; this method creates one on first
  // use and hands it to the root.
  if (SoundManager* manager = Singleton<SoundManager>::Instance()) return manager;
  auto* manager = new SoundManager();
  Root::Get()->InsertObject(manager, Root::RESOURCE_MANAGERS);
  return manager;
}

SoundManager::SoundManager() {
  // Volumes start at full and nothing is reserved, so until SetPriorityLimit is called any free
  // channel may go to any priority.
  std::fill(std::begin(groupVolumes_), std::end(groupVolumes_), 1.0f);
  reservations_[SP_HIGH] = 0;
  reservations_[SP_MEDIUM] = 0;
}

SoundManager::~SoundManager() {
  // References that running fades and release-at-end streams hold go back first.
  std::vector<std::pair<WeakRef, int>> held;
  // Each entry owes up to two references, one for a fade and one for the release at the end. They
  // are only counted here, and given back after the loop, because a Release may remove an entry
  // from the list being walked. The weak reference covers a stream that dies on the first of its
  // two releases.
  for (StreamEntry& entry : streams_) {
    int count = (entry.fadeRemaining > 0 ? 1 : 0) + (entry.releaseAtEnd ? 1 : 0);
    entry.fadeRemaining = -1;
    entry.releaseAtEnd = false;
    if (count) held.emplace_back(WeakRef(static_cast<Resource*>(entry.stream)), count);
  }
  for (auto& [stream, count] : held)
    for (int i = 0; i < count; ++i)
      if (RefObj* object = stream.Get()) object->Release();
  ClearDelayedPlays();
  // Streams that others still hold lose their source and their link here.
  std::list<StreamEntry> left;
  // With streams_ already empty, nothing called from the loop below can erase the entry it stands
  // on.
  left.swap(streams_);
  for (StreamEntry& entry : left) {
    entry.stream->Stop();
    if (SoundChannel* channel = entry.stream->TakeChannel()) FreeChannel(channel);
    UnlinkChild(entry.stream, STREAMS);
  }
  // The records are deleted directly instead of through FreeChannel, which would erase from the
  // vector during this walk.
  for (auto& [channel, sound] : usedChannels_) {
    sound->ForgetChannel(channel);
    DeleteSource(channel);
    delete static_cast<PooledChannel*>(channel);
  }
  usedChannels_.clear();
}

Object* SoundManager::GetResource(const std::string& name, bool addReference, Class* cls) {
  // A request for the stream class has no owner here, so it can return a stream of that name which
  // belongs to any owner.
  if (cls && cls->IsKindOf(SoundStream::StaticClass())) return GetStream(name.c_str(), nullptr, false, addReference);
  return ResourceManager<Sound>::GetResource(name, addReference, cls);
}

Sound* SoundManager::GetSound(const std::string& name, bool addReference) {
  return Cast<Sound>(ResourceManager<Sound>::GetResource(name, addReference, Sound::StaticClass()));
}

Sound* SoundManager::GetKeptSound(const std::string& name) {
  // Only a sound that is not found here is fetched with a new reference and passed to Keep, so
  // repeated calls do not pile up references.
  if (Object* found = Lookup(name, true)) return Cast<Sound>(found);
  Sound* sound = GetSound(name, true);
  if (sound) Keep(sound);
  return sound;
}

void SoundManager::PlaySound(const std::string& name, float volume, float pan, float pitch, uint32_t group,
                             float delay, bool force, SoundPriority priority) {
  if (!Audio::IsReady()) return;
  // With no other holder, a later call finds the count at 1, raises it to 2 and gives one back
  // after playing, so the count does not grow with each play.
  Sound* sound = GetSound(name, true);
  if (!sound) return;
  sound->Play(volume, pan, false, pitch, group, delay, false, force, priority);
  // The map holds no reference: keep the only one so that a sound loaded here stays loaded.
  if (sound->GetRefCount() > 1) sound->Release();
}

void SoundManager::SetGroupVolume(uint32_t group, float volume) {
  if (group >= VYR_SOUND_VOLUME_GROUPS) return;
  // Stored first, since the updates below read the value back through GetGroupVolume. Groups out
  // of range are ignored.
  groupVolumes_[group] = volume;
  std::vector<Object*> sounds;
  EnumResources(sounds);
  for (Object* object : sounds)
    if (auto* sound = Cast<Sound>(object)) sound->UpdateGroupVolume(static_cast<int32_t>(group));
  for (StreamEntry& entry : streams_) entry.stream->ApplyVolume();
}

void SoundManager::SetMuted(bool muted) {
  // Muting leaves groupVolumes_ untouched and only makes GetGroupVolume answer 0, so unmuting
  // brings the old volumes back.
  muted_ = muted;
  std::vector<Object*> sounds;
  EnumResources(sounds);
  for (Object* object : sounds)
    if (auto* sound = Cast<Sound>(object)) sound->UpdateGroupVolume(-1);
  for (StreamEntry& entry : streams_) entry.stream->ApplyVolume();
}

float SoundManager::GetGroupVolume(uint32_t group) const {
  if (muted_) return 0.0f;
  // Groups beyond the ten are never set, so they play at full volume.
  return group < VYR_SOUND_VOLUME_GROUPS ? groupVolumes_[group] : 1.0f;
}

void SoundManager::SetPriorityLimit(SoundPriority priority, int32_t count) { reservations_[priority] = count; }

int32_t SoundManager::GetPriorityLimit(SoundPriority priority) const {
  auto it = reservations_.find(priority);
  // A priority without an entry, such as SP_LOW at the start, has no reservation.
  return it == reservations_.end() ? 0 : it->second;
}

int32_t SoundManager::HeldAtPriority(SoundPriority priority) const {
  int32_t held = 0;
  for (const auto& [channel, sound] : usedChannels_)
    if (channel->priority == priority) ++held;
  // Each stream counts as one high-priority holder, whether or not it is playing.
  if (priority == SP_HIGH) held += static_cast<int32_t>(streams_.size());
  return held;
}

int32_t SoundManager::OpenReservation(SoundPriority priority) const {
  // With a limit of 4, one holder leaves 3 open; six holders would give -2, which counts as 0.
  int32_t open = GetPriorityLimit(priority) - HeldAtPriority(priority);
  return open < 1 ? 0 : open;
}

SoundChannel* SoundManager::GetFreeChannel(Sound* sound, SoundPriority priority) {
  if (!Audio::IsReady()) return nullptr;
  // Example: a limit of 32 with 21 sound channels and 6 streams leaves 5 free. If 2 high and 3
  // medium reservations are open, a low request is refused (5 <= 2 + 3), while a medium one passes
  // (5 > 2).
  int32_t free = channelLimit_ - static_cast<int32_t>(usedChannels_.size()) - static_cast<int32_t>(streams_.size());
  if (free > 0) {
    int32_t openHigh = OpenReservation(SP_HIGH);
    if (priority == SP_LOW && free <= openHigh + OpenReservation(SP_MEDIUM)) return nullptr;
    if (priority == SP_MEDIUM && free <= openHigh) return nullptr;
  } else {
    // With nothing free only a high request goes on, at the cost of a playing sound. Streams are
    // not stopped for it.
    if (priority != SP_HIGH) return nullptr;
    Log(LOG_WARNING, "SoundManager::GetFreeChannel()->Releasing lowest priority channel");
    ReleaseLowestPriorityChannel();
  }
  // Clears an older error, so that the check after alGenSources sees only its own result.
  alGetError();
  auto* channel = new PooledChannel;
  static_cast<SoundChannel&>(*channel) = SoundChannel{};
  // Set after the reset above, which would put it back to SP_LOW.
  channel->priority = priority;
  ALuint source = 0;
  alGenSources(1, &source);
  // The driver can run out of sources before channelLimit_ is reached. The record then goes back
  // to the pool and the caller gets null.
  if (alGetError() != AL_NO_ERROR || !source) {
    delete channel;
    return nullptr;
  }
  channel->source = source;
  // A channel asked for without a sound is not listed, so CollectStoppedChannels does not touch it
  // and its holder has to return it through FreeChannel.
  if (sound) usedChannels_.emplace_back(channel, sound);
  return channel;
}

// Ends the record, so the holder must drop its own pointer first, as Sound::Stop does with its
// slot. A channel that is not in usedChannels_ is freed just the same.
void SoundManager::FreeChannel(SoundChannel* channel) {
  if (!channel) return;
  usedChannels_.erase(std::remove_if(usedChannels_.begin(), usedChannels_.end(),
                                     [channel](const auto& pair) { return pair.first == channel; }),
                      usedChannels_.end());
  DeleteSource(channel);
  // The cast matters: the record was allocated as a PooledChannel and SoundChannel has no virtual
  // destructor.
  delete static_cast<PooledChannel*>(channel);
}

void SoundManager::ReleaseLowestPriorityChannel() {
  if (usedChannels_.empty()) return;
  // Lowest priority goes first, then lowest volume, and on a tie the earlier entry. Of low 0.8,
  // medium 0.1 and low 0.3 the last is picked. If only high sounds play, the quietest of them
  // goes.
  SoundChannel* pick = usedChannels_.front().first;
  for (const auto& [channel, sound] : usedChannels_) {
    if (channel->priority < pick->priority || (channel->priority == pick->priority && pick->volume > channel->volume))
      pick = channel;
  }
  alSourceStop(pick->source);
  // Collects the channel just stopped, together with any others that have ended since the last
  // update.
  CollectStoppedChannels();
}

void SoundManager::CollectStoppedChannels() {
  for (size_t i = 0; i < usedChannels_.size();) {
    auto [channel, sound] = usedChannels_[i];
    // Paused sources are not AL_STOPPED, so paused and delayed instances keep their channels.
    if (OALUtils::GetSourceState(channel->source) != AL_STOPPED) {
      ++i;
      continue;
    }
    // The sound's slot is cleared while the record still exists; otherwise it would keep a pointer
    // to a deleted one.
    sound->ForgetChannel(channel);
    DeleteSource(channel);
    delete static_cast<PooledChannel*>(channel);
    // The last entry fills the gap and i stays put, so the moved entry is checked next. The order
    // of usedChannels_ is therefore not the order of play.
    usedChannels_[i] = usedChannels_.back();
    usedChannels_.pop_back();
  }
}

// Expects an instance that the caller pauses, since Update later undoes one Pause. Entries are
// kept in order of arrival, not of remaining time.
void SoundManager::AddDelayedPlay(Sound* sound, int32_t index, float delay) {
  auto* entry = new DelayedPlay;
  entry->index = index;
  entry->remaining = delay;
  entry->sound = sound;
  if (delayedTail_)
    delayedTail_->next = entry;
  else
    delayedHead_ = entry;
  delayedTail_ = entry;
}

void SoundManager::ClearDelayedPlays() {
  while (DelayedPlay* entry = delayedHead_) {
    delayedHead_ = entry->next;
    delete entry;
  }
  delayedTail_ = nullptr;
}

void SoundManager::SetActive(bool active) {
  if (!Audio::IsReady()) return;
  std::vector<Object*> sounds;
  EnumResources(sounds);
  for (Object* object : sounds) {
    auto* sound = Cast<Sound>(object);
    if (!sound) continue;
    // Pauses are counted per instance: a delayed play goes from 1 to 2 when deactivated and back
    // to 1 on activation, so it still waits for its delay.
    for (int32_t i = 0; i < static_cast<int32_t>(sound->Instances().size()); ++i) {
      if (active)
        sound->Resume(i);
      else
        sound->Pause(i);
    }
  }
  for (StreamEntry& entry : streams_) {
    if (active)
      entry.stream->Resume();
    else
      entry.stream->Pause();
  }
}

SoundStream* SoundManager::GetStream(const char* fileName, const void* owner, bool forceNew, bool addReference) {
  if (!fileName || !Audio::IsReady()) return nullptr;
  if (!forceNew) {
    if (SoundStream* found = FindStream(fileName, owner)) {
      if (addReference) found->AddRef();
      return found;
    }
  }
  // Reached when a new stream is forced or when no stream of that name is usable for this owner.
  return NewStream(fileName, owner, addReference, false);
}

SoundStream* SoundManager::GetStreamInBackground(const char* fileName, const void* owner, bool addReference) {
  if (!fileName || !Audio::IsReady()) return nullptr;
  // Existing streams are not searched, so each call opens the file again and makes its own stream.
  return NewStream(fileName, owner, addReference, true);
}

SoundStream* SoundManager::NewStream(const char* fileName, const void* owner, bool addReference, bool inBackground) {
  File* file = Root::Get()->OpenFile(fileName, true);
  if (!file) {
    Log(LOG_WARNING, "SoundManager::NewStream() -> Could not load %s", fileName);
    return nullptr;
  }
  // This reference holds the file through the load and is given back whether or not the load
  // works.
  file->AddRef();
  file->SetName(fileName);
  auto* stream = new SoundStream(fileName);
  bool loaded = inBackground ? stream->LoadInBackground(file) : stream->Load(file);
  file->Release();
  if (!loaded) {
    stream->Release();
    Log(LOG_WARNING, "SoundManager::NewStream() -> Could not load %s", fileName);
    return nullptr;
  }
  // Only a loaded stream gets an entry, so a failed one never counts against the channel limit.
  StreamEntry entry;
  entry.stream = stream;
  entry.owner = owner;
  streams_.push_back(entry);
  LinkChild(stream, STREAMS, false);
  if (addReference) stream->AddRef();
  return stream;
}

SoundStream* SoundManager::FindStream(const char* fileName, const void* owner) {
  if (!fileName) return nullptr;
  for (StreamEntry& entry : streams_) {
    if (entry.stream->GetName() != fileName) continue;
    // Without an owner the first stream of that name matches. With one, a stream of the same owner
    // matches, and an unowned stream is claimed. If A claims it, a later search by B passes over
    // it.
    if (!owner || entry.owner == owner) return entry.stream;
    if (!entry.owner) {
      entry.owner = owner;
      return entry.stream;
    }
  }
  return nullptr;
}

SoundManager::StreamEntry* SoundManager::FindEntry(SoundStream* stream) {
  // streams_ is a list, so the returned pointer stays valid while other entries come and go, until
  // this one is erased.
  for (StreamEntry& entry : streams_)
    if (entry.stream == stream) return &entry;
  return nullptr;
}

bool SoundManager::StopStream(SoundStream* stream, float fadeTime, float startVolume, float endVolume) {
  StreamEntry* entry = stream ? FindEntry(stream) : nullptr;
  if (!entry) return false;
  // Very short fades end at once, which also keeps 1.0f / fadeTime from dividing by zero.
  if (fadeTime <= 0.00001f) {
    stream->SetVolume(endVolume);
    if (entry->fadeRemaining > 0) {
      // Marked as ended before the fade's reference goes, because the Release may destroy the
      // stream and remove this entry.
      entry->fadeRemaining = -1;
      stream->Release();
    } else {
      // A stream nobody else holds goes now.
      stream->AddRef();
      stream->Release();
    }
    return true;
  }
  // A fade owns one reference. Restarting a running fade reuses it instead of adding a second one.
  if (!(entry->fadeRemaining > 0)) stream->AddRef();
  entry->fadeRemaining = 1.0f;
  // fadeRemaining runs from 1 to 0 whatever the duration: a fadeTime of 2 gives a rate of 0.5, so
  // a step of 0.1 takes off 0.05.
  entry->fadeRate = 1.0f / fadeTime;
  // A negative start volume means fading from the present volume, or from 0 when the stream has no
  // channel.
  if (startVolume < 0) {
    entry->fadeStart = stream->GetChannel() ? stream->GetVolume() : 0.0f;
  } else {
    entry->fadeStart = startVolume;
    stream->SetVolume(startVolume);
  }
  entry->fadeEnd = endVolume;
  return true;
}

void SoundManager::PlayStreamOnce(const std::string& fileName, float volume) {
  SoundStream* stream = GetStream(fileName.c_str(), nullptr, true, true);
  if (!stream) return;
  stream->SetVolume(volume);
  StreamEntry* entry = FindEntry(stream);
  // The reference from GetStream is given back here only if playing failed and the entry is not
  // marked. A marked entry is released by UpdateStreams once the stream no longer plays.
  if (!stream->Play(false, 1, true) && entry && !entry->releaseAtEnd) stream->Release();
}

void SoundManager::UpdateStreams(float dt) {
  for (auto it = streams_.begin(); it != streams_.end();) {
    // The next position is taken first, since a Release below can erase the current entry.
    auto next = std::next(it);
    SoundStream* stream = it->stream;
    stream->Update(dt);
    if (it->fadeRemaining > 0) {
      it->fadeRemaining -= dt * it->fadeRate;
      if (it->fadeRemaining <= 0) {
        // The end volume is set exactly, as the last step usually overshoots 0. After the Release
        // neither the stream nor the entry may be used, hence the jump to the next one.
        stream->SetVolume(it->fadeEnd);
        it->fadeRemaining = -1;
        stream->Release();
        it = next;
        continue;
      }
      // Fading from 0.8 to 0 with 0.25 remaining gives 0.8 - 0.8 * 0.75 = 0.2.
      stream->SetVolume(it->fadeStart + (it->fadeEnd - it->fadeStart) * (1.0f - it->fadeRemaining));
    }
    if (it->releaseAtEnd && !stream->IsPlaying()) {
      // Given up once: the flag goes first, so a stream that someone else keeps is not released again.
      it->releaseAtEnd = false;
      stream->Release();
    }
    it = next;
  }
}

void SoundManager::SetReleaseAtEnd(SoundStream* stream, bool release) {
  // Only sets the flag and takes no reference: whoever turns it on must already hold the one that
  // will be released.
  if (StreamEntry* entry = FindEntry(stream)) entry->releaseAtEnd = release;
}

int SoundManager::Update(VyrTime dt) {
  std::vector<Object*> sounds;
  EnumResources(sounds);
  for (Object* object : sounds)
    if (auto* sound = Cast<Sound>(object)) sound->LowerCooldown(dt);
  DelayedPlay* previous = nullptr;
  for (DelayedPlay* entry = delayedHead_; entry;) {
    DelayedPlay* next = entry->next;
    // A delay of 0.05 with steps of 0.02 leaves 0.03, 0.01 and then -0.01, so the sound starts in
    // the third update.
    entry->remaining -= dt;
    if (entry->remaining > 0) {
      previous = entry;
      entry = next;
      continue;
    }
    (previous ? previous->next : delayedHead_) = next;
    // When the last node goes, the tail moves back to the previous one, or to null if the list is
    // now empty.
    if (delayedTail_ == entry) delayedTail_ = previous;
    int32_t index = entry->index;
    // Index and sound are read before the node is deleted. Resume ignores an index whose slot is
    // empty.
    auto* sound = entry->sound.GetAs<Sound>();
    delete entry;
    if (sound) sound->Resume(index);
    entry = next;
  }
  UpdateStreams(dt);
  // Comes last, so that channels which stopped during this update are taken back in the same call.
  if (Audio::IsReady()) CollectStoppedChannels();
  return 1;
}

VyrGroup SoundManager::InsertObject(Object* object, VyrGroup group, uint32_t flags, Object* parameter) {
  if (!object) return VYR_GROUP_NONE;
  // An open group is settled by the object's class. An object of neither class keeps the group and
  // is refused below.
  if (group == VYR_GROUP_DEFAULT || group == VYR_GROUP_MULTIPLE) {
    if (object->IsKindOf(Sound::StaticClass()))
      group = SOUNDS;
    else if (object->IsKindOf(SoundStream::StaticClass()))
      group = STREAMS;
  }
  if (group == SOUNDS) return InsertResource(object, Sound::StaticClass());
  auto* stream = group == STREAMS ? Cast<SoundStream>(object) : nullptr;
  // A stream may be listed only once; a second entry would count twice against the channel limit.
  if (!stream || FindEntry(stream)) {
    Log(LOG_INFO, "SoundManager::InsertObject");
    return VYR_GROUP_NONE;
  }
  // The entry has no owner, so the first FindStream call with an owner and this name claims it.
  StreamEntry entry;
  entry.stream = stream;
  streams_.push_back(entry);
  LinkChild(stream, STREAMS, false);
  return STREAMS;
}

int SoundManager::RemoveObject(Object* object, VyrGroup group, uint32_t flags) {
  if (!object) return 0;
  if (auto* stream = Cast<SoundStream>(object)) {
    auto it = std::find_if(streams_.begin(), streams_.end(), [stream](const StreamEntry& e) { return e.stream == stream; });
    if (it == streams_.end()) return 0;
    // Counted before the erase, because the entry is the only record of these references.
    int held = (it->fadeRemaining > 0 ? 1 : 0) + (it->releaseAtEnd ? 1 : 0);
    // Erased before any Release, so a nested removal of the same stream finds no entry and returns
    // 0.
    streams_.erase(it);
    UnlinkChild(stream, STREAMS);
    // A fade cut short and a pending release at the end give their references back (not while the
    // stream is being destroyed: then it is leaving on its own).
    if (held > 0 && stream->GetRefCount() > 0) {
      WeakRef alive(static_cast<Resource*>(stream));
      for (; held > 0 && alive.IsAlive(); --held) stream->Release();
    }
    return 1;
  }
  return RemoveResource(object);
}

Object* SoundManager::FindObject(const char* name, const Class* cls, VyrGroup group) {
  bool streamsOnly = group == STREAMS || (cls && cls->IsKindOf(SoundStream::StaticClass()));
  if (!streamsOnly) {
    Object* found = FindResource(name);  // logs a lookup without a name
    // Sounds win over streams of the same name. The test for a null name also protects the string
    // comparison further down.
    if (found || group == SOUNDS || !name) return found;
  } else if (!name) {
    Log(LOG_WARNING, "Resources can only be found by name...");
    return nullptr;
  }
  for (StreamEntry& entry : streams_)
    if (entry.stream->GetName() == name) return entry.stream;
  return nullptr;
}

uint32_t SoundManager::EnumObjects(VyrGroup group, std::vector<Object*>& out) {
  // Results are appended to whatever `out` already holds, and the count covers only those added
  // here.
  uint32_t count = 0;
  if (group == SOUNDS || group == VYR_GROUP_MULTIPLE) count += EnumResources(out);
  if (group == STREAMS || group == VYR_GROUP_MULTIPLE) {
    for (StreamEntry& entry : streams_) out.push_back(entry.stream);
    count += static_cast<uint32_t>(streams_.size());
  }
  return count;
}

uint32_t SoundManager::EnumObjects(VyrGroup group, std::list<Object*>& out) {
  std::vector<Object*> members;
  uint32_t count = EnumObjects(group, members);
  out.insert(out.end(), members.begin(), members.end());
  return count;
}

void SoundManager::ReloadAllSounds() {
  std::vector<Object*> sounds;
  // Collects the sounds first and then reloads from that copy; streams are left as they are.
  EnumResources(sounds);
  for (Object* sound : sounds) ReloadResource(sound);
}

}  // namespace Vyr
