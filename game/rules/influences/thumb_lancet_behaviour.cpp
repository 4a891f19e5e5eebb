/*
 * Registers the behaviour so it can be built from streams, and exposes its one number as a named
 * property.
 */
#include "game/rules/influences/thumb_lancet_behaviour.h"

#include "engine/core/property.h"
#include "game/rules/influences/influence_support.h"

VYR_CLASS(DskThumbLancetBehaviour, DskArtifactBehaviour)
VYR_BUILDABLE_FROM_STREAMS(DskThumbLancetBehaviour)

void DskThumbLancetBehaviour::RegisterProperties(Vyr::CppClass* cls) {
  using T = DskThumbLancetBehaviour;
  // The property is as wide as the field, so values run from 0 to 65535.
  cls->AddValueProperty(new Vyr::GetSetMemberProp<T, uint16_t>(
      "HP for a gemstone", 0, [](T& t) { return t.hpForGemstone; },
      [](T& t, const uint16_t& value) { t.hpForGemstone = value; }));
}
