#pragma once
// The application layer that holds the launcher's windows in its one group "Windows": it updates
// and draws them and passes events between them.
#include "engine/app/app_object.h"
#include "engine/core/singleton.h"

namespace Vyr {
class GUIFrame;
}

class OrvGUILayer : public Vyr::AppObject, public Vyr::SingletonEx<OrvGUILayer> {
  VYR_DECLARE_CLASS(OrvGUILayer)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  explicit OrvGUILayer(std::string name = "GUILayer");
  ~OrvGUILayer() override;

  int Update(Vyr::VyrTime dt) override;
  int ProcessEvent(Vyr::VyrEvent* event) override;
  int Render(Vyr::VyrTime dt) override;

  // Shows the survey side widget "survey_widget" (created on first use) or removes it. The insert
  // or remove result, else 0.
  int ShowSurveyWidget(bool show);
  // Opens the changelog window "Changelog" on "changelog_dsk.txt" when that exists; null otherwise.
  Vyr::GUIFrame* ShowChangelog();
  // From now on keeps the pointer input closed and releases the layer once its last window is gone.
  void SetReleaseWhenEmpty() { releaseWhenEmpty_ = true; }
  bool GetReleaseWhenEmpty() const { return releaseWhenEmpty_; }

  Vyr::AppObjectList& Windows() { return windows_; }

 private:
  Vyr::AppObjectList windows_{3};
  bool releaseWhenEmpty_ = false;
};
