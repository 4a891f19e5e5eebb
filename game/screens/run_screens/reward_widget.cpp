/*
 * Builds one reward row from a layout file and blends its button's background colour as the mouse
 * enters and leaves. The constructor moves the loaded children into this widget and looks up the
 * button, its text and its parameters. The other methods work on what it found and skip the
 * button's part when there is none.
 */
#include "game/screens/run_screens/reward_widget.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/input_box.h"
#include "engine/storage/file.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/companion_class.h"
#include "game/rules/run/reward_option.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/rewards/reward_input.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/run_screens/reward_gui.h"
#include "game/screens/run_screens/rewards_summary_frame.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_events.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"

using namespace DskRewardsSummaryFrameShared;

VYR_IMPLEMENT_CLASS(DskRewardWidget, "DskRewardWidget", &Vyr::NamedFactoryOf<DskRewardWidget>,
                    &Vyr::DefaultFactoryOf<DskRewardWidget>, nullptr, &RegisterRewardsSummaryFrameProperties,
                    VYR_BASE(DskRewardWidget, Vyr::GUIWidget))

DskRewardWidget::DskRewardWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  SetLabel("");
  const std::string path = GUIUtils::GetCurrentUIFilePath(kRowFile, ".vyr", DskGUIHelpers::IsLargeTextInterface());
  Vyr::StrongRef<Vyr::GUIWidget> row = Vyr::AdoptRef(LoadFromPackages(path));
  // Falls back to the standard file when the variant picked for the text size cannot be loaded;
  // the comparison avoids loading the same file twice.
  if (!row && path != kRowFile) row = Vyr::AdoptRef(LoadFromPackages(kRowFile));
  if (!row) return;
  // The file's tree becomes the row's own: its size and children.
  SetSize(row->GetSize());
  std::vector<Vyr::Object*> children;
  row->EnumObjects(Vyr::GUIWidget::WIDGETS, children);
  for (Vyr::Object* child : children) {
    // Holds the child between the two calls, since removing it from row may drop its last
    // reference.
    Vyr::StrongRef<Vyr::Object> keep(child);
    row->RemoveObject(child);
    InsertObject(child, WIDGETS);
  }
  button_ = Vyr::Cast<Vyr::GUIButton>(GUIUtils::FindByPath(this, "New Reward"));
  // Without the button, text_ and buttonParam_ stay unset, so later code has to check before using
  // them.
  if (!button_) return;
  text_ = Vyr::Cast<Vyr::GUITextWidget>(GUIUtils::FindByPath(button_.Get(), "Text"));
  buttonParam_ = EmwGUIButtonParam::Of(button_.Get());
}

DskRewardWidget::~DskRewardWidget() = default;

void DskRewardWidget::SetEventId(int32_t id) {
  if (button_) button_->SetEventId(id);
}

void DskRewardWidget::SetIcon(Vyr::GUIWidget* icon) {
  icon_ = icon;
  if (icon && button_) button_->InsertObject(icon, WIDGETS);
}

int DskRewardWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  // A disabled button keeps its current hover value and colour instead of fading back.
  if (button_ && button_->IsEnabled()) {
    const float t = static_cast<float>(dt);
    hover_ = std::clamp(hover_ + (IsMouseOver(offset) ? 2.0f : -2.0f) * t, 0.0f, 1.0f);
    // Cubic ease-out: the colour changes quickly at first and then settles. After 0.25 s over the
    // row, hover_ is 0.5 and e is 1 - 0.125 = 0.875; the full change takes 0.5 s.
    const float e = (hover_ - 1) * (hover_ - 1) * (hover_ - 1) + 1;
    if (buttonParam_)
      buttonParam_->activeBackground = Vyr::Color::Lerp(Vyr::Color(kIdleColour), Vyr::Color(kHoverColour), e).argb;
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
