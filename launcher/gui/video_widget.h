#pragma once
// A widget that plays an Ogg Theora video in its rectangle, tinted by a filter colour, with an
// optional Ogg Vorbis stream that starts at the video's current time.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class File;
class SoundStream;
class VyrVideoPlayer2;
}  // namespace Vyr

class OrvVideoWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(OrvVideoWidget)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr uint8_t kRecordVersion = 1;
  // Frames decoded ahead when a video opens.
  static constexpr int kPrecachedFrames = 25;

  explicit OrvVideoWidget(std::string name = "unnamed");
  ~OrvVideoWidget() override;

  bool Serialize(Vyr::ObjectSerializator* serializator) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

  // Starts the video and its sound, or resumes them; a failure is logged.
  void Play();
  // A fresh player with the video path opened in it.
  bool Open();

  float GetVideoTime() const;
  const std::string& GetVideoPath() const { return videoPath_; }
  // Drops the player and the opened file: the next Play opens the new video.
  void SetVideoPath(const std::string& path);
  const std::string& GetAudioPath() const { return audioPath_; }
  // Stored only: a stream made before stays.
  void SetAudioPath(const std::string& path) { audioPath_ = path; }
  Vyr::Color GetFilterColor() const { return filterColor_; }
  void SetFilterColor(Vyr::Color colour) { filterColor_ = colour; }
  int32_t GetVolumeChannel() const { return volumeChannel_; }
  void SetVolumeChannel(int32_t channel) { volumeChannel_ = channel; }
  float GetVolume() const { return volume_; }
  // Clamped to 0..1; applied to a stream that exists.
  void SetVolume(float volume);
  bool GetLoop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  Vyr::VyrVideoPlayer2* GetPlayer() const { return player_.Get(); }
  Vyr::SoundStream* GetStream() const { return stream_.Get(); }

 private:
  void PlayAudio();

  std::string videoPath_;
  std::string audioPath_;
  Vyr::Color filterColor_{0xFFFFFFFFu};
  int32_t volumeChannel_ = 0;
  float volume_ = 1.0f;
  bool loop_ = false;
  Vyr::StrongRef<Vyr::VyrVideoPlayer2> player_;
  Vyr::StrongRef<Vyr::File> file_;
  Vyr::StrongRef<Vyr::SoundStream> stream_;
};
