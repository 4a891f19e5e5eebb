// The sample lancet: an artifact that lets the hero pay in HP the gemstones a location's price lacks.
#include <string>

#include "game/content/artifact_class.h"
#include "game/influences/reaction_influences.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {
constexpr const char* kTitle = "Thumb Lancet";
constexpr const char* kDescription = "At a location, pay 1 HP for each gemstone you lack.";
}  // namespace

void AddDskLancetArtifacts(DskArtifactManager* artifacts) {
  auto* artifact = new DskArtifactClass(kSampleLancetArtifact);
  artifact->type = 1;
  artifact->isVisible = true;
  artifact->spriteId = 2;
  // The behaviour's record keeps no rate: a loaded lancet has the default of 1 HP a gemstone.
  artifact->InsertObject(new DskThumbLancetBehaviour("lancet"), DskArtifactClass::BEHAVIOURS, 1);
  artifacts->InsertObject(artifact, 0, 1);
}

std::string DskLancetArtifactTexts() {
  std::string text = "# The sample lancet.\n";
  text += std::string(kSampleLancetArtifact) + "_name = \"" + kTitle + "\"\n";
  text += std::string(kSampleLancetArtifact) + "_desc = \"" + kDescription + "\"\n";
  return text;
}

}  // namespace Vyr::Content
