#pragma once
// One offered location of the location screen: a column built from its frame file with an option
// button per action, its remaining uses, and the choice of an option sent on to the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/property.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_screen.h"
#include "game/rules/run/location_screen_state.h"
#include "game/screens/artifact_screens/location_option_button.h"

namespace Vyr {
class GUISpriteWidget;
}  // namespace Vyr
class DskLocationActionInstance;
class DskLocationClassInstance;
class DskLocationOptionButton;

class DskLocationWidget : public Vyr::GUIWidget, public IDskLocationColumn {
  VYR_DECLARE_CLASS(DskLocationWidget)
 public:
  static constexpr const char* kFrameFile = "frames\\adventure\\adventure_location.vyr";
  static constexpr float kOptionGap = 25;
  static constexpr float kLargeOptionsTop = -30;

  explicit DskLocationWidget(std::string name = "unnamed");
  ~DskLocationWidget() override;

  // Loads the column's frame, names it after the location, shows its enabled back sprite and stacks
  // an available option button "Option<i>" per action instance in "Options". The remaining uses and
  // the usable option count both become `usableOptionCount`; a count of 0 or less opens closed.
  void SetLocation(DskLocationClassInstance* location, int32_t usableOptionCount);
  // Refreshes the items of the options not used yet and moves options between available and
  // unavailable; nothing once the location is closed.
  void Refresh(DskLocationGenerationContext& context);
  // Marks the options of that action used (none for null) and spends one use; once no use is left
  // the location, its still-available options and its background close.
  void MarkOptionUsed(DskLocationActionInstance* action) override;
  DskLocationWidgetState SaveState() const;
  // An activation whose event id is an option index is sent on as the option's choice.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  DskLocationClassInstance* GetLocation() const override { return location_.Get(); }
  // The live option buttons in action order.
  std::vector<DskLocationOptionButton*> GetOptionButtons() const;
  std::vector<IDskLocationOption*> GetOptions() const override;
  Vyr::GUISpriteWidget* GetBackground() const;
  int32_t GetRemainingUses() const override { return remainingUses_; }
  int32_t GetUsableOptionCount() const override { return usableOptionCount_; }
  void SetRemainingUses(int32_t uses) { remainingUses_ = uses; }

 private:
  void Close();

  Vyr::StrongRef<DskLocationClassInstance> location_;
  std::vector<Vyr::WeakRef> optionButtons_;
  Vyr::WeakRef background_;
  int32_t remainingUses_ = 1;
  int32_t usableOptionCount_ = 1;
};
