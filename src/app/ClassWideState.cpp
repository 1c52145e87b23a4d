/*
 * Puts the game's static values and static event lists back to their starting state when a world
 * ends. ResetWhenEnded hooks Reset to the world's Ended event, and Reset then goes through the
 * statics class by class. A new static value or event needs its own line in Reset, or it carries
 * over into the next world of the same process.
 */
#include "app/ClassWideState.h"

#include "board/LevelData.h"
#include "board/Square.h"
#include "platform/World.h"
#include "progress/InitScript.h"
#include "progress/LevelsMap.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "rules/LevelCounter.h"
#include "rules/LightContainerLamp.h"
#include "shooting/Ball.h"
#include "shooting/DrawLine.h"
#include "shooting/mainscript.h"
#include "text/LanguagePack.h"

void ClassWideState::ResetWhenEnded(engine::World& world) {
    // Reset is a static function, so the subscription depends on no object that could be destroyed
    // before the world ends.
    world.Ended.Add(&ClassWideState::Reset);
}

void ClassWideState::Reset() {
    mainscript::ResetClassWide();
    LevelData::Reset();
    BoostVariables::ResetBoosts();
    Square::waitForAnim = false;
    DrawLine::waypoints = {};
    InitScript::Gems = 0;
    LevelCounter::levelsCounted = 0;
    // The default progress manager reads the ended world's store.
    LevelsMap::OverrideMapProgressManager(nullptr);
    QuillonGames::LanguagePack::Reset();
    // Every subscriber was an object of the ended world.
    GameEvent::OnStatus.Clear();
    GameEvent::OnMapState.Clear();
    GameEvent::OnEnterGame.Clear();
    Ball::OnThrew.Clear();
    Ball::OnDestroy.Clear();
    Ball::OnScored.Clear();
    LightContainerLamp::OnFinished.Clear();
    LevelsMap::LevelSelected.Clear();
    LevelsMap::LevelReached.Clear();
}
