#pragma once
// The overlay's side of the communication centre in tests: the portrait anchors, what was sent, and a
// stage that takes the widgets the centre adds and is updated as the overlay updates its elements; and
// an overlay widget that hands the widgets' communication events to the centre, as the game's does.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/ref_obj.h"
#include "engine/gui/gui_widget.h"
#include "engine/gui/widget.h"
#include "game/screens/common/communication_center.h"
#include "game/screens/common/communication_gui_model.h"

namespace CommunicationTest {

class StageModel : public IDskCommunicationGuiModel {
 public:
  bool IsCommunicationAvailable() override { return available; }
  Vyr::Point3D<float> GetCommunicationAnchor() override { return anchor; }
  void ChangeCommunicationGlow(float) override {}
  std::optional<Vyr::Point3D<float>> GetBalloonAnchor(DskCharacterInstanceBase* character) override {
    auto found = anchors.find(character);
    if (found == anchors.end()) return std::nullopt;
    return found->second;
  }
  std::string GetCharacterClassName() override { return {}; }
  void SendVoiceline(const std::string& name) override { sent.push_back("voiceline " + name); }
  void SendEmoticon(const std::string& name) override { sent.push_back("emoticon " + name); }
  void SendCardAddedMessage(Vyr::Object*) override {}
  void SendCardRemovedMessage(Vyr::Object*) override {}
  void SendCardUpgradedMessage(Vyr::Object*, Vyr::Object*) override {}
  void AddOverlay(Vyr::AppObject* frame) override { stage->InsertObject(frame, Vyr::GUIWidget::WIDGETS, 1); }
  void SetMuted(DskCharacterInstanceBase*, bool) override {}

  std::vector<Vyr::GUIWidget*> Shown() const {
    return {stage->Widgets().Members().begin(), stage->Widgets().Members().end()};
  }
  void UpdateStage(float dt) {
    const std::vector<Vyr::GUIWidget*> shown = Shown();
    std::vector<Vyr::StrongRef<Vyr::GUIWidget>> held(shown.begin(), shown.end());
    for (Vyr::GUIWidget* widget : shown) widget->UpdateWidget(dt, {0, 0, 0});
  }

  bool available = true;
  Vyr::Point3D<float> anchor{640, 700, 0};
  std::map<DskCharacterInstanceBase*, Vyr::Point3D<float>> anchors;
  std::vector<std::string> sent;
  Vyr::StrongRef<Vyr::GUIWidget> stage{new Vyr::GUIWidget("overlay")};
};

class Overlay : public Vyr::GUIWidget {
 public:
  explicit Overlay(DskCommunicationCenter* center) : Vyr::GUIWidget("overlay"), center_(center) {}
  int ProcessEvent(Vyr::VyrEvent* event) override {
    if (event->kind == &DskEventCommunication::kKind) {
      center_->HandleEvent(static_cast<DskEventCommunication*>(event));
      return 0;
    }
    return Vyr::GUIWidget::ProcessEvent(event);
  }

 private:
  DskCommunicationCenter* center_;
};

}  // namespace CommunicationTest
