/*
 * Exposes the manager's influence list, id values and two actions as class properties, and logs
 * which influence classes share a behaviour. The id properties read and write the members directly
 * through lambdas, with no range check, and a reset puts the counter back to the range's x value.
 */
#include "game/rules/content/influence_manager.h"

#include <map>
#include <set>

#include "engine/core/property.h"

VYR_CLASS(DskInfluenceManager, Vyr::Object)

void DskInfluenceManager::RegisterProperties(Vyr::CppClass* cls) {
  using M = DskInfluenceManager;
  M::RegisterListProperties(cls, "Influences");
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, Vyr::Point2D<int32_t>>(
      "ID Range", 0, [](M& m) { return m.idRange; }, [](M& m, const Vyr::Point2D<int32_t>& v) { m.idRange = v; }));
  cls->AddValueProperty(new Vyr::GetSetMemberProp<M, int32_t>(
      "ID Counter", 0, [](M& m) { return m.idCounter; }, [](M& m, const int32_t& v) { m.idCounter = v; }));
  cls->AddFunctionProperty(
      new Vyr::FunctionProperty<M>("Reset Instance ID Counter", [](M& m) { m.ResetInstanceIdCounter(); }));
  cls->AddFunctionProperty(new Vyr::FunctionProperty<M>("List Influences", [](M& m) { m.ListInfluences(); }));
}

void DskInfluenceManager::ListInfluences() {
  // The map sorts the behaviour names, but the inner set orders by pointer, so the classes listed
  // under one behaviour can change order between runs.
  std::map<std::string, std::set<DskInfluenceClass*>> byBehaviour;
  for (DskInfluenceClass* influence : items_.Members())
    byBehaviour[influence->GetInfluenceInstanceClassName()].insert(influence);
  for (const auto& [behaviour, users] : byBehaviour) {
    Vyr::Log(Vyr::LOG_INFO, "%s", behaviour.c_str());
    for (DskInfluenceClass* user : users) Vyr::Log(Vyr::LOG_INFO, "    %s", user->GetName().c_str());
    Vyr::Log(Vyr::LOG_INFO, "%s", "");
  }
}
