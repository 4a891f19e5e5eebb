#pragma once
// The timing and sound of a speech line on the board: it waits, appears, stays for the length of its
// voice (at least 5 s), hides and removes itself. A line that starts to appear closes every other
// line still shown. The bubble itself is drawn elsewhere from the text, font, height and anchor.
#include <cstdint>
#include <string>

#include "dungeon/scene/dung_obj.h"
#include "engine/core/singleton.h"

namespace Vyr {
class Font;
class SoundStream;
class Texture;
}  // namespace Vyr

// Where the bubble points, e.g. the speaker's screen position.
class EmwDialogAnchorProvider {
 public:
  virtual ~EmwDialogAnchorProvider() = default;
  virtual Vyr::Point2D<float> GetDialogAnchor() = 0;
};

class EmwDialogObj : public EmwDungObj, public Vyr::AutoInstanceList<EmwDialogObj> {
  VYR_DECLARE_CLASS(EmwDialogObj)
 public:
  enum State : uint32_t { STATE_WAITING, STATE_APPEARING, STATE_SHOWN, STATE_HIDING, STATE_CLOSED };
  static constexpr float kWrapWidth = 318.0f;
  static constexpr float kMinShowTime = 5.0f;
  static constexpr int kFontIndex = 8;

  EmwDialogObj(std::string text, uint32_t paramC, float appearDelay);
  ~EmwDialogObj() override;

  // The process-wide anchor source; none unless someone installs one, and then the anchor stays.
  static void SetAnchorProvider(EmwDialogAnchorProvider* provider);
  static EmwDialogAnchorProvider* GetAnchorProvider();

  // Stores the text and the bubble's height for it.
  void SetText(const std::string& value);
  // The spoken line; the dialog holds one reference.
  void SetVoiceStream(Vyr::SoundStream* stream);
  // Straight to closed; the voice fades out over 0.1 s.
  void Close();

  // Stays at the view centre, follows the anchor, and steps through its states.
  bool UpdateObj(float dt, EmwDungeonBase* scene) override;
  // The text, then the two parameters, the bubble height, state, rate, progress and anchor.
  bool Serialize(Vyr::ObjectSerializator* serializator, EmwDungeonBase* scene) override;

  Vyr::Font* GetFont() const { return font_; }
  Vyr::Texture* GetTexture() const { return texture_; }
  Vyr::SoundStream* GetVoiceStream() const { return voice_; }

  std::string text;
  uint32_t paramA = 0, paramB = 0, paramC = 0;
  float bubbleHeight = 0;
  uint32_t dialogState = STATE_WAITING;
  float rate = 1.0f;
  float progress = 1.0f;
  float anchorX = 0, anchorY = 0;
  float anchorVelocity = 0;

 private:
  void FollowAnchor(float dt);

  Vyr::SoundStream* voice_ = nullptr;  // one reference
  Vyr::Font* font_ = nullptr;          // one reference
  Vyr::Texture* texture_ = nullptr;    // one reference
};
