#pragma once
// A row of the communication selector: one voiceline as a line of text, which reports its choice to
// the selector.
#include <string>

#include "engine/core/ref_obj.h"
#include "engine/core/singleton.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_selector.h"

class DskVoicelineClass;

class DskCommunicationMenuSelectorVoiceline : public Vyr::GUIWidget,
                                              public Vyr::Observable,
                                              public DskCommunicationMenuSelectorItem {
  VYR_DECLARE_CLASS(DskCommunicationMenuSelectorVoiceline)
 public:
  static constexpr float kTextInset = 34, kGutter = 23;

  explicit DskCommunicationMenuSelectorVoiceline(std::string name = "unnamed");

  // Takes the class and lays the row out: its height follows its text.
  void SetVoiceline(DskVoicelineClass* voiceline);
  DskVoicelineClass* GetVoiceline() const;
  void SetSize(Vyr::Point2D<float> size) override;
  // Builds `SendVoiceline` with the voiceline's name for the observers.
  void Choose();

  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  int RenderWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset, int param) override;

 private:
  void LayOut();

  Vyr::StrongRef<Vyr::Object> voiceline_;
  std::string text_;
};
