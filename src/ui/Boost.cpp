/*
 * A press on the button runs through SetBoost, which checks the moment and hands BoostShop a
 * callback; payment and effect happen only when the shop calls it back. Two boosts live on as
 * static flags in BoostVariables, the rainbow bubble acts on the ball in the launcher at once, and
 * extra moves raise the level's limit. The check mark follows the flags, or for the rainbow bubble
 * lasts until the next throw.
 */
#include "ui/Boost.h"

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/Square.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "progress/InitScript.h"
#include "rules/BoostVariables.h"
#include "rules/GameEvent.h"
#include "shooting/Ball.h"
#include "shooting/mainscript.h"
#include "ui/BoostShop.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

namespace {

void TurnLauncherBubbleRainbow() {
    mainscript* controller = mainscript::Instance();
    if (!controller || !controller->boxCatapult) return;
    Square* slot = controller->boxCatapult->GetComponent<Square>();
    Ball* ball = slot ? slot->Busy() : nullptr;
    if (ball) ball->SetBoost(BoostType::ColorBallBoost);
}

} // namespace

void Boost::OnEnable() {
    // The mark is rebuilt from nothing: hidden first, then shown again only for the two boosts
    // that have a flag. A rainbow mark therefore does not survive disabling and enabling the
    // button.
    DisableCheck();
    StopListening();
    CheckBoost();
}

void Boost::OnDisable() {
    StopListening();
}

void Boost::OnClickBoost() {
    SetBoost(boostType);
}

bool Boost::CheckShown() const {
    return check && check->activeSelf();
}

bool Boost::MayOpenInGame(BoostType type) const {
    // Extra moves skip the tests below and can be offered in any game state.
    if (type == BoostType::ExtraMoves) return true;
    GameState state = GameEvent::Status();
    if (state != GameState::Playing && state != GameState::PlayMenu) return false;
    if (CheckShown()) return false;
    // Used without a null test: SetBoost calls this only when a mainscript exists.
    mainscript* controller = mainscript::Instance();
    // A launcher bubble that already has a power-up rules out a further boost.
    return !(controller->lauchingBall && controller->lauchingBall->PowerUp() != Powerups::NONE);
}

void Boost::SetBoost(BoostType type) {
    // With no mainscript there is no launcher or play state to ask, so only a mark already showing
    // refuses the offer.
    if (!mainscript::Instance()) {
        if (CheckShown()) return;
    } else if (!MayOpenInGame(type)) {
        return;
    }
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
    MenuManager* menus = MenuManager::Instance();
    BoostShop* shop =
        menus && menus->MenuBoostShop ? menus->MenuBoostShop->GetComponent<BoostShop>() : nullptr;
    if (!shop) {
        engine::Log::Error("No boost window to offer the boost in");
        return;
    }
    // The callback runs later, from BoostShop::BuyBoost, when this button may be gone; hence the
    // Ref and its test. The price comes from the shop, which has compared it with the player's
    // gems by then.
    shop->SetBoost(static_cast<int>(type), [self = engine::Ref<Boost>(this), type](int price) {
        if (!self) return;
        self->BuyBoost(price);
        if (MenuManager* manager = MenuManager::Instance()) manager->ShowPurchased(type);
        self->SpendBoost(type);
    });
}

void Boost::BuyBoost(int price) {
    if (InitScript* profile = InitScript::Instance()) profile->SpendGems(price);
}

void Boost::SpendBoost(BoostType type) {
    if (InitScript* profile = InitScript::Instance()) profile->BoostActivated = true;
    switch (type) {
    case BoostType::ExtraSwitchBallsBoost:
        BoostVariables::ExtraSwitchBallsBoost = true;
        break;
    case BoostType::ColorBallBoost:
        TurnLauncherBubbleRainbow();
        break;
    case BoostType::AimBoost:
        BoostVariables::AimBoost = true;
        if (mainscript* controller = mainscript::Instance(); controller && controller->boxCatapult)
            if (Square* slot = controller->boxCatapult->GetComponent<Square>()) slot->CheckAimBoost();
        break;
    case BoostType::ExtraMoves:
        break;
    }
    if (check) check->SetActive(true);
    if (type == BoostType::ExtraMoves) {
        int extra = LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 0;
        // A limit of 0 with 5 extra moves becomes 5, and only then does the status change let the
        // level go on.
        LevelData::SetLimitAmount(LevelData::LimitAmount() + static_cast<float>(extra));
        if (GameEvent* events = GameEvent::Instance()) events->SetGameStatus(GameState::WaitAfterClose);
    }
    // No flag records this boost, so the next throw is what takes its mark away.
    if (type == BoostType::ColorBallBoost) ListenForThrow();
}

void Boost::CheckBoost() {
    bool inForce = (boostType == BoostType::ExtraSwitchBallsBoost && BoostVariables::ExtraSwitchBallsBoost) ||
                   (boostType == BoostType::AimBoost && BoostVariables::AimBoost);
    if (inForce && check) check->SetActive(true);
}

void Boost::DisableCheck() {
    if (check) check->SetActive(false);
}

void Boost::ListenForThrow() {
    // Drops an earlier subscription first, so that a button holds one at most and the stored id is
    // always the live one.
    StopListening();
    throwSubscription_ = Ball::OnThrew.Add([self = engine::Ref<Boost>(this)] {
        if (!self) return;
        self->DisableCheck();
        self->StopListening();
    });
}

void Boost::StopListening() {
    // Zero stands for no subscription, which makes repeated calls harmless.
    if (throwSubscription_ == 0) return;
    Ball::OnThrew.Remove(throwSubscription_);
    throwSubscription_ = 0;
}
