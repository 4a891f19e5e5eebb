#pragma once
// Short sounds: one Ogg Vorbis file decoded once into one OpenAL buffer, played any number of times
// at once on sources taken from the sound manager's budget.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/storage/resource.h"
#include "engine/storage/resource_manager.h"

namespace Vyr {

enum SoundPriority : int32_t { SP_LOW = 0, SP_MEDIUM = 1, SP_HIGH = 2 };

// Ten volume groups; the launcher settings drive 0 to 2, streams default to 1.
constexpr uint32_t VYR_SOUND_VOLUME_GROUPS = 10;

// One playing instance of a sound, or the source of a stream.
struct SoundChannel {
  uint32_t source = 0;
  float volume = 0;        // the last volume set, before the group volume and the channel factor
  uint32_t volumeGroup = 0;
  int32_t pauseCount = 0;  // plays only while 0
  int32_t priority = SP_LOW;
};

class Sound : public Resource {
  VYR_DECLARE_CLASS(Sound)
 public:
  explicit Sound(std::string name);
  ~Sound() override;

  // Decodes the whole file into the buffer and reads the "_ex" side file of the same name.
  bool Load(File* file) override;

  // The instance index, or -1 when nothing plays. `raw` skips the delay offset and the gain,
  // `force` the instance limit and the cooldown.
  int32_t Play(float volume = 1.0f, float pan = 0.0f, bool loop = false, float pitch = 1.0f, uint32_t group = 0,
               float delay = 0.0f, bool raw = false, bool force = false, SoundPriority priority = SP_MEDIUM);
  // Per-instance operations; an index outside the vector or naming an empty slot is ignored.
  void Stop(int32_t index);
  void Pause(int32_t index);
  void Resume(int32_t index);
  void SetInstanceVolume(int32_t index, float volume);
  void SetInstancePitch(int32_t index, float pitch);
  void SetInstancePan(int32_t index, float pan);
  void StopAll();
  // -1 updates every group.
  void UpdateGroupVolume(int32_t group);

  double GetLength() const { return length_; }
  uint32_t GetBuffer() const { return buffer_; }
  int32_t GetBufferChannels() const { return bufferChannels_; }
  float GetDelayOffset() const { return delayOffset_; }
  float GetGain() const { return gain_; }
  int32_t GetMaxInstances() const { return maxInstances_; }
  float GetMinInterval() const { return minInterval_; }
  float GetCooldown() const { return cooldown_; }
  int32_t GetInstanceCount() const { return instanceCount_; }
  // The channel of an instance, or null.
  SoundChannel* GetChannel(int32_t index) const;
  const std::vector<SoundChannel*>& Instances() const { return instances_; }

  // Used by the manager.
  void LowerCooldown(float dt);
  // A channel of this sound has been collected: its slot becomes free.
  void ForgetChannel(SoundChannel* channel);
  // 1.0 for a one-channel buffer, 0.75 otherwise.
  float ChannelFactor() const { return bufferChannels_ == 1 ? 1.0f : 0.75f; }
  // Reads the side file (the sound's name followed by "_ex") through the root: delay, gain, instance
  // limit and interval. Load calls it.
  void ReadSideFile();

 private:
  void ApplyGain(SoundChannel* channel);

  double length_ = 0;
  uint32_t buffer_ = 0;
  std::vector<SoundChannel*> instances_;
  float delayOffset_ = 0;
  float gain_ = 1.0f;
  int32_t maxInstances_ = 3;
  float minInterval_ = 0.1f;
  float cooldown_ = 0;
  int32_t instanceCount_ = 0;
  int32_t bufferChannels_ = 1;
};

}  // namespace Vyr
