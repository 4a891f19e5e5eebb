#pragma once
// The battle's communication rose: holding the rose button opens four slots around the cursor, three
// battle emoticons and the full selection; releasing over a slot sends a communication request.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/app_object.h"
#include "engine/core/ref_obj.h"
#include "engine/gui/events.h"

namespace Vyr {
class Texture;
}  // namespace Vyr
class DskDungeon;
class DskEmoticonClass;
class EmwDungObj;

// The rose's fourth slot asks the board for the full emoticon selection at the rose's centre.
struct DskEventOpenEmoticonSelection : Vyr::Event {
  static const char kKind;
  DskEventOpenEmoticonSelection(float x_, float y_, Vyr::RefObj* figure_)
      : Vyr::Event(&kKind, 0, nullptr), x(x_), y(y_), figure(figure_) {}
  float x, y;
  Vyr::RefObj* figure;
};

class DskCommunicationRose : public Vyr::AppObject {
  VYR_DECLARE_CLASS(DskCommunicationRose)
 public:
  static constexpr float kSlotOffset = 78, kIconOffset = 84, kDeadZone = 40, kCloseTime = 0.3f;
  enum Slot : int { LEFT = 0, UP = 1, RIGHT = 2, DOWN = 3, CENTRE = 4 };

  explicit DskCommunicationRose(std::string name = "unnamed");
  ~DskCommunicationRose() override;

  int Update(Vyr::VyrTime dt) override;
  int Render(Vyr::VyrTime dt) override;
  // Acts on the selection once and starts closing; later calls do nothing.
  void Confirm();

  // Set by the board component right after construction.
  std::vector<DskEmoticonClass*> entries;
  float centreX = 0, centreY = 0;
  uint32_t colour = 0xFFFFFFFFu;
  Vyr::WeakRef target;
  Vyr::WeakRef board;

  std::optional<int> GetSelection() const { return selection_; }
  float GetHighlight(int slot) const { return highlight_[static_cast<size_t>(slot)]; }
  bool IsClosing() const { return closing_; }
  // 0.3 s after the confirmation.
  bool IsEnded() const { return closing_ && closingTime_ >= kCloseTime; }
  float GetOpenTime() const { return openTime_; }

 private:
  std::optional<int> ComputeSelection();

  Vyr::StrongRef<Vyr::Texture> texture_;
  std::optional<int> selection_;
  float openTime_ = 0, closingTime_ = 0;
  std::array<float, 5> highlight_{};
  bool closing_ = false;
};

// Sends the request for a figure (its id) or else the screen point on the floor; no emoticon means
// "emo_021".
void DskSendCommunicationRequest(DskDungeon* board, Vyr::RefObj* figure, DskEmoticonClass* emoticon, float x, float y);
// The hero class's battle emoticons by rarity, then by name.
std::vector<DskEmoticonClass*> DskGetBattleEmoticons(Vyr::Object* hero);
// 0 green, 1 blue, 2 red: the primary nearest to the colour (ties keep the lower index).
int DskNearestPrimaryColorIndex(uint32_t colour);
