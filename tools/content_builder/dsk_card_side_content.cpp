#include "tools/content_builder/dsk_card_side_content.h"

#include <variant>
#include <vector>

#include "game/rules/content/influence_class.h"
#include "game/rules/content/influence_manager.h"
#include "game/rules/content/param_objects.h"

namespace Vyr::Content {

namespace {

// One parameter as the behaviour reads it: its display name and a value of its kind.
struct CardType {
  uint8_t value;
};
struct Param {
  const char* name;
  std::variant<int32_t, float, bool, const char*, CardType> value;
};

struct Entry {
  const char* name;
  const char* behaviour;
  const char* tags;
  int32_t counter;
  int32_t multiplicity;
  std::vector<Param> params;
};

template <class P, class V>
ParamObject* Filled(P* made, V value) {
  made->value = value;
  return made;
}

// The parameter object of the value's kind.
struct ParamMaker {
  const char* name;
  ParamObject* operator()(int32_t v) const { return Filled(new ParamObjectInt(name), v); }
  ParamObject* operator()(float v) const { return Filled(new ParamObjectFloat(name), v); }
  ParamObject* operator()(bool v) const { return Filled(new ParamObjectBool(name), v); }
  ParamObject* operator()(const char* v) const { return Filled(new ParamObjectString(name), std::string(v)); }
  ParamObject* operator()(CardType v) const { return Filled(new ParamObjectCardType(name), v.value); }
};

// The card types of the content model.
constexpr CardType kAttack{0};
constexpr CardType kSkill{1};

}  // namespace

void AddCardSideInfluences(DskInfluenceManager* manager) {
  const std::vector<Entry> entries = {
      // Every third stamina bursts: a free replay and a card at the next draw.
      {"stamina", "DskStaminaInfluence", "stamina", 1, 1, {{"Treshold", 3}, {"Card drawn", 1}}},
      {"stamina_burst", "DskStaminaBurstInfluence", "stamina", 1, 1, {}},
      {"card_burst", "DskModifyCardDrawInfluence", "draw", 1, 1, {{"Change", 1}, {"Turns", 1}}},
      // A heavy blow makes the hero's blood run faster.
      {"second_wind", "DskStaminaOnHPLoseInfluence", "stamina", 1, 1, {{"HP threshold", 5}}},
      {"rallying_cry", "DskInspireInfluence", "stamina", 2, 1,
       {{"Influence name", "stamina_burst"}, {"Persistent", false}}},
      // A curse that makes two hand cards a mana dearer for the turn.
      {"hexed_purse", "DskChangeCardCostInfluence", "curse", 2, 1, {{"Cost addition", 1.0f}, {"Cost multiplier", 1.0f}}},
      // A charm that casts the next skill spell twice.
      {"echo_charm", "DskPlaySpecificCardMultipleInfluence", "charm", 1, 1,
       {{"Card type", kSkill}, {"Use type", true}, {"Card tags (comma separated)", "spell"}}},
      // Every third card drawn brings a Quick Step along.
      {"lucky_draw", "DskEveryDrawCardInfluence", "draw", 3, 1,
       {{"Counter", 3}, {"Card id", "common_quick_step"}, {"Only extra cards", false}}},
      // Each Wick Flare played hands out a mana to every hero and shuffles a fire card into the draw pile.
      {"hot_coal", "DskHotPotatoInfluence", "fire", 1, 1,
       {{"Tracked card id", "wayfarer_wick_flare"}, {"Given card tag", "fire"}}},
      // While a fire card is aimed, the attack cards it would add are held back.
      {"damp_wick", "DskSuppressCardAddInfluence", "curse", 1, 1,
       {{"Card type", kAttack}, {"Use type", false}, {"Card tags (comma separated)", "fire"},
        {"Blocked card type", kAttack}}},
      // The hero's cards bite harder into frozen foes: 3 more per counter.
      {"frost_edge", "DskModifyCardDamageInfluence", "frost", 1, 1,
       {{"Persistent", true},
        {"Additional damage", 0},
        {"Additional damage multiplier", 1},
        {"Additional damage to frozen", 3},
        {"Damage multiplier to frozen", 1},
        {"Tag filter", ""}}},
      // A hero down to a third of its health after a won battle gets two thirds back.
      {"tiny_anchor", "DskTinyAnchorInfluence", "relic,heal", 1, 1,
       {{"Heal percentage", 67}, {"Threshold percentage", 33}}},
      // The crypt warden's silence: few cards per round for the whole party.
      {"warden_silence", "DskSinisterReverenceInfluence", "boss", 0, 0,
       {{"Turns 1 player", 4}, {"Turns 2 players", 7}, {"Turns 3 players", 10}}},
  };
  for (const Entry& entry : entries) {
    auto* cls = new DskInfluenceClass(entry.name);
    cls->utfPrefix = std::string("inf_") + entry.name;
    cls->SetTags(entry.tags);
    cls->defaultCounter = entry.counter;
    cls->multiplicity = entry.multiplicity;
    // The builder holds no behaviours: the name is stored as data, as loading does.
    cls->StoreInfluenceInstanceClassName(entry.behaviour);
    for (const Param& param : entry.params) cls->InsertObject(std::visit(ParamMaker{param.name}, param.value), DskInfluenceClass::PARAMS, 1);
    manager->InsertObject(cls, DskInfluenceManager::INFLUENCES, 1);
  }
}

}  // namespace Vyr::Content
