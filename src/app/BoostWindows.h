#pragma once
// The boost parts of both scenes: the boost window, the boost-bought confirmation, the boost
// buttons with their prices, and the gem balance wherever gems are spent.

#include <array>

#include "platform/Math.h"
#include "rules/BoostType.h"

namespace engine {
class GameObject;
class World;
} // namespace engine

/// Gem price of each buyable boost, by BoostType; the extra moves cost the catalogue's FailedCost.
inline constexpr std::array<int, 4> kBoostPrices = {10, 15, 10, 0};

/// Fills the boost window "BoostShop": one boost's picture, title, line, price and buy button,
/// the "+N" of the extra-moves offer and the gem balance.
void BuildBoostShopWindow(engine::GameObject& window);
/// Fills the boost-bought confirmation "Purchased".
void BuildPurchasedWindow(engine::GameObject& window);
/// Opens the boost window or the confirmation as a player gets to them (developer shortcut,
/// screenshots): the boost window through the aim boost's button, on the map from the level-start
/// window, in a level not in play as the extra-moves offer; the confirmation for a bought aim
/// boost. False for any other window.
bool OpenBoostWindow(engine::World& world, engine::GameObject& window);

/// A round button on `row` that opens the boost window for `type`, with the mark shown while the
/// boost is in force and its price on a pill below. The price label joins the row's
/// PriceLocalisation (added when missing).
engine::GameObject& BoostButton(engine::GameObject& row, BoostType type, engine::Vector2 position,
                                float size);
/// The gem balance on `parent`: a pill with the gem picture and a live "Gems" label.
engine::GameObject& GemBalance(engine::GameObject& parent, engine::Vector2 position, float height);

/// The tray under the level-start window: the boosts that last a whole level, and the balance.
void AddLevelStartBoosts(engine::GameObject& window);
/// The map's gem balance in the top-left corner.
void BuildMapGemBalance(engine::World& world);
