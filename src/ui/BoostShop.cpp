/*
 * One window serves all boosts: SetBoost fills it for a type and keeps the buyer's callback, and
 * BuyBoost calls that back once the gems suffice. The window itself takes no gems; the callback
 * receives the price and does the paying. Texts are filled by coroutines, as the language may
 * still be loading when the window opens.
 */
#include "ui/BoostShop.h"

#include "board/LevelEditorBase.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/UiImage.h"
#include "platform/UiText.h"
#include "progress/InitScript.h"
#include "text/LanguagePack.h"
#include "text/TextFormat.h"
#include "ui/AnimationManager.h"
#include "ui/MenuManager.h"
#include "ui/SoundBase.h"

namespace {

void PlayClick() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->click);
}

} // namespace

void BoostShop::SetBoost(int type, std::function<void(int)> callback) {
    // The type indexes the icons, descriptions and prices below, so it must be in range before
    // anything changes.
    if (type < 0 || type >= static_cast<int>(kBoostTypes)) {
        engine::Log::Error("Unknown boost type " + std::to_string(type));
        return;
    }
    PlayClick();
    boostType = static_cast<BoostType>(type);
    gameObject().SetActive(true);
    auto index = static_cast<size_t>(type);
    if (icon && icons[index]) {
        icon->sprite = icons[index];
        icon->SetNativeSize();
    }
    StartCoroutine(SetText(header, headersIds[boostType == BoostType::ExtraMoves ? 1 : 0]));
    StartCoroutine(SetText(description, descriptionsIds[index]));
    if (price) price->text = std::to_string(Price());
    for (const auto& part : extraMovesOnly)
        if (part) part->SetActive(boostType == BoostType::ExtraMoves);
    buySuccess = std::move(callback);
    boostIsSet = true;
}

int BoostShop::Price() const {
    // The same cost that AnimationManager::Play charges on the failed banner.
    if (boostType == BoostType::ExtraMoves)
        return LevelEditorBase::THIS ? LevelEditorBase::THIS->FailedCost : 0;
    return prices[static_cast<size_t>(boostType)];
}

void BoostShop::BuyBoost() {
    // After a sale the flag is down, so a second press buys nothing until SetBoost runs again.
    if (!boostIsSet || !buySuccess) return;
    PlayClick();
    int cost = Price();
    // Too few gems leave the offer standing, so the player can press buy again after getting more.
    if (InitScript::Gems < cost) {
        if (MenuManager* menus = MenuManager::Instance()) menus->ShowNotEnoughMoney();
        return;
    }
    buySuccess(cost);
    boostIsSet = false;
    if (boostType == BoostType::ExtraMoves) {
        // CloseMenu would set GameOver for this boost and undo the WaitAfterClose that Boost's
        // callback has just set, so the window is hidden directly.
        gameObject().SetActive(false);
    } else if (auto* window = gameObject().GetComponent<AnimationManager>()) {
        window->CloseMenu();
    }
}

// Both parameters are taken by value because they must outlive the waits between frames.
engine::Routine BoostShop::SetText(engine::Ref<engine::UiText> field, std::string id) {
    while (!QuillonGames::LanguagePack::IsLanguageLoaded())
        co_await engine::NextFrame{};
    // The extra-moves text has a place for the number of moves the catalogue grants.
    const int extraMoves = LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 0;
    // The field may have gone while the language was loading.
    if (field)
        field->text = QuillonGames::TextFormat::Fill(QuillonGames::LanguagePack::GetTranslatedString(id),
                                                     {std::to_string(extraMoves)});
}
