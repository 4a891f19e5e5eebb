#pragma once
// The languages window: the products of the launcher family, each with the language the launcher
// uses for it; a product's button opens the language selection, OK applies the languages. The
// restart question of both language windows lives here.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/gui/gui_frame.h"

namespace Vyr {
class GUIButton;
}

class OrvWindowLanguages : public Vyr::GUIFrame {
  VYR_DECLARE_CLASS(OrvWindowLanguages)
 public:
  static void RegisterProperties(::Vyr::CppClass* cls);
  static constexpr const char* kFrameFile = "frames\\window_languages_steam.proto_frm";
  enum EventId : int32_t { ID_OK = 1, ID_MORE = 2, ID_FIRST_PRODUCT = 1000, ID_LAST_PRODUCT = 1010 };

  struct Product {
    std::string name;
    Vyr::GUIWidget* entry = nullptr;  // owned by the frame's child groups
  };

  explicit OrvWindowLanguages(std::string name = "unnamed");
  ~OrvWindowLanguages() override;

  void SetupProduct(uint32_t index);
  void ApplyLanguages();
  // Asks whether the launcher may restart with the new language; `listener` hears the answer.
  static void AskRestart(Vyr::GUIFrame* listener);

  int ProcessEvent(Vyr::VyrEvent* event) override;
  int UpdateWidget(Vyr::VyrTime dt, Vyr::Point3D<float> offset) override;
  bool Import(int type, const std::string& path) override;
  void RebuildPadTargets();

  Vyr::GUIButton* GetOkButton() const { return ok_; }
  Vyr::GUIButton* GetMoreButton() const { return more_; }
  const std::vector<Product>& GetProducts() const { return products_; }

 private:
  void Activate(int32_t id);

  Vyr::GUIButton* ok_ = nullptr;
  Vyr::GUIButton* more_ = nullptr;
  Vyr::GUIWidget* languages_ = nullptr;
  Vyr::GUIWidget* buttons_ = nullptr;
  std::vector<Product> products_;
  // Index: the launcher game id, 0 for the launcher itself.
  std::vector<std::string> productLanguages_;
  float aspect_ = 0;
};
