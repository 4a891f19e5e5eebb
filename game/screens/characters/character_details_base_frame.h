#pragma once
// The details panel on the right of the character select screens: the selected hero's class name,
// portrait, hit points, gemstones, floor, torment points, artifacts and torments, with the Cards and
// Retire buttons. The single-player and co-op panels load their own layouts and avatars.
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskArtifactGrid;
class DskCharacterInstanceBase;
class DskTormentGrid;

class DskCharacterDetailsBaseFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskCharacterDetailsBaseFrame)
 public:
  enum EventId : int32_t { AVATAR = 1, CARDS = 2, RETIRE = 3 };

  ~DskCharacterDetailsBaseFrame() override;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  // Draws with the game's look, also inside layers the launcher owns.
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  // Shows the hero; null leaves the panel as it is.
  virtual void SetCharacter(DskCharacterInstanceBase* hero);
  // Without a hero: "-" values, the empty label and portrait; the buttons follow the value.
  virtual void SetHasCharacter(bool has);
  virtual void ReloadFrame() = 0;
  virtual void BindWidgets();
  // The avatar gallery over the game-wide overlay.
  virtual void OpenAvatars();
  virtual void SetAvatar(DskCharacterInstanceBase* hero) = 0;
  // Takes the Retire button off the panel, for screens on which a hero cannot retire.
  void DropRetireButton();

  Vyr::GUITextWidget* GetTormentValue() const { return tormentValue_.Get(); }
  Vyr::GUIWidget* GetTormentIcon() const { return tormentIcon_.Get(); }
  Vyr::GUITextWidget* GetFloorValue() const { return floorValue_.Get(); }
  Vyr::GUITextWidget* GetResourceValue() const { return resourceValue_.Get(); }
  Vyr::GUITextWidget* GetHpValue() const { return hpValue_.Get(); }
  Vyr::GUIButton* GetCardsButton() const { return cardsButton_.Get(); }
  Vyr::GUIButton* GetRetireButton() const { return retireButton_.Get(); }
  DskArtifactGrid* GetArtifactGrid() const { return artifactGrid_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return tormentGrid_.Get(); }

 protected:
  DskCharacterDetailsBaseFrame(std::string name, std::string file);
  // Imports the variant's frame file into the panel.
  void ImportFrameFile();
  // The portrait of the hero's look, or the default portrait without a hero.
  static void ShowAvatar(Vyr::GUISpriteWidget* avatar, DskCharacterInstanceBase* hero);

  std::string file_;
  Vyr::StrongRef<Vyr::GUITextWidget> tormentValue_;
  Vyr::StrongRef<Vyr::GUIWidget> tormentIcon_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> resourceValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpValue_;
  Vyr::StrongRef<Vyr::GUIButton> cardsButton_;
  Vyr::StrongRef<Vyr::GUIButton> retireButton_;
  Vyr::StrongRef<DskArtifactGrid> artifactGrid_;
  Vyr::StrongRef<DskTormentGrid> tormentGrid_;
};
