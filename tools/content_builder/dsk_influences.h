#pragma once
// The sample battle's influence classes, written through the influence manager's "Save All".
#include <cstdint>
#include <string>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"

class DskInfluenceManager;

namespace Vyr::Content {

// The sample influences, by name.
inline constexpr const char* kWickBurnInfluence = "wick_burn";
inline constexpr const char* kPaddedShieldInfluence = "padded_shield";
inline constexpr const char* kCinderStuporInfluence = "cinder_stupor";

// A new influence class in the manager, running the named behaviour (stored as data: the builder
// makes no behaviour).
DskInfluenceClass* NewInfluence(DskInfluenceManager* manager, const char* name, const char* behaviour, const char* tags,
                                int32_t defaultCounter, int32_t multiplicity);

// Adds a parameter of kind P holding `value` to the influence class.
template <class P>
void AddInfluenceParam(DskInfluenceClass* cls, const char* name, typename P::ValueType value) {
  auto* param = new P(name);
  param->value = std::move(value);
  cls->InsertObject(param, DskInfluenceClass::PARAMS, 1);
}

// Writes the "influences" folder of the content package below the working folder. False with a
// message in `error` when the save failed.
bool SaveDskInfluences(std::string& error);
// The English names and descriptions of the sample influences.
std::string DskInfluenceTexts();

}  // namespace Vyr::Content
