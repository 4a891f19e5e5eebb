/*
 * Keeps two lobby flags in a component that hangs on a hero, so they can pass from one hero object
 * to another. Of looks the component up, Ensure adds one if it is missing and Move hands it over;
 * all three work on the hero's COMPONENTS group. SetReady announces its change to the parents,
 * while isP2PConnectionCreated is a plain field that changes without an event.
 */
#include "game/rules/run/character_lobby_component.h"

#include "engine/core/property.h"
#include "engine/gui/events.h"
#include "game/rules/run/character_instance_base.h"

// SetReady passes this variable's address as the kind of the event; the value 0 carries no meaning
// there.
const char DskLobbyComponentChanged = 0;

void DskCharacterLobbyComponent::RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCharacterLobbyComponent;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>("Is ready", kReadOnly, [](C& c) { return c.IsReady(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>("Is P2P connection created", kReadOnly,
                                                           [](C& c) { return c.isP2PConnectionCreated; }));
}

VYR_CLASS(DskCharacterLobbyComponent, Vyr::Object)

DskCharacterLobbyComponent::DskCharacterLobbyComponent(std::string name) : Object(std::move(name)) {}
DskCharacterLobbyComponent::~DskCharacterLobbyComponent() = default;

void DskCharacterLobbyComponent::SetReady(bool ready) {
  isReady_ = ready;
  Vyr::Event changed(&DskLobbyComponentChanged, 0, this);
  SendEventToParents(&changed);
}

DskCharacterLobbyComponent* DskCharacterLobbyComponent::Of(DskCharacterInstanceBase* hero) {
  if (!hero) return nullptr;
  return Vyr::Cast<DskCharacterLobbyComponent>(
      hero->FindObject(nullptr, StaticClass(), DskCharacterInstanceBase::COMPONENTS));
}

DskCharacterLobbyComponent* DskCharacterLobbyComponent::Ensure(DskCharacterInstanceBase* hero) {
  if (!hero) return nullptr;
  if (DskCharacterLobbyComponent* component = Of(hero)) return component;
  // `made` lets go on return, so the pointer handed out is kept alive by the hero's group.
  Vyr::StrongRef<DskCharacterLobbyComponent> made(new DskCharacterLobbyComponent("Lobby Component"));
  hero->InsertObject(made.Get(), DskCharacterInstanceBase::COMPONENTS, 0);
  return made.Get();
}

void DskCharacterLobbyComponent::Move(DskCharacterInstanceBase* from, DskCharacterInstanceBase* to) {
  DskCharacterLobbyComponent* component = Of(from);
  if (!component || !to) return;
  // Without this reference the component could be destroyed between leaving one group and entering
  // the other. When `from` has no component, `to` keeps its own.
  Vyr::StrongRef<DskCharacterLobbyComponent> moved(component);
  from->RemoveObject(component, DskCharacterInstanceBase::COMPONENTS);
  if (DskCharacterLobbyComponent* own = Of(to)) to->RemoveObject(own, DskCharacterInstanceBase::COMPONENTS);
  to->InsertObject(component, DskCharacterInstanceBase::COMPONENTS, 0);
}
