/*
 * Holds one action of a location: its cost, its text id and a replaceable action type object that
 * does the work. The type is stored as a class name, and both loading and the "Action type"
 * property go through SetActionType, which builds the object and keeps the stored name and the
 * object's own name in step with it.
 */
#include "game/rules/run/location_action.h"

#include <utility>

#include "engine/core/log_sink.h"
#include "engine/core/object_serializator.h"
#include "engine/core/property.h"
#include "game/rules/content/content_record.h"
#include "game/rules/run/null_action.h"
#include "game/rules/run/run_events.h"

VYR_CLASS(DskLocationAction, Vyr::Object)
VYR_BUILDABLE_FROM_STREAMS(DskLocationAction)

void DskLocationAction::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskLocationAction;
  Vyr::AddMemberField(cls, "Cost", &A::cost);
  Vyr::AddMemberField(cls, "Utf id", &A::utfId);
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, std::string>(
      "Action type", 0, [](A& a) { return a.GetActionTypeName(); },
      [](A& a, const std::string& name) { a.SetActionType(name); }));
}

// Starting with a null action means actionType_ is set from the beginning. The type name is read
// from that object, so actionType_ has to be initialised first.
DskLocationAction::DskLocationAction(std::string name)
    : Object(std::move(name)),
      actionType_(new DskLocationActions::NullAction("action")),
      actionTypeName_(actionType_->GetClass()->GetName()) {}

DskLocationAction::~DskLocationAction() = default;

bool DskLocationAction::Serialize(Vyr::ObjectSerializator* s) {
  uint8_t version = 0;
  if (!DskRecord::SerializeVersion(s, kVersion, version) || version != kVersion) return false;
  // Loading fills a copy, so actionTypeName_ changes only together with the object in
  // SetActionType.
  std::string typeName = actionTypeName_;
  if (!DskRecord::SerializeI16(s, cost) || !s->SerializeString(utfId) || !s->SerializeString(typeName)) return false;
  // An invalid type name does not fail the load; the action becomes a null action instead.
  if (s->IsLoading()) SetActionType(typeName);
  return true;
}

void DskLocationAction::SetActionType(const std::string& name) {
  // The name comes from data files: only a concrete kind of action type is ever built, and that is
  // decided from the registry before any factory runs.
  Vyr::Class* cls = Vyr::Class::FindClass(name);
  Vyr::StrongRef<DskLocationActionType> made;
  if (cls && !cls->IsAbstract() && cls->IsKindOf(DskLocationActionType::StaticClass())) {
    Vyr::StrongRef<Vyr::Object> object(cls->CreateObjInstance("action"));
    made = Vyr::Cast<DskLocationActionType>(object.Get());
  }
  // Reached for an unknown name, an abstract class, a class of another kind, or a factory that
  // gave no fitting object.
  if (!made) {
    made = new DskLocationActions::NullAction("action");
    Vyr::Log(Vyr::LOG_ERROR, "DskLocationAction::SetActionType (%s) -> invalid action type '%s'", GetName().c_str(),
             name.c_str());
  }
  actionType_ = made;
  // Taken from the object built, not from the requested name, so after a fallback it names the
  // null action's class.
  actionTypeName_ = actionType_->GetClass()->GetName();
  SetName(actionType_->GetId());
}
