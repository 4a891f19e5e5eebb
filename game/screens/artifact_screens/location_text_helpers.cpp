/*
 * Turns the objects a location offers into text and fills that text into descriptions.
 * FormatWithObjects walks the item list, asks ObjectDisplayName for the name of the flagged items
 * and passes the names on as format arguments. ObjectDisplayName picks the name and colour by the
 * object's runtime type, with the two rarity functions supplying the colours. An item without an
 * object makes the whole result empty, which tells the caller that the text can't be filled.
 */
#include "game/screens/artifact_screens/location_text_helpers.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/storage/root.h"
#include "engine/storage/string_table.h"
#include "game/rules/content/artifact_class.h"
#include "game/rules/content/artifact_instance.h"
#include "game/rules/content/card_class.h"
#include "game/rules/content/card_instance.h"
#include "game/rules/content/param_objects.h"
#include "launcher/core/launcher_utils.h"

namespace {

constexpr uint32_t kOtherObjectColour = 0xC8C8C8u;
constexpr int kMaxNames = 4;

// By card rarity: 0 common, 1 rare, 2 legendary, 3 starter, 4 special.
uint32_t CardRarityColor(uint8_t rarity) {
  switch (rarity) {
    case 0: return 0xFFE17728u;
    case 1: return 0xFF8ECBCCu;
    case 3: return 0xFFBDBDBDu;
    case 2:
    case 4: return 0xFFFFD700u;
    default: return 0;
  }
}

}  // namespace

// The scale sits one step off the card rarities: type 1 has the colour of card rarity 0 and type 2
// that of rarity 1, while type 0 shares the grey of card rarity 3.
uint32_t DskArtifactRarityColor(int32_t type) {
  switch (type) {
    case 0: return 0xFFBDBDBDu;
    case 1: return 0xFFE17728u;
    case 2: return 0xFF8ECBCCu;
    case 3:
    case 4: return 0xFFFFD700u;
    default: return 0;
  }
}

namespace DskLocationTextHelpers {

std::optional<std::string> ObjectDisplayName(Vyr::Object* object) {
  if (!object) return std::nullopt;
  DskCardClass* card = Vyr::Cast<DskCardClass>(object);
  // An instance is named through its class. If that class is null, card stays null and the checks
  // below run on to the plain object name.
  if (auto* instance = Vyr::Cast<DskCardInstance>(object)) card = instance->GetCardClass();
  if (card) return OrvUtils::ColorToMarkup(card->GetTitle(), Vyr::Color(CardRarityColor(card->rarity)));
  DskArtifactClass* artifact = Vyr::Cast<DskArtifactClass>(object);
  if (auto* instance = Vyr::Cast<DskArtifactInstance>(object)) artifact = instance->GetArtifactClass();
  if (artifact)
    return OrvUtils::ColorToMarkup(artifact->GetLocalizedName(), Vyr::Color(DskArtifactRarityColor(artifact->type)));
  if (auto* number = Vyr::Cast<ParamObjectInt>(object)) return std::to_string(number->GetValue());
  if (auto* text = Vyr::Cast<ParamObjectString>(object))
    return Vyr::Root::Get()->GetStringTable().GetString(text->GetValue());
  // An instance whose class is gone is named like any other object.
  return OrvUtils::ColorToMarkup(object->GetName(), Vyr::Color(kOtherObjectColour));
}

std::optional<std::string> FormatWithObjects(const std::string& text, const DskLocationItemList& items) {
  std::vector<std::string> names;
  for (const DskLocationOptionObject& item : items) {
    // Unflagged items take up no placeholder: with A flagged, B not and C flagged, \1 is A and \2
    // is C.
    if (!item.firstFlag) continue;
    std::optional<std::string> name = ObjectDisplayName(item.object.Get());
    if (!name) return std::nullopt;
    names.push_back(std::move(*name));
  }
  if (names.empty()) return text;
  // The views point into the strings of names, so they are made after the loop, once names has
  // stopped growing; a later push_back could leave them dangling.
  std::vector<std::string_view> views(names.begin(), names.end());
  // With six names the count passed is min(6, 4) = 4, and the last two are ignored.
  return Vyr::FormatStringN(text, std::min(static_cast<int>(views.size()), kMaxNames), views.data());
}

}  // namespace DskLocationTextHelpers
