#include "popups/AnnounceTurnPictures.h"

#include "platform/scene/Color.h"
#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace popups {

using namespace platform;

namespace {

constexpr float k_RingOuter = 0.48f;
constexpr float k_RingInner = 0.40f;
constexpr float k_Dial = 0.37f;
constexpr float k_TickFrom = 0.30f;
constexpr float k_TickTo = 0.35f;
constexpr float k_MinuteHand = 0.31f;
constexpr float k_HourHand = 0.20f;
constexpr float k_Cap = 0.035f;
constexpr ui::Color k_RingUnlit { 0.16f, 0.17f, 0.2f, 1 };
constexpr ui::Color k_Face { 0.93f, 0.9f, 0.82f, 1 };
constexpr ui::Color k_Ink { 0.1f, 0.1f, 0.12f, 1 };
constexpr ui::Color k_Early { 0.27f, 0.5f, 0.75f, 1 };
constexpr ui::Color k_Mid { 0.88f, 0.62f, 0.16f, 1 };
constexpr ui::Color k_Late { 0.82f, 0.16f, 0.13f, 1 };

struct Point
{
    float x;
    float y;
};

// Coverage of a pixel at distance from an edge, inside when negative, with a one-pixel soft edge.
float Inside(float distance)
{
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

float Length(Point a, Point b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Distance from p to the segment from a to b.
float SegmentDistance(Point p, Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float along = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return Length(p, { a.x + dx * along, a.y + dy * along });
}

// The point at radius from the centre, turned clockwise from twelve o'clock by a share of a full turn.
Point OnDial(Point centre, float radius, float share)
{
    const float angle = share * 2 * std::numbers::pi_v<float>;
    return { centre.x + radius * std::sin(angle), centre.y - radius * std::cos(angle) };
}

// The share of a full turn clockwise from twelve o'clock at which p lies seen from the centre.
float ShareOfTurn(Point p, Point centre)
{
    const float angle = std::atan2(p.x - centre.x, centre.y - p.y) / (2 * std::numbers::pi_v<float>);
    return angle < 0 ? angle + 1 : angle;
}

std::shared_ptr<const ui::Bitmap> DrawTurn(int turn)
{
    const float size = AnnounceTurnPictures::k_Size;
    const Point centre { size / 2, size / 2 };
    const ui::Color period = AnnounceTurnPictures::PeriodColour(turn);
    const float lit = static_cast<float>(turn) / AnnounceTurnPictures::k_Turns;
    // The minute hand stands that many minutes before the hour; the hour hand just before twelve.
    const float minutes = AnnounceTurnPictures::MinutesToMidnight(turn);
    const Point minuteTip = OnDial(centre, k_MinuteHand * size, 1 - minutes / 60);
    const Point hourTip = OnDial(centre, k_HourHand * size, 1 - minutes / 720);
    auto bitmap = std::make_shared<ui::Bitmap>(AnnounceTurnPictures::k_Size, AnnounceTurnPictures::k_Size);
    for (int y = 0; y < AnnounceTurnPictures::k_Size; ++y)
        for (int x = 0; x < AnnounceTurnPictures::k_Size; ++x) {
            const Point p { static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f };
            const float r = Length(p, centre);
            const float outer = Inside(r - k_RingOuter * size);
            if (outer <= 0)
                continue;
            // The ring: lit from twelve o'clock clockwise for the turns played so far.
            ui::Color colour = ShareOfTurn(p, centre) < lit ? period : k_RingUnlit;
            colour = scene::Lerp(colour, k_Ink, Inside(std::abs(r - k_RingInner * size) - 1));
            colour = scene::Lerp(colour, k_Face, Inside(r - k_Dial * size));
            for (int hour = 0; hour < 12; ++hour) {
                const float share = static_cast<float>(hour) / 12;
                const float width = hour % 3 == 0 ? 2.2f : 1.2f;
                colour = scene::Lerp(colour, k_Ink,
                                     Inside(SegmentDistance(p, OnDial(centre, k_TickFrom * size, share),
                                                            OnDial(centre, k_TickTo * size, share))
                                            - width));
            }
            colour = scene::Lerp(colour, k_Ink, Inside(SegmentDistance(p, centre, hourTip) - 3.2f));
            colour = scene::Lerp(colour, k_Late, Inside(SegmentDistance(p, centre, minuteTip) - 2.0f));
            colour = scene::Lerp(colour, period, Inside(r - k_Cap * size));
            colour.a = outer;
            bitmap->SetPixel(x, y, colour);
        }
    return bitmap;
}

}

float AnnounceTurnPictures::MinutesToMidnight(int turn)
{
    return 2.0f * static_cast<float>(k_Turns + 1 - std::clamp(turn, 1, k_Turns));
}

ui::Color AnnounceTurnPictures::PeriodColour(int turn)
{
    return turn <= 3 ? k_Early : turn <= 7 ? k_Mid : k_Late;
}

const std::array<ui::Sprite, AnnounceTurnPictures::k_Turns>& AnnounceTurnPictures::Sprites()
{
    static const std::array<ui::Sprite, k_Turns> pictures = [] {
        std::array<ui::Sprite, k_Turns> drawn;
        for (int turn = 1; turn <= k_Turns; ++turn)
            drawn[static_cast<size_t>(turn - 1)] = ui::Sprite::Whole(DrawTurn(turn), "Turn" + std::to_string(turn));
        return drawn;
    }();
    return pictures;
}

}
