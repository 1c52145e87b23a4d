#pragma once
// The game's version, as --version prints it and as replays carry it.

inline constexpr const char* kGameVersion = "0.1";
