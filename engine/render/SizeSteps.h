// The pixel sizes that vector art and glyphs are rasterised at: steps of a quarter octave, so a
// picture is never drawn from more than 19 % more pixels than it covers, and a slow zoom makes new
// pixels only every few percent of growth rather than every frame.
#pragma once

#include <algorithm>
#include <cmath>

namespace engine {

/// The smallest step >= `pixels`, clamped to [minStep, maxStep].
inline int QuarterOctaveStep(float pixels, int minStep, int maxStep) {
  if (!(pixels > static_cast<float>(minStep))) return minStep;
  if (pixels >= static_cast<float>(maxStep)) return maxStep;
  const float quarters = std::ceil(std::log2(pixels) * 4.0f - 1e-4f);
  const int step = static_cast<int>(std::ceil(std::exp2(quarters / 4.0f) - 1e-3f));
  return std::clamp(step, minStep, maxStep);
}

}  // namespace engine
