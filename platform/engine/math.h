#pragma once
// Small vector types and the numeric helpers the game code uses.

#include <algorithm>
#include <cmath>
#include <limits>

namespace marble::engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3, Vec3) = default;
  Vec2 xy() const { return {x, y}; }
};

inline float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
inline float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// 3s^2 - 2s^3 with s clamped to [0, 1].
inline float SmoothStep01(float t) {
  const float s = Clamp01(t);
  return 3 * s * s - 2 * s * s * s;
}

// Moves `current` toward `target` by at most `maxDelta`, never overshooting.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Equal within float rounding: |b - a| < max(1e-6 * max(|a|, |b|), 8 * epsilon), where epsilon is the
// smallest positive (denormal) float, the same tolerance the glide routines rely on.
inline bool Approximately(float a, float b) {
  const float tiny = std::numeric_limits<float>::denorm_min();
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), tiny * 8);
}

// Rounds half to even, as the canvas scale rules expect.
inline float RoundHalfEven(float v) { return std::nearbyint(v); }

}  // namespace marble::engine
