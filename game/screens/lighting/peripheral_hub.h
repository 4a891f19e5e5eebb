#pragma once
// The game's RGB lighting director. It follows the screens and the local hero's battle values and
// paints every keyboard of the lighting devices once per frame: an ambient grey, the mana bar on
// the function keys, the Razer mouse and mousepad, the Logitech zones and a list of short effects.
// The game object clears the device grids before its children update and sends them after.
#include <cstdint>
#include <list>
#include <vector>
#include <memory>
#include <string>

#include "engine/core/class_registry.h"
#include "engine/core/ref_obj.h"
#include "engine/storage/random_engine.h"

namespace Vyr {
class PeripheralImplInterface;
}

class DskPeripheralHub : public Vyr::Object {
  VYR_DECLARE_CLASS(DskPeripheralHub)
 public:
  static constexpr uint32_t kAmbient = 0xFF323232;
  static constexpr uint32_t kManaColour = 0xFF0000FF;
  static constexpr uint32_t kFirstFunctionKey = 0x70;  // F1
  static constexpr int kManaKeys = 13;                 // F1 to F13
  static constexpr float kCastInterval = 0.1f;
  static constexpr uint32_t kCountdownColour = 0xFF3232FF;
  // The lighting draws from an engine of its own: runs must not depend on which devices are present.
  static constexpr uint32_t kRandomSeed = 5489;

  // A short animation painted on every device; finished effects are dropped by the hub's update.
  class GenericEffect {
   public:
    explicit GenericEffect(DskPeripheralHub* hub) : hub_(hub) {}
    virtual ~GenericEffect() = default;
    virtual void Update(float dt) = 0;
    bool finished = false;

   protected:
    // The hub owns its effects: a reference back would keep both alive for good.
    DskPeripheralHub* hub_;
  };

  // Two bright bands running from the middle of the keyboard to both edges.
  class ShockwaveEffect : public GenericEffect {
   public:
    ShockwaveEffect(DskPeripheralHub* hub, uint32_t colour_) : GenericEffect(hub), colour(colour_) {}
    void Update(float dt) override;
    float progress = 0.0f;
    uint32_t colour;
  };

  // Two shield halves that meet in the middle, hold and rise.
  class BlockEffect : public GenericEffect {
   public:
    using GenericEffect::GenericEffect;
    void Update(float dt) override;
    float progress = 0.0f;
    int32_t phase = 0;
  };

  // A three-column band crossing the keyboard after a delay; the Chroma Link strip follows it.
  class SwipeEffect : public GenericEffect {
   public:
    SwipeEffect(DskPeripheralHub* hub, uint32_t colour_, float delay)
        : GenericEffect(hub), progress(-delay), colour(colour_) {}
    void Update(float dt) override;
    float progress;
    uint32_t colour;

   protected:
    // The band's column on a keyboard of that width.
    virtual int32_t Position(uint32_t columns) const = 0;
  };
  // Runs from the left edge to the right.
  class SwipeEffectLeft : public SwipeEffect {
   public:
    using SwipeEffect::SwipeEffect;

   protected:
    int32_t Position(uint32_t columns) const override;
  };
  // Runs from the right edge to the left.
  class SwipeEffectRight : public SwipeEffect {
   public:
    using SwipeEffect::SwipeEffect;

   protected:
    int32_t Position(uint32_t columns) const override;
  };

  // One left swipe a second, the first one second after the start, until the count runs out.
  class CountdownEffect : public GenericEffect {
   public:
    CountdownEffect(DskPeripheralHub* hub, int32_t count_, uint32_t colour_)
        : GenericEffect(hub), count(count_), colour(colour_) {}
    void Update(float dt) override;
    float timer = 0.0f;
    int32_t count;
    uint32_t colour;
  };

  // A ripple around one key.
  class CastEffect : public GenericEffect {
   public:
    CastEffect(DskPeripheralHub* hub, uint8_t column, uint8_t row);
    void Update(float dt) override;
    float progress = 0.0f;
    uint32_t colour = kManaColour;
    uint8_t centreColumn, centreRow;
    float grid[5][5] = {};
  };

  // Gold drops falling from the top row for three seconds.
  class GoldenRainEffect : public GenericEffect {
   public:
    using GenericEffect::GenericEffect;
    void Update(float dt) override;
    struct Drop {
      int32_t column, row;
      float stepTimer;
    };
    float time = 0.0f;
    std::vector<Drop> drops;  // kept grown: spawning stops allocating
    float spawnTimer = 0.0f;
  };

  // A red glow on the bottom row with sparks rising from it.
  class HealEffect : public GenericEffect {
   public:
    using GenericEffect::GenericEffect;
    void Update(float dt) override;
    struct Particle {
      int32_t column, row, life;
      float stepTimer;
    };
    float time = 0.0f;
    float intensity = 0.0f;
    std::vector<Particle> particles;  // kept grown: spawning stops allocating
    float spawnTimer = 0.0f;
  };

  explicit DskPeripheralHub(std::string name = "unnamed");
  // Drops the effects and leaves the devices in the backlight grey of the custom settings.
  ~DskPeripheralHub() override;

  // Takes the vendors' implementations and sets up the Logitech and SteelSeries ones.
  void Init();
  int Update(Vyr::VyrTime elapsed) override;
  // Screen changes and the battle events the game object hands on; never consumes an event.
  int ProcessEvent(Vyr::VyrEvent* event) override;

  void SetHP(int32_t value);
  void SetMana(int32_t value);
  // Each does nothing while no lighting device is present.
  void AddShockwave(uint32_t colour);
  void AddHeal();
  void AddSwipe(uint32_t colour, bool left, float delay);

  int32_t GetHP() const { return hp_; }
  int32_t GetMana() const { return mana_; }
  int32_t GetManaShown() const { return manaShown_; }
  const std::list<std::unique_ptr<GenericEffect>>& GetEffects() const { return effects_; }
  // The draws of the rain and the sparks.
  Vyr::RandomEngine& GetRandom() { return random_; }

 private:
  void OnScreenChanged(int32_t screen);
  void OnForwarded(Vyr::VyrEvent* inner);
  void ManaStep(float dt);
  void PaintLogitechZones();
  void Append(GenericEffect* effect) { effects_.emplace_back(effect); }

  std::shared_ptr<Vyr::PeripheralImplInterface> razer_;
  std::shared_ptr<Vyr::PeripheralImplInterface> steelseries_;
  std::shared_ptr<Vyr::PeripheralImplInterface> logitech_;
  int32_t hp_ = -1;
  int32_t mana_ = -1;
  int32_t manaShown_ = -1;
  float castTimer_ = 0.0f;
  std::list<std::unique_ptr<GenericEffect>> effects_;
  Vyr::RandomEngine random_{kRandomSeed};
};
