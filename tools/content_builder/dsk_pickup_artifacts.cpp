// The sample artifacts that act when gained: one adds random cards to the deck, one raises the
// hero's maximum HP.
#include <string>
#include <vector>

#include "game/rules/run/pickup_behaviours.h"
#include "game/rules/content/artifact_manager.h"
#include "game/rules/run/character_instance_base.h"
#include "game/rules/run/add_cards_behaviour.h"
#include "game/rules/run/change_char_param_behaviour.h"
#include "game/rules/content/artifact_class.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

// Each behaviour is set up completely before AddSampleArtifact receives it together with the
// artifact's id. That id is also the stem of the text ids in DskPickupArtifactTexts.
void AddDskPickupArtifacts(DskArtifactManager* artifacts) {
  // One of the hero's cheapest skills.
  auto* addCards = new DskAddCardsBehaviour("add_cards");
  addCards->count = 1;
  // Three card types are switched off; a type not named here keeps the behaviour's default.
  addCards->allowType0 = false;
  addCards->allowType2 = false;
  addCards->allowType3 = false;
  addCards->costMode = DskCardFilter::COST_CHEAPEST;
  AddSampleArtifact(artifacts, kSampleAddCardsArtifact, addCards, 1, 3);

  auto* changeParam = new DskChangeCharParamBehaviour("change_param");
  changeParam->param = CP_MAX_HP;
  // The description below spells out this 6 as plain text, so both must change together.
  changeParam->change = 6;
  AddSampleArtifact(artifacts, kSampleChangeParamArtifact, changeParam, 1, 4);
}

std::string DskPickupArtifactTexts() {
  const std::vector<std::pair<std::string, std::string>> texts = {
      {std::string(kSampleAddCardsArtifact) + "_name", "Pilgrim's Satchel"},
      {std::string(kSampleAddCardsArtifact) + "_desc", "When picked up, add one of your cheapest skills to your deck."},
      {std::string(kSampleChangeParamArtifact) + "_name", "Hearth Stew"},
      {std::string(kSampleChangeParamArtifact) + "_desc", "When picked up, raise your maximum HP by 6."},
  };
  std::string text;
  // Writes one line per text, such as id = "Hearth Stew". Nothing is escaped, so an English text
  // must not contain a double quote or a line break.
  for (const auto& [id, english] : texts) text += id + " = \"" + english + "\"\n";
  return text;
}

}  // namespace Vyr::Content
