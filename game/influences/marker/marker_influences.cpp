/*
 * Registers the marker classes with the class registry and gives the counting one its guarded
 * counter.
 */
#include "game/influences/marker_influences.h"

#include <algorithm>

namespace {
// The three classes register no properties of their own, so they share this empty callback.
void RegisterNoProperties(Vyr::CppClass*) {}
}  // namespace

VYR_IMPLEMENT_CLASS(DskDummyInfluence, "DskDummyInfluence", &Vyr::NamedFactoryOf<DskDummyInfluence>,
                    &Vyr::DefaultFactoryOf<DskDummyInfluence>, nullptr, &RegisterNoProperties,
                    VYR_BASE(DskDummyInfluence, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(DskDummyInfluenceGlobal, "DskDummyInfluenceGlobal", &Vyr::NamedFactoryOf<DskDummyInfluenceGlobal>,
                    &Vyr::DefaultFactoryOf<DskDummyInfluenceGlobal>, nullptr, &RegisterNoProperties,
                    VYR_BASE(DskDummyInfluenceGlobal, DskInfluenceInstanceBase))
VYR_IMPLEMENT_CLASS(DskCountingInfluence, "DskCountingInfluence", &Vyr::NamedFactoryOf<DskCountingInfluence>,
                    &Vyr::DefaultFactoryOf<DskCountingInfluence>, nullptr, &RegisterNoProperties,
                    VYR_BASE(DskCountingInfluence, DskInfluenceInstanceBase))

void DskCountingInfluence::SetCounter(int32_t value) {
  // Setting the same value again must not count as a use.
  if (value == GetCounter()) return;
  // Runs before the store, so GetCounter still returns the old value during this call.
  NotifyUsed();
  // Keeps the counter within the signed 16-bit range: 40000 is stored as 32767.
  DskInfluenceInstanceBase::SetCounter(std::clamp<int32_t>(value, -32768, 32767));
}
