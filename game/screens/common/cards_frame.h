#pragma once
// The card list window: a modal window that shows cards in a scrolling grid, as the deck viewer,
// the battle's pile viewer or a card picker. How it looks and behaves comes from a small settings
// object, loaded from a ".vyr" file or made by the caller, which the window follows live.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_button.h"
#include "engine/gui/gui_scrollbar.h"
#include "engine/gui/gui_separator.h"
#include "engine/gui/gui_sprite_widget.h"
#include "engine/gui/gui_text_widget.h"
#include "game/screens/battle_gui/cards/card_widget.h"
#include "game/screens/battle_gui/widgets/gui_frame.h"
#include "launcher/gui/key_shortcuts.h"

class DskCardsFrameSettings;

class CardGrid;
class DskCardInstance;
class DskCardClass;
class DskCardUpgradeFrame;

namespace Vyr {
class GUIScrollbar;
class GUISeparator;
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

// Sent (id 1, sender the settings object) to the settings' parents after every change.
extern const char DskCardsFrameSettingsChangedEvent;

// Sent to the window's observers when a pick is complete: the chosen card widgets in the order
// they were chosen.
extern const char DskCardsSelectedEventKind;

struct DskCardsSelectedEvent : Vyr::Event {
  DskCardsSelectedEvent(int32_t eventId, Vyr::Object* window) : Vyr::Event(&DskCardsSelectedEventKind, eventId, window) {}
  std::vector<Vyr::StrongRef<CardWidget>> cards;
};

class DskCardsFrame : public DskGUIFrame, public Vyr::Observable {
  VYR_DECLARE_CLASS(DskCardsFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  enum Group : Vyr::VyrGroup { CONTROLS = 0, CUSTOM = 1, ABOVE_PAPER = 2 };
  static constexpr const char* kLayoutFile = "frames\\cards\\cards_window.proto_frm";
  static constexpr int32_t kBackEventId = 10001, kConfirmEventId = 10002;
  static constexpr float kScrollbarAway = 9999.0f;
  static constexpr float kScrollbarRoom = 30.0f;
  static constexpr float kWheelSpeed = 2000.0f;
  static constexpr float kGridTooltipDelay = 0.2f;
  static constexpr int kLeftButton = 1, kRightButton = 2;

  explicit DskCardsFrame(std::string name = "unnamed");
  ~DskCardsFrame() override;

  // The open card list windows in opening order; the last is the topmost.
  static const std::vector<DskCardsFrame*>& OpenWindows();

  // Loads the settings file for the current card interface size into the "Custom" group and
  // applies it; a missing or foreign file applies none.
  void LoadSettings(const std::string& path);
  void Setup(DskCardsFrameSettings* settings);
  void SetTitle(const std::string& title, bool translate);
  void RefreshTitle();
  void ShowScrollbar(bool show);
  void SetShowUpgradesOnClick(bool on);
  void FocusFirstCard();
  // Opens the upgrade window in view mode for the class, over this one.
  void ShowUpgrades(DskCardClass* card);
  // The key closes the window unless it is already closed.
  void AddCloseShortcut(int32_t key, const std::string& label);
  // One widget per instance; a null instance is logged and skipped.
  void AddCard(const std::vector<DskCardInstance*>& cards);
  // One widget per class, each showing a fresh instance of it; a null class is logged and skipped.
  // A span, so that a braced list of instances still means the form above.
  void AddCard(std::span<DskCardClass* const> classes);

  void SetSize(Vyr::Point2D<float> size) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  void SwapBack(bool force) override;

  CardGrid* GetGrid() const { return grid_.Get(); }
  Vyr::GUIScrollbar* GetScrollbar() const { return scrollbar_.Get(); }
  Vyr::GUISeparator* GetSeparator() const { return separator_.Get(); }
  Vyr::GUIButton* GetBackButton() const { return backButton_.Get(); }
  Vyr::GUIButton* GetConfirmButton() const { return confirmButton_.Get(); }
  Vyr::GUISpriteWidget* GetBackground() const { return background_.Get(); }
  Vyr::GUISpriteWidget* GetBottomShadow() const { return bottomShadow_.Get(); }
  Vyr::GUITextWidget* GetUpgradesInfo() const { return upgradesInfo_.Get(); }
  OrvKeyShortcutList& Shortcuts() { return shortcuts_; }
  const std::string& GetTitle() const { return title_; }
  bool GetTranslateTitle() const { return translateTitle_; }
  bool GetShowCounter() const { return showCounter_; }
  void SetShowCounter(bool on);
  bool IsScrollbarShown() const { return scrollbarShown_; }
  bool IsConfirmPresent() const { return confirmPresent_; }
  bool GetShowUpgrades() const { return showUpgrades_; }
  bool IsLayoutDirty() const { return layoutDirty_; }
  bool IsClosed() const { return closed_; }
  Vyr::GUIButton* GetPadFocusButton() const { return padFocusButton_.GetAs<Vyr::GUIButton>(); }
  DskCardUpgradeFrame* GetUpgradePreview() const;

 private:
  // 0 when a completed pick ended the update.
  int CheckSelection();
  int NotifySelected();
  void Remeasure();
  void ScrollBy(float pixels);
  void HandleController();
  void NavigateButtons();
  void SetGridWidth(float width);
  void SetGridHorizontalSpacing(float spacing);
  void SetGridVerticalSpacing(float spacing);
  // Puts a new card widget into the grid as a card the player may highlight and select.
  void InsertCard(CardWidget* widget);
  // A click on a highlighted card that has upgrades opens them; true when it did.
  bool PreviewClickedCard();

  Vyr::StrongRef<CardGrid> grid_;
  Vyr::StrongRef<Vyr::GUIScrollbar> scrollbar_;
  Vyr::StrongRef<Vyr::GUISeparator> separator_;
  Vyr::StrongRef<Vyr::GUIButton> backButton_;
  Vyr::StrongRef<Vyr::GUIButton> confirmButton_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> background_;
  Vyr::StrongRef<Vyr::GUISpriteWidget> bottomShadow_;
  Vyr::StrongRef<Vyr::GUITextWidget> upgradesInfo_;
  Vyr::WeakRef upgradePreview_;
  OrvKeyShortcutList shortcuts_;
  std::string title_;
  bool translateTitle_ = true;
  bool showCounter_ = false;
  bool scrollbarShown_ = true;
  bool confirmPresent_ = true;
  bool showUpgrades_ = false;
  Vyr::WeakRef padFocusButton_;
  bool stickLatch_ = false;
  bool layoutDirty_ = false;
  bool closed_ = false;
};
