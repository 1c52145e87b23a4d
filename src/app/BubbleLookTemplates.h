#pragma once
// The templates of the catalogue's looks: the extra visuals its entries attach (the caged cub's
// blink, the power-ups' sparkles, the ring of a round board's centre) and the effects a bubble
// leaves when it pops or cracks.

namespace engine {
class World;
}

namespace templates {
inline constexpr const char* kCubInBubble = "Prefabs/CubInBubble";
inline constexpr const char* kFireAura = "Prefabs/FireAura";
inline constexpr const char* kGrowAura = "Prefabs/GrowAura";
inline constexpr const char* kWaterAura = "Prefabs/WaterAura";
inline constexpr const char* kTripleAura = "Prefabs/TripleAura";
inline constexpr const char* kCenterHalo = "Prefabs/CenterHalo";
inline constexpr const char* kAuraSparkles = "Particles/AuraSparkles";
inline constexpr const char* kWoodCrack = "Particles/WoodCrack";
inline constexpr const char* kWoodBurst = "Particles/WoodBurst";
inline constexpr const char* kIceCrack = "Particles/IceCrack";
inline constexpr const char* kRockDust = "Particles/RockDust";
inline constexpr const char* kCageBreak = "Particles/CageBreak";
/// One per bubble colour: "Particles/PopBlue", "Particles/PopGreen", ...
inline constexpr const char* kPopPrefix = "Particles/Pop";
} // namespace templates

/// Registers the look templates with the world's library.
void RegisterBubbleLookTemplates(engine::World& world);
