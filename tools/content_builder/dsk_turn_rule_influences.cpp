// Four turn-rule influences of the sample battle, each a table of its behaviour, tags, counter,
// stacking and the parameter values its behaviour reads.
#include "tools/content_builder/dsk_turn_rule_influences.h"

#include <string>
#include <variant>
#include <vector>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"

namespace Vyr::Content {

namespace {

using ParamValue = std::variant<int32_t, float, bool, std::string>;

struct ParamEntry {
  const char* name;
  ParamValue value;
};

struct SampleInfluence {
  const char* name;
  const char* behaviour;
  const char* tags;
  int32_t defaultCounter;
  int32_t multiplicity;
  std::vector<ParamEntry> params;
};

template <class P, class V>
ParamObject* ValuedParam(const char* name, const V& value) {
  auto* param = new P(name);
  param->value = value;
  return param;
}

struct ParamMaker {
  const char* name;
  ParamObject* operator()(int32_t v) const { return ValuedParam<ParamObjectInt>(name, v); }
  ParamObject* operator()(float v) const { return ValuedParam<ParamObjectFloat>(name, v); }
  ParamObject* operator()(bool v) const { return ValuedParam<ParamObjectBool>(name, v); }
  ParamObject* operator()(const std::string& v) const { return ValuedParam<ParamObjectString>(name, v); }
};

const std::vector<SampleInfluence>& Samples() {
  static const std::vector<SampleInfluence> samples = {
      // Less mana on the first two turns, one more after them.
      {kSundialShardInfluence,
       "DskFlawedRubyInfluence",
       "relic,mana",
       1,
       0,
       {{"Mana change before end of N Turn", int32_t(-1)}, {"Mana change after N Turn(s)", int32_t(1)}, {"N", int32_t(2)}}},
      // One block each turn start, and the hero's block outlasts the turn change.
      {kMossCharmInfluence, "DskKeepAndModifyBlockInfluence", "charm,block", 1, 1, {{"Change", int32_t(1)}}},
      // Each attack card drawn zaps the nearest monster for twice the counter.
      {kStaticPalmInfluence,
       "DskConduitAuraInfluence",
       "draw",
       1,
       1,
       {{"Any Attack", true},
        {"Any Skill", false},
        {"Any Influence", false},
        {"Any Status", false},
        {"Specific cards", std::string()},
        {"Damage multiplier", int32_t(2)},
        {"Number of monsters", int32_t(1)}}},
      // Three monster turns, then meteors on every monster.
      {kFallingSkyInfluence,
       "DskArmageddonInfluence",
       "countdown",
       3,
       0,
       {{"Damage", int32_t(12)}, {"Meteor effect name", std::string("Meteor")}, {"Meteor fall time", int32_t(800)}}},
  };
  return samples;
}

}  // namespace

void AddTurnRuleInfluences(DskInfluenceManager* manager) {
  for (const SampleInfluence& sample : Samples()) {
    auto* cls = new DskInfluenceClass(sample.name);
    cls->utfPrefix = std::string("inf_") + sample.name;
    cls->SetTags(sample.tags);
    cls->defaultCounter = sample.defaultCounter;
    cls->multiplicity = sample.multiplicity;
    // Stored as loading does: the builder does not run the behaviours.
    cls->StoreInfluenceInstanceClassName(sample.behaviour);
    for (const ParamEntry& entry : sample.params) cls->InsertObject(std::visit(ParamMaker{entry.name}, entry.value), DskInfluenceClass::PARAMS, 1);
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  }
}

}  // namespace Vyr::Content
