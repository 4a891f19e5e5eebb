#pragma once
// The card targeting controllers: while a card is dragged out of a hand, one controller decides
// every frame what the card would hit if dropped now, outlines it, keeps the card's context
// (targets and target position) current and prepares the card's blocks with it so that the previews
// follow. The controller is a scene object of the battle screen; the hand slot that made it feeds
// it the drag and asks it at the drop. This header holds the base; each kind has a header of its
// own name.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/ref_obj.h"
#include "engine/render/texture.h"
#include "game/rules/content/card_context.h"

namespace Vyr {
class Texture;
}
class CardWidget;
class DskCharacterDungeonComponent;
class DskCharacterObj;
class DskDungeon;
class DskMonsterObj;
class DskMultiplayerObj;

class DskCardTargetting : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskCardTargetting)
 public:
  // Where the dragged card hangs while it aims.
  enum Placement : uint8_t {
    PLACE_FOLLOW = 0,        // it follows the cursor
    PLACE_START = 1,         // it goes back to where it was picked up
    PLACE_BOTTOM_LEFT = 2,   // at the card set's bottom-left
    PLACE_BOTTOM_RIGHT = 3,  // at the card set's bottom-right
  };
  // The battle screen's sheet; the aiming arrow is one of its sprites.
  static constexpr const char* kGuiTexture = "textures\\dsk_gui.tex";
  // Docked cards stand this far above the card set's bottom edge, plus half their height.
  static constexpr float kDockLift = 111.0f;
  // The dragged card glides to its place with this smoothing.
  static constexpr float kCardSmoothing = 0.1f;
  // The area kinds collect their targets again this often, in seconds.
  static constexpr float kRefreshInterval = 0.1f;

  struct Rect {
    float left = 0, top = 0, right = 0, bottom = 0;
  };

  // The controller for the card the widget shows, aimed by the hero on the board, holding one
  // reference for the caller; null for a widget without a card or a card whose target type has no
  // controller.
  static DskCardTargetting* CreateForCard(DskDungeon* board, DskCharacterDungeonComponent* hero, CardWidget* widget);

  // An empty controller, as the class factories make it.
  explicit DskCardTargetting(std::string name = "unnamed");
  // The controller of a drag: the card widget and the card's context without targets.
  DskCardTargetting(CardWidget* widget, const DskCardContext& cardContext);
  ~DskCardTargetting() override;

  // False (0) once the controller has removed itself from the screen.
  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime) override { return 1; }
  virtual bool HasValidTarget() = 0;
  // Where the dragged card should hang, relative to its card set; none while it follows the cursor.
  // A docked card keeps clear of the pointer and of the figures it aims at.
  virtual std::optional<Vyr::Point3D<float>> GetCardPosition();
  // The card is played; called once, before or after `finished` is set by the caller.
  virtual void OnUse() = 0;
  // The drag ended without a play; called once.
  virtual void OnCancel() = 0;
  // Takes the targets under the pointer of this very frame: a drop judged before the controller's
  // own update of the frame must not play on what the pointer left.
  virtual void AimAtPointer() = 0;

  // Removes this controller's outline from each target that is a monster or a hero figure.
  void ClearTargetHighlights(const std::vector<DskMultiplayerObj*>& targets);
  // Clears every monster's incoming-damage preview; the prepared damage blocks add to it again.
  static void ResetDamagePreviews(DskDungeon* dungeon);
  // The sector the cursor points at and the hero standing there (or the hovered hero and its sector).
  static std::pair<int32_t, DskCharacterObj*> FindHeroUnderCursor(DskDungeon* dungeon);
  // Lights the sector this frame; nothing for a sector the board does not have.
  static void HighlightSector(DskDungeon* dungeon, int32_t sector);

  CardWidget* GetCardWidget() const;

  Vyr::WeakRef cardWidget;
  DskCardContext context;
  Vyr::WeakRef cardInstance;
  // The screen rectangle of the card set the card was dragged from.
  Rect cardSetRect;
  // Relative to the card set; set by every drag callback.
  Vyr::Point3D<float> desiredCardPosition;
  bool active = false;
  uint8_t placementMode = PLACE_START;
  Vyr::Point3D<float> startPosition;
  Vyr::Color highlightColor{0xFFFFFFFFu};
  // Every outline this controller puts on a figure is keyed by it: the aiming hero's figure id.
  uint32_t ownerId = 0;
  bool finished = false;
  bool remove = false;

 protected:
  // Aiming: active, not finished and the card widget still there.
  bool IsAiming() const;
  // Sets remove once finished, and forgets the board and the targets if the board is gone.
  void BeginUpdate();
  void Outline(DskMultiplayerObj* target);
  // Every monster on the board but `except` that `takes` becomes a target and is outlined; the others
  // lose this controller's outline.
  void CollectMonsters(const std::function<bool(DskMonsterObj&)>& takes, const DskMonsterObj* except = nullptr);
  void ClearTargets();
  static Vyr::StrongRef<Vyr::Texture> LoadGuiTexture();
  // Makes the figure the only target, outlined, with its position as the target position.
  void SetSingleTarget(DskMultiplayerObj* target);
  // The dungeon's hovered object when it is a monster, dead or alive.
  DskMonsterObj* HoveredMonster() const;
  // Shows a circle on the floor at the centre (moving the one shown), or fades it out when `shown`
  // is false; the renderer is owned by this controller and only referenced weakly.
  void ShowCircle(Vyr::WeakRef& renderer, bool shown, Vyr::Point2D<float> centre, float radius, Vyr::Color color);
  // Lets a circle or cone renderer fade out and forgets it.
  static void EndRenderer(Vyr::WeakRef& renderer);

 private:
  // Drops the targets that left the board's figure maps, before anything touches them.
  void DropVanishedTargets();
  // The card's size as drawn now.
  Vyr::Point2D<float> DockedCardSize() const;
  // Where the card hangs in that placement (the start or a bottom corner), relative to its card set.
  Vyr::Point3D<float> DockPosition(uint8_t placement) const;
  // Whether the card hanging there would hide the pointer or one of the targets' figures.
  bool CoversAim(Vyr::Point3D<float> at) const;
  Vyr::WeakRef board_;
  Vyr::WeakRef character_;
};
