/*
 * Offers a heal whose amount travels as text in the name of the item's object. GenerateItems
 * creates the object, Refresh writes the current HealAmount into its name, and IsAvailable and
 * Execute parse it back. Execute heals the written amount without computing it again, so Refresh
 * has to run after HP changes for the offer to match the hero.
 */
#include "game/rules/artifacts/heal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/core/class_registry.h"
#include "engine/core/log_fail.h"
#include "game/rules/run/character_instance_base.h"

namespace DskLocationActions {

VYR_CLASS(Heal, DskLocationActionType)

namespace {

// The whole text as a decimal number; none for anything else.
std::optional<int32_t> Decimal(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // Parsing must use up the whole text: "12" gives 12, while "12x" stops early and gives none.
  // "-5" does parse, and IsAvailable turns it down by its sign.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

Heal::Heal(std::string name) : DskLocationActionType(std::move(name)) {}

Heal::~Heal() = default;

int32_t Heal::HealAmount(DskCharacterInstanceBase* hero) const {
  if (!hero) return 0;
  const int64_t maxHp = hero->GetCharParam(CP_MAX_HP);
  // The 64-bit difference cannot overflow, and the floor of zero covers a current HP above the
  // maximum.
  const int64_t missing = std::max<int64_t>(0, maxHp - hero->GetCharParam(CP_CURRENT_HP));
  // With a max HP of 75 and a fraction of 0.25 the share is 18.75, rounded up to 19. A hero
  // missing 10 HP is then offered 10.
  const float share = std::ceil(static_cast<float>(maxHp) * GetHealFraction());
  // Also refuses NaN; the upper bound keeps the conversion defined.
  if (!(share > 0.0f)) return 0;
  const int64_t amount = share >= 2147483647.0f ? INT32_MAX : static_cast<int64_t>(share);
  return static_cast<int32_t>(std::min(amount, missing));
}

DskLocationItemList Heal::GenerateItems(DskLocationGenerationContext& context) {
  DskLocationOptionObject entry;
  // The object must exist before Refresh runs, because Refresh only renames it and fails without
  // one.
  entry.object = new Vyr::Object("Unnamed object");
  entry.firstFlag = true;
  entry.secondFlag = false;
  DskLocationItemList items = {entry};
  Refresh(context, items);
  return items;
}

bool Heal::IsAvailable(DskCharacterInstanceBase*, const DskLocationItemList& items) {
  const Vyr::Object* object = ItemAs<Vyr::Object>(items, 0);
  const std::optional<int32_t> amount = object ? Decimal(object->GetName()) : std::nullopt;
  return amount && *amount > 0;
}

void Heal::Refresh(DskLocationGenerationContext& context, DskLocationItemList& items) {
  Vyr::Object* object = ItemAs<Vyr::Object>(items, 0);
  if (!object) {
    return Vyr::Fail<void>("Heal::Refresh -> logic error");
  }
  object->SetName(std::to_string(HealAmount(context.hero)));
}

bool Heal::Execute(DskCharacterInstanceBase* hero, DskCharacterInstanceBase*, DskLocationItemList& items,
                   IDskLocationScreen*) {
  const Vyr::Object* object = ItemAs<Vyr::Object>(items, 0);
  // A name that is no number (a damaged saved offer) heals nothing rather than a guess.
  const std::optional<int32_t> amount = object ? Decimal(object->GetName()) : std::nullopt;
  if (!amount || !hero) return Vyr::Fail("Heal::Execute -> logic error");
  return HealCharacter(hero, *amount);
}

}  // namespace DskLocationActions
