#pragma once
// The status popups of a running join on the co-op selection: Cancel, and when the flow allows it a
// second choice (host now and stay open). Quick play of tormented heroes uses a larger popup that
// also lists up to four open lobbies the player may pick.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/gui/frame.h"
#include "game/coop_net/lobby_advanced_search.h"

class OrvWidgetList;
namespace Vyr {
class GUIButton;
class GUITextWidget;
class GUIWidget;
}  // namespace Vyr

// Sent to the popup's parents with the activated button as sender.
extern const char DskJoinPopupCancelEvent;
extern const char DskJoinPopupPlayAndSearchEvent;
// Sent by a lobby entry of the list, with the entry as sender.
extern const char DskLobbyQuickplaySelectedEvent;

class DskCharacterSelectJoinPopup : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskCharacterSelectJoinPopup)
 public:
  enum : int32_t { kCancelId = 1, kSecondId = 2 };

  explicit DskCharacterSelectJoinPopup(std::string name = "Join Popup");
  ~DskCharacterSelectJoinPopup() override;

  // A plain status shows the id through the string table; otherwise the id's text has its
  // placeholder filled with the parameter.
  void SetStatus(const std::string& textId, const std::optional<std::string>& parameter, bool plain);
  void SetButtonsEnabled(bool enabled);
  // Attaches the second button beside the cancel button, both 10 units from the centre.
  void ShowSecondButton();
  bool IsSecondShown() const { return secondShown_; }

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetCancelButton() const { return cancel_; }
  Vyr::GUIButton* GetSecondButton() const { return second_; }
  Vyr::GUITextWidget* GetLabel() const { return label_; }

 protected:
  // Imports the frame file and binds the buttons and the label by these names.
  void Build(const char* frameFile, const char* cancelName, const char* secondName, const char* labelName);
  void SendToParents(const char& tag, Vyr::Object* sender);

 private:
  void DropControls();

  Vyr::GUIButton* cancel_ = nullptr;  // one reference each
  Vyr::GUIButton* second_ = nullptr;
  Vyr::GUITextWidget* label_ = nullptr;
  bool secondShown_ = false;
};

class DskCharacterSelectCustomPopup : public DskCharacterSelectJoinPopup {
  VYR_DECLARE_CLASS(DskCharacterSelectCustomPopup)
 public:
  static constexpr const char* kFrameFile = "frames\\lobby\\join_popup.proto_frm";
  explicit DskCharacterSelectCustomPopup(std::string name = "Join Popup");
};

// One open lobby of the quick-play list: its hero summaries side by side.
class DskLobbyQuickplaySelector : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLobbyQuickplaySelector)
 public:
  static constexpr const char* kFile = "frames\\lobby\\quickplay_selector.vyr";
  static constexpr const char* kCharacterFile = "frames\\lobby\\quickplay_selector_character.vyr";
  static constexpr float kCharacterStep = 310.0f;

  explicit DskLobbyQuickplaySelector(std::string name = "Selector");

  void SetLobby(const DskLobbyAdvancedSearch::Entry& entry);
  // Every button inside the selector.
  void SetEnabled(bool enabled);
  const DskLobbyAdvancedSearch::Entry& GetEntry() const { return entry_; }
  // The hero summaries, in order.
  std::vector<Vyr::GUIWidget*> GetCharacterWidgets() const;

  int ProcessEvent(Vyr::VyrEvent* event) override;

 private:
  DskLobbyAdvancedSearch::Entry entry_;
};

class DskCharacterSelectQuickplayPopup : public DskCharacterSelectJoinPopup {
  VYR_DECLARE_CLASS(DskCharacterSelectQuickplayPopup)
 public:
  static constexpr const char* kFrameFile = "frames\\lobby\\join_popup_advanced.proto_frm";
  explicit DskCharacterSelectQuickplayPopup(std::string name = "Join Popup");
  ~DskCharacterSelectQuickplayPopup() override;

  // One selector per entry, in order, reusing the ones there are.
  void SetLobbies(const std::vector<DskLobbyAdvancedSearch::Entry>& entries);
  void SetSelectable(bool selectable);
  bool IsSelectable() const { return selectable_; }
  std::vector<DskLobbyQuickplaySelector*> GetSelectors() const;

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  OrvWidgetList* GetList() const { return list_; }
  Vyr::GUIWidget* GetSpinner() const { return spinner_; }
  float GetSpinnerTime() const { return spinnerTime_; }

 private:
  OrvWidgetList* list_ = nullptr;  // one reference each
  Vyr::GUIWidget* spinner_ = nullptr;
  float spinnerTime_ = 0.0f;
  bool selectable_ = true;
};
