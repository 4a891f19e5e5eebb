// The sample tutorials: one for every name the game queues, each with its content (a full tutorial's
// frame or a contextual popup, dsk_overlay_frames.cpp), written through the tutorial manager's
// "Save All", and the texts their frames show.
#include "game/screens/common/tutorial_class.h"
#include "game/screens/common/tutorial_manager.h"
#include "tools/content_builder/dsk_content.h"
#include "tools/content_builder/dsk_overlay_frames.h"

namespace Vyr::Content {

namespace {

// The two groups a row can belong to. The value picks the text keys in DskTutorialTexts, the form
// of the content path in SaveDskTutorials and the manager group the tutorial is inserted under.
constexpr int kFull = DskTutorialManager::FULL;
constexpr int kPopup = DskTutorialManager::CONTEXTUAL;

// One row feeds both the saved tutorials and their texts, so its name must stay the same in the
// text keys and in the content path. A popup's title is empty because no title line is written for
// it. Titles and texts are put between double quotes without escaping, so they hold no double
// quote themselves.
constexpr SampleTutorial kTutorials[] = {
    {"battle", kFull, "Your First Battle",
     "Play cards from your hand to strike the monsters before they strike you. Each card costs mana; the turn "
     "ends when you press End turn."},
    {"monster_features", kPopup, "", "Some monsters have features: hover over a monster to read them."},
    {"companion_battle_1", kFull, "Fighting Beside a Companion",
     "Your companion fights with a hand of its own. Play its cards as you play yours: both hands share the turn."},
    {"communication", kFull, "Talking to Your Party",
     "Right-click the board to show your party a sign: where to strike, where to stand, or that you are ready."},
    {"death_multi", kFull, "A Fallen Hero",
     "A hero of your party has fallen. The others fight on; if they win, the fallen hero returns for the next floor."},
    {"torments", kFull, "Torments",
     "Torments make a run harder and its rewards richer. Choose the ones you dare to carry before you set out."},
    {"torment_unlocked", kPopup, "", "A new torment is open to you: choose it here before the run begins."},
    {"starting_artifact", kFull, "Starting Artifacts",
     "An artifact chosen here travels with your hero from the first floor on."},
    {"multiplayer", kFull, "Playing Together",
     "Choose a hero, then find a party: quick play joins the first open one, or make your own and invite friends."},
    {"play_and_search", kPopup, "", "Searching takes a while: play on alone and a party will call you when it is found."},
    {"influence", kPopup, "", "Effects on your hero show here. Hover over one to read what it does and how long it lasts."},
    {"run_defeated", kFull, "The Run Is Over",
     "Your hero has fallen. What you earned on the way stays: experience opens new cards, heroes and torments."},
    {"run_victorious", kFull, "Victory",
     "You beat the last boss. New torments are open: the next run can be harder, and its rewards greater."},
    {"after_death", kPopup, "", "Your hero fell and was carried to the camp. Rest here before the next floor."},
    {"locations", kPopup, "", "Between floors you may visit a location: each offers a few options for gemstones."},
    {"card_transform", kPopup, "", "A forge makes one of your cards stronger: choose the card to upgrade."},
    {"progress_bar", kPopup, "", "The bar shows the floors ahead. Choose the path of the next floor before you ready up."},
    {"torment_modifiers", kPopup, "", "You earned a torment: it changes the next runs you carry it on."},
};

// These keys share the "tutorial_" prefix with the keys built from the rows above: a popup row
// named "close" would write tutorial_close a second time.
constexpr SampleString kCommonTexts[] = {
    {"tutorial_close", "Got it"},
    {"tutorial_close_pad", "Got it (Y)"},
    {"tutorial_skip", "Skip Tutorials"},
    {"tutorial_skip_pad", "Skip Tutorials (B)"},
};

}  // namespace

// The span points into the constant table, which lives as long as the program, so a caller may
// keep it.
std::span<const SampleTutorial> SampleTutorials() { return kTutorials; }

std::string DskTutorialTexts() {
  std::string lines = SampleTextLines("# The sample tutorials.\n", kCommonTexts);
  for (const SampleTutorial& t : kTutorials) {
    // "battle" is a full tutorial and gives tutorial_battle_title and tutorial_battle_text;
    // "influence" is a popup and gives the single key tutorial_influence.
    const std::string id = std::string("tutorial_") + t.name;
    if (t.group == kFull)
      lines += id + "_title = \"" + t.title + "\"\n" + id + "_text = \"" + t.text + "\"\n";
    else
      lines += id + " = \"" + t.text + "\"\n";
  }
  return lines;
}

// Builds a manager just for this save, fills it from the table and lets it write the result. The
// texts are not part of it: they come from DskTutorialTexts under keys made from the same names.
bool SaveDskTutorials(std::string& error) {
  StrongRef<DskTutorialManager> manager(new DskTutorialManager("Tutorials"));
  for (const SampleTutorial& sample : kTutorials) {
    // "battle" gets the tutorial folder followed by "battle", "influence" the folder followed by
    // "influence.vyr".
    auto* tutorial = new DskTutorialClass(sample.name);
    // A full tutorial names its frame without the extension; a popup names its file.
    tutorial->contentPath = std::string(kTutorialFolder) + sample.name + (sample.group == kFull ? "" : ".vyr");
    manager->InsertObject(tutorial, static_cast<VyrGroup>(sample.group));
  }
  // On failure the caller gets this one message, whichever tutorial caused it; on success `error`
  // is left as it was.
  if (!manager->SaveAll()) {
    error = "cannot save the tutorials";
    return false;
  }
  return true;
}

}  // namespace Vyr::Content
