/*
 * Steps through a movie's timed lines and draws the current one. Load collects the cues, Update
 * moves the clock and the cue index forward while Playing is set and Paused is not, and Render
 * draws from that shared position without changing it.
 */
#include "engine/render/video_subtitles.h"

#include <cstdio>
#include <cstdlib>

#include "engine/app/app_hooks.h"
#include "engine/render/graphics_state.h"
#include "engine/storage/root.h"

namespace Vyr {

VyrSubtitles::VyrSubtitles() {
  float W = static_cast<float>(DX8::DesignWidth()), H = static_cast<float>(DX8::DesignHeight());
  box_[0] = 0;
  box_[1] = H - 100;
  box_[2] = W;
  box_[3] = H;
}

VyrSubtitles::~VyrSubtitles() {
  if (font_) font_->Release();
  font_ = nullptr;
}

bool VyrSubtitles::Load(const std::string& movieName) {
  if (!font_) font_ = GetAppRenderer().LoadFont(kFontName);
  if (!font_) return false;
  StringTable& strings = Root::Get()->GetStringTable();
  char key[512];
  for (int n = 0;; ++n) {
    std::snprintf(key, sizeof key, "%s_%d", movieName.c_str(), n);
    std::string line = key;
    if (!strings.HasString(line)) {
      // The first missing number ends the list, so a movie with no lines at all still loads, with
      // zero cues.
      Loaded = true;
      return true;
    }
    std::string inKey = line + "_in", outKey = line + "_out";
    if (!strings.HasString(inKey) || !strings.HasString(outKey)) return false;
    SubtitleCue cue;
    cue.inTime = static_cast<float>(std::atof(strings.GetString(inKey).c_str()));
    cue.outTime = static_cast<float>(std::atof(strings.GetString(outKey).c_str()));
    cue.key = line;
    cues_.push_back(cue);
  }
}

int VyrSubtitles::Update(float elapsed) {
  if (!Loaded) return 1;
  int count = static_cast<int>(cues_.size());
  // Catches an empty cue list: playback ends at once, even when paused.
  if (cueIndex_ >= count && Playing) {
    cueIndex_ = 0;
    elapsed_ = 0;
    Playing = false;
    Paused = false;
  }
  if (Playing && !Paused) {
    // The loop can pass several cues in one long step: with out times 2 and 5, a clock at 6 ends
    // the timeline.
    elapsed_ += elapsed;
    while (cueIndex_ < count && elapsed_ > cues_[cueIndex_].outTime) ++cueIndex_;
    if (cueIndex_ >= count) {
      // Rewinding takes the time back too, so the timeline can be played again.
      cueIndex_ = 0;
      elapsed_ = 0;
      Playing = false;
      Paused = false;
    }
  }
  return 1;
}

int VyrSubtitles::Render() {
  if (!Playing || cueIndex_ >= static_cast<int>(cues_.size())) return 1;
  const SubtitleCue& cue = cues_[cueIndex_];
  // The index already points at the next cue during a gap, so nothing shows until its in time has
  // passed.
  if (elapsed_ <= cue.inTime) return 1;
  const std::string& text = Root::Get()->GetStringTable().GetString(cue.key);
  GetAppRenderer().DrawTextInRect(font_, box_[0], box_[1], box_[2], box_[3], 0, 6, text, colour, 1.2f);
  return 1;
}

void VyrSubtitles::PlaceUnderPicture(int width, int height, int top, int pictureHeight) {
  const float bottom = static_cast<float>(top + pictureHeight);
  box_[0] = 0;
  box_[2] = static_cast<float>(width);
  if (top >= 120) {
    box_[1] = bottom;
    box_[3] = static_cast<float>(height);
  } else {
    // On a 1280 wide screen the strip is about 66.7 high.
    box_[1] = bottom - 100.0f * static_cast<float>(width) / 1920.0f;
    box_[3] = bottom;
  }
}

}  // namespace Vyr
