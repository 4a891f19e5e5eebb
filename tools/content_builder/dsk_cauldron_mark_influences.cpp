// Battlefield influences of the sample battle, each a row of its behaviour, tags, counter, stacking
// and the parameter values its behaviour reads.
#include "tools/content_builder/dsk_cauldron_mark_influences.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "game/content/influence_class.h"
#include "game/content/param_objects.h"

namespace Vyr::Content {

namespace {

using ParamValue = std::variant<int32_t, bool, std::string>;

struct Sample {
  const char* name;
  const char* behaviour;
  const char* tags;
  int32_t defaultCounter;
  int32_t multiplicity;
  std::vector<std::pair<const char*, ParamValue>> params;
};

struct ParamMaker {
  const char* name;
  template <class P, class V>
  ParamObject* Make(const V& value) const {
    auto* param = new P(name);
    param->value = value;
    return param;
  }
  ParamObject* operator()(int32_t v) const { return Make<ParamObjectInt>(v); }
  ParamObject* operator()(bool v) const { return Make<ParamObjectBool>(v); }
  ParamObject* operator()(const std::string& v) const { return Make<ParamObjectString>(v); }
};

const std::vector<Sample>& Samples() {
  static const std::vector<Sample> samples = {
      // The warden's cauldron: two monsters at the first turn start, one more every turn after.
      {kAshCauldronInfluence,
       "DskCauldronInfluence",
       "boss,summon",
       2,
       0,
       {{"Spawned monster sequence", std::string("blister_sac,ember_caller")},
        {"Cauldron hierarchy path", std::string("hierarchies\\ash_cauldron.hie")},
        {"Counter increase each turn", int32_t(1)}}},
      // Three more damage per stack on every card hit on the marked monster; one mark at a time.
      {kHuntersMarkInfluence, "DskMarkInfluence", "mark", 1, 1, {{"Damage per stack", int32_t(3)}}},
      // Each turn start: a new mark of 2 on a random monster, or 2 more stacks on the marked one.
      {kTrackersTokenInfluence,
       "DskMarkOrIncrementMarkInfluence",
       "relic,mark",
       2,
       0,
       {{"Influence name", std::string(kHuntersMarkInfluence)}, {"At end round", false}}},
  };
  return samples;
}

}  // namespace

void AddCauldronAndMarkInfluences(DskInfluenceManager* manager) {
  for (const Sample& sample : Samples()) {
    auto* cls = new DskInfluenceClass(sample.name);
    cls->utfPrefix = std::string("inf_") + sample.name;
    cls->SetTags(sample.tags);
    cls->defaultCounter = sample.defaultCounter;
    cls->multiplicity = sample.multiplicity;
    // Stored as loading does: the builder does not run the behaviours.
    cls->StoreInfluenceInstanceClassName(sample.behaviour);
    for (const auto& [name, value] : sample.params)
      cls->InsertObject(std::visit(ParamMaker{name}, value), DskInfluenceClass::PARAMS, 1);
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  }
}

}  // namespace Vyr::Content
