/*
 * Holds an effect instance for a card, passes the frame time on to it, and exposes the instance
 * and the transform switch as properties. The instance may be swapped or left out at any time.
 * Nothing is drawn here, and the faces and layer fields are not registered, so they have to be set
 * from code.
 */
#include "game/screens/battle_gui/cards/card_widget_effect.h"

#include <utility>

#include "engine/core/property.h"

using Vyr::GetSetMemberProp;
using Vyr::GetSetPointerProp;

namespace {

// A null name becomes an empty one, because a std::string must not be built from a null pointer.
Vyr::Object* NamedEffect(const char* name) { return new CardWidgetEffect(name ? name : ""); }
Vyr::RefObj* DefaultEffect() { return new CardWidgetEffect("unnamed"); }

}  // namespace

VYR_IMPLEMENT_CLASS(CardWidgetEffect, "CardWidgetEffect", &NamedEffect, &DefaultEffect, nullptr,
                    &CardWidgetEffect::RegisterProperties, VYR_BASE(CardWidgetEffect, Vyr::Object))

void CardWidgetEffect::RegisterProperties(Vyr::CppClass* cls) {
  using E = CardWidgetEffect;
  cls->AddValueProperty(new GetSetPointerProp<E, Vyr::EffectInstObj>(
      "Effect Instance", 0, Vyr::EffectInstObj::StaticClass(), [](E& e) { return e.GetInstance(); },
      [](E& e, Vyr::EffectInstObj* instance) { e.SetInstance(instance); }));
  cls->AddValueProperty(new GetSetMemberProp<E, bool>(
      "Apply Card Transforms", 0, [](E& e) { return e.applyCardTransforms; },
      [](E& e, const bool& v) { e.applyCardTransforms = v; }));
}

CardWidgetEffect::CardWidgetEffect(std::string name, Vyr::EffectInstObj* instance)
    : Object(std::move(name)), instance_(instance) {}

CardWidgetEffect::~CardWidgetEffect() = default;

int CardWidgetEffect::Update(Vyr::VyrTime elapsed) {
  // An effect without an instance is valid and simply has nothing to advance.
  if (instance_) instance_->Update(elapsed);
  return 1;
}
