#pragma once
// The start-up logos: full-screen pictures with their times and background colours, shown one
// after another with fades. Read from a small keyword file.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/interfaces.h"

namespace Vyr {

class LogoScreenSequence : public AppObject {
  VYR_DECLARE_CLASS(LogoScreenSequence)
 public:
  static constexpr float kFadeTime = 0.8f;

  struct Screen {
    Color background{0xFF000000u};
    float displayTime = 3.0f;
    StrongRef<Object> picture;
  };

  explicit LogoScreenSequence(std::string fileName);

  int Update(VyrTime elapsed) override;
  int Render(VyrTime elapsed) override;

  std::vector<Screen> screens;
  Color background{0xFF000000u};
  // The screen shown; -1 asks for an immediate end.
  int32_t currentScreen = 0;
  float time = -0.5f;
  void (*onFinished)(LogoScreenSequence* sequence) = nullptr;

 private:
  void Read(const std::string& fileName);
  void Finish();
};

}  // namespace Vyr
