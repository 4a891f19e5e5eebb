#pragma once
// The right frame of hero creation: the chosen class's outfits (one of them selected), the
// starting artifacts it offers with the gemstones left to buy them, and the torment section.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "game/screens/battle_gui/widgets/artifact_bar.h"
#include "game/screens/battle_gui/widgets/artifact_button.h"
#include "engine/gui/gui_button.h"
#include "game/screens/battle_gui/widgets/artifact_widgets.h"
#include "game/screens/characters/outfit_list.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr
class DskArtifactBar;
class DskArtifactButton;
class DskArtifactClass;
class DskCharacterClass;
class DskCharacterLook;
class DskTormentClass;
class DskTormentGrid;

// Sent to the parents when a starting artifact is chosen (param 1) or given back (param 0).
extern const char DskStartingArtifactEvent;
struct DskStartingArtifact : Vyr::Event {
  DskStartingArtifact(bool chosen, DskArtifactClass* what, Vyr::Object* from)
      : Vyr::Event(&DskStartingArtifactEvent, chosen ? 1 : 0, from), artifact(what) {}
  DskArtifactClass* artifact;
};

// Sent to the parents when the torment button is pressed: they open the torment screen.
extern const char DskOpenTormentsEvent;

class DskCharacterCustomizeFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskCharacterCustomizeFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\char_creat\\right_wnd_create.proto_frm";
  static constexpr const char* kNoArtifactsFile = "frames\\char_creat\\no_artifacts_lock.vyr";
  static constexpr const char* kNoTormentsFile = "frames\\char_creat\\no_modifiers_lock.vyr";
  static constexpr int32_t kTormentButtonEventId = 1;

  explicit DskCharacterCustomizeFrame(std::string name = "unnamed");
  ~DskCharacterCustomizeFrame() override;

  // The class's starter looks and the owned ones, by rarity, one of them drawn as the selection.
  void FillOutfits(DskCharacterClass* cls);
  // The class's visible starting artifacts by unlock level; the counter shows its gemstones.
  void FillArtifacts(DskCharacterClass* cls);
  // The button's label shows the points; without an unlocked torment the section is locked.
  void UpdateTormentButton(uint32_t points);
  // The grid shows one icon per chosen torment.
  void ShowTorments(const std::vector<DskTormentClass*>& torments);
  // Shows artifacts bought before the frame was built as chosen and takes their cost off the
  // counter, without telling the parents again: they already hold the purchases.
  void RestoreArtifacts(const std::vector<DskArtifactClass*>& bought);

  // The artifact bar's click of a button, whose id is the button's chosen state before the click.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  // Stores the torment-point range the hero must meet and shows it on the separator.
  void SetTormentRequirement(uint32_t min, uint32_t max);
  Vyr::GUITextWidget* GetSeparator() const { return separator_.Get(); }
  Vyr::GUIWidget* GetExclamation() const { return exclamation_.Get(); }

  // Chooses or gives back an offered artifact; a choice the gemstones left do not cover, and an
  // artifact not offered, change nothing. The parents are told and keep the budget current.
  bool ChooseArtifact(DskArtifactClass* artifact);
  bool RemoveArtifact(DskArtifactClass* artifact);

  // What the gamepad moves between: the outfit list, the torment button while it is enabled, then
  // every artifact button of the bar.
  std::vector<Vyr::GUIWidget*> GetPadTargets() const;

  const std::vector<DskCharacterLook*>& GetOutfits() const { return outfits_; }
  // The look of the list's selected item, or null when none is selected or the look is unknown.
  DskCharacterLook* GetSelectedOutfit() const;
  void SelectOutfit(size_t index);
  // The localized name of the look.
  static std::string GetOutfitDisplayName(const DskCharacterLook* look);
  const std::vector<DskArtifactClass*>& GetOfferedArtifacts() const { return offered_; }
  // The gemstones counter read as a decimal number; none when its text is not one.
  std::optional<int32_t> ReadGemsLeft() const;
  // The same, 0 for a counter that is no number.
  int32_t GetGemsLeft() const;
  void SetGemsLeft(int32_t gems);

  Vyr::GUITextWidget* GetGemsValue() const { return gemsValue_.Get(); }
  Vyr::GUIButton* GetTormentButton() const { return tormentButton_.Get(); }
  DskTormentGrid* GetTormentGrid() const { return tormentGrid_.Get(); }
  DskArtifactBar* GetArtifactBar() const { return artifactBar_.Get(); }
  Vyr::GUIWidget* GetTorments() const { return torments_.Get(); }
  DskOutfitList* GetOutfitList() const { return outfitList_.Get(); }
  // The bar's button of an offered artifact, or null.
  DskArtifactButton* GetArtifactButton(DskArtifactClass* artifact) const;

 private:
  void BindControls();
  void SetNoArtifacts(bool empty);
  // The button's selected state and its highlight.
  void ShowChosen(DskArtifactClass* artifact, bool chosen);

  Vyr::StrongRef<DskOutfitList> outfitList_;
  Vyr::StrongRef<DskArtifactBar> artifactBar_;
  Vyr::StrongRef<Vyr::GUITextWidget> gemsValue_;
  Vyr::StrongRef<Vyr::GUIWidget> torments_;
  Vyr::StrongRef<Vyr::GUIButton> tormentButton_;
  Vyr::StrongRef<DskTormentGrid> tormentGrid_;
  Vyr::StrongRef<Vyr::GUITextWidget> separator_;
  Vyr::StrongRef<Vyr::GUIWidget> exclamation_;
  uint32_t minTormentPoints_ = 0;
  uint32_t maxTormentPoints_ = 0;
  bool hasTormentRequirement_ = false;
  Vyr::StrongRef<Vyr::GUIWidget> noArtifacts_;
  Vyr::StrongRef<Vyr::GUIWidget> noTorments_;
  std::vector<DskCharacterLook*> outfits_;  // in the list's order
  std::vector<DskArtifactClass*> offered_;
  std::vector<Vyr::StrongRef<DskArtifactButton>> artifactButtons_;  // one per offered artifact
  std::vector<DskArtifactClass*> chosen_;
};
