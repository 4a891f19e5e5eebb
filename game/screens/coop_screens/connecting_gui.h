#pragma once
// The black screen shown while a battle is set up, with one game tip in its middle.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class Font;
}  // namespace Vyr

class DskConnectingGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskConnectingGUI)
 public:
  // The inline icons the large interface shows larger while the tip is drawn.
  static constexpr const char* kLargeIcons[] = {"z0", ":", "9", ";", "<", "=", ">", "?", "@"};
  static constexpr float kLargeIconScale = 1.35f;

  // Takes the current drawer's font (the large one in the large interface) and picks the tip once.
  explicit DskConnectingGUI(std::string name = "unnamed");
  ~DskConnectingGUI() override;
  const std::string& GetTip() const { return tip_; }
  Vyr::Font* GetFont() const { return font_.Get(); }

  // A black screen with the tip in its middle, with the game's inline icons.
  int Render(Vyr::VyrTime elapsed) override;

 private:
  Vyr::StrongRef<Vyr::Font> font_;
  std::string tip_;
};
