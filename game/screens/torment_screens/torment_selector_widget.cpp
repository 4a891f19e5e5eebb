/*
 * Steps a filter level between all levels and a maximum read once, at construction, from the
 * torment manager. A button's activation arrives in ProcessEvent, which checks the range and hands
 * the new level to Step; that stores it, rewrites the label, informs the parents and sets the
 * buttons. UpdateWidget leaves the level alone and only paints the hover sprites.
 */
#include "game/screens/torment_screens/torment_selector_widget.h"

#include <string>

#include "dungeon/gui/widgets/gui_button_param.h"
#include "engine/core/property.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/screens/common/character_widgets.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/rules/run/torment_manager.h"
#include "launcher/gui/gui_utils.h"

const char DskTormentEventLevelChanged::kKind = 0;

void DskTormentSelectorWidget::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

VYR_CLASS(DskTormentSelectorWidget, Vyr::GUIWidget)

DskTormentSelectorWidget::DskTormentSelectorWidget(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}, std::string(), 0, false) {
  if (Vyr::StrongRef<Vyr::GUIWidget> layout = Vyr::AdoptRef(DskGUIHelpers::OpenWidgetFile(kLayoutFile)); layout) {
    // The parts are listed first because the loop takes them out of the layout while it runs.
    std::vector<Vyr::Object*> parts;
    layout->EnumObjects(Vyr::GUIWidget::WIDGETS, parts);
    // Appended in the file's order, so that they are drawn as the file lays them out.
    for (Vyr::Object* part : parts) {
      // Keeps the part alive between leaving the layout and joining this widget.
      Vyr::StrongRef<Vyr::Object> held(part);
      layout->RemoveObject(part);
      if (InsertObject(part, Vyr::VYR_GROUP_DEFAULT, 1) == Vyr::VYR_GROUP_NONE)
        Vyr::Log(Vyr::LOG_WARNING, "DynGroupHelper::InsertObject failed...");
    }
  } else {
    Vyr::Log(Vyr::LOG_WARNING, "Vyr::Root::OpenFile -> Could not open file %s in any package", kLayoutFile);
  }
  // A part the layout lacks is an empty stand-in (with the lookup's warning), never null.
  const char* const names[2][2] = {{"Decrease", "Decrease/HoverSprite"}, {"Increase", "Increase/HoverSprite"}};
  // Index 0 is decrease and 1 is increase in the names, these ids and buttons_ alike;
  // SetButtonEnabled and the getters rely on that order.
  const int32_t ids[2] = {kDecreaseEventId, kIncreaseEventId};
  for (size_t i = 0; i < 2; ++i) {
    Vyr::StrongRef<Vyr::GUIButton> button = Vyr::AdoptRef(GetWidgetOrCreateButton(this, names[i][0]));
    button->SetEventId(ids[i]);
    buttons_.emplace_back(button, Vyr::AdoptRef(GetWidgetOrCreateSprite(this, names[i][1])));
  }
  value_ = Vyr::AdoptRef(GetWidgetOrCreateText(this, "Value"));
  // Without a manager the maximum stays 0, which leaves all levels and level 0 to choose from.
  if (DskTormentManager* torments = DskTormentManager::Instance()) maximum_ = torments->GetTotalTormentPoints();
  UpdateLabel();
  // The decrease button's size becomes the widget's, and UpdateWidget uses it as the hover area of
  // both buttons.
  SetSize(buttons_[0].first->GetSize());
}

DskTormentSelectorWidget::~DskTormentSelectorWidget() {
  buttons_.clear();
  value_.Reset();
}

void DskTormentSelectorWidget::UpdateLabel() {
  Vyr::StringTable& strings = Vyr::Root::Get()->GetStringTable();
  std::string level;
  if (selected_ == kAllLevels)
    level = strings.GetString("general_all_filter");
  else if (selected_ >= 0 && selected_ <= maximum_)
    level = std::to_string(selected_);
  else
    return;
  value_->SetLabel(Vyr::FormatString(strings.GetString("torment_button_label"), 1, level));
}

void DskTormentSelectorWidget::SetButtonEnabled(size_t index, bool enabled) {
  Vyr::GUIButton* button = buttons_[index].first.Get();
  button->SetEnabled(enabled);
  EmwGUIButtonParam* style = EmwGUIButtonParam::Of(button);
  if (style) style->filterColour = enabled ? kShown : kDisabledFilter;
  // A disabled button loses its hover sprite at once. Enabling does not show it, since that
  // depends on the mouse and is left to UpdateWidget.
  if (!enabled) buttons_[index].second->SetColor(Vyr::Color(kHidden));
}

// With a maximum of 0, all levels allows only increase; one step up reaches 0, which equals the
// maximum, and only decrease remains.
void DskTormentSelectorWidget::Refresh() {
  if (selected_ == kAllLevels) {
    SetButtonEnabled(0, false);
    SetButtonEnabled(1, true);
  } else if (selected_ == maximum_) {
    SetButtonEnabled(0, true);
    SetButtonEnabled(1, false);
  } else {
    SetButtonEnabled(0, true);
    SetButtonEnabled(1, true);
  }
}

// The buttons come last so that they follow the level as it stands after the parents' handlers,
// which may have called SetSelected.
void DskTormentSelectorWidget::Step(int32_t level) {
  selected_ = level;
  UpdateLabel();
  DskTormentEventLevelChanged changed(selected_);
  SendEventToParents(&changed);
  Refresh();
}

// Answers 0 for a step taken and 1 for everything else, including a press at either end: at 20 of
// 20, increase sends no event.
int DskTormentSelectorWidget::ProcessEvent(Vyr::VyrEvent* event) {
  if (!event || event->kind != &Vyr::GUIEventActivated) return 1;
  // The kind check above is what makes this cast valid.
  const int32_t id = static_cast<Vyr::Event*>(event)->param;
  if (id == kDecreaseEventId) {
    // Never below all levels, also when the owner set something below it.
    if (selected_ <= kAllLevels) return 1;
    Step(selected_ - 1);
    return 0;
  }
  if (id == kIncreaseEventId) {
    if (selected_ >= maximum_) return 1;
    Step(selected_ + 1);
    return 0;
  }
  return 1;
}

int DskTormentSelectorWidget::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  const Vyr::Point3D<float> own = GetPosition();
  const Vyr::Point2D<float> size = GetSize();
  for (auto& [button, hover] : buttons_) {
    const Vyr::Point3D<float> at = button->GetPosition();
    // Positions are relative to the parent, so the three are added: offset 100, widget 20 and
    // button 5 put the left edge at 125.
    const float left = offset.x + own.x + at.x, top = offset.y + own.y + at.y;
    const bool over = Vyr::IsMouseInRect({left, top, left + size.x, top + size.y});
    hover->SetColor(Vyr::Color(button->IsEnabled() && over ? kShown : kHidden));
  }
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
