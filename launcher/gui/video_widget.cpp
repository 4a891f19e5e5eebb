/*
 * Plays a video clip in the widget's rectangle and keeps a sound stream beside it. Play opens the
 * file on first use, starts or unpauses the player, then resumes the stream or makes one.
 * UpdateWidget advances the player and rewinds a looping clip, and RenderWidget draws the player's
 * texture. Player, file and stream may each be null until Play has run, and a new video path drops
 * the first two but leaves the stream.
 */
#include "launcher/gui/video_widget.h"

#include <cmath>
#include <cstring>

#include "engine/audio/sound_manager.h"
#include "engine/audio/sound_stream.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/i_gui_drawer.h"
#include "engine/render/primitives.h"
#include "engine/render/render_state.h"
#include "engine/render/texture.h"
#include "engine/render/video_player2.h"
#include "engine/storage/disk_file.h"
#include "engine/storage/file.h"
#include "engine/storage/memory_file.h"
#include "engine/storage/pac_file.h"
#include "engine/storage/save_file.h"
#include "engine/storage/vector_file.h"
#include "engine/storage/root.h"
#include "engine/storage/basic_serializator.h"
#include "engine/storage/serializator.h"

namespace {

using Vyr::Root;

float ClampVolume(float volume) {
  // Comparisons with a NaN are false, so the negated test sends it to 0 together with the
  // negatives; a plain volume < 0 would let it through. -0.5 gives 0 and 1.5 gives 1.
  if (!(volume >= 0.0f)) return 0.0f;  // also a NaN read from a file
  return volume > 1.0f ? 1.0f : volume;
}

}  // namespace

void OrvVideoWidget::RegisterProperties(Vyr::CppClass* cls) {
  using W = OrvVideoWidget;
  // "Children" comes with the widget base.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>("Video time", 0, [](W& w) { return w.GetVideoTime(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Video path", 0, [](W& w) { return w.GetVideoPath(); },
      [](W& w, const std::string& v) { w.SetVideoPath(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, std::string>(
      "Audio path", 0, [](W& w) { return w.GetAudioPath(); },
      [](W& w, const std::string& v) { w.SetAudioPath(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, Vyr::Color>(
      "Filter color", 0, [](W& w) { return w.GetFilterColor(); },
      [](W& w, const Vyr::Color& v) { w.SetFilterColor(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, int32_t>(
      "Volume channel", 0, [](W& w) { return w.GetVolumeChannel(); },
      [](W& w, const int32_t& v) { w.SetVolumeChannel(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, float>(
      "Volume", 0, [](W& w) { return w.GetVolume(); }, [](W& w, const float& v) { w.SetVolume(v); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<W, bool>(
      "Loop", 0, [](W& w) { return w.GetLoop(); }, [](W& w, const bool& v) { w.SetLoop(v); }));
}

OrvVideoWidget::OrvVideoWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

OrvVideoWidget::~OrvVideoWidget() = default;

// Zero while no clip is open. PlayAudio uses this time as the stream's start position.
float OrvVideoWidget::GetVideoTime() const {
  if (!player_ || !player_->GetClip()) return 0.0f;
  return player_->GetClip()->GetTimer()->GetTime();
}

void OrvVideoWidget::SetVideoPath(const std::string& path) {
  videoPath_ = path;
  // The player was opened on a raw pointer to the file, so it is released first. The null file_ is
  // what makes Play call Open again.
  player_.Reset();
  file_.Reset();
}

void OrvVideoWidget::SetVolume(float volume) {
  volume_ = ClampVolume(volume);
  if (stream_) stream_->SetVolume(volume_);
}

// On a failed file open file_ is left null, so a later Play tries again with another new player.
bool OrvVideoWidget::Open() {
  player_ = new Vyr::VyrVideoPlayer2("player");
  // Only the packages are asked: a path from a frame file reaches nothing else.
  file_ = Root::Get()->OpenFile(videoPath_);
  if (file_ && file_->IsOpen()) return player_->Open(file_.Get(), false, kPrecachedFrames, true);
  file_.Reset();
  return false;
}

void OrvVideoWidget::Play() {
  if (!file_ && !Open()) {
    return Vyr::Fail<void>("OrvVideoWidget::Play('%s') -> failed", videoPath_.c_str());
  }
  if (player_ && player_->GetClip()) {
    theoraplayer::VideoClip* clip = player_->GetClip();
    // A stopped player only gets its flags set, a paused one also has its clip's timer set going
    // again, and one that is already running is left alone.
    if (!player_->Playing) {
      player_->Playing = true;
      player_->Paused = false;
    } else if (player_->Paused) {
      player_->Paused = false;
      clip->GetTimer()->Play();
    }
  }
  // Loop flag and volume channel are handed over only when a stream is made, so a resumed stream
  // is not given values set since.
  if (stream_) {
    stream_->Resume();
    return;
  }
  PlayAudio();
}

void OrvVideoWidget::PlayAudio() {
  const float t = GetVideoTime();
  // No audio path means a silent video, not an error.
  if (audioPath_.empty()) return;
  Vyr::SoundStream* stream = Vyr::SoundManager::Instance()->GetStream(audioPath_.c_str(), this, false, true);
  if (!stream) {
    return Vyr::Fail<void>("OrvVideoWidget::PlayAudio('%s') -> failed", audioPath_.c_str());
  }
  stream_ = Vyr::AdoptRef(stream);
  // Position and volume are set before Play so that the sound begins in step with the picture:
  // with the video at 2.5 the stream starts at 2.5, not at its beginning.
  stream_->SetPosition(t);
  stream_->SetVolume(volume_);
  stream_->Play(loop_, static_cast<uint32_t>(volumeChannel_), false);
}

int OrvVideoWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  if (player_) {
    // Sampled before the update, so that only a clip which stops during this call is rewound.
    // Without it a looping widget that was opened but not playing would start by itself.
    const bool wasPlaying = player_->Playing;
    player_->Update(dt);
    // The player stops at a clip's end; a looping video starts over.
    if (loop_ && wasPlaying && !player_->Playing && player_->GetClip()) {
      theoraplayer::VideoClip* clip = player_->GetClip();
      // Frame and timer are set back together, since GetVideoTime reads the timer. The stream is
      // not touched here: it got its own loop flag in PlayAudio.
      clip->SeekToFrame(0);
      clip->GetTimer()->SetTime(0);
      player_->Playing = true;
    }
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}

int OrvVideoWidget::RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) {
  // Children are drawn first and the video after them. Their result is returned even when there is
  // no picture to draw yet.
  const int result = Vyr::IGUIDrawer::GetCurrent()->DrawChildren(this, dt, offset, param);
  Vyr::Texture* texture = player_ ? player_->GetTexture() : nullptr;
  if (!texture || !texture->GetDeviceTexture()) return result;
  const Vyr::Point3D<float> p = offset + GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  DX8::SetTexture(texture->GetDeviceTexture());
  // Sprite 1 supplies the texture coordinates when there are several, otherwise sprite 0: a count
  // of 3 picks 1, a count of 1 picks 0.
  const Vyr::SpriteRecord& s = texture->GetSprite(texture->GetSpriteCount() > 1 ? 1 : 0);
  Vyr::DrawRect(p.x, p.y, p.x + size.x, p.y + size.y, p.z, filterColor_.argb, s.left, s.top, s.right, s.bottom);
  return result;
}

bool OrvVideoWidget::Serialize(Vyr::ObjectSerializator* s) {
  if (!Vyr::GUIWidget::Serialize(s)) return false;
  uint8_t version = kRecordVersion;
  if (!s->SerializeBytes(&version, 1) || version != kRecordVersion) return false;
  // Loading and saving share one path through local copies. Members are written only after every
  // read has succeeded, so a record cut short leaves this class's own fields unchanged.
  std::string video = videoPath_, audio = audioPath_;
  uint32_t words[3] = {filterColor_.argb, static_cast<uint32_t>(volumeChannel_), 0};
  // The volume travels as the bit pattern of a 32-bit float, not as a converted number: 1.0 is
  // stored as 0x3F800000.
  std::memcpy(&words[2], &volume_, 4);
  bool loop = loop_;
  if (!s->SerializeString(video) || !s->SerializeString(audio) || !s->Serialize32(words, 3) ||
      !s->SerializeBools(&loop, 1))
    return false;
  if (s->IsLoading()) {
    // The setters are used on purpose: a loaded path drops the player and file of the old one, and
    // a loaded volume is clamped.
    SetVideoPath(video);
    audioPath_ = audio;
    filterColor_ = Vyr::Color(words[0]);
    volumeChannel_ = static_cast<int32_t>(words[1]);
    float volume = 0;
    std::memcpy(&volume, &words[2], 4);
    SetVolume(volume);
    loop_ = loop;
  }
  return true;
}

VYR_CLASS(OrvVideoWidget, Vyr::GUIWidget)
VYR_BUILDABLE_FROM_STREAMS(OrvVideoWidget)
