// The sample locations of the party actions: every party type is offered somewhere, under a name that makes an action
// type, with its texts.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "game/rules/coop_net/multiplayer_action.h"
#include "game/rules/run/location_action.h"
#include "game/rules/run/location_class.h"
#include "game/rules/run/location_manager.h"
#include "tools/content_builder/dsk_location_content.h"

namespace {

// Takes the location sample straight from its builder, without a package, root or loader, and
// walks the actions of two locations. It checks that their texts are present and collects the type
// names to compare with the full list of party types.
TEST(DskPartyLocations, EveryPartyTypeIsOfferedWithItsTexts) {
  Vyr::Content::DskLocationSample sample = Vyr::Content::BuildDskLocationSample();
  // A map makes each text a lookup by id: count gives 1 for a present id and 0 for a missing one.
  const std::map<std::string, std::string> texts(sample.texts.begin(), sample.texts.end());
  std::set<std::string> offered;
  for (const char* name : {"campfire", "scriptorium"}) {
    SCOPED_TRACE(name);
    DskLocationClass* location = sample.locations->FindByName(name);
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(texts.count(location->GetTextId()), 1u);
    for (DskLocationAction* action : location->Actions().Members()) {
      SCOPED_TRACE(action->GetActionTypeName());
      auto* type = Vyr::Cast<DskLocationActions::MultiplayerAction>(action->GetActionType());
      // These two locations may offer nothing but party actions; an action of another type ends
      // the test here.
      ASSERT_NE(type, nullptr);
      EXPECT_EQ(action->utfId, type->GetId());
      EXPECT_EQ(texts.count("adventure_location_" + action->utfId + "_title"), 1u);
      EXPECT_EQ(texts.count("adventure_location_" + action->utfId + "_desc"), 1u);
      offered.insert(action->GetActionTypeName());
    }
  }
  // Comparing sets ignores order and repeats, but fails on a missing type as well as on an
  // unexpected one.
  EXPECT_EQ(offered, (std::set<std::string>{"Care", "FixYourGear", "Gift", "ReadAloud", "Transcribe"}));
}

}  // namespace
