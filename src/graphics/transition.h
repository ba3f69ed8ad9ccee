#pragma once
// Pieces of the transitions shared by their files: the speed setting, the rule image and
// the circle effects.

namespace hotaru {

struct Engine;

// Effect numbers with a meaning of their own (the rest of 1-24 are listed in
// transition_draw.cpp).
inline constexpr int kEffectCapture = 0;
inline constexpr int kEffectInstant = 4;
inline constexpr int kEffectGrowingCircle = 17;
inline constexpr int kEffectShrinkingCircle = 18;
inline constexpr int kEffectLastAnimated = 24;
inline constexpr int kEffectRuleFade = 126;  // MFADE
inline constexpr int kEffectTimedFade = 127;

// The transition speed S11 (0-4); any other value counts as 0.
int TransitionSpeed(const Engine &e);

// A new 8-bit rule image of the screen's size with a grey palette replaces the old one:
// pattern 0 rows from the top and bottom edges, 1 columns from both side edges, 2 random
// pixels, 3-5 random blocks of 4, 16, 64 pixels, 6 and 7 random rows, 8 diagonal 40-pixel
// blocks, 9 a horizontal gradient. Other numbers give an image of value 0.
void BuildRulePattern(Engine &e, int pattern);
// The rule graph made again from the rule image (-1 when there is none).
void ReplaceRuleGraph(Engine &e);

// Effects 17 and 18: draws this frame's circle of the old frame; true when it has ended.
bool DrawCircle(Engine &e, int effect, int counter);

}  // namespace hotaru
