/*
 * Turns a fixed table of tips into lines of text: a total, then one numbered entry for each tip
 * and a second one where a pad wording exists.
 */
#include "tools/content_builder/dsk_game_tips.h"

#include <cstdio>
#include <iterator>

namespace Vyr::Content {
namespace {

struct Tip {
  const char* text;
  // The same advice for a pad player, or none.
  const char* pad;
};

// A tip's place here is its id, so inserting one in the middle renumbers those after it. Texts are
// written between double quotes unescaped, so they must contain none.
constexpr Tip kTips[] = {
    {"Block soaks up a hit before your hit points do.", nullptr},
    {"A monster's intent shows what it will do on its turn: deal with the strongest first.", nullptr},
    {"Press E to end your turn.", "End your turn with the end-turn button when nothing is left worth playing."},
    {"Each hero starts in a sector of its own, and the monsters placed there face that hero.", nullptr},
    {"Exhausted cards stay out of your piles until the battle is over.", nullptr},
    {"In co-op, ping a spot on the board to show your teammates where to look.", nullptr},
    {"Some monsters cannot be frozen or stunned: their intent icon shows it.", nullptr},
    {"When every hero has fallen, the run is over.", nullptr},
};

}  // namespace

std::string DskGameTipTexts() {
  std::string text = "# The game tips of the battle's connecting screen.\n";
  text += "game_tip_total = \"" + std::to_string(std::size(kTips)) + "\"\n";
  for (size_t i = 0; i < std::size(kTips); ++i) {
    char id[32];
    // Index 2 gives "game_tip_002", and "game_tip_002_pad" for its pad wording.
    std::snprintf(id, sizeof id, "game_tip_%03zu", i);
    text += std::string(id) + " = \"" + kTips[i].text + "\"\n";
    if (kTips[i].pad) text += std::string(id) + "_pad = \"" + kTips[i].pad + "\"\n";
  }
  return text;
}

}  // namespace Vyr::Content
