/*
 * Registers three influence hook interfaces and two influence base classes, so that casts through
 * the class registry can find them. Both classes have null factories. DskOnBlockLeftInfluence also
 * lists IOnCharacterDamageInfluence as a base, and that entry is what lets a cast reach the hook
 * from it.
 */
#include "game/content/influence_bases.h"

namespace {
// Both add no property of their own.
void RegisterNoProperties(Vyr::CppClass*) {}
}  // namespace

VYR_IMPLEMENT_INTERFACE(IOnCharacterDamageInfluence, "IOnCharacterDamageInfluence", nullptr)
VYR_IMPLEMENT_INTERFACE(IOnCharacterDeathInfluence, "IOnCharacterDeathInfluence", nullptr)
VYR_IMPLEMENT_INTERFACE(IOnMonsterKilledInfluence, "IOnMonsterKilledInfluence", nullptr)

VYR_IMPLEMENT_CLASS(DskIncreaseMonstersStrengthInfluence, "DskIncreaseMonstersStrengthInfluence", nullptr, nullptr,
                    nullptr, &RegisterNoProperties,
                    VYR_BASE(DskIncreaseMonstersStrengthInfluence, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(DskOnBlockLeftInfluence, "DskOnBlockLeftInfluence", nullptr, nullptr, nullptr,
                    &RegisterNoProperties, VYR_BASE(DskOnBlockLeftInfluence, DskInfluenceInstanceBase),
                    VYR_BASE(DskOnBlockLeftInfluence, IOnCharacterDamageInfluence))
