// The sample lancet: an artifact that lets the hero pay in HP the gemstones a location's price lacks.
#include <string>

#include "game/rules/content/artifact_class.h"
#include "game/rules/influences/thumb_lancet_behaviour.h"
#include "game/rules/content/artifact_manager.h"
#include "tools/content_builder/dsk_content.h"

namespace Vyr::Content {

namespace {
constexpr const char* kTitle = "Thumb Lancet";
constexpr const char* kDescription = "At a location, pay 1 HP for each gemstone you lack.";
}  // namespace

void AddDskLancetArtifacts(DskArtifactManager* artifacts) {
  // The behaviour's record keeps no rate: a loaded lancet has the default of 1 HP a gemstone.
  AddSampleArtifact(artifacts, kSampleLancetArtifact, new DskThumbLancetBehaviour("lancet"));
}

std::string DskLancetArtifactTexts() {
  std::string text = "# The sample lancet.\n";
  return text + SampleArtifactTexts(kSampleLancetArtifact, kTitle, kDescription);
}

}  // namespace Vyr::Content
