#pragma once
// The resource manager of sounds and the owner of the source budget; also keeps the stream list.
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/singleton.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

class SoundManager : public ResourceManager<Sound>, public Singleton<SoundManager> {
  VYR_DECLARE_CLASS(SoundManager)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : VyrGroup { SOUNDS = 0, STREAMS = 1 };

  // One entry of the stream list.
  struct StreamEntry {
    SoundStream* stream = nullptr;
    const void* owner = nullptr;  // a key only; null = nobody
    float fadeRemaining = -1.0f;  // 1 -> 0 during a fade, -1 when none runs
    float fadeRate = 0;           // 1 / fade time
    float fadeStart = 0;
    float fadeEnd = 0;
    bool releaseAtEnd = false;
  };

  // A delayed play; they come from a pool and are chained in the order they were made.
  struct DelayedPlay;

  // The manager, created on first use and kept in the root's "Resource Managers" group.
  static SoundManager* Instance();

  SoundManager();
  ~SoundManager() override;

  // Sounds go before textures at shutdown, after the scripts.
  int GetTeardownPriority() override { return 10; }
  // A request for class "SoundStream" goes to GetStream.
  Object* GetResource(const std::string& name, bool addReference, Class* cls = nullptr) override;
  Sound* GetSound(const std::string& name, bool addReference);
  // With a reference for the caller; the manager keeps one of its own once the sound is loaded, so
  // a sound a scene loads for every battle is decoded once, not at each battle.
  Sound* GetKeptSound(const std::string& name);

  // Plays a sound once by name; a sound first loaded here stays loaded.
  void PlaySound(const std::string& name, float volume = 1.0f, float pan = 0.0f, float pitch = 1.0f,
                 uint32_t group = 0, float delay = 0.0f, bool force = false, SoundPriority priority = SP_MEDIUM);

  void SetGroupVolume(uint32_t group, float volume);
  float GetGroupVolume(uint32_t group) const;
  bool IsMuted() const { return muted_; }
  // While muted every group volume reads as 0; playing sounds and streams follow at once.
  void SetMuted(bool muted);

  // Sources held back for one priority (only SP_HIGH and SP_MEDIUM are consulted).
  void SetPriorityLimit(SoundPriority priority, int32_t count);
  int32_t GetPriorityLimit(SoundPriority priority) const;

  // Defaults each sound copies when it loads, and the source budget.
  void SetDefaultMinInterval(float seconds) { defaultMinInterval_ = seconds; }
  float GetDefaultMinInterval() const { return defaultMinInterval_; }
  void SetDefaultMaxInstances(int32_t count) { defaultMaxInstances_ = count; }
  int32_t GetDefaultMaxInstances() const { return defaultMaxInstances_; }
  void SetChannelLimit(int32_t count) { channelLimit_ = count; }
  int32_t GetChannelLimit() const { return channelLimit_; }

  // A channel with a new source, or null. Streams ask with no sound.
  SoundChannel* GetFreeChannel(Sound* sound, SoundPriority priority);
  void FreeChannel(SoundChannel* channel);
  size_t GetUsedChannelCount() const { return usedChannels_.size(); }

  // The application's focus hook.
  void SetActive(bool active);

  // Streams.
  SoundStream* GetStream(const char* fileName, const void* owner, bool forceNew, bool addReference);
  // A new stream whose file opens and whose first chunks decode on its own thread, so the caller
  // never waits for them (see SoundStream::LoadInBackground). Null when the file is missing.
  SoundStream* GetStreamInBackground(const char* fileName, const void* owner, bool addReference);
  SoundStream* FindStream(const char* fileName, const void* owner);
  // False when the stream is not in the list. A fade of at most 1e-5 s sets the end volume at
  // once; a negative start volume means the present volume.
  bool StopStream(SoundStream* stream, float fadeTime, float startVolume, float endVolume);
  void PlayStreamOnce(const std::string& fileName, float volume);
  void UpdateStreams(float dt);
  const std::list<StreamEntry>& Streams() const { return streams_; }
  StreamEntry* FindEntry(SoundStream* stream);
  // Set by SoundStream::Play: the manager gives up one reference once the stream has ended.
  void SetReleaseAtEnd(SoundStream* stream, bool release);

  int Update(VyrTime dt) override;
  VyrGroup InsertObject(Object* object, VyrGroup group = VYR_GROUP_DEFAULT, uint32_t flags = 0,
                        Object* parameter = nullptr) override;
  int RemoveObject(Object* object, VyrGroup group = VYR_GROUP_MULTIPLE, uint32_t flags = 0) override;
  Object* FindObject(const char* name, const Class* cls = nullptr, VyrGroup group = VYR_GROUP_MULTIPLE) override;
  uint32_t EnumObjects(VyrGroup group, std::vector<Object*>& out) override;
  uint32_t EnumObjects(VyrGroup group, std::list<Object*>& out) override;

  // Reloads every sound from its file.
  void ReloadAllSounds();

 private:
  friend class Sound;
  SoundStream* NewStream(const char* fileName, const void* owner, bool addReference, bool inBackground);
  void AddDelayedPlay(Sound* sound, int32_t index, float delay);
  void ReleaseLowestPriorityChannel();
  void CollectStoppedChannels();
  int32_t HeldAtPriority(SoundPriority priority) const;
  int32_t OpenReservation(SoundPriority priority) const;

  float groupVolumes_[VYR_SOUND_VOLUME_GROUPS];
  std::list<StreamEntry> streams_;
  std::vector<std::pair<SoundChannel*, Sound*>> usedChannels_;
  DelayedPlay* delayedHead_ = nullptr;
  DelayedPlay* delayedTail_ = nullptr;
  void ClearDelayedPlays();
  std::map<int32_t, int32_t> reservations_;
  float defaultMinInterval_ = 0.1f;
  int32_t defaultMaxInstances_ = 3;
  int32_t channelLimit_ = 512;
  bool muted_ = false;
};

}  // namespace Vyr
