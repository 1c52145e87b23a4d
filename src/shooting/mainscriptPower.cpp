#include "shooting/Ball.h"

#include "platform/Collider2D.h"
#include "platform/Physics2D.h"
#include "platform/World.h"
#include "board/Square.h"
#include "shooting/mainscript.h"
#include "shooting/bouncer.h"

// Skeleton: filled in by its owner; every body here is replaced.

void mainscript::DestroyAround(Ball&, int, std::function<void()> callback) { if (callback) callback(); }
void mainscript::GrowEffectPub(Ball&, std::function<void()> callback) { if (callback) callback(); }
void mainscript::DestroyLine(Ball&, bool, std::function<void()> callback) { if (callback) callback(); }
std::vector<engine::Ref<Ball>> mainscript::GetLine(Ball*) { return {}; }
