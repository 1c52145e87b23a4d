#pragma once
// The templates the game scene copies at run time: the bubble, the board cell and the effects.

namespace engine {
class World;
}

/// Template names used by the scene builders.
namespace templates {
inline constexpr const char* kBubble = "ball_hd";
inline constexpr const char* kCell = "mesh";
inline constexpr const char* kTargetStar = "Prefabs/TargetStar";
inline constexpr const char* kBubbleExplosion = "Particles/BubbleExplosion";
inline constexpr const char* kLinePoint = "Prefabs/LinePoint";
inline constexpr const char* kAfterFireBall = "Particles/AfterFireBall";
inline constexpr const char* kFlame = "Particles/Fire";
inline constexpr const char* kLeaf = "Particles/Leaf";
inline constexpr const char* kSplash = "Particles/Splash";
inline constexpr const char* kRainbow = "Particles/Rainbow";
inline constexpr const char* kCub = "Prefabs/Cub";
inline constexpr const char* kPopupScore = "Prefabs/PopupScore";
} // namespace templates

/// Registers every game template with the world's library.
void RegisterGameTemplates(engine::World& world);
