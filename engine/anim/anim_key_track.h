#pragma once
// Keyframe tracks of animation components: values at normalized times in [0, 1], interpolated in
// between and wrapping from the last keyframe back to the first over the rest of the timeline.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/object_serializator.h"
#include "engine/fx/fx_record.h"
#include "engine/storage/stream_serializator.h"

namespace Vyr {

namespace AnimKeyValue {
// a + f * (b - a) per kind; bytes and colour channels are computed with the signed difference and
// truncated toward zero.
inline float Lerp(float a, float b, float f) { return a + f * (b - a); }
inline Point2D<float> Lerp(Point2D<float> a, Point2D<float> b, float f) {
  return {Lerp(a.x, b.x, f), Lerp(a.y, b.y, f)};
}
inline uint8_t Lerp(uint8_t a, uint8_t b, float f) {
  const float v = float(a) + f * float(int(b) - int(a));
  // Keyframe times far apart in a file can make f NaN; the start value holds then.
  if (std::isnan(v)) return a;
  return v <= 0.0f ? 0 : v >= 255.0f ? 255 : uint8_t(v);
}
inline Color Lerp(Color a, Color b, float f) {
  return Color(Lerp(a.r(), b.r(), f), Lerp(a.g(), b.g(), f), Lerp(a.b(), b.b(), f), Lerp(a.a(), b.a(), f));
}

// The file form of one keyframe's value, after its f32 time.
inline bool Serialize(ObjectSerializator* s, float& v) { return FxRecord::F32(s, v); }
inline bool Serialize(ObjectSerializator* s, Point2D<float>& v) { return FxRecord::Pair(s, v); }
inline bool Serialize(ObjectSerializator* s, uint8_t& v) {
  uint8_t bytes[4] = {v, 0, 0, 0};  // the value and three filler bytes
  if (!s->SerializeBytes(bytes, 4)) return false;
  v = bytes[0];
  return true;
}
inline bool Serialize(ObjectSerializator* s, Color& v) { return s->Serialize32(&v.argb, 1); }
}  // namespace AnimKeyValue

template <class V>
class AnimKeyTrack {
 public:
  struct Key {
    float time;
    V value;
    bool operator==(const Key&) const = default;
  };
  // Bytes of one keyframe in a file: the time and the value.
  static constexpr uint32_t kKeyBytes = std::is_same_v<V, Point2D<float>> ? 12u : 8u;

  explicit AnimKeyTrack(V defaultValue) : default_(defaultValue) { Reset(); }

  // Back to the single keyframe (0, default).
  void Reset() { keys_.assign(1, Key{0.0f, default_}); }

  V Evaluate(float t) const {
    if (keys_.empty()) return default_;
    if (keys_.size() == 1 || !(t >= keys_.front().time)) return keys_.front().value;
    const Key& last = keys_.back();
    if (t == last.time) return last.value;
    if (t > last.time) {
      if (last.time >= 1.0f) return last.value;
      return AnimKeyValue::Lerp(last.value, keys_.front().value, (t - last.time) / (1.0f - last.time));
    }
    // The first keyframe later than t; its predecessor is at or before t.
    size_t lo = 0, hi = keys_.size() - 1;
    while (hi - lo > 1) {
      const size_t mid = (lo + hi) / 2;
      if (keys_[mid].time <= t)
        lo = mid;
      else
        hi = mid;
    }
    const Key& a = keys_[lo];
    const Key& b = keys_[hi];
    const float span = b.time - a.time;
    return span > 0.0f ? AnimKeyValue::Lerp(a.value, b.value, (t - a.time) / span) : a.value;
  }

  // Returns the index of the keyframe set.
  size_t SetKey(float t, V v) {
    if (keys_.empty()) {
      keys_.push_back({0.0f, v});
      return 0;
    }
    if (t <= 0.0f) {
      keys_.front().value = v;
      return 0;
    }
    for (size_t i = 0; i < keys_.size(); ++i) {
      if (keys_[i].time > t) {
        keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(i), Key{t, v});
        return i;
      }
      if (keys_[i].time == t) {
        keys_[i].value = v;
        return i;
      }
    }
    keys_.push_back({t, v});
    return keys_.size() - 1;
  }

  // Copies the keyframes within [from, to] so that `from` lands on `start`.
  void CopyKeys(float from, float to, float start) {
    const std::vector<Key> copy = keys_;
    for (const Key& k : copy)
      if (from <= k.time && k.time <= to) SetKey(k.time - from + start, k.value);
  }

  // Multiplies every time by the factor; keyframes pushed past 1.0 are dropped.
  void ScaleTimes(float factor) {
    for (size_t i = 0; i < keys_.size(); ++i) {
      keys_[i].time *= factor;
      if (keys_[i].time > 1.0f) {
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(i), keys_.end());
        return;
      }
    }
  }

  // A u32 count, then the keyframes. A count of 0 reads as the default keyframe; a count the record
  // cannot hold fails before anything is sized by it.
  bool Serialize(ObjectSerializator* s) {
    uint32_t count = static_cast<uint32_t>(keys_.size());
    if (!s->Serialize32(&count, 1)) return false;
    if (s->IsLoading()) {
      if (!CountFits(s, count, kKeyBytes)) return false;
      keys_.assign(count, Key{0.0f, default_});
    }
    for (Key& k : keys_)
      if (!FxRecord::F32(s, k.time) || !AnimKeyValue::Serialize(s, k.value))
        return false;
    if (s->IsLoading() && keys_.empty()) Reset();
    return true;
  }

  const std::vector<Key>& Keys() const { return keys_; }
  std::vector<Key>& Keys() { return keys_; }
  V GetDefault() const { return default_; }

 private:
  std::vector<Key> keys_;
  V default_;
};

using AnimPointTrack = AnimKeyTrack<Point2D<float>>;
using AnimFloatTrack = AnimKeyTrack<float>;
using AnimByteTrack = AnimKeyTrack<uint8_t>;
using AnimColorTrack = AnimKeyTrack<Color>;

}  // namespace Vyr
