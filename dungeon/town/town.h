#pragma once
// The town hub between runs: a layered scene of billboards seen through a camera that glides between
// named viewpoints, with its own wind, seed and effects. The game derives its town from it.
#include <cstdint>
#include <string>

#include "engine/app/app_object.h"
#include "engine/core/geometry.h"
#include "engine/core/singleton.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class App;
}

class EmwTown : public Vyr::AppObject {
  VYR_DECLARE_CLASS(EmwTown)
 public:
  static constexpr uint8_t kVersion = 1;
  enum Groups : Vyr::VyrGroup { BILLBOARDS = 0, CAMERA_FRAMES = 1, EFFECTS = 2, EFFECTS_SCREENSPACE = 3 };

  ~EmwTown() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  bool Serialize(Vyr::ObjectSerializator* serializator) override;

  // Seeds the town's own generator; only later draws see the new seed.
  void SetTownSeed(uint32_t seed);
  uint32_t GetTownSeed() const { return townSeed_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool IsEnabled() const { return enabled_; }
  // A uniform draw in [0, 1) from the town's generator.
  float NextUniform();

  bool clipping = false;
  Vyr::Point3D<float> cameraTarget{0, 0, 0};
  uint32_t fogColor = 0xFF444575u;
  float windSpeed = 3.0f;
  float hurricaneSpeed = 5.0f;
  float treeSkewMin = -0.05f;
  float treeSkewMax = 0.2f;
  float windNoiseScale = 0.05f;
  Vyr::Point2D<float> normalWindTime{15.0f, 30.0f};
  Vyr::Point2D<float> hurricaneTime{5.0f, 7.0f};
  // The crow left out of this town, 0 to 5.
  uint8_t missingCrow = 0;
  // Seconds left in the current calm or gust phase.
  float windPhaseTimer = 0.0f;
  bool seasonal = false;

 protected:
  explicit EmwTown(std::string name);

 private:
  Vyr::AppObjectList billboards_{Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED};
  Vyr::AppObjectList cameraFrames_{Vyr::IDynGroup::FLAG_HOLDS_REFERENCES | Vyr::IDynGroup::FLAG_SERIALIZED};
  Vyr::AppObjectList effects_{Vyr::IDynGroup::FLAG_HOLDS_REFERENCES};
  Vyr::AppObjectList screenEffects_{Vyr::IDynGroup::FLAG_HOLDS_REFERENCES};
  Vyr::RandomEngine random_;
  uint32_t townSeed_ = 0;
  bool enabled_ = true;
};

// The game's town: the one made at start-up and filled from the town file.
class DskTown : public EmwTown, public Vyr::SingletonEx<DskTown> {
  VYR_DECLARE_CLASS(DskTown)
 public:
  static constexpr const char* kTownFile = "data\\town.vyr";

  explicit DskTown(std::string name = "unnamed");

  // Creates the town "town" and reads `fileName` into it through the packages. A missing file
  // leaves the town empty (with the root's warning); a file whose root is not a town is refused
  // with an error line before anything is made, and so is a record that does not load. Null when
  // refused; the caller owns one reference otherwise.
  static DskTown* Load(const std::string& fileName = kTownFile);

  // The town kept in the application's idle layers goes back to the active ones, behind the
  // screens inserted after it; a town already drawn stays where it is.
  static void ShowBehindScreens(Vyr::App* app);
};
