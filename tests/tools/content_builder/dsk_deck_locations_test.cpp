// The sample locations of the deck, healing and gamble actions: each action names a concrete action
// type whose id is the action's text stem, and every text the locations use is written.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/class_registry.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "tools/content_builder/dsk_location_content.h"

namespace {

TEST(DskDeckLocations, EveryActionNamesAConcreteTypeWhoseIdIsItsTextStem) {
  Vyr::Content::DskLocationSample sample = Vyr::Content::BuildDskLocationSample();
  const std::map<std::string, std::string> texts(sample.texts.begin(), sample.texts.end());
  std::map<std::string, std::string> typesSeen;
  for (const char* name : {"chapel", "field_hospital"}) {
    SCOPED_TRACE(name);
    DskLocationClass* location = nullptr;
    for (DskLocationClass* candidate : sample.locations->Locations().Members())
      if (candidate->GetName() == name) location = candidate;
    ASSERT_TRUE(location);
    EXPECT_TRUE(texts.count(location->GetTextId()));
    EXPECT_EQ(location->Actions().Members().size(), 3u);
    for (DskLocationAction* action : location->Actions().Members()) {
      SCOPED_TRACE(action->GetActionTypeName());
      // An unknown type name would have left the null action, named "none".
      ASSERT_NE(action->GetName(), "none");
      EXPECT_EQ(action->GetActionType()->GetId(), action->utfId);
      EXPECT_EQ(action->GetName(), action->utfId);
      EXPECT_TRUE(texts.count(action->GetTitleId()));
      EXPECT_TRUE(texts.count("adventure_location_" + action->utfId + "_desc"));
      typesSeen[action->GetActionTypeName()] = name;
    }
  }
  for (const char* type : {"Blessing", "Bury", "FineTune", "PatchUpWounds", "UseMedicine", "ExploreRuins"})
    EXPECT_TRUE(typesSeen.count(type)) << type;
}

}  // namespace
