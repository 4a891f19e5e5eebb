/*
 * Two small tables drive this code: one becomes lines of keyword text, the other adds entries to
 * the reserved tags of cards. The two functions share no state and can run in either order. The
 * cards must be in the manager before the second one runs, as an unknown id is skipped without an
 * error.
 */
#include "tools/content_builder/dsk_card_tooltip_content.h"

#include "game/rules/content/card_class.h"
#include "game/rules/content/card_manager.h"
#include "tools/content_builder/dsk_battlefield_content.h"

namespace Vyr::Content {

namespace {

struct Keyword {
  const char* name;
  const char* title;
  const char* description;
};
// Every tag of a sample card, and "webbed".
constexpr Keyword kKeywords[] = {
    {"fire", "Fire", "A card of flame."},
    {"swift", "Swift", "A quick card that keeps the turn moving."},
    {"webbed", "Webbed", "Caught in a web: playing it only tears the web away."},
};

struct Related {
  const char* card;
  const char* names;
};
// The bonfire's embers kindle a powder keg.
constexpr Related kRelated[] = {{"common_bonfire", kPowderKegCard}};

}  // namespace

std::string DskKeywordTexts() {
  std::string text = "# The keywords card tooltips explain.\n";
  for (const Keyword& k : kKeywords) {
    // For "fire" this gives keyword_fire_title = "Fire". Nothing is escaped, so a title must not
    // contain a double quote.
    text += std::string("keyword_") + k.name + "_title = \"" + k.title + "\"\n";
    text += std::string("keyword_") + k.name + "_desc = \"" + k.description + "\"\n";
  }
  return text;
}

void AddSampleRelatedCards(DskCardManager* cards) {
  for (const Related& r : kRelated)
    if (DskCardClass* card = cards->FindCardClass(r.card)) card->reservedTags.insert(r.names);
}

}  // namespace Vyr::Content
