/*
 * Keeps a map of choices and shows the current one on a button as large as the widget. AddChoice
 * stores an entry and makes the first one current through SetChoice, which changes id and label
 * together and tells the parents only on request.
 */
#include "game/screens/combo_widget.h"

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "engine/gui/button.h"
#include "engine/storage/root.h"

namespace {
void RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", 0, Vyr::GUIWidget::StaticClass()));
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskComboWidget, "DskComboWidget", &Vyr::NamedFactoryOf<DskComboWidget>,
                    &Vyr::DefaultFactoryOf<DskComboWidget>, nullptr, &RegisterProperties,
                    VYR_BASE(DskComboWidget, Vyr::GUIWidget))

DskComboWidget::DskComboWidget(std::string name) : Vyr::GUIWidget(std::move(name)) {
  // A button's face: the chosen entry reads as something to click.
  label_ = new Vyr::GUIButton("label", {0, 0, 0}, 0, 1.0f, true, true, size_);
  InsertObject(label_.Get(), WIDGETS);
}

DskComboWidget::~DskComboWidget() = default;

void DskComboWidget::SetSize(Vyr::Point2D<float> size) {
  Vyr::GUIWidget::SetSize(size);
  if (label_) label_->SetSize(size);
}

void DskComboWidget::AddChoice(int32_t id, const std::string& stringId) {
  if (choices_.count(id)) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskComboWidget::AddChoice(%d, %s, %d) -> entry with the same id already exists", id,
                   stringId.c_str(), 1);
    return;
  }
  choices_[id] = {id, true, stringId};
  // The size is 1 only after the first insertion, and the entry must be stored by then because
  // SetChoice looks it up. Adding 5 and then 3 leaves 5 chosen, although the map sorts 3 first.
  if (choices_.size() == 1) SetChoice(id, false);
}

// An unknown id returns before anything changes, so the old choice and its label stay.
void DskComboWidget::SetChoice(int32_t id, bool notify) {
  auto found = choices_.find(id);
  if (found == choices_.end()) {
    Vyr::Root::Log(Vyr::LOG_ERROR, "DskComboWidget::SetChoice(%d) -> invalid choice", id);
    return;
  }
  chosen_ = id;
  label_->SetUseTable(found->second.useTable);
  label_->SetLabel(found->second.text);
  // Sent last, so a parent that asks for the choice gets the new id. Choosing the current id again
  // also sends it.
  if (notify) SendWidgetEvent(&Vyr::GUIEventActivated);
}

Vyr::GUIWidget* DskComboWidget::GetLabelWidget() const { return label_.Get(); }
