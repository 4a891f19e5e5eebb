// Sample artifacts that change the adventure locations: one more usable option at the camp, and one
// for each way of changing the prices of location actions.
#include <string>

#include "game/artifacts/location_behaviours.h"
#include "game/content/artifact_class.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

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

void NewArtifact(DskArtifactManager* artifacts, const char* name, DskArtifactBehaviour* behaviour) {
  auto* artifact = new DskArtifactClass(name);
  artifact->type = 1;
  artifact->isVisible = true;
  artifact->spriteId = 2;
  artifact->InsertObject(behaviour, DskArtifactClass::BEHAVIOURS, 1);
  artifacts->InsertObject(artifact, 0, 1);
}

}  // namespace

void AddDskPriceArtifacts(DskArtifactManager* artifacts) {
  // "Locations" is not stored: a read behaviour applies to every location.
  auto* usable = new DskAlterUsableLocationOptionCountBehaviour("one_more_option");
  usable->change = 1;
  NewArtifact(artifacts, kSampleUsableOptionsArtifact, usable);

  auto* fixed = new DskLocationPriceFixedChangeBehaviour("haggle");
  fixed->priceChange = -5;
  fixed->owner = DskLocationOwner::kLocal;
  fixed->actionsNumber = 3;
  fixed->includeFree = false;
  NewArtifact(artifacts, kSampleFixedPriceArtifact, fixed);

  auto* clamp = new DskLocationPriceClampBehaviour("fair_prices");
  clamp->SetRange(2, 6);
  NewArtifact(artifacts, kSamplePriceClampArtifact, clamp);

  NewArtifact(artifacts, kSampleCanOfBeansArtifact, new DskCanOfBeansBehaviour("random_prices"));
}

std::string DskPriceArtifactTexts() {
  std::string text = "# The sample location and price artifacts.\n";
  for (const PriceArtifact& a : kArtifacts) {
    text += std::string(a.name) + "_name = \"" + a.title + "\"\n";
    text += std::string(a.name) + "_desc = \"" + a.description + "\"\n";
  }
  return text;
}

}  // namespace Vyr::Content
