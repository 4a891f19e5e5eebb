#pragma once
// One voiceline row of the almanac: its text and rarity with a play button, or a locked row. The play
// button sends its sound up to the section, which plays it.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class Sound;
}  // namespace Vyr
class DskVoicelineClass;

class DskAlmanacVoicelineWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacVoicelineWidget)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_voiceline_item_widget.vyr";
  explicit DskAlmanacVoicelineWidget(std::string name = "unnamed");
  ~DskAlmanacVoicelineWidget() override;
  void LoadWidgetFile();
  void ShowUnlocked(DskVoicelineClass* voiceline);
  void ShowLocked();
  // The play button leaves the row while the pad is the active input and comes back after.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  // The play button's activation goes up as 2115 with the row's sound.
  int ProcessEvent(Vyr::VyrEvent* event) override;
  Vyr::GUIButton* GetPlayButton() const { return play_.Get(); }
  Vyr::Sound* GetSound() const { return sound_.Get(); }

 private:
  Vyr::StrongRef<Vyr::Sound> sound_;
  Vyr::StrongRef<Vyr::GUIButton> play_;
};
