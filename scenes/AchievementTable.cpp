/*
 * A fixed table of achievements feeds both the rows the shell lists and the pictures drawn for
 * them. Rows builds two sprite paths from an entry's key, and DrawIcon takes such a path apart to
 * find the entry again, so both depend on the same folder and suffix. The picture is computed
 * pixel by pixel from the entry's id and the locked state. Nothing is kept between calls.
 */
#include "scenes/AchievementTable.h"

#include "platform/ui/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace scenes {

using game::EAchievements;
using platform::ui::Color;

namespace {

// No key may end in the locked suffix, or DrawIcon would strip it from the unlocked path and look
// for the wrong entry.
constexpr const char* k_IconFolder = "Achievements/";
constexpr const char* k_LockedSuffix = "_Locked";

// One row of the table. The key serves as the store id on all three platforms and as the icon's
// name, so it must be unique: the icon lookup stops at the first match.
struct Entry
{
    EAchievements id;
    const char* key;
    // The value at which the achievement counts as reached, such as 5 for WinAgainstAI, or 1 where
    // a single deed is enough.
    int target;
    bool bHidden;
    const char* name;
    const char* description;
};

// Rows returns the entries in this order.
const Entry k_Entries[] = {
    { EAchievements::WinTutorial, "WinTutorial", 1, false, "Basic Training", "Finish the tutorial game." },
    { EAchievements::WinAsUSSR, "WinAsUSSR", 1, false, "Workers of the World", "Win a game as the USSR." },
    { EAchievements::WinAsUSA, "WinAsUSA", 1, false, "Leader of the Free World", "Win a game as the USA." },
    { EAchievements::WinByFinalScoring, "WinByFinalScoring", 1, false, "The Long Game",
      "Win a game on final scoring after turn 10." },
    { EAchievements::WinBy20VP, "WinBy20VP", 1, false, "Landslide", "Win by reaching 20 victory points." },
    { EAchievements::WinByEuropeControl, "WinByEuropeControl", 1, false, "Master of Europe",
      "Win by scoring control of Europe." },
    { EAchievements::WinByDEFCON1, "WinByDEFCON1", 1, false, "Brinkmanship",
      "Win because your opponent set off nuclear war." },
    { EAchievements::WinByWargames, "WinByWargames", 1, true, "A Strange Game", "Win by playing Wargames." },
    { EAchievements::WinByCubanMissileCrisis, "WinByCubanMissileCrisis", 1, true, "Thirteen Days",
      "Win because your opponent made a coup during the Cuban Missile Crisis." },
    { EAchievements::WinAgainstAI, "WinAgainstAI", 5, false, "Man over Machine",
      "Win five games against the computer." },
    { EAchievements::LoseToAI, "LoseToAI", 1, false, "Lessons Learned", "Lose a game to the computer." },
    { EAchievements::LoseToAIByFinalScoring, "LoseToAIByFinalScoring", 1, false, "So Close",
      "Lose to the computer on final scoring." },
    { EAchievements::WinAnOnlineGame, "WinAnOnlineGame", 1, false, "Open Channels", "Win a game online." },
    { EAchievements::WinAnOnlineGameWith300RatingDiff, "WinAnOnlineGameWith300RatingDiff", 1, false, "Giant Killer",
      "Win online against a player rated 300 points above you." },
    { EAchievements::WinInEarlyWar, "WinInEarlyWar", 1, false, "Blitz", "Win the game during the Early War." },
    { EAchievements::WinByVPWhenOppDominates4Regions, "WinByVPWhenOppDominates4Regions", 1, false, "Against the Odds",
      "Win on points while your opponent dominates four regions." },
    { EAchievements::DominateAnyRegion, "DominateAnyRegion", 1, false, "Sphere of Influence",
      "Dominate a region when it scores." },
    { EAchievements::AdvanceSpaceRaceFirst, "AdvanceSpaceRaceFirst", 1, false, "First in Space",
      "Be first to reach a space race box." },
    { EAchievements::PlayChinaCard, "PlayChinaCard", 10, false, "Ping-Pong Diplomacy",
      "Play the China Card ten times." },
    { EAchievements::HeadlineScoringCard, "HeadlineScoringCard", 1, false, "Front Page", "Headline a scoring card." },
    { EAchievements::WinWithoutPlayingChinaCard, "WinWithoutPlayingChinaCard", 1, false, "Closed Doors",
      "Win without playing the China Card." },
    { EAchievements::WinWithoutSpaceRaceAttempt, "WinWithoutSpaceRaceAttempt", 1, false, "Feet on the Ground",
      "Win without an attempt on the space race." },
    { EAchievements::WinAfterMaxingSpaceRace, "WinAfterMaxingSpaceRace", 1, false, "Station in Orbit",
      "Win after reaching the end of the space race." },
    { EAchievements::WinAfterOppHas18VP, "WinAfterOppHas18VP", 1, false, "Back from the Brink",
      "Win after your opponent stood at 18 victory points." },
    { EAchievements::Score8VPFromSoutheastAsiaScoring, "Score8VPFromSoutheastAsiaScoring", 1, false, "Domino Theory",
      "Score 8 points from Southeast Asia Scoring." },
    { EAchievements::Gain3VPFromArmsRaceForcedMissileEnvy, "Gain3VPFromArmsRaceForcedMissileEnvy", 1, false,
      "Race to the Top", "Gain 3 points from Arms Race in a turn of Missile Envy." },
    { EAchievements::Gain3VPFromWeWillBuryYouWhileU2InPlay, "Gain3VPFromWeWillBuryYouWhileU2InPlay", 1, false,
      "Shot Down", "Gain 3 points from We Will Bury You while the U2 Incident is in play." },
    { EAchievements::Gain6VPFromOPEC, "Gain6VPFromOPEC", 1, false, "Oil Shock", "Gain 6 points from OPEC." },
    { EAchievements::Gain7VPFromAllianceForProgress, "Gain7VPFromAllianceForProgress", 1, false, "Good Neighbours",
      "Gain 7 points from Alliance for Progress." },
    { EAchievements::PlayVoiceOfAmerica3TimesInOneGame, "PlayVoiceOfAmerica3TimesInOneGame", 1, false, "On the Air",
      "Play Voice of America three times in one game." },
    { EAchievements::PlayVoiceOfAmericaAtTurn10AR8, "PlayVoiceOfAmericaAtTurn10AR8", 1, true, "Last Broadcast",
      "Play Voice of America in the last action round of turn 10." },
};

// The medal's colour by the kind of achievement: winning, losing, online, events of the game.
Color KindColour(EAchievements id)
{
    // The ids named below are tested before the numeric ranges, so they keep their own colours
    // even if their values lie inside a range.
    const int value = static_cast<int>(id);
    if (id == EAchievements::LoseToAI || id == EAchievements::LoseToAIByFinalScoring)
        return { 0.45f, 0.5f, 0.6f, 1 };
    if (id == EAchievements::WinAnOnlineGame || id == EAchievements::WinAnOnlineGameWith300RatingDiff)
        return { 0.2f, 0.55f, 0.75f, 1 };
    // These bounds rest on the numeric values of EAchievements, so renumbering the enum changes
    // medal colours. A value of 21 gives gold, while 17 falls through to red.
    if (value <= 15 || (value >= 20 && value <= 23))
        return { 0.85f, 0.66f, 0.2f, 1 };
    return { 0.72f, 0.2f, 0.16f, 1 };
}

// Weighs the channels by how bright they look, then darkens the result with a slight blue tint.
// The gold (0.85, 0.66, 0.2) has a level of about 0.67 and becomes roughly (0.40, 0.40, 0.41).
Color Grey(Color colour)
{
    const float level = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    return { level * 0.6f, level * 0.6f, level * 0.62f, 1 };
}

// The emblem: a star of as many points as the id asks for (3 to 8), turned by the id.
bool InEmblem(int id, double x, double y)
{
    // Id 7 gives 3 + 1 = 4 points. Ids six apart share a number of points and differ only in their
    // turn. The id must not be negative, as the remainder would be negative too and could bring
    // the count down to zero.
    const int points = 3 + id % 6;
    const double angle = std::atan2(y, x) + id * 0.37;
    const double radius = std::hypot(x, y);
    const double sector = 2 * 3.14159265358979 / points;
    // Folds the angle into one sector, giving 0 at its middle and 1 at either border. The 100
    // added sectors leave the remainder unchanged but keep the argument positive, because atan2
    // goes down to minus pi and fmod keeps the sign.
    const double within = std::fabs(std::fmod(angle + 100 * sector, sector) - sector / 2) / (sector / 2);
    // The outline runs from 0.18 in the middle of a sector to 0.38 at its borders, so the tips sit
    // on the borders and there are as many as there are sectors.
    const double edge = 0.18 + 0.2 * within;
    return radius < edge;
}

}

std::vector<shell::AchievementData> AchievementTable::Rows()
{
    std::vector<shell::AchievementData> rows;
    for (const Entry& entry : k_Entries) {
        shell::AchievementData row;
        row.id = entry.id;
        row.achievedAtValue = entry.target;
        row.idNameSteam = entry.key;
        row.idNameIOS = entry.key;
        row.idNameAndroid = entry.key;
        row.unlockedSpritePath = std::string(k_IconFolder) + entry.key;
        row.lockedSpritePath = row.unlockedSpritePath + k_LockedSuffix;
        row.displayName = entry.name;
        row.displayDescription = entry.description;
        row.isHiddenAchievement = entry.bHidden;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::shared_ptr<const platform::ui::Bitmap> AchievementTable::DrawIcon(const std::string& path)
{
    // A path outside the folder leaves the key empty, which matches no entry and so ends in the
    // null return below.
    std::string key = path.rfind(k_IconFolder, 0) == 0 ? path.substr(std::string(k_IconFolder).size()) : "";
    const std::string suffix = k_LockedSuffix;
    // The size test comes first so that the subtraction cannot wrap below zero. Being strict, it
    // also leaves a key that is nothing but the suffix unstripped.
    const bool bLocked
        = key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (bLocked)
        key.resize(key.size() - suffix.size());
    const auto entry = std::find_if(std::begin(k_Entries), std::end(k_Entries),
                                    [&key](const Entry& candidate) { return key == candidate.key; });
    if (entry == std::end(k_Entries))
        return nullptr;
    const int id = static_cast<int>(entry->id);
    const Color base = bLocked ? Grey(KindColour(entry->id)) : KindColour(entry->id);
    // The rim is the face colour at 55 percent, so it turns grey along with the face when locked.
    const Color dark { base.r * 0.55f, base.g * 0.55f, base.b * 0.55f, 1 };
    const Color emblem = bLocked ? Color { 0.75f, 0.75f, 0.78f, 1 } : Color { 0.98f, 0.95f, 0.86f, 1 };
    auto icon = std::make_shared<platform::ui::Bitmap>(k_IconSize, k_IconSize);
    for (int py = 0; py < k_IconSize; ++py)
        for (int px = 0; px < k_IconSize; ++px) {
            // Takes the pixel's centre to the range -1 to 1, so the drawing does not depend on the
            // icon size. At 96 pixels, px 0 gives about -0.99 and px 95 about 0.99, which keeps
            // the medal centred.
            const double x = (px + 0.5) / k_IconSize * 2 - 1;
            const double y = (py + 0.5) / k_IconSize * 2 - 1;
            const double radius = std::hypot(x, y);
            // Pixels outside the medal are left as the new bitmap has them.
            if (radius > 0.96)
                continue;
            Color colour = radius > 0.8 ? dark : base;
            // The radius test comes first to spare the trigonometry further out. The emblem
            // reaches 0.38 at most, so the limit never clips it.
            if (radius < 0.62 && InEmblem(id, x, y))
                colour = emblem;
            // A padlock over the lower right while locked.
            const bool bShackle = std::fabs(std::hypot(x - 0.5, y - 0.38) - 0.17) < 0.05 && y < 0.42;
            // The body starts at 0.42, where the shackle's ring is cut off, so the two join. Its
            // lower right corner lies beyond radius 0.96 and is trimmed by the medal's edge.
            const bool bBody = x > 0.27 && x < 0.73 && y > 0.42 && y < 0.8;
            // Painted last, so that it covers the rim and the emblem.
            if (bLocked && (bShackle || bBody))
                colour = { 0.2f, 0.2f, 0.22f, 1 };
            icon->SetPixel(px, py, colour);
        }
    return icon;
}

}
