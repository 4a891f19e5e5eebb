/*
 * Wraps a button loaded from a layout file and turns its click into a sort event for the parents.
 * The inner button activates with id 1, and ProcessEvent replaces that with this widget's own
 * event id, by which the parent tells its sort buttons apart. The lit state and the arrow are only
 * display state kept here: a click changes neither, and the receiver of the event sets both.
 */
#include "game/screens/almanac/almanac_cards_filter_button.h"

#include <numbers>
#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/card_manager.h"
#include "game/rules/content/character_class.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/unlock_data.h"
#include "game/screens/almanac/almanac_cards.h"
#include "game/screens/almanac/almanac_gui.h"
#include "game/screens/almanac/almanac_section_data.h"
#include "game/screens/almanac/almanac_sections.h"
#include "game/screens/almanac/card_sort.h"
#include "game/screens/battle_gui/cards/card_grid.h"
#include "game/screens/battle_gui/cards/card_grid_gamepad_input.h"
#include "game/screens/battle_gui/cards/card_set_tooltip_controller.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/cards/card_widget_card_prop.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/common/card_upgrade_frame.h"
#include "game/screens/common/combo_widget.h"
#include "game/screens/common/game_common_gui.h"
#include "game/screens/common/scrollable_widget_card_grid.h"
#include "launcher/gui/gui_utils.h"

namespace {
// Half a turn in radians, the arrow's rotation for a descending sort.
constexpr float kPi = std::numbers::pi_v<float>;
}  // namespace

VYR_CLASS(DskAlmanacCardsFilterButton, Vyr::GUIWidget)

DskAlmanacCardsFilterButton::DskAlmanacCardsFilterButton(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // The layout is needed only inside this constructor; the local reference gives it up at the end,
  // while button_ keeps the button taken from it.
  Vyr::StrongRef<Vyr::GUIWidget> file = Vyr::AdoptRef(DskGUIHelpers::LoadVyrFile(kFile));
  Vyr::Object* found = file ? GUIUtils::FindByPath(file.Get(), "Button") : nullptr;
  button_ = Vyr::StrongRef<Vyr::GUIButton>(Vyr::Cast<Vyr::GUIButton>(found));
  // With no usable button in the layout one is made under the loaded file, or under this widget
  // when the file did not load, so button_ is set for the code below.
  if (!button_) button_ = Vyr::AdoptRef(GetWidgetOrCreateButton(file ? file.Get() : this, "Button"));
  // The button has to leave the layout's tree before it goes into this widget, as the layout is
  // dropped after construction.
  button_->DetachFromParents();
  // ProcessEvent recognises the inner button by this 1; the two have to change together.
  button_->SetEventId(1);
  button_->SetUseTable(true);
  InsertObject(button_.Get());
  // The widget takes the button's size, so callers only have to set a position.
  Vyr::GUIWidget::SetSize(button_->GetSize());
  style_ = Vyr::AdoptRef(GetWidgetOrCreate<EmwGUIButtonParam>(button_.Get(), "style", "EmwGUIButtonParam"));
  arrow_ = Vyr::AdoptRef(GetWidgetOrCreateSprite(button_.Get(), "Arrow"));
}

DskAlmanacCardsFilterButton::~DskAlmanacCardsFilterButton() = default;

void DskAlmanacCardsFilterButton::SetLabel(const std::string& stringName) { button_->SetLabel(stringName); }

// Turning on a button that is already on is reported as a logic error and changes nothing, so
// callers check IsActive first. Turning off may be repeated; it also resets the direction to
// ascending. Turning on leaves the direction alone, and the caller sets it afterwards.
void DskAlmanacCardsFilterButton::SetActive(bool on) {
  if (on) {
    if (active_) {
      return Vyr::Fail<void>("DskAlmanacCardsFilterButton::SetActive -> logic error");
    }
    active_ = true;
    style_->activeBackground = kActiveColour;
    return;
  }
  style_->activeBackground = kInactiveColour;
  active_ = false;
  SetDescending(false);
}

void DskAlmanacCardsFilterButton::SetDescending(bool descending) {
  descending_ = descending;
  arrow_->SetRotation(descending ? kPi : 0);
}

// The inner button's activation ends here with 0 and the parents get a new event with this widget
// as its sender; other events go to the base class. The kind is compared before the cast, since
// param exists only on Vyr::Event.
int DskAlmanacCardsFilterButton::ProcessEvent(Vyr::VyrEvent* event) {
  if (event && event->kind == &Vyr::GUIEventActivated && static_cast<Vyr::Event*>(event)->param == 1) {
    // The event lives on the stack, so it is valid only while SendEventToParents runs.
    Vyr::Event press(&DskAlmanacEventSortButton, GetEventId(), this);
    SendEventToParents(&press);
    return 0;
  }
  return Vyr::GUIWidget::ProcessEvent(event);
}
