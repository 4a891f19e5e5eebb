/*
 * Ties an artifact to one card of its hero's deck and puts that card's title into the artifact's
 * description. The link is a card id written as text in the artifact instance's parameter;
 * GetCardId parses it, and GetOverrideDescription climbs to the owning hero to find the card.
 */
#include "game/rules/run/force_starting_card_behaviour.h"

#include <utility>

#include "engine/core/log_fail.h"
#include "engine/core/property.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/run/character_instance_base.h"

VYR_CLASS(DskForceStartingCardBehaviour, DskArtifactBehaviour, IArtifactBehaviourOverrideDescription)
VYR_BUILDABLE_FROM_STREAMS(DskForceStartingCardBehaviour)

DskForceStartingCardBehaviour::DskForceStartingCardBehaviour(std::string name)
    : DskArtifactBehaviour(std::move(name)) {}

DskForceStartingCardBehaviour::~DskForceStartingCardBehaviour() = default;

int16_t DskForceStartingCardBehaviour::GetCardId(const DskArtifactInstance& instance) {
  const std::string& text = instance.GetParameter();
  if (text.empty()) {
    return Vyr::Fail("DskForceStartingCardBehaviour::GetCardId (%s) -> missing instance param",
                     instance.GetName().c_str());
  }
  size_t i = 0;
  bool negative = text[0] == '-';
  if (negative) i = 1;
  if (i >= text.size() || text[i] < '0' || text[i] > '9') return -1;
  int64_t value = 0;
  // Parsing stops at the first character that is not a digit, so "12abc" gives 12.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stops long digit runs before they can overflow. 32768 itself has to pass, because "-32768"
    // is a valid id; without the sign it is refused by the range check below.
    if (value > 32768) return -1;
  }
  if (negative) value = -value;
  if (value < INT16_MIN || value > INT16_MAX) return -1;
  return static_cast<int16_t>(value);
}

std::string DskForceStartingCardBehaviour::GetOverrideDescription(DskArtifactInstance& instance) {
  std::string title;
  auto* hero = Vyr::Cast<DskCharacterInstanceBase>(
      instance.FindParent(nullptr, DskCharacterInstanceBase::StaticClass(), false));
  // Cards are looked up by unsigned id, so a negative id wraps: -2 is searched as 65534.
  if (hero)
    if (DskCardInstance* card = hero->FindCard(static_cast<uint16_t>(GetCardId(instance))))
      if (DskCardClass* cls = card->GetCardClass()) title = cls->GetTitle();
  DskArtifactClass* cls = instance.GetArtifactClass();
  std::string pattern =
      Vyr::Root::Get()->GetStringTable().GetString(cls ? cls->utfPrefix + "_desc" : std::string("_desc"));
  // The title fills parameter 1 of the pattern and stays empty when the search above found no
  // card.
  return Vyr::FormatString(pattern, 1, title);
}
