#pragma once
// The location screen's columns: one offered location with a button per action, its remaining uses
// and the state of each option. This holds what the torment modifiers act on; the frames, texts
// and input of the full widgets come with the location screen.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/widget.h"

namespace Vyr {
class GUISpriteWidget;
class GUITextWidget;
}  // namespace Vyr

class DskLocationActionInstance;
class DskLocationClassInstance;

class DskLocationOptionButton : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLocationOptionButton)
 public:
  enum State : uint8_t { STATE_AVAILABLE = 0, STATE_UNAVAILABLE = 1, STATE_CLOSED = 2, STATE_USED = 3 };

  explicit DskLocationOptionButton(std::string name = "unnamed");
  ~DskLocationOptionButton() override;

  // Keeps the action and the option index as event id, takes its child "title" as the title label
  // (made when it has none) and shows the title.
  void Setup(DskLocationActionInstance* action, int32_t index);
  void SetState(uint8_t state);
  // The action's title, followed by its price when it costs something.
  void RefreshTitle();
  void SetTitle(const std::string& text, bool isTextId);

  DskLocationActionInstance* GetAction() const { return action_.Get(); }
  uint8_t GetState() const { return state_; }
  Vyr::GUITextWidget* GetTitleLabel() const;

 private:
  Vyr::StrongRef<DskLocationActionInstance> action_;
  Vyr::WeakRef title_;
  uint8_t state_ = STATE_AVAILABLE;
};

class DskLocationWidget : public Vyr::GUIWidget {
  VYR_DECLARE_CLASS(DskLocationWidget)
 public:
  explicit DskLocationWidget(std::string name = "unnamed");
  ~DskLocationWidget() override;

  // Keeps the location and makes an available option button "Option<i>" per action instance, in
  // order; the remaining uses and the usable option count both become `usableOptionCount`. A child
  // "Background" sprite, when the column has one, shows the location's enabled back sprite.
  void SetLocation(DskLocationClassInstance* location, int32_t usableOptionCount);
  // Marks the options of that action used (none for null) and spends one use; the last use closes
  // the location, its still-available options and its background.
  void MarkOptionUsed(DskLocationActionInstance* action);

  DskLocationClassInstance* GetLocation() const { return location_.Get(); }
  // The live option buttons in action order.
  std::vector<DskLocationOptionButton*> GetOptionButtons() const;
  int32_t GetRemainingUses() const { return remainingUses_; }
  int32_t GetUsableOptionCount() const { return usableOptionCount_; }

 private:
  Vyr::StrongRef<DskLocationClassInstance> location_;
  std::vector<Vyr::WeakRef> optionButtons_;
  Vyr::WeakRef background_;
  int32_t remainingUses_ = 1;
  int32_t usableOptionCount_ = 1;
};
