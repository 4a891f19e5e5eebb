/*
 * Builds a column of option buttons from a location instance and moves their states as uses are
 * spent. SetLocation makes the buttons and sets the use counter; MarkOptionUsed counts it down and
 * closes the column at zero. Child widgets are held through weak references and cast again on each
 * access, so their users check for null. The closed flag is written to the location instance
 * itself, so it outlives the widget.
 */
#include "game/artifacts/location_widgets.h"

#include <cstdio>

#include "engine/core/log_sink.h"
#include "engine/gui/sprite_widget.h"
#include "engine/gui/text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/artifacts/locations.h"

VYR_IMPLEMENT_CLASS(DskLocationOptionButton, "DskLocationOptionButton", &Vyr::NamedFactoryOf<DskLocationOptionButton>,
                    &Vyr::DefaultFactoryOf<DskLocationOptionButton>, nullptr, nullptr,
                    VYR_BASE(DskLocationOptionButton, Vyr::GUIWidget))

VYR_IMPLEMENT_CLASS(DskLocationWidget, "DskLocationWidget", &Vyr::NamedFactoryOf<DskLocationWidget>,
                    &Vyr::DefaultFactoryOf<DskLocationWidget>, nullptr, nullptr,
                    VYR_BASE(DskLocationWidget, Vyr::GUIWidget))

// ---- option button ----

DskLocationOptionButton::DskLocationOptionButton(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationOptionButton::~DskLocationOptionButton() = default;

void DskLocationOptionButton::Setup(DskLocationActionInstance* action, int32_t index) {
  SetEventId(index);
  auto* title = Vyr::Cast<Vyr::GUITextWidget>(FindObject("title", Vyr::GUITextWidget::StaticClass(), WIDGETS));
  if (!title) {
    title = new Vyr::GUITextWidget("title");
    InsertObject(title, WIDGETS, 1);
  }
  // Title and action must both be stored before RefreshTitle, which gives up with a logged error
  // without the label and silently without the action.
  title_ = title;
  action_ = action;
  RefreshTitle();
}

Vyr::GUITextWidget* DskLocationOptionButton::GetTitleLabel() const { return title_.GetAs<Vyr::GUITextWidget>(); }

void DskLocationOptionButton::SetState(uint8_t state) { state_ = state; }

void DskLocationOptionButton::RefreshTitle() {
  if (!GetTitleLabel()) {
    Vyr::Log(Vyr::LOG_ERROR, "LocationOptionButton: missing title label");
    return;
  }
  DskLocationActionInstance* action = action_.Get();
  DskLocationAction* kind = action ? action->action.Get() : nullptr;
  // An option without an action, or whose action instance has no action record, keeps the label it
  // had.
  if (!kind) return;
  const int16_t price = action->GetCurrentPrice();
  if (!action->free && price > 0) {
    // An int16_t price has at most five digits, so the suffix needs 13 bytes at most, terminator
    // included.
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, " (-%d\\s@)", price);
    // The price cannot be part of a text id, so the title is looked up here and the finished
    // string is passed with isTextId false. A price of 50 appends " (-50\s@)".
    SetTitle(Vyr::Root::Get()->GetStringTable().GetString(kind->GetTitleId()) + suffix, false);
  } else {
    // Free or zero-priced options hand over the id itself and leave the lookup to the label.
    SetTitle(kind->GetTitleId(), true);
  }
}

void DskLocationOptionButton::SetTitle(const std::string& text, bool isTextId) {
  Vyr::GUITextWidget* title = GetTitleLabel();
  if (!title) {
    Vyr::Log(Vyr::LOG_ERROR, "LocationOptionButton: missing title label");
    return;
  }
  title->SetUseTable(isTextId);
  title->SetLabel(text);
}

// ---- column ----

DskLocationWidget::DskLocationWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {}

DskLocationWidget::~DskLocationWidget() = default;

void DskLocationWidget::SetLocation(DskLocationClassInstance* location, int32_t usableOptionCount) {
  location_ = location;
  background_ = Vyr::Cast<Vyr::GUISpriteWidget>(FindObject("Background", Vyr::GUISpriteWidget::StaticClass(), WIDGETS));
  if (auto* background = background_.GetAs<Vyr::GUISpriteWidget>(); background && location && location->locationClass)
    background->SetSpriteId(location->locationClass->backSpriteEnabled);
  optionButtons_.clear();
  if (location) {
    for (size_t i = 0; i < location->actions.size(); ++i) {
      // The number in the name and the event id set by Setup are both the action's index, so an
      // event can be traced back to location->actions.
      auto* button = new DskLocationOptionButton("Option" + std::to_string(i));
      button->Setup(location->actions[i].Get(), static_cast<int32_t>(i));
      button->SetState(DskLocationOptionButton::STATE_AVAILABLE);
      InsertObject(button, WIDGETS, 1);
      optionButtons_.emplace_back(button);
    }
  }
  remainingUses_ = usableOptionCount;
  usableOptionCount_ = usableOptionCount;
}

// Buttons that no longer exist are skipped, so a position in the result matches the action index
// only while all of them are alive.
std::vector<DskLocationOptionButton*> DskLocationWidget::GetOptionButtons() const {
  std::vector<DskLocationOptionButton*> buttons;
  for (const Vyr::WeakRef& ref : optionButtons_)
    if (auto* button = ref.GetAs<DskLocationOptionButton>()) buttons.push_back(button);
  return buttons;
}

void DskLocationWidget::MarkOptionUsed(DskLocationActionInstance* action) {
  const std::vector<DskLocationOptionButton*> buttons = GetOptionButtons();
  if (action)
    for (DskLocationOptionButton* button : buttons)
      if (button->GetAction() == action) button->SetState(DskLocationOptionButton::STATE_USED);
  // A use is spent even when the action is null or matches no button. With two uses, the first
  // call leaves 1 and returns below; the second reaches 0 and closes the column.
  --remainingUses_;
  if (remainingUses_ > 0) return;
  if (location_) location_->closed = 1;
  // Only available options turn closed, so the ones marked used above and the unavailable ones
  // keep their state.
  for (DskLocationOptionButton* button : buttons)
    if (button->GetState() == DskLocationOptionButton::STATE_AVAILABLE)
      button->SetState(DskLocationOptionButton::STATE_CLOSED);
  auto* background = background_.GetAs<Vyr::GUISpriteWidget>();
  if (background && location_ && location_->locationClass)
    background->SetSpriteId(location_->locationClass->backSpriteDisabled);
}
