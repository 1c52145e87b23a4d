#pragma once
// The bear cub the player rescues: face, and standing figure.

#include "Canvas.h"

class CubArt {
public:
    /// Face (head, ears, muzzle, eyes) of radius `radius` centred on `centre`.
    static void Face(Canvas& canvas, Vec2 centre, float radius);
    /// Whole cub with arms up, head radius `radius`, head centre at `centre`.
    static void Figure(Canvas& canvas, Vec2 centre, float radius);
    /// Closed eyelids over the eyes of a face drawn by Face() with the same centre and radius,
    /// on their own so the game can lay them over the face for a blink.
    static void ClosedEyes(Canvas& canvas, Vec2 centre, float radius);
};
