/*
 * Builds one location column and keeps its options' states in step with the hero and the uses
 * left. SetLocation creates the buttons and sets the counts, Refresh then moves buttons between
 * available and unavailable, and MarkOptionUsed spends uses until Close ends the column. The
 * closed flag lives on the shared location instance, and once it is set Refresh does nothing more.
 * An activated button comes in through ProcessEvent and goes out to the parents as a choice event;
 * the use itself is spent when MarkOptionUsed is called.
 */
#include "game/screens/artifact_screens/location_widget.h"

#include <utility>

#include "dungeon/gui/scoped_sprite_info.h"
#include "engine/core/log_fail.h"
#include "engine/core/log_sink.h"
#include "engine/gui/drawer.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_inner_frame.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/gui/gui_widget.h"
#include "engine/render/graphics_state.h"
#include "engine/render/render_state.h"
#include "engine/storage/file.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/param_objects.h"
#include "game/rules/content/sprite_info_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/location_action_instance.h"
#include "game/rules/run/location_action_type.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_class_instance.h"
#include "game/screens/artifact_screens/location_option_button.h"
#include "game/screens/artifact_screens/location_text_helpers.h"
#include "game/screens/artifact_screens/location_widgets.h"
#include "game/screens/battle_gui/battle/battle_frame.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/battle_gui/widgets/gamepad_helpers.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/screens/battle_gui/widgets/paper_widget.h"
#include "game/screens/common/item_tooltips.h"
#include "launcher/gui/localized_text.h"
#include "launcher/gui/widget_grid.h"

using namespace DskLocationWidgetsShared;

VYR_CLASS(DskLocationWidget, Vyr::GUIWidget)

DskLocationWidget::DskLocationWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationWidget::~DskLocationWidget() = default;

// May be called with a null location: the frame is still loaded, but no name, sprite or buttons
// are set. Both counts are stored in either case.
void DskLocationWidget::SetLocation(DskLocationClassInstance* location, int32_t usableOptionCount) {
  Vyr::StrongRef<Vyr::File> file(Vyr::Root::Get()->OpenFile(kFrameFile, true));
  Vyr::StrongRef<DskPaperWidget> root = Vyr::AdoptRef(DskPaperWidget::LoadFromFile(file.Get()));
  // Without the frame the column's own children stand for the frame's.
  Vyr::GUIWidget* frame = this;
  if (root) {
    root->SetPosition({0, 0, 0});
    InsertChild(this, root.Get());
    SetSize(root->GetSize());
    frame = root.Get();
  }
  DskLocationClass* cls = location ? location->locationClass.Get() : nullptr;
  if (auto* name = FindChild<Vyr::GUITextWidget>(frame, "Name"); name && cls) {
    name->SetUseTable(true);
    name->SetLabel(cls->GetTextId());
  }
  auto* background = FindChild<Vyr::GUISpriteWidget>(frame, "Background");
  // Kept as a weak reference, possibly to nothing, so Close has to test it before swapping the
  // sprite.
  background_ = background;
  if (background && cls) background->SetSpriteId(cls->backSpriteEnabled);

  Vyr::GUIWidget* options = FindChild<Vyr::GUIWidget>(frame, "Options");
  if (!options) options = frame;
  float y = DskGUIHelpers::IsLargeTextInterface() ? kLargeOptionsTop : 0;
  optionButtons_.clear();
  if (location) {
    for (size_t i = 0; i < location->actions.size(); ++i) {
      auto* button = new DskLocationOptionButton("Option" + std::to_string(i));
      // The index given here becomes the button's event id, which ProcessEvent later reads back as
      // the position in optionButtons_. Buttons must therefore be appended in action order,
      // without gaps.
      button->Setup(location->actions[i].Get(), static_cast<int32_t>(i));
      button->SetState(DskLocationOptionButton::STATE_AVAILABLE);
      InsertChild(options, button);
      optionButtons_.emplace_back(button);
      const Vyr::Point2D<float> size = button->GetSize();
      // Centres the button across the options area: an area 300 wide and a button 260 wide give x
      // = (300 - 260) * 0.5 = 20.
      button->SetPosition({(options->GetSize().x - size.x) * 0.5f, y, 0});
      // Buttons 100 high land at y = 0, 125 and 250, or at -30, 95 and 220 with the large text
      // interface.
      y += size.y + kOptionGap;
    }
  }
  // Has to be set before the Close call below, which marks the location closed and takes the
  // disabled sprite from its class.
  location_ = location;
  remainingUses_ = usableOptionCount;
  usableOptionCount_ = usableOptionCount;
  // A column that may use no option is closed from the start.
  if (usableOptionCount <= 0) Close();
}

// Buttons that no longer exist are skipped, so a position in the result can be lower than the
// button's option index. Match buttons by action, as MarkOptionUsed does, rather than by position.
std::vector<DskLocationOptionButton*> DskLocationWidget::GetOptionButtons() const {
  std::vector<DskLocationOptionButton*> buttons;
  for (const Vyr::WeakRef& ref : optionButtons_)
    if (auto* button = ref.GetAs<DskLocationOptionButton>()) buttons.push_back(button);
  return buttons;
}

std::vector<IDskLocationOption*> DskLocationWidget::GetOptions() const {
  const std::vector<DskLocationOptionButton*> buttons = GetOptionButtons();
  return std::vector<IDskLocationOption*>(buttons.begin(), buttons.end());
}

Vyr::GUISpriteWidget* DskLocationWidget::GetBackground() const { return background_.GetAs<Vyr::GUISpriteWidget>(); }

void DskLocationWidget::Refresh(DskLocationGenerationContext& context) {
  if (!location_ || location_->closed) return;
  for (DskLocationOptionButton* button : GetOptionButtons()) {
    DskLocationActionInstance* action = button->GetAction();
    DskLocationActionType* type = action && action->action ? action->action->GetActionType() : nullptr;
    if (type && button->GetState() != DskLocationOptionButton::STATE_USED) {
      // Changes the button's item list in place. This comes before the availability check and the
      // HP price because both read the items; a used option keeps the items it had when it was
      // taken.
      type->Refresh(context, button->items_);
    }
    // The null checks on action and type come before the calls that need them, so a button without
    // an action or action type counts as unavailable.
    const bool available = action && action->usable && action->CanAfford(context.hero) && type &&
                           type->IsAvailable(context.hero, button->GetItems());
    // Just these two states swap here. Used and closed options match neither branch and stay as
    // they are.
    if (button->GetState() == DskLocationOptionButton::STATE_UNAVAILABLE && available)
      button->SetState(DskLocationOptionButton::STATE_AVAILABLE);
    else if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE && !available)
      button->SetState(DskLocationOptionButton::STATE_UNAVAILABLE);
    // Only an option the hero can take names its HP.
    const bool open = available && context.hero && button->GetState() != DskLocationOptionButton::STATE_USED;
    const int32_t gems = open ? context.hero->GetCharParam(CP_GEMSTONES) : 0;
    button->SetPayment(gems, open ? action->GetHpPrice(context.hero, button->GetItems(), gems) : 0);
    // The items were changed behind the button's back, not through SetItems, so the description
    // has to be rebuilt explicitly.
    button->RefreshDescription();
  }
}

void DskLocationWidget::MarkOptionUsed(DskLocationActionInstance* action) {
  if (action)
    for (DskLocationOptionButton* button : GetOptionButtons())
      if (button->GetAction() == action) {
        button->SetState(DskLocationOptionButton::STATE_USED);
        // Paid: the title goes back to the plain price.
        button->SetPayment(0, 0);
      }
  // A use is spent even when the action is null or matches no button. With two uses, the first
  // call leaves 1 and returns, and the second reaches 0 and closes the column.
  --remainingUses_;
  // At or below zero: a count that started at zero or below closes too.
  if (remainingUses_ > 0) return;
  Close();
}

// Options already used or unavailable keep their state and look. Since the closed flag stops
// Refresh, an unavailable option can't become available again afterwards. MarkOptionUsed sets the
// used state before it calls this, so the option just taken isn't turned into a closed one.
void DskLocationWidget::Close() {
  if (location_) location_->closed = 1;
  for (DskLocationOptionButton* button : GetOptionButtons())
    if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE)
      button->SetState(DskLocationOptionButton::STATE_CLOSED);
  Vyr::GUISpriteWidget* background = GetBackground();
  if (background && location_ && location_->locationClass)
    background->SetSpriteId(location_->locationClass->backSpriteDisabled);
}

// The option lists run in parallel: entry i of each describes the same button. A button without an
// action still adds zeros for its price, extra price and flags, as leaving them out would shift
// the later entries against the states.
DskLocationWidgetState DskLocationWidget::SaveState() const {
  DskLocationWidgetState state;
  if (location_ && location_->locationClass) state.locationName = location_->locationClass->GetName();
  state.maxUses = usableOptionCount_;
  state.usesLeft = remainingUses_;
  for (DskLocationOptionButton* button : GetOptionButtons()) {
    state.optionStates.push_back(button->GetState());
    state.optionObjects.push_back(button->GetItems());
    const DskLocationActionInstance* action = button->GetAction();
    state.optionPrices.push_back(action ? action->price : 0);
    state.optionPriceAdditions.push_back(action ? action->extraPrice : 0);
    state.optionFreeFlags.push_back(action ? action->free : 0);
    state.optionSecondFlags.push_back(action ? action->usable : 0);
  }
  return state;
}

// Returns 1 for events it leaves alone and 0 once a choice has been sent on.
int DskLocationWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (event->kind != &Vyr::GUIEventActivated) return 1;
  const int32_t index = static_cast<Vyr::Event*>(event)->param;
  // The negative test comes first because a cast to size_t would turn -1 into a huge number. With
  // three buttons, 0 to 2 pass.
  if (index < 0 || static_cast<size_t>(index) >= optionButtons_.size()) return 1;
  // Keeps the column alive until the call returns, in case a parent drops it while handling the
  // choice.
  Vyr::StrongRef<DskLocationWidget> held(this);
  Vyr::Event chosen(&DskLocationEventOptionChosen, index, this);
  SendEventToParents(&chosen);
  return 0;
}
