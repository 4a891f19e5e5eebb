#pragma once
// The black screen with one game tip shown while a battle is set up, and its tip picker.
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"

namespace Vyr {
class Font;
}

struct DskConnectingScreenNotice;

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

// A random tip of the string table, its pad variant when a pad is the active input; the fixed
// fallback text without a usable "game_tip_total".
std::string DskPickGameTip();

// A battle start's connecting screen, kept while the start wants it: made (and shown over the
// application's screens) as it is wanted, taken off and let go as it is no longer.
void DskShowConnectingScreen(const DskConnectingScreenNotice& notice);
