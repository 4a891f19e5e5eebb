#pragma once
// Timed subtitle lines of a movie; the texts come from the string table by key, so they follow the
// current language.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"

namespace Vyr {

class Object;

struct SubtitleCue {
  float inTime = 0;
  float outTime = 0;
  std::string key;
};

class VyrSubtitles : public SingletonEx<VyrSubtitles> {
 public:
  static constexpr const char* kFontName = "fonts\\tiresias24pt.vyr_fnt";

  VyrSubtitles();
  ~VyrSubtitles() override;

  // Reads the cues "<name>_<n>" with their "_in" and "_out" times until a key is missing.
  bool Load(const std::string& movieName);
  int Update(float elapsed);
  int Render();

  const std::vector<SubtitleCue>& GetCues() const { return cues_; }
  int GetCueIndex() const { return cueIndex_; }
  float GetElapsed() const { return elapsed_; }
  const float* GetBox() const { return box_; }
  // Places the lines for a picture of `pictureHeight` whose top is at `top` on a screen `width` x
  // `height`: in the bar under the picture when the bars are 120 or more high, else over the
  // picture's lowest 100 units (of a 1920 wide screen).
  void PlaceUnderPicture(int width, int height, int top, int pictureHeight);

  uint32_t colour = 0xFFFFFFFFu;
  bool Loaded = false;
  bool Playing = false;
  bool Paused = false;

 private:
  float box_[4] = {0, 0, 0, 0};
  float elapsed_ = 0;
  int cueIndex_ = 0;
  std::vector<SubtitleCue> cues_;
  Object* font_ = nullptr;
};

}  // namespace Vyr
