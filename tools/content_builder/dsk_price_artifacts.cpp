// Sample artifacts that change the adventure locations: one more usable option at the camp, and one
// for each way of changing the prices of location actions.
#include <string>

#include "game/rules/artifacts/alter_usable_location_option_count_behaviour.h"
#include "game/rules/artifacts/can_of_beans_behaviour.h"
#include "game/rules/artifacts/location_behaviours.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/artifacts/location_price_clamp_behaviour.h"
#include "game/rules/artifacts/location_price_fixed_change_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

// Holds only the words shown for an artifact. The behaviour is made in AddDskPriceArtifacts, and
// the two meet through the same name constant, so an artifact added here needs an entry there too.
struct PriceArtifact {
  const char* name;
  const char* title;
  const char* description;
};

const PriceArtifact kArtifacts[] = {
    {kSampleUsableOptionsArtifact, "Folding Cot", "You may use one more option at every camp."},
    {kSampleFixedPriceArtifact, "Haggler's Coin", "Up to 3 location actions of yours cost 5 gemstones less."},
    {kSamplePriceClampArtifact, "Fair Scales", "Every location action costs between 2 and 6 gemstones."},
    {kSampleCanOfBeansArtifact, "Can of Beans", "Every priced location action costs a random amount, up to 1 more."},
};


}  // namespace

void AddDskPriceArtifacts(DskArtifactManager* artifacts) {
  // "Locations" is not stored: a read behaviour applies to every location.
  auto* usable = new DskAlterUsableLocationOptionCountBehaviour("one_more_option");
  // This number and the ones below are repeated in words in kArtifacts, and nothing links the two:
  // change both together.
  usable->change = 1;
  AddSampleArtifact(artifacts, kSampleUsableOptionsArtifact, usable);

  auto* fixed = new DskLocationPriceFixedChangeBehaviour("haggle");
  fixed->priceChange = -5;
  fixed->owner = DskLocationOwner::kLocal;
  // With priceChange, this gives the "up to 3" and "5 gemstones less" of the Haggler's Coin text.
  fixed->actionsNumber = 3;
  fixed->includeFree = false;
  AddSampleArtifact(artifacts, kSampleFixedPriceArtifact, fixed);

  auto* clamp = new DskLocationPriceClampBehaviour("fair_prices");
  clamp->SetRange(2, 6);
  AddSampleArtifact(artifacts, kSamplePriceClampArtifact, clamp);

  // No field is set here, so the "up to 1 more" of its description rests on the behaviour's own
  // defaults.
  AddSampleArtifact(artifacts, kSampleCanOfBeansArtifact, new DskCanOfBeansBehaviour("random_prices"));
}

// Appends the rows in table order below the heading, so reordering kArtifacts reorders the output.
std::string DskPriceArtifactTexts() {
  std::string text = "# The sample location and price artifacts.\n";
  for (const PriceArtifact& a : kArtifacts) text += SampleArtifactTexts(a.name, a.title, a.description);
  return text;
}

}  // namespace Vyr::Content
