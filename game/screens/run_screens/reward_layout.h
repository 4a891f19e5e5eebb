#pragma once
// The full-screen window in which the player picks one offer out of a centred row, or backs out
// without picking; then it sends one choice event to its parent and removes itself. Also the
// artifact offer shown in it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUIButton;
class GUITextWidget;
}  // namespace Vyr
class DskArtifactClass;
class DskCardClass;
class DskMessageBox;

// Choice events: {tag, the reward index, the chosen object as the sender}. Backing out sends the
// card tag without an object, whatever was offered; receivers take nothing from it.
extern const char DskGUIEventCardChosen;
extern const char DskGUIEventArtifactChosen;
extern const char DskGUIEventCompanionChosen;
// A reward layout closed on a choice; the sender is what was chosen (a card class for a card).
extern const char DskRewardEventLayoutFinished;

// The grow-in and hover motion every offer shares.
struct DskRewardOfferMotion {
  static float Ease(float v);
  // Grows in over 0.5 s; hover rises at 4 and falls at 3 per second.
  void Advance(float dt, bool over);
  float Scale() const { return Ease(appear) + 0.05f * Ease(hover); }
  // Draws the widget's children scaled by `scale` about the widget's centre.
  static int DrawScaled(Vyr::GUIWidget* widget, float scale, Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param);
  float appear = 0;
  float hover = 0;
};

class DskRewardLayout : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskRewardLayout)
 public:
  static constexpr const char* kBackgroundFile = "frames\\rewards\\background.vyr";
  static constexpr const char* kCommonFile = "frames\\rewards\\common.vyr";
  // The back button's event id by kind of offer.
  enum BackId : int32_t { kArtifactBackId = 11, kCardBackId = 12, kCompanionBackId = 13 };
  static constexpr float kWidgetGap = 100.0f;
  static constexpr float kCardCloseDelay = 1.5f;

  explicit DskRewardLayout(std::string name = "unnamed");
  ~DskRewardLayout() override;

  // A string id, looked up in the string tables.
  void SetTitle(const std::string& id);
  // A string id; an empty text shows nothing.
  void SetMessage(const std::string& text);
  // The artifacts in a centred row, the last one leftmost; backing out from a single one asks first.
  void ShowArtifactChoices(const std::vector<DskArtifactClass*>& artifacts);
  // The cards in a centred row, the last one leftmost; the choice goes out 1.5 s after a card is taken.
  void ShowCardChoices(int32_t rewardIndex, const std::vector<DskCardClass*>& cards);
  // For an opener that makes its own offers: the reward index sent with the choice and the back
  // button's event id.
  void SetOffer(int32_t rewardIndex, BackId backId);
  // The row rule: centred, 100 apart, hotkeys '1' to '9' in making order; inserts the widgets.
  void PlaceRow(const std::vector<Vyr::GUIWidget*>& made);
  // Asks for confirmation over a single artifact; otherwise decides the back-out.
  void Back();
  // Decides the back-out at once, without asking.
  void CloseWithoutChoice();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUITextWidget* GetTitle() const { return title_.Get(); }
  Vyr::GUITextWidget* GetMessage() const { return message_.Get(); }
  Vyr::GUIButton* GetBackButton() const { return backButton_.Get(); }
  const std::vector<Vyr::StrongRef<Vyr::GUIWidget>>& GetChoiceWidgets() const { return choiceWidgets_; }
  int32_t GetRewardIndex() const { return rewardIndex_; }
  bool IsSingleArtifact() const { return singleArtifact_; }
  bool IsClosing() const { return closing_; }
  float GetCloseDelay() const { return closeDelay_; }
  DskMessageBox* GetConfirmBox() const;

 private:
  void Decide(const char& type, Vyr::Object* payload);
  void OpenConfirmBox();
  void UpdatePadVariants();
  // A card was taken: the others burn, the choice waits for the flight.
  void OnCardChosen(Vyr::Object* card);

  Vyr::StrongRef<Vyr::GUITextWidget> title_;
  Vyr::StrongRef<Vyr::GUITextWidget> message_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  std::vector<Vyr::StrongRef<Vyr::GUIWidget>> choiceWidgets_;
  int32_t rewardIndex_ = 0;
  bool singleArtifact_ = false;
  Vyr::WeakRef confirmBox_;
  bool closing_ = false;
  float closeDelay_ = 0;
  const void* pendingType_ = nullptr;
  int32_t pendingId_ = 0;
  Vyr::Object* pendingPayload_ = nullptr;
  Vyr::StrongRef<Vyr::Object> sender_;
};

namespace DskRewardLayoutShared {

void RegisterRewardLayoutProperties(Vyr::CppClass* cls);

}  // namespace DskRewardLayoutShared
