#pragma once
// One hero of the party shown in full over the current screen: portrait, name, class, floor,
// gemstones, health, torments, artifacts, the run progress bar and the whole deck. Left and Right,
// J and K or the shoulder buttons step through the party; Back or Escape ask the owner to close it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/dyn_group.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUIFrame;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr
class DskCardList;
class DskCharacterInstanceBase;
class DskCharacterInstanceCompanion;
class DskCharacterWidget;
class DskProgressBarFrame;
class OrvWidgetGrid;

// Sent to the parents: {tag, 0, the screen}. The owner answers the request with Hide and removes the
// screen once it is closed.
extern const char DskDetailsCloseRequestedEvent;
extern const char DskDetailsClosedEvent;

class DskCharacterDetailsGUI : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskCharacterDetailsGUI)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0 };
  enum ButtonId : int32_t { kBackId = 1, kPrevId = 2, kNextId = 3 };
  static constexpr const char* kFrameFile = "frames\\character_details\\character_details.vyr";
  static constexpr const char* kCompanionTitleFile = "frames\\character_details\\companion_title.vyr";
  static constexpr const char* kCompanionDescFile = "frames\\character_details\\companion_desc.vyr";
  static constexpr const char* kCardListName = "Cards";
  // The windows sit this share of the screen's height below its top.
  static constexpr float kWindowTop = 0.14f;
  // After Hide the windows have this long to fade before the screen reports it is closed.
  static constexpr float kCloseDelay = 0.3f;
  // The portrait swaps in once the left window is this far in.
  static constexpr float kPortraitAppear = 0.3f;
  // The shoulder-button glyphs of the text escapes.
  static constexpr const char* kPadPrevGlyph = "\\szF";
  static constexpr const char* kPadNextGlyph = "\\szG";

  // The registered factories' form: nobody to show.
  explicit DskCharacterDetailsGUI(std::string name = "unnamed");
  // Null entries are dropped; the first remaining one is shown. The unlock popup shows no bar.
  DskCharacterDetailsGUI(const std::vector<DskCharacterInstanceBase*>& characters, bool withProgressBar);
  ~DskCharacterDetailsGUI() override;

  int Update(Vyr::VyrTime elapsed) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  // The controls from the last inserted to the first.
  int Render(Vyr::VyrTime elapsed) override;

  // Asks the owner to close the screen, unless the windows already leave.
  void RequestClose();
  // Starts closing: the windows fade out and the screen reports closed 0.3 s later.
  void Hide();
  // The next or previous member of the party, wrapping around; false with fewer than two.
  bool SwitchCharacter(bool next);
  // The windows below the top by the screen's height, the bar centred.
  void Layout();
  // Every value, artifact and torment of the character.
  void Fill(DskCharacterInstanceBase* character);

  DskCharacterInstanceBase* GetCurrent() const { return current_.Get(); }
  const std::vector<Vyr::StrongRef<DskCharacterInstanceBase>>& GetCharacters() const { return characters_; }
  DskProgressBarFrame* GetProgressBar() const { return progressBar_.Get(); }
  DskCardList* GetCardList() const { return cardList_.Get(); }
  DskCharacterWidget* GetCharacterWidget() const { return characterWidget_.Get(); }
  Vyr::GUITextWidget* GetNameText() const { return name_.Get(); }
  Vyr::GUISpriteWidget* GetClassIcon() const { return classIcon_.Get(); }
  Vyr::GUITextWidget* GetFloorValue() const { return floorValue_.Get(); }
  Vyr::GUITextWidget* GetResourceValue() const { return resourceValue_.Get(); }
  Vyr::GUITextWidget* GetHpValue() const { return hpValue_.Get(); }
  Vyr::GUITextWidget* GetChasmValue() const { return chasmValue_.Get(); }
  Vyr::GUIWidget* GetTormentIcon() const { return tormentIcon_.Get(); }
  OrvWidgetGrid* GetArtifactsGrid() const { return artifactsGrid_.Get(); }
  OrvWidgetGrid* GetTormentGrid() const { return tormentGrid_.Get(); }
  Vyr::GUITextWidget* GetPadPrevLabel() const { return padPrevLabel_.Get(); }
  Vyr::GUITextWidget* GetPadNextLabel() const { return padNextLabel_.Get(); }
  Vyr::GUIButton* GetBackButton() const { return backButton_.Get(); }
  Vyr::GUIButton* GetPrevButton() const { return prevButton_.Get(); }
  Vyr::GUIButton* GetNextButton() const { return nextButton_.Get(); }
  Vyr::GUIFrame* GetLeftWindow() const { return leftWindow_.Get(); }
  Vyr::GUIFrame* GetRightWindow() const { return rightWindow_.Get(); }
  Vyr::GUITextWidget* GetCompanionTitle() const { return companionTitle_.Get(); }
  Vyr::GUITextWidget* GetCompanionDesc() const { return companionDesc_.Get(); }
  bool IsClosing() const { return closing_; }
  bool IsPortraitSet() const { return portraitSet_; }

 private:
  void Build(bool withProgressBar);
  void BindWidgets();
  void SetNameAndPortrait(DskCharacterInstanceBase* character);
  void InitCompanionOverlay(DskCharacterInstanceCompanion* companion);
  void RemoveCompanionOverlay();
  void FillCards();
  // The swap of the portrait to the character's look; an empty look hides it.
  void RequestPortrait(DskCharacterInstanceBase* character);
  void UpdatePadLabels();
  // One frame of the screen; Update holds the screen around it.
  int Step(Vyr::VyrTime elapsed);
  bool KeyPressed(int key) const;

  // Bound widgets, released in reverse order.
  Vyr::StrongRef<DskCharacterWidget> characterWidget_;
  Vyr::StrongRef<Vyr::GUITextWidget> name_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> classIcon_;
  Vyr::StrongRef<Vyr::GUITextWidget> floorValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> resourceValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> hpValue_;
  Vyr::StrongRef<Vyr::GUITextWidget> chasmValue_;
  Vyr::StrongRef<Vyr::GUIWidget> tormentIcon_;
  Vyr::StrongRef<OrvWidgetGrid> artifactsGrid_;
  Vyr::StrongRef<OrvWidgetGrid> tormentGrid_;
  Vyr::StrongRef<Vyr::GUITextWidget> padPrevLabel_;
  Vyr::StrongRef<Vyr::GUITextWidget> padNextLabel_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  Vyr::StrongRef<Vyr::GUIFrame> leftWindow_;
  Vyr::StrongRef<Vyr::GUIFrame> rightWindow_;
  Vyr::StrongRef<DskProgressBarFrame> progressBar_;
  std::vector<Vyr::StrongRef<DskCharacterInstanceBase>> characters_;
  Vyr::StrongRef<DskCharacterInstanceBase> current_;
  Vyr::StrongRef<DskCardList> cardList_;
  Vyr::StrongRef<Vyr::GUITextWidget> companionTitle_;
  Vyr::StrongRef<Vyr::GUITextWidget> companionDesc_;
  Vyr::StrongRef<Vyr::GUIButton> prevButton_;
  Vyr::StrongRef<Vyr::GUIButton> nextButton_;
  Vyr::StdVectorDynGroup<Vyr::GUIWidget> controls_;
  float closeTimer_ = 0;
  bool portraitSet_ = false;
  bool closing_ = false;
  // An endless hero's torment level and icon are taken off for good.
  bool tormentLevelRemoved_ = false;
};
