/*
 * Exposes a hero's lobby state as two read-only properties and tells the parents whenever SetReady
 * is called.
 */
#include "game/coop/lobby_component.h"

#include "engine/core/property.h"
#include "engine/gui/events.h"

// Event kinds are compared by address, so this constant's address is the identity and its value
// carries no meaning.
const char DskLobbyComponentChanged = 0;

namespace {
void RegisterProperties(Vyr::CppClass* cls) {
  using C = DskCharacterLobbyComponent;
  constexpr uint32_t kReadOnly = Vyr::ValueProperty::FLAG_READ_ONLY;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>("Is ready", kReadOnly, [](C& c) { return c.IsReady(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<C, bool>("Is P2P connection created", kReadOnly,
                                                           [](C& c) { return c.isP2PConnectionCreated; }));
}
}  // namespace

VYR_IMPLEMENT_CLASS(DskCharacterLobbyComponent, "DskCharacterLobbyComponent",
                    &Vyr::NamedFactoryOf<DskCharacterLobbyComponent>,
                    &Vyr::DefaultFactoryOf<DskCharacterLobbyComponent>, nullptr, &RegisterProperties,
                    VYR_BASE(DskCharacterLobbyComponent, Vyr::Object))

DskCharacterLobbyComponent::DskCharacterLobbyComponent(std::string name) : Object(std::move(name)) {}
DskCharacterLobbyComponent::~DskCharacterLobbyComponent() = default;

void DskCharacterLobbyComponent::SetReady(bool ready) {
  // The state is stored before the event goes out, so a parent that reads IsReady while handling
  // it gets the new value. The event is sent even if the value did not change.
  isReady_ = ready;
  // The event lives on the stack, so a receiver must not keep its address.
  Vyr::Event changed(&DskLobbyComponentChanged, 0, this);
  SendEventToParents(&changed);
}
