#include "game/screens/battle_gui/cards/card_widget_anim_base.h"

#include <algorithm>

#include "engine/core/class_registry.h"
#include "engine/core/property.h"

using Vyr::GetSetMemberProp;

void CardWidgetAnimBase::RegisterProperties(Vyr::CppClass* cls) {
  using A = CardWidgetAnimBase;
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Progress", Vyr::ValueProperty::FLAG_READ_ONLY, [](A& a) { return a.progress; }));
  cls->AddValueProperty(new GetSetMemberProp<A, float>(
      "Duration", 0, [](A& a) { return a.GetDuration(); }, [](A& a, const float& v) { a.SetDuration(v); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Restart", [](A& a) { a.Restart(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Stop", [](A& a) { a.Stop(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<A>("Skip", [](A& a) { a.Skip(); }));
}

VYR_CLASS(CardWidgetAnimBase, CardWidgetAnimation)

int CardWidgetAnimBase::Update(Vyr::VyrTime elapsed) {
  CardWidget* owner = GetOwnerWidget();
  if (progress < 1.0f) {
    if (!paused) progress = std::clamp(progress + GetSpeedFactor() * rate * static_cast<float>(elapsed), 0.0f, 1.0f);
    if (owner && Apply(*owner, static_cast<float>(elapsed)) == 0) return 0;
    return 1;
  }
  if (removeWhenFinished && owner) {
    // Keeps this alive until the removal has returned.
    Vyr::StrongRef<CardWidgetAnimBase> self(this);
    owner->RemoveObject(this, Vyr::VYR_GROUP_MULTIPLE);
    return 0;
  }
  return 1;
}
