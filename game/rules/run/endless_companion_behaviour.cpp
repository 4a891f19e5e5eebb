/*
 * Registers the behaviour class and exposes its hit point change as an integer property, read and
 * written through two small accessors.
 */
#include "game/rules/run/endless_companion_behaviour.h"

#include <utility>

#include "engine/core/property.h"

VYR_CLASS(DskEndlessCompanionBehaviour, DskArtifactBehaviour)

void DskEndlessCompanionBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using B = DskEndlessCompanionBehaviour;
  // Values are stored as given, so zero and negative numbers are kept.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<B, int32_t>(
      "Max HP change", 0, [](B& b) { return b.maxHpChange; }, [](B& b, const int32_t& v) { b.maxHpChange = v; }));
}

DskEndlessCompanionBehaviour::DskEndlessCompanionBehaviour(std::string name) : DskArtifactBehaviour(std::move(name)) {}

DskEndlessCompanionBehaviour::~DskEndlessCompanionBehaviour() = default;
