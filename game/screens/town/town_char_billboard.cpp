/*
 * Updates and draws character widgets at the billboard's place in the town scene, and turns mouse
 * clicks on them into events. Update advances a widget, tests the mouse against its ScreenRect and
 * notifies the observers, then ends with the base class's update. ScreenRect repeats in arithmetic
 * the translation and y flip that Render sets in the graphics state, so the two must change
 * together or clicks miss the drawn heroes.
 */
#include "game/screens/town/town_char_billboard.h"

#include "dungeon/town/town.h"
#include "engine/core/property.h"
#include "engine/render/render_state.h"
#include "engine/render/transform.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/portrait/character_widget.h"

void DskTownCharBillboard::RegisterProperties(Vyr::CppClass* cls) {
  EmwTownBillboard::RegisterFrames(cls);
  cls->AddGroupProperty(
      new Vyr::GroupProperty("Widgets", DskTownCharBillboard::WIDGETS, DskCharacterWidget::StaticClass()));
}

// The kind is compared by address, so these must stay two separate objects; their equal values
// play no part.
const char DskTownCharClickEvent::kLeftClick = 0;
const char DskTownCharClickEvent::kRightClick = 0;

VYR_CLASS(DskTownCharBillboard, EmwTownBillboard)
VYR_BUILDABLE_FROM_STREAMS(DskTownCharBillboard)

DskTownCharBillboard::DskTownCharBillboard(std::string name) : EmwTownBillboard(std::move(name), 2) {
  widgets_.flags = Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED;
  SetGroup(WIDGETS, &widgets_);
}

// The widget group is a member of this class: it is emptied before it goes.
DskTownCharBillboard::~DskTownCharBillboard() { RemoveAllGroups(true); }

bool DskTownCharBillboard::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = kVersion;
  if (!s->SerializeBytes(&version, 1) || version != kVersion) return false;
  return EmwTownBillboard::Serialize(s);
}

Vyr::GUIRect DskTownCharBillboard::ScreenRect(DskCharacterWidget* widget) {
  // The widgets stand in the scene with y pointing down, as they are drawn.
  const Vyr::Point3D<float> p = widget->GetPosition();
  const Vyr::Point2D<float> size = widget->GetSize();
  // With position_.y 100, p.y 20 and size.y 50, the two corners lie at scene y 80 and 30 before
  // projection.
  const Vyr::Point2D<float> a = EmwTown::ProjectToScreen({position_.x + p.x, position_.y - p.y, position_.z});
  const Vyr::Point2D<float> b =
      EmwTown::ProjectToScreen({position_.x + p.x + size.x, position_.y - p.y - size.y, position_.z});
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

int DskTownCharBillboard::Update(float dt, float factor) {
  const Vyr::InputState& input = Vyr::Root::Get()->GetInputState();
  int32_t index = 0;
  for (size_t i = 0; i < widgets_.Members().size(); ++i) {
    DskCharacterWidget* widget = widgets_.Members()[i];
    // Keeps the widget alive to the end of the pass, even if an observer takes it out of the group
    // during a click.
    Vyr::StrongRef<DskCharacterWidget> held(widget);
    // A 0 from one widget ends the whole update: later widgets and the base class are not reached.
    if (widget->UpdateWidget(dt, position_) == 0) return 0;
    // With three widgets and the middle one empty, the third reports index 1, not 2.
    if (widget->GetAnimObjPath().empty()) continue;  // shows no hero: not counted
    if (Vyr::IsMouseInRect(ScreenRect(widget))) {
      if (input.IsKeyPressed(1)) {
        DskTownCharClickEvent event(false, index);
        NotifyObservers(&event);
      } else if (input.IsKeyPressed(2)) {
        DskTownCharClickEvent event(true, index);
        NotifyObservers(&event);
      }
    }
    ++index;
  }
  return EmwTownBillboard::Update(dt, factor);
}

int DskTownCharBillboard::Render(float dt) {
  DX8::SetBlendMode(1);
  DX8::SetColorOperation(1);
  DX8::ResetTransform();
  DX8::Translate3D(position_.x, position_.y, position_.z);
  DX8::Scale3D(1, -1, 1);
  for (DskCharacterWidget* widget : widgets_.Members()) widget->RenderWidget(dt, {0, 0, 0}, 0);
  DX8::SetColorOperation(2);
  DX8::ResetTransform();
  return 1;
}
