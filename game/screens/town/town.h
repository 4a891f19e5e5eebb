#pragma once
// The town as the game uses it: the one town scene, opened at the character-select view, with the
// camera paths the game's screens ask for and an intro path.
#include <string>
#include <vector>

#include "dungeon/town/town.h"
#include "engine/core/singleton.h"

namespace Vyr {
class App;
}

class DskTownCharBillboard;

class DskTown : public EmwTown, public Vyr::SingletonEx<DskTown> {
  VYR_DECLARE_CLASS(DskTown)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kTownFile = "data\\town.vyr";
  static constexpr const char* kCharactersBillboard = "dsk_characters";
  // The heroes the billboard shows at most.
  static constexpr size_t kCharacterPlaces = 3;
  // Targets of MoveCameraTo.
  enum CameraTarget : int { SELECT_CHAR = 0, CREATE_CHAR = 1, TOWN_MID = 2, ZOOM_OUT = 3, INTRO = 4 };

  explicit DskTown(std::string name = "unnamed");

  // Creates the town "town" and reads `fileName` into it through the packages. A missing file
  // leaves the town empty (with the root's warning); a file whose root is not a town is refused
  // with an error line before anything is made, and so is a record that does not load. Null when
  // refused; the caller owns one reference otherwise.
  static DskTown* Load(const std::string& fileName = kTownFile);

  // The town kept in the application's idle layers goes back to the active ones, behind the
  // screens inserted after it; a town already drawn stays where it is.
  static void ShowBehindScreens(Vyr::App* app);
  // A screen change that replaces every screen: whatever the application's active layers hold goes,
  // and the town, taken from wherever it was, is the one screen left there.
  static void ShowAlone(Vyr::App* app);

  // Opens the cathedral and starts at the character-select view.
  void AfterLoad() override;
  // The left button went down this frame and the root's input is not blocked.
  bool IsClickAllowed() override;

  // Clears the queued moves and starts the path to `target` (0 to 4); false when nothing moves.
  bool MoveCameraTo(int target);
  // Back to the character-select view with the three shown heroes fading out.
  void ResetToCharacterSelect();
  // The town's "dsk_characters" billboard, or null.
  static DskTownCharBillboard* FindCharactersObject();
  // The billboard's three places show these portraits (animation object files) in order, each
  // swapping with its fold; the places past the list, and empty paths, show none.
  static void ShowCharacterPortraits(const std::vector<std::string>& paths);
  // The party screens' places (0 left, 1 middle, 2 right) stand before billboards 1, 0 and 2: the
  // hero in the middle takes the first. Another place is not shown.
  static constexpr size_t kPartyPlaceBillboards[kCharacterPlaces] = {1, 0, 2};
  // The place's billboard swaps to that look (empty: nobody); a member away from the party, in a
  // battle, a reward or location screen or changing hero, stands darkened.
  static void ShowPartyPlace(int place, const std::string& look, bool away);
};
