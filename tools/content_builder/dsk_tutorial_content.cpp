// The sample tutorials: the first battle's full-screen tutorial and the contextual popup that
// follows it, written through the tutorial manager's "Save All", and the texts their frames show.
#include "game/screens/tutorials.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_overlay_frames.h"

namespace Vyr::Content {

namespace {

constexpr SampleString kTexts[] = {
    {"tutorial_battle_title", "Your First Battle"},
    {"tutorial_battle_text", "Play cards from your hand to strike the monsters before they strike you."},
    {"tutorial_close", "Got it"},
    {"tutorial_close_pad", "Got it (Y)"},
    {"tutorial_skip", "Skip Tutorials"},
    {"tutorial_skip_pad", "Skip Tutorials (B)"},
    {"tutorial_monster_features", "Some monsters have features: hover over a monster to read them."},
};

}  // namespace

std::string DskTutorialTexts() { return SampleTextLines("# The sample tutorials.\n", kTexts); }

bool SaveDskTutorials(std::string& error) {
  StrongRef<DskTutorialManager> manager(new DskTutorialManager("Tutorials"));
  struct Sample {
    const char* name;
    DskTutorialManager::Group group;
    const char* content;
    const char* followUp;
  };
  const Sample samples[] = {
      // A full tutorial names its frame without the extension; a popup names its file.
      {"battle", DskTutorialManager::FULL, kBattleTutorialContent, "monster_features"},
      {"monster_features", DskTutorialManager::CONTEXTUAL, kMonsterFeaturesPopup, ""},
  };
  for (const Sample& sample : samples) {
    auto* tutorial = new DskTutorialClass(sample.name);
    tutorial->contentPath = sample.content;
    tutorial->followUp = sample.followUp;
    manager->InsertObject(tutorial, sample.group);
  }
  if (!manager->SaveAll()) {
    error = "cannot save the tutorials";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
