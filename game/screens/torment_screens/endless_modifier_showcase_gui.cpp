/*
 * Runs the card strip on one number, speed: Start sets it, Scroll lowers it on each update and
 * moves the cards by the distance covered, and the update on which it reaches zero triggers the
 * ending. AddEntry has to come before Start, since Start picks between a spin and a still card by
 * the number of entries. The chosen card lands centred only because kRunUp equals kSpinSpeed
 * squared over twice kDeceleration, 36000000 / 12000 = 3000, so these three constants must change
 * together.
 */
#include "game/screens/torment_screens/endless_modifier_showcase_gui.h"

#include <algorithm>
#include <limits>

#include "engine/core/property.h"
#include "engine/storage/controller.h"
#include "engine/storage/input_source.h"
#include "engine/storage/input_state.h"
#include "engine/storage/root.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "game/rules/run/endless_modifier_instance.h"
#include "game/screens/torment_screens/endless_select_gui.h"
#include "game/rules/run/endless.h"
#include "game/screens/torment_screens/endless_modifier_select_widget.h"
#include "launcher/gui/gui_utils.h"

void DskEndlessModifierShowcaseGUI::RegisterProperties(Vyr::CppClass* cls) {
  cls->AddGroupProperty(new Vyr::GroupProperty("Controls", Vyr::GUIWidget::WIDGETS, Vyr::GUIWidget::StaticClass()));
}

namespace {

Vyr::Point2D<float> ScreenSize() {
  const Vyr::GraphicsSettings& settings = Vyr::Root::Get()->GetSettings();
  return {static_cast<float>(settings.DesignWidth()), static_cast<float>(settings.DesignHeight())};
}

// Leaves y and z alone, so the cards keep the vertical centring AddEntry gave them.
void SetX(Vyr::GUIWidget* widget, float x) {
  Vyr::Point3D<float> p = widget->GetPosition();
  p.x = x;
  widget->SetPosition(p);
}

}  // namespace

VYR_CLASS(DskEndlessModifierShowcaseGUI, Vyr::GUIWidget)

DskEndlessModifierShowcaseGUI::DskEndlessModifierShowcaseGUI(std::string name)
    : Vyr::GUIWidget(std::move(name), {0, 0, 0}) {
  SetSize(ScreenSize());
  Vyr::StrongRef<Vyr::GUIWidget> layout(DskGUIHelpers::OpenWidgetFile(kScreenFile));
  if (layout) {
    layout->Release();
    layout->SetPosition(GetPosition());
    InsertObject(layout.Get());
  }
}

DskEndlessModifierShowcaseGUI::~DskEndlessModifierShowcaseGUI() { entries_.clear(); }

void DskEndlessModifierShowcaseGUI::AddEntry(DskEndlessModifierInstance* modifier, bool chosen) {
  Vyr::StrongRef<DskEndlessModifierSelectWidget> card(new DskEndlessModifierSelectWidget(modifier));
  if (Vyr::GUIWidget* ok = card->GetOkControl()) {
    // The extra reference keeps the control alive while it leaves its parents and the card forgets
    // it.
    Vyr::StrongRef<Vyr::GUIWidget> keep(ok);
    ok->DetachFromParents();
    card->DropOkControl();
  }
  if (Vyr::GUIWidget* layout = card->GetLayout()) {
    const Vyr::Point2D<float> size = layout->GetSize();
    layout->SetSize({size.x, size.y - kOkHeight});
  }
  const Vyr::Point2D<float> screen = ScreenSize(), size = card->GetSize();
  card->SetPosition({screen.x / 2 - size.x / 2, screen.y / 2 - size.y / 2, 0});
  // Without the screen's layout the cards still show, straight on the screen.
  if (Vyr::Object* area = GUIUtils::FindByPath(this, kCardArea))
    area->InsertObject(card.Get(), 2);
  else
    InsertObject(card.Get(), WIDGETS);
  entries_.push_back({card, chosen});
}

void DskEndlessModifierShowcaseGUI::StartSpin() {
  if (entries_.empty()) return;
  const float w = entries_.front().card->GetSize().x;
  // A card's width comes from its layout file: a width that gives no step would never fill the strip.
  if (w + kCardGap <= 0) return;
  const float screenWidth = ScreenSize().x;
  const float start = screenWidth / 2 - w / 2 - kRunUp;
  auto chosen = std::find_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.chosen; });
  // Moves the chosen entry to the front and keeps the order of the others: A, B, C with C chosen
  // becomes C, A, B.
  if (chosen != entries_.end()) std::rotate(entries_.begin(), chosen, chosen + 1);
  for (size_t i = 0; i < entries_.size(); ++i)
    SetX(entries_[i].card.Get(), start + static_cast<float>(i) * (w + kCardGap));
  const size_t n = entries_.size();
  // Adds whole rounds of the original n cards until the strip reaches one step past the right
  // edge. On a screen 1920 wide with cards of 360, the step is 400 and start is -2220, so 4540
  // must be covered: three entries grow to 12, because 9 * 400 falls short and 12 * 400 does not.
  while (static_cast<float>(entries_.size()) * (w + kCardGap) < screenWidth + w + kCardGap - start) {
    for (size_t j = 0; j < n; ++j) {
      // Repeats are not marked as chosen, so a copy of the chosen card closes with the rest.
      // Entries are reached by index because AddEntry can reallocate the vector.
      AddEntry(entries_[j].card->GetModifier(), false);
      DskEndlessModifierSelectWidget* card = entries_.back().card.Get();
      SetX(card, start + static_cast<float>(entries_.size() - 1) * (card->GetSize().x + kCardGap));
    }
  }
}

void DskEndlessModifierShowcaseGUI::Start() {
  if (entries_.size() > 1) {
    speed = kSpinSpeed;
    StartSpin();
  } else {
    speed = 0;
    if (!entries_.empty()) entries_.front().card->showcaseDelay = kSingleShowcaseDelay;
  }
}

void DskEndlessModifierShowcaseGUI::Scroll(float dt) {
  const float previous = speed;
  speed = std::max(0.0f, previous - kDeceleration * dt);
  // The distance covered while slowing from the old speed to the new one: moving by the lowered
  // speed alone fell short of the run-up by a frame's worth, more the longer the frames.
  const float moved = (previous * previous - speed * speed) / (2 * kDeceleration);
  for (const Entry& e : entries_) {
    Vyr::Point3D<float> p = e.card->GetPosition();
    p.x += moved;
    e.card->SetPosition(p);
  }
  const float screenWidth = ScreenSize().x;
  for (const Entry& e : entries_) {
    if (e.card->GetPosition().x <= screenWidth) continue;
    float left = std::numeric_limits<float>::max();
    // Searched afresh for each card, since one wrapped just before may now be the leftmost.
    for (const Entry& other : entries_) left = std::min(left, other.card->GetPosition().x);
    SetX(e.card.Get(), left - e.card->GetSize().x - kCardGap);
  }
  // True only on the update that brings the strip to rest. Start gives a single entry speed 0, so
  // it does not pass here and relies on showcaseDelay.
  if (previous > 0 && speed == 0) {
    for (const Entry& e : entries_) {
      if (e.chosen)
        e.card->AddShowcaseEffect();
      else
        e.card->closing = true;
    }
  }
}

int DskEndlessModifierShowcaseGUI::UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) {
  Vyr::Root::Get()->GetInputState().blocked = 1;
  elapsed_ += static_cast<float>(dt);
  if (elapsed_ >= kLifetime) {
    // Detaching may drop the last other reference; this one keeps the object alive until the
    // method returns.
    Vyr::StrongRef<DskEndlessModifierShowcaseGUI> keep(this);
    DetachFromParents();
    return 0;
  }
  Scroll(static_cast<float>(dt));
  return Vyr::GUIWidget::UpdateWidget(dt, offset);
}
