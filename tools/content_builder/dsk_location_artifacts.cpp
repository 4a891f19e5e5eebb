// The sample artifacts that adventure locations give by name: the tinker artifact made from a card,
// and the three that party and energy actions hand out. None is a random reward (type 4).
#include <string>
#include <utility>
#include <vector>

#include "game/rules/artifacts/battle_start_behaviours.h"
#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/artifacts/tinker_behaviour.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/change_char_param_behaviour.h"
#include "game/rules/run/force_starting_card_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {

struct LocationArtifact {
  const char* name;
  const char* title;
  const char* description;
};

const LocationArtifact kArtifacts[] = {
    {kSampleGlowingCrystalArtifact, "Glowing Crystal", "When picked up, raise your maximum HP by 4."},
    {kSampleCrackedHelmetArtifact, "Cracked Helmet", "When picked up, raise your maximum HP by 2."},
    {kSampleArtOfWarArtifact, "The Art of War", "When picked up, gain 3 gemstones."},
    {kSampleLocationTinkerArtifact, "Tinkered Trinket",
     "Start each battle with the effects of the card it was made from."},
    {kSampleFannyPackArtifact, "Fanny Pack", "The card you planned for is in your opening hand."},
};

// Type 4: only the locations that name them give them, never a random reward.
void NewLocationArtifact(DskArtifactManager* artifacts, const char* name, DskArtifactBehaviour* behaviour) {
  AddSampleArtifact(artifacts, name, behaviour, 4)->utfPrefix = name;
}

DskChangeCharParamBehaviour* ChangeParam(uint8_t param, int16_t change) {
  auto* behaviour = new DskChangeCharParamBehaviour("change_param");
  behaviour->param = param;
  behaviour->change = change;
  return behaviour;
}

}  // namespace

void AddDskLocationArtifacts(DskArtifactManager* artifacts) {
  NewLocationArtifact(artifacts, kSampleGlowingCrystalArtifact, ChangeParam(CP_MAX_HP, 4));
  NewLocationArtifact(artifacts, kSampleCrackedHelmetArtifact, ChangeParam(CP_MAX_HP, 2));
  NewLocationArtifact(artifacts, kSampleArtOfWarArtifact, ChangeParam(CP_GEMSTONES, 3));
  NewLocationArtifact(artifacts, kSampleLocationTinkerArtifact, new DskTinkerBehaviour("tinkered_card"));
  NewLocationArtifact(artifacts, kSampleFannyPackArtifact, new DskForceStartingCardBehaviour("force_starting_card"));
}

std::string DskLocationArtifactTexts() {
  std::string text;
  for (const LocationArtifact& a : kArtifacts) text += SampleArtifactTexts(a.name, a.title, a.description);
  return text;
}

}  // namespace Vyr::Content
