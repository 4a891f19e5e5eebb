#pragma once
// Controller button pictures for texts and prompts: the glyph set fills the sprite-information
// table's 34 controller entries every frame (the bound Steam Input origins, or fixed pad sprites),
// and the pictures load from PNG files.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/ref_obj.h"
#include "game/rules/content/sprite_info_manager.h"

namespace Vyr {
class Texture;
}

class DskControllerGlyphSet : public DskControllerGlyphSprites {
 public:
  static constexpr int kActionCount = 30;  // 26 digital, then "Move", "Camera", "RTrig", "LTrig"
  static constexpr int kMaxOrigins = 8;
  static constexpr int kEntryCount = 34;
  static constexpr uint32_t kFirstEntry = 74;
  static constexpr uint32_t kNoOrigin = 406;
  static constexpr const char* kActionSet = "DuskvaneControls";

  // Actions in the order of the origin table: the 26 buttons, then the four analog actions.
  enum Action : int {
    X = 0, Y = 1, A = 2, B = 3, LT = 4, RT = 5, RB = 6, LB = 7, DIR_L = 8, DIR_R = 9, DIR_U = 10, DIR_D = 11,
    MENU = 12, VIEW = 13, MOVE = 26, CAMERA = 27,
  };
  // The action whose glyph each of the 34 controller entries shows.
  static constexpr std::array<int, kEntryCount> kEntryActions = {
      A,  Y,  DIR_L, B,    LB,     RB,   X,    MENU, DIR_R, MOVE,  CAMERA, VIEW,  LT,    RT,    A,     B,    X,
      Y,  DIR_L, DIR_R, DIR_U, DIR_D, LB, RB, RT, LT, MOVE, CAMERA, MENU, VIEW, DIR_D, DIR_U, DIR_D, RB};
  // The pad's fixed sprites in "textures\\gui_emw.tex". Entry 21 is the pad-down button like entry 30
  // and shows the same sprite, so a Steam glyph shown before does not stay on it.
  static constexpr std::array<uint32_t, kEntryCount> kFixedSprites = {
      1074, 1149, 1150, 1075, 1152, 1153, 1148, 175,  1151, 1146, 1147, 185,  1154, 1155, 1055, 1056, 1066,
      1067, 1068, 1071, 1069, 1070, 1059, 1063, 1060, 1064, 1058, 1062, 1061, 1065, 1070, 727,  728,  1153};

  DskControllerGlyphSet();
  ~DskControllerGlyphSet() override;

  void Update(float dt) override { RefreshOrigins(dt); }
  void FillPlatformInputGlyphs(Vyr::SpriteInfoArray& table) override;
  void FillPadGlyphs(Vyr::SpriteInfoArray& table) override;

  // Reads the origins bound to every action of the active Steam pad and advances the clock.
  void RefreshOrigins(float dt);
  // Origins bound to an action (its index in the action order) for the glyph cycle.
  void SetOrigins(int action, const int32_t* origins, int count);
  // The origin shown for the action now: with c bindings each shows for 6 / c s of a 6 s cycle.
  uint32_t CurrentOrigin(int action) const;
  void SetTimer(float seconds) { timer_ = seconds; }

  Vyr::Texture* GetFixedTexture() const { return fixed_.Get(); }
  Vyr::Texture* GetStoredGlyphs() const { return stored_.Get(); }
  Vyr::Texture* GetGeneratedGlyphs() const { return generated_.Get(); }

 private:
  uint64_t actionSet_ = 0;
  Vyr::StrongRef<Vyr::Texture> fixed_;
  Vyr::StrongRef<Vyr::Texture> stored_;
  // Without a device texture until the initializer fills it.
  Vyr::StrongRef<Vyr::Texture> generated_;
  int32_t origins_[kActionCount][kMaxOrigins] = {};
  int32_t originCounts_[kActionCount] = {};
  float timer_ = 0.0f;
};

// A PNG file on disk as a texture whose sprite 0 has the image's size; null for an empty path, a
// file that does not open or load, or one without the PNG signature. The caller owns one reference.
Vyr::Texture* LoadGlyphPNG(const std::string& path);
