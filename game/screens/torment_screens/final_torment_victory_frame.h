#pragma once
// Shown over the run summary when a run is won at the highest torment level: congratulates the
// hero's class and lists the feats still open (the prompts), then closes on Close or the pad's B.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"
#include "engine/gui/gui_frame.h"
#include "launcher/gui/widget_list.h"

namespace Vyr {
class GUIButton;
}  // namespace Vyr

// Sent to the parents once, as the frame starts to close.
struct DskFinalTormentEventClosed : Vyr::Event {
  static const char kKind;
  DskFinalTormentEventClosed() : Vyr::Event(&kKind, 0, nullptr) {}
};

class DskFinalTormentVictoryFrame : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(DskFinalTormentVictoryFrame)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\final_torment_victory\\wnd_final_torment_vic.proto_frm";
  static constexpr const char* kPromptFile = "frames\\final_torment_victory\\to_do_prompt_widget.vyr";
  static constexpr int32_t kCloseEventId = 10;
  // Each prompt's share of the frame's growth.
  static constexpr float kPromptHeight = 60;
  // The object group the saved heroes are loaded into.
  static constexpr Vyr::VyrGroup kCharacterGroup = OBJECTS;
  enum Prompt : int32_t { OTHER_CLASSES = 0, MULTIPLAYER = 1, SINGLEPLAYER = 2, COMPANIONS = 3 };
  // The save-slot kinds whose heroes count, in loading order.
  static constexpr int kSlotKinds[2] = {2, 4};

  explicit DskFinalTormentVictoryFrame(std::string name = "unnamed");
  ~DskFinalTormentVictoryFrame() override;

  // The "Description" label names the hero class whose string prefix this is.
  void SetVictoryText(const std::string& prefix);
  // A loaded prompt widget showing the prompt's text, with one reference for the caller; null (and
  // an error) for another number, and null (and a warning) without the prompt file.
  Vyr::GUIWidget* CreatePromptWidget(int32_t prompt);
  // The prompts that apply to the loaded heroes and the global progress, in showing order.
  std::vector<int32_t> ChoosePrompts();

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;

  Vyr::GUIButton* GetCloseButton() const { return close_.Get(); }
  OrvWidgetList* GetPromptList() const { return prompts_.Get(); }
  const std::vector<int32_t>& GetPrompts() const { return shown_; }

 private:
  void BuildPrompts();
  // Reports the close and starts the disappearing, once.
  void Close();

  Vyr::StrongRef<Vyr::GUIButton> close_;
  Vyr::StrongRef<OrvWidgetList> prompts_;
  std::vector<int32_t> shown_;
};
