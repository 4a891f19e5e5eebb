/*
 * Supplies what action effects have in common: three named properties, a versioned record block
 * that holds the delay, and fallbacks for the spawn variants a kind may leave alone. The fallbacks
 * that take a direction end in the plain SpawnDungObj a kind must implement, while those for
 * dependent effects spawn nothing.
 */
#include "game/rules/content/action_fx_base.h"

#include "engine/core/property.h"
#include "game/rules/content/content_record.h"

void DskActionFXBase::RegisterProperties(Vyr::CppClass* cls) {
  using A = DskActionFXBase;
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, bool>("Targetted", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                           [](A& a) { return a.IsTargetted(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, bool>("Dependent", Vyr::ValueProperty::FLAG_READ_ONLY,
                                                           [](A& a) { return a.IsDependent(); }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<A, float>(
      "Delay", 0, [](A& a) { return a.delay; }, [](A& a, const float& v) { a.delay = v; }));
}

VYR_CLASS(DskActionFXBase, Vyr::Object, IDskResourceClass, Vyr::IDuplicatable)

bool DskActionFXBase::Serialize(Vyr::ObjectSerializator* s) {
  // The version must equal kVersion exactly, so an older record fails as well as a newer one, and
  // the delay is not touched after a mismatch.
  uint8_t version = 0;
  return DskRecord::SerializeVersion(s, kVersion, version) && version == kVersion &&
         DskRecord::SerializeFloat(s, delay);
}

// A kind that returns true from IsDependent has to override this pair to put anything on the
// board.
void DskActionFXBase::SpawnDependentDungObj(EmwDungeonBase*, float, float, float, float, Vyr::RefObj*) {}

void DskActionFXBase::SpawnDependentDungObj(EmwDungeonBase*, EmwDungObj*, float, float, Vyr::RefObj*) {}

void DskActionFXBase::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, float x, float y, float offsetX,
                                                    float offsetY, float, float) {
  SpawnDungObj(dungeon, x, y, offsetX, offsetY);
}

void DskActionFXBase::SpawnDungObjInTargetDirection(EmwDungeonBase* dungeon, EmwDungObj* target, float offsetX,
                                                    float offsetY, float, float) {
  SpawnDungObj(dungeon, target, offsetX, offsetY);
}
