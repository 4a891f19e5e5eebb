/*
 * Turns a click on the button's layout into a sort event for the parents and shows whether the
 * button is the active one and which way it sorts. It does not sort or change its own state on a
 * click: the owner answers the event through SetActive, SetInactive and SetDirection.
 */
#include "game/screens/almanac/run_sort_button.h"

#include <numbers>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_rect_widget.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/render/texture.h"
#include "engine/render/texture_manager.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "game/rules/content/character_class.h"
#include "game/rules/run/character_instance_base.h"
#include "game/screens/almanac/run_details_frame.h"
#include "game/screens/almanac/run_history.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/torment_grid.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/gui_helpers.h"
#include "launcher/app/app.h"
#include "launcher/gui/gui_utils.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_list.h"

using DskStatisticsHelpers::RegisterControls;

VYR_IMPLEMENT_CLASS(DskRunSortButton, "DskRunSortButton", &Vyr::NamedFactoryOf<DskRunSortButton>,
                    &Vyr::DefaultFactoryOf<DskRunSortButton>, nullptr, &RegisterControls,
                    VYR_BASE(DskRunSortButton, Vyr::GUIWidget))

DskRunSortButton::DskRunSortButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  layout_ = Vyr::AdoptRef(DskStatisticsHelpers::LoadPackageLayout(kLayoutFile));
  // This id only marks clicks from the layout inside ProcessEvent; the parents see the button's
  // own event id, which the owner sets.
  layout_->SetEventId(1);
  InsertObject(layout_.Get());
  SetSize(layout_->GetSize());
  style_ = Vyr::AdoptRef(GetWidgetOrCreateWidget(layout_.Get(), "style"));
  arrow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(layout_.Get(), "Arrow down"));
}

DskRunSortButton::~DskRunSortButton() = default;

int DskRunSortButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    // A parent may drop the button while handling the click, so this reference keeps it alive
    // until the call returns.
    Vyr::StrongRef<DskRunSortButton> held(this);
    Vyr::Event clicked(&DskRunSortButtonEventClicked, GetEventId(), this);
    SendEventToParents(&clicked);
    return 0;
  }
  return 1;
}

// Calling this on a button that is already active is reported as an error and changes nothing, so
// the owner must check IsActive or call SetInactive first. The direction is left as it was.
void DskRunSortButton::SetActive() {
  if (active_) {
    return Vyr::Fail<void>("DskRunSortButton::SetActive -> logic error");
  }
  DskStatisticsHelpers::SetWidgetColour(style_.Get(), kActiveColour);
  active_ = true;
}

// Also resets the direction to false, so a direction set before this call is lost.
void DskRunSortButton::SetInactive() {
  DskStatisticsHelpers::SetWidgetColour(style_.Get(), kInactiveColour);
  active_ = false;
  SetDirection(false);
}

void DskRunSortButton::SetDirection(bool direction) {
  direction_ = direction;
  // The rotation is in radians: π is the half turn that flips the arrow, 0 its position in the
  // layout.
  if (arrow_) arrow_->SetRotation(direction ? std::numbers::pi_v<float> : 0.0f);
}
