#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void mainscript::destroyBallsArray(std::vector<engine::Ref<Ball>>, float, bool, std::function<void()>) {}
engine::Routine mainscript::DestroyCor(std::vector<engine::Ref<Ball>>, bool, std::function<void()>) { co_return; }
void mainscript::DestroySingle(engine::GameObject&, float) {}
void mainscript::destroyAllballs() {}
engine::Routine mainscript::SeekAndDestroyAloneBall() { co_return; }
void mainscript::FallBalls(std::vector<engine::Ref<Ball>>) {}
engine::Routine mainscript::PlayPopsThreeTime() { co_return; }
engine::Routine mainscript::PlayExplosionAfterDelay() { co_return; }
