/*
 * Small float vectors passed and returned by value, with componentwise arithmetic, length and
 * linear interpolation.
 */
#pragma once

#include <cmath>

namespace platform::scene {

struct Vector2
{
    float x { 0 };
    float y { 0 };

    friend Vector2 operator+(Vector2 a, Vector2 b) { return { a.x + b.x, a.y + b.y }; }
    friend Vector2 operator-(Vector2 a, Vector2 b) { return { a.x - b.x, a.y - b.y }; }
    friend Vector2 operator*(Vector2 a, float s) { return { a.x * s, a.y * s }; }
    friend Vector2 operator*(Vector2 a, Vector2 b) { return { a.x * b.x, a.y * b.y }; }
    /* Equality is exact per component, with no tolerance, so two results that were rounded
       differently compare unequal. */
    friend bool operator==(Vector2 a, Vector2 b) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3
{
    float x { 0 };
    float y { 0 };
    float z { 0 };

    Vector2 XY() const { return { x, y }; }
    friend Vector3 operator+(Vector3 a, Vector3 b) { return { a.x + b.x, a.y + b.y, a.z + b.z }; }
    friend Vector3 operator-(Vector3 a, Vector3 b) { return { a.x - b.x, a.y - b.y, a.z - b.z }; }
    friend Vector3 operator*(Vector3 a, float s) { return { a.x * s, a.y * s, a.z * s }; }
    friend bool operator==(Vector3 a, Vector3 b) = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/* t is not clamped: from 10 to 20, 0.25 gives 12.5 and 1.5 overshoots to 25. At t = 1 rounding may
   leave the result slightly off b. */
inline Vector3 Lerp(Vector3 a, Vector3 b, float t)
{
    return a + (b - a) * t;
}
inline Vector2 Lerp(Vector2 a, Vector2 b, float t)
{
    return a + (b - a) * t;
}

}
