/*
 * Dresses a bubble in its catalogue kind, prepares it for the launcher or the board, and starts
 * its exit by falling or by the push at a win. setItemKind is the hub for looks: SetPower feeds it
 * a catalogue entry, and it stores the kind before AddPrefab attaches the visual, since AddPrefab
 * reads the stored kind. SetupBall separates the two roles: a launcher bubble is enabled and gets
 * a body, a board bubble is disabled. StartFall gives a board bubble its body back and queues it
 * on the controller's falling list.
 */
#include "shooting/Ball.h"
#include "board/Layers.h"

#include "board/LevelData.h"
#include "board/LevelEditorBase.h"
#include "board/Square.h"
#include "board/creatorBall.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/GameObject.h"
#include "platform/Rigidbody2D.h"
#include "platform/SpriteRenderer.h"
#include "platform/World.h"
#include "shooting/mainscript.h"
#include "ui/SoundBase.h"

engine::Event<> Ball::OnThrew;
engine::Event<ItemColor> Ball::OnDestroy;
engine::Event<const Ball&, int> Ball::OnScored;

void Ball::Awake() {
    meshPos = {-1000, -1000, -10};
    dropTarget = transform().position();
    Meshes = world().Find("-Ball");
    // These are copies taken once: the wall and floor tests in triggerEnter and the pause test in
    // FixedUpdate read them, not the controller's current values.
    if (mainscript* controller = mainscript::Instance()) {
        bottomBorder = controller->bottomBorder;
        leftBorder = controller->leftBorder;
        rightBorder = controller->rightBorder;
        isPaused = controller->isPaused;
    }
    rb = GetComponent<engine::Rigidbody2D>();
}

engine::SpriteRenderer* Ball::renderer() const {
    return GetComponent<engine::SpriteRenderer>();
}
engine::BoxCollider2D* Ball::boxCollider() const {
    return GetComponent<engine::BoxCollider2D>();
}
engine::CircleCollider2D* Ball::circleCollider() const {
    return GetComponent<engine::CircleCollider2D>();
}

void Ball::setItemKind(const ItemKind* kind) {
    if (!kind) return;
    // Runs while itemKind_ still holds the outgoing kind, so the effect shown is the old one's; a
    // bubble getting its first kind has none to show.
    SetOnDestroyEffectPrefab();
    if (auto* picture = renderer()) {
        picture->sprite = kind->sprite;
        // Undoes the hiding that a Replace kind did earlier. A kind with a visual of its own
        // leaves this decision to AddPrefab and setDestroyed.
        if (!picture->enabled() && kind->prefab.empty()) picture->setEnabled(true);
    }
    // The kind is copied, so the caller may pass the address of a local, as SetPower does.
    itemKind_ = *kind;
    if (kind->itemType == ItemTypes::Cub && gameObject().activeInHierarchy()) StartCoroutine(Cub_idle());
    AddPrefab();
    setDestroyed(false);
}

void Ball::setDestroyed(bool value) {
    auto* box = boxCollider();
    auto* picture = renderer();
    if (value) {
        if (box) box->setEnabled(false);
        if (picture) picture->setEnabled(false);
        DestroyPrefabs();
    } else {
        // The picture comes back here only if prefabList has entries and the kind does not replace
        // the picture; for a kind without a visual, setItemKind enables it.
        if (box) box->setEnabled(true);
        if (picture && !prefabList.empty() && itemKind_ &&
            itemKind_->applyingPrefab != ApplyingPrefabTypes::Replace)
            picture->setEnabled(true);
    }
    destroyed_ = value;
}

void Ball::SetPower(Powerups power) {
    powerUp = power;
    // Without the catalogue the power is still set, but the look stays as it was.
    if (!LevelEditorBase::THIS) return;
    for (const ItemKind& entry : LevelEditorBase::THIS->items)
        if (entry.itemType == ItemTypes::Extra && entry.powerUp == power) {
            // A power-up entry without a colour of its own keeps the bubble's colour.
            ItemKind powered = entry;
            if (powered.color == ItemColor::random && itemKind_) powered.color = itemKind_->color;
            setItemKind(&powered);
            break;
        }
    // Has to follow setItemKind, which would overwrite this picture with the catalogue entry's
    // sprite.
    if (power == Powerups::TRIPLE && sprForTriple)
        if (auto* picture = renderer()) picture->sprite = sprForTriple;
    AddPrefab();
}

void Ball::SetupBall(bool newball, int row, const ItemKind& kind) {
    if (newball) {
        gameObject().setLayer(Layers::NewBall);
        setEnabled(true);
        // As a child of the camera the waiting bubble moves with the view.
        if (engine::Camera* camera = world().mainCamera()) transform().SetParent(&camera->transform());
        auto* body = GetComponent<engine::Rigidbody2D>();
        if (!body) body = &gameObject().AddComponent<engine::Rigidbody2D>();
        body->interpolate = true;
        body->setGravityScale(0);
        rb = body;
        // The circle stays off until StartBall enables it, so a waiting bubble makes no contacts
        // through it.
        if (auto* circle = circleCollider()) circle->setEnabled(false);
        return;
    }
    // Being disabled is also how OnContact tells a board bubble from one still in flight; an
    // enabled one would not stop a shot.
    setEnabled(false);
    // Goal bubbles are the top row on a Top level and cubs on any level.
    isTarget = (LevelData::GetTarget() == TargetType::Top && row == 0) || kind.itemType == ItemTypes::Cub;
    if (auto* box = boxCollider()) {
        box->setOffset({0, 0});
        box->setSize({0.65f, 0.65f});
    }
}

void Ball::AddPrefab() {
    if (!itemKind_ || itemKind_->prefab.empty() || IsPrefabExist(itemKind_->prefab)) return;
    engine::GameObject* visual =
        world().Instantiate(itemKind_->prefab, transform().position(), transform().rotation());
    if (!visual) return;
    prefabList.emplace_back(visual);
    // IsPrefabExist compares this name with the kind's prefab string, so renaming the visual
    // otherwise would let a second copy be attached.
    visual->setName(itemKind_->prefab);
    visual->transform().SetParent(&transform(), false);
    visual->transform().setLocalPosition({0, 0, 0});
    visual->transform().setLocalScale({1, 1, 1});
    auto* own = renderer();
    auto* picture = visual->GetComponent<engine::SpriteRenderer>();
    switch (itemKind_->applyingPrefab) {
    case ApplyingPrefabTypes::Behind:
    case ApplyingPrefabTypes::Apply:
        if (picture && own) {
            picture->sortingLayerName = own->sortingLayerName;
            // With the bubble at order 5, a Behind visual is drawn at -15 and an Apply visual at
            // 25.
            int shift = itemKind_->applyingPrefab == ApplyingPrefabTypes::Behind ? -20 : 20;
            picture->sortingOrder = own->sortingOrder + shift;
        }
        break;
    case ApplyingPrefabTypes::Replace:
        if (own) own->setEnabled(false);
        break;
    }
}

bool Ball::IsPrefabExist(const std::string& prefabName) const {
    for (const auto& visual : prefabList)
        if (visual && visual->name() == prefabName) return true;
    return false;
}

void Ball::SetOrderPrefabs() {
    auto* own = renderer();
    // Visuals and their direct children all get this one order, Behind visuals included; deeper
    // descendants keep theirs.
    int order = (own ? own->sortingOrder : 0) + 20;
    for (const auto& visual : prefabList) {
        if (!visual) continue;
        if (auto* picture = visual->GetComponent<engine::SpriteRenderer>()) picture->sortingOrder = order;
        for (engine::Transform* child : visual->transform().children())
            if (auto* picture = child->gameObject().GetComponent<engine::SpriteRenderer>())
                picture->sortingOrder = order;
    }
}

// The entries stay in prefabList, so setDestroyed(false) still sees a non-empty list afterwards.
void Ball::DestroyPrefabs() {
    for (const auto& visual : prefabList)
        if (visual) world().Destroy(*visual);
}

engine::GameObject* Ball::SetOnDestroyEffectPrefab() {
    if (!itemKind_ || itemKind_->onDestroyEffect.empty()) return nullptr;
    return world().Instantiate(itemKind_->onDestroyEffect, transform().position(), transform().rotation());
}

void Ball::SetupCollider() {
    if (!square) return;
    auto* box = boxCollider();
    if (!box) return;
    // Only the rows' wall-side ends qualify: the last column of an unshifted row and the first
    // column of a shifted one.
    bool lastColumn = square->col >= creatorBall::columns - 1 && square->offset == 0;
    bool firstColumn = square->col == 0 && square->offset > 0;
    if (!lastColumn && !firstColumn) return;
    // In the last column the box then runs from -0.3 to 0.7 around the bubble's centre; in the
    // first column it is mirrored, from -0.7 to 0.3.
    box->setOffset({lastColumn ? 0.2f : -0.2f, 0});
    box->setSize({1.0f, box->size().y});
}

// The flag lets a bubble count once per stay on the board. Joining raises the goal total, and
// LeaveRound raises the reached count instead of lowering that total.
void Ball::JoinRound() {
    if (aroundCentre || LevelData::GetTarget() != TargetType::Round) return;
    if (itemKind_ && itemKind_->itemType == ItemTypes::Rotation) return;
    aroundCentre = true;
    LevelData::SetTotalTargetCount(LevelData::GetTotalTargetCount() + 1);
}

void Ball::LeaveRound() {
    if (!aroundCentre) return;
    aroundCentre = false;
    LevelData::AddTargetCount(1);
}

void Ball::StartFall() {
    // A second call would pay out the target star or start the cub's flight again and list the
    // bubble twice.
    if (falling) return;
    LeaveRound();
    gameObject().setTag("Destroy");
    setEnabled(false);
    // Frees the cell, so the board no longer counts this bubble as its occupant.
    if (square) square->setBusy(nullptr);
    if (LevelData::GetTarget() == TargetType::Top && isTarget) {
        world().Instantiate("Prefabs/TargetStar", transform().position());
        // Its token is out; the catcher must not count the bubble a second time.
        isTarget = false;
    } else if (LevelData::GetTarget() == TargetType::RescuePets && isTarget) {
        StartCoroutine(FlyToTarget());
    }
    setTarget = false;
    transform().SetParent(nullptr);
    gameObject().setLayer(Layers::Falling);
    auto* body = GetComponent<engine::Rigidbody2D>();
    if (!body) body = &gameObject().AddComponent<engine::Rigidbody2D>();
    body->setIsKinematic(false);
    body->setGravityScale(1);
    body->setFreezeRotation(true);
    // The random sideways part is added to the present velocity, so bubbles falling together
    // spread out.
    body->setVelocity(body->velocity() +
                      engine::Vector2{static_cast<float>(world().random().Range(-2, 2)), 0});
    rb = body;
    if (auto* circle = circleCollider()) {
        circle->setEnabled(true);
        circle->setIsTrigger(false);
        circle->setRadius(0.3f);
    }
    falling = true;
    if (mainscript* game = mainscript::Instance()) game->fallingBalls.push_back(engine::Ref<Ball>(this));
    if (SoundBase* sound = SoundBase::Instance()) sound->PlayBallFall();
}

void Ball::EndFall() {
    // Cleared before destroy, so that destroy meets a bubble without a power.
    powerUp = Powerups::NONE;
    destroy(true, nullptr, nullptr);
    if (auto* body = GetComponent<engine::Rigidbody2D>()) body->setIsKinematic(true);
}

void Ball::PushBallAFterWin() {
    if (SoundBase* sound = SoundBase::Instance()) sound->PlaySound(sound->bubble_cannon);
    // With both contact areas off, the bubble meets nothing on its way up.
    if (auto* box = boxCollider()) {
        box->setOffset({0, 0});
        box->setSize({0.5f, 0.5f});
        box->setEnabled(false);
    }
    if (auto* circle = circleCollider()) circle->setEnabled(false);
    setTarget = true;
    startTime = world().time().time();
    // The push equals the vector to this point, so a farther point pushes harder: from (0, -4) to
    // (1, 2) the force is (1, 6).
    target = {static_cast<float>(world().random().Range(-3, 3)), 2, 0};
    // From where the bubble is now, so that it flies up (its creation point is above the launcher).
    if (auto* body = rb.Get())
        body->AddForce((target - transform().position()).xy(), engine::ForceMode2D::Force);
    gameObject().setTag("Destroy");
    StartCoroutine(WaitDestroy());
}

engine::Routine Ball::WaitDestroy() {
    co_await engine::WaitForSeconds{0.6f};
    if (SoundBase* sound = SoundBase::Instance())
        sound->PlaySound(SoundBase::Random(sound->combo, world().random()));
    // Unlike EndFall this passes false, so the bubble is not destroyed regardless of its kind.
    destroy(false, nullptr, nullptr);
}
