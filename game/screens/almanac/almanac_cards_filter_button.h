#pragma once
// One of the almanac cards section's three sort buttons (type, rarity, cost): lit while active, its
// arrow showing the direction; a click tells the parents.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
}  // namespace Vyr
class EmwGUIButtonParam;

class DskAlmanacCardsFilterButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskAlmanacCardsFilterButton)
 public:
  static constexpr const char* kFile = "frames\\almanac\\almanac_cards_sort_button.vyr";
  static constexpr uint32_t kActiveColour = 0x9600a400u, kInactiveColour = 0xff32353eu;

  explicit DskAlmanacCardsFilterButton(std::string name = "unnamed");
  ~DskAlmanacCardsFilterButton() override;

  void SetLabel(const std::string& stringName) override;
  void SetActive(bool on);
  void SetDescending(bool descending);
  int ProcessEvent(Vyr::VyrEvent* event) override;

  bool IsActive() const { return active_; }
  bool IsDescending() const { return descending_; }
  Vyr::GUIButton* GetButton() const { return button_.Get(); }
  Vyr::GUISpriteWidget* GetArrow() const { return arrow_.Get(); }
  EmwGUIButtonParam* GetStyle() const { return style_.Get(); }

 private:
  Vyr::StrongRef<Vyr::GUIButton> button_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> arrow_;
  Vyr::StrongRef<EmwGUIButtonParam> style_;
  bool descending_ = false;
  bool active_ = false;
};
