#pragma once
// Keeps the controller origins bound to each launcher action of the Steam Input set "Launcher" and
// turns them into glyph numbers; rewrites a drawer's input-device icons.
#include <cstdint>

#include "engine/core/singleton.h"

namespace Vyr {
class SpriteInfoArray;
}

class OrvIconHelper : public Vyr::Singleton<OrvIconHelper> {
 public:
  static constexpr int kActionCount = 26;
  static constexpr int kMaxOrigins = 8;
  // Sprite of glyph 0 in the launcher atlas.
  static constexpr int kGlyphSpriteBase = 458;

  OrvIconHelper();
  // The helper, created on first use.
  static OrvIconHelper* Instance();

  void Update(float dt);
  // The glyph number of the origin shown now for action n; 0 when none is bound.
  int32_t Glyph(int n) const;
  // Rewrites records 0, 1, 4 and 5 of the array for keyboard, XInput or Steam Input.
  void ApplyInputIcons(Vyr::SpriteInfoArray* inlineIcons, bool flag);

  float GetClock() const { return clock_; }
  void SetClock(float clock) { clock_ = clock; }
  void SetOrigins(int n, const int32_t* origins, int count);
  int32_t GetOriginCount(int n) const { return originCount_[n]; }

 private:
  uint64_t actionSet_ = 0;
  int32_t origins_[kActionCount][kMaxOrigins] = {};
  int32_t originCount_[kActionCount] = {};
  float clock_ = 0;
};
