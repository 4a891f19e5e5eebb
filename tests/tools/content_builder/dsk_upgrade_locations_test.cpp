// The sample locations of the card-upgrade and deck-editing actions: each action names a concrete
// action type whose id is its text stem, and every text the locations use is written.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "tools/content_builder/dsk_location_content.h"

namespace {

// Builds the sample locations in memory and walks the actions of four of them, checking that each
// action's type, text stem and written texts agree. The action types met on the way are gathered
// in one set, which at the end must equal the full list of upgrade and deck-editing types.
TEST(DskUpgradeLocations, EveryUpgradeAndDeckEditingTypeIsOnALocationUnderItsTextStem) {
  Vyr::Content::DskLocationSample sample = Vyr::Content::BuildDskLocationSample();
  const std::map<std::string, std::string> texts(sample.texts.begin(), sample.texts.end());
  std::set<std::string> typesSeen;
  for (const char* name : {"smithy", "whetstone_camp", "catacombs", "monastery"}) {
    SCOPED_TRACE(name);
    DskLocationClass* location = nullptr;
    for (DskLocationClass* candidate : sample.locations->Locations().Members())
      if (candidate->GetName() == name) location = candidate;
    // Still null when no location has the name; the lines below dereference it, so the test stops
    // here.
    ASSERT_TRUE(location);
    EXPECT_TRUE(texts.count(location->GetTextId()));
    for (DskLocationAction* action : location->Actions().Members()) {
      SCOPED_TRACE(action->GetActionTypeName());
      ASSERT_NE(action->GetName(), "none");
      // The type's id and the action's stem must be the same string, because the stem also builds
      // the text key: a stem `x` needs `adventure_location_x_desc`.
      EXPECT_EQ(action->GetActionType()->GetId(), action->utfId);
      EXPECT_TRUE(texts.count(action->GetTitleId()));
      EXPECT_TRUE(texts.count("adventure_location_" + action->utfId + "_desc"));
      typesSeen.insert(action->GetActionTypeName());
    }
  }
  // Equality fails on an extra type as well as on an absent one. A type found at two locations
  // counts once.
  EXPECT_EQ(typesSeen, (std::set<std::string>{"Forge", "Weld", "Refine", "CleanYourWeapon", "ToolUp", "GiveHonor",
                                              "SearchCorpses", "Plan", "PrayTogether", "UndergoExorcism", "Stash"}));
  for (const char* id : {"adventure_upgrade_card_title", "remove_n_cards", "adventure_screen_no_gems_card"})
    EXPECT_TRUE(texts.count(id)) << id;
}

}  // namespace
