#include "rules/LightContainerLamp.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/ParticleSystem.h"
#include "platform/World.h"

engine::Event<> LightContainerLamp::OnFinished;

void LightContainerLamp::Awake() {
    catapult = world().Find("boxCatapult");
    ps = gameObject().GetComponentInChildren<engine::ParticleSystem>(true);
}

void LightContainerLamp::OnEnable() {
    // Each use of the lamp replays the bolt from its start.
    if (ps) ps->Play();
}

void LightContainerLamp::Update() {
    if (catapult) {
        engine::Vector3 towards = catapult->transform().position() - transform().position();
        // The bolt's particles leave along its local up axis, so that axis faces the slot.
        if (towards.xy().SqrMagnitude() > 0)
            transform().setRotation(std::atan2(towards.y, towards.x) * engine::kRad2Deg - 90);
    }
    if (ps && !ps->isPlaying()) Hide();
}

void LightContainerLamp::Hide() {
    gameObject().SetActive(false);
}
