#pragma once
// The map controller under the name the map scene's helper object uses; it adds nothing.

#include "progress/LevelsMap.h"

class MapLevelsHelper : public LevelsMap {};
