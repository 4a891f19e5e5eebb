#pragma once
// The communication menu: five category buttons above the local hero's portrait. Choosing one asks
// the centre for that category's selector; choosing it again, or a disabled one, closes it.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskCommunicationMenu : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskCommunicationMenu)
 public:
  static constexpr const char* kFrameFile = "frames\\common_gui\\communication_menu.vyr";
  static constexpr int kButtonCount = 5;
  static constexpr int32_t kFirstEventId = 700;
  enum State : int32_t { NORMAL = 0, SELECTED = 1, DISABLED = 2 };

  struct Button {
    Vyr::WeakRef widget;
    Vyr::WeakRef normal, glowing, disabled;
    Vyr::WeakRef label;
    int32_t state = NORMAL;
    float glow = 0;
  };

  explicit DskCommunicationMenu(std::string name = "unnamed");
  ~DskCommunicationMenu() override;

  // Stores the category, gives the label its string id; a button not enabled is disabled.
  void SetButton(int index, int32_t category, const std::string& label, bool enabled);
  // Selects the button (or, for one newly selected, opens its category's selector); any other
  // index only clears the selection and closes the selector.
  void Select(int index);

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Without its frame the menu has no buttons.
  int GetButtonCount() const { return buttonCount_; }
  const Button& GetButton(int index) const { return buttons_[static_cast<size_t>(index)]; }
  int32_t GetCategory(int index) const { return categories_[static_cast<size_t>(index)]; }
  // The button showing that category, or -1.
  int FindCategory(int32_t category) const;

  // Set by the centre to close the menu: it goes on its next update.
  bool remove = false;

 private:
  void ShowState(Button& button);

  std::array<Button, kButtonCount> buttons_{};
  std::array<int32_t, kButtonCount> categories_{};
  int buttonCount_ = 0;
};
