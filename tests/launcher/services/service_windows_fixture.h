#pragma once
// The launcher's service windows on the recording device, opened as the start-up, the main menu
// and the side buttons open them: their frames as the content builder writes them in an in-memory
// package, the English texts, a save manager with a current profile over a scratch folder that is
// also the working folder, the engine's application object and the launcher windows layer, and
// input scripted as the window procedure delivers it. Web services go to a local HTTP server.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/app.h"
#include "engine/gui/gui_frame.h"
#include "engine/storage/save_manager2.h"
#include "launcher/core/profile.h"
#include "launcher/gui/gui_layer.h"
#include "tests/engine/gui/gui_fixture.h"
#include "tests/engine/online/local_http_server.h"
#include "tests/engine/storage/memory_package.h"

namespace ServiceWindowsTest {

namespace fs = std::filesystem;

// The parts of a multipart form body in the order they were sent: (name, content).
std::vector<std::pair<std::string, std::string>> FormParts(const VyrTest::HttpRequest& request);

// A local service that answers every request at once with the status.
class LocalService {
 public:
  explicit LocalService(int answer = 200)
      : status(answer), server([this](const VyrTest::HttpRequest&) -> std::optional<std::string> {
          if (hold) return std::nullopt;
          return VyrTest::LocalHttpServer::Response(status, "ok");
        }) {}
  std::string Url(const std::string& path) const { return server.Url(path); }

  std::atomic<int> status;
  // Holds each request open until Answer or Release.
  std::atomic<bool> hold{false};
  VyrTest::LocalHttpServer server;
};

class ServiceWindowsFixture : public GuiTest::GuiFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // One frame of the program: the application and the windows layer update, then the input's
  // edges end.
  void Frame(float dt = 0.05f);
  // Frames until `done` holds or a generous number passed; false on the limit. The transfers run
  // on their own threads, so this waits a little between frames.
  template <class Done>
  bool FramesUntil(Done done) {
    for (int i = 0; i < 400 && !done(); ++i) {
      Frame(0.0f);
      WaitBriefly();
    }
    return done();
  }
  static void WaitBriefly();
  // A left click at the centre of the rectangle, pressed and released in two frames.
  void ClickAt(float x, float y);
  void Click(Vyr::GUIWidget* widget);
  void PressKey(int key, float dt = 0.01f);

  // The application's windows of the class (front first), and the layer's.
  template <class T>
  std::vector<T*> AppWindows() {
    return Of<T>(app.Get());
  }
  template <class T>
  std::vector<T*> LayerWindows() {
    return Of<T>(layer.Get());
  }
  template <class T>
  static std::vector<T*> Of(Vyr::Object* parent) {
    std::vector<Vyr::Object*> objects;
    parent->EnumObjects(Vyr::VYR_GROUP_MULTIPLE, objects);
    std::vector<T*> out;
    for (Vyr::Object* object : objects)
      if (T* t = Vyr::Cast<T>(object)) out.push_back(t);
    return out;
  }

  // The launcher's three fonts, rasterised as the content builder does, for measured texts.
  void AddLauncherFonts();

  OrvProfile* Profile() const { return Vyr::Cast<OrvProfile>(manager->GetCurProfile()); }
  // Removes the current profile: the save manager has none.
  void DropProfile();

  fs::path dir;
  VyrTest::MemoryPackage* package = nullptr;
  Vyr::SaveManager2* manager = nullptr;
  Vyr::StrongRef<Vyr::App> app;
  Vyr::StrongRef<OrvGUILayer> layer;
  bool online = true;

 private:
  fs::path previousDir_;
};

}  // namespace ServiceWindowsTest
