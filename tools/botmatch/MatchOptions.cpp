/*
 * Turns the words of the command line into a MatchOptions, or into no value and an error text.
 * Parse walks the list once from left to right: a switch sets its bool, while another flag takes
 * the next word and hands it to one of the small converters. Those return an empty optional for a
 * word they can't use, so a bad value and an unknown flag end in the same error. A flag given
 * twice keeps its last value. CardFlags later merges the card choices into one bit mask.
 */
#include "tools/botmatch/MatchOptions.h"

#include "engine/records/EAdditionalCardFlags.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace botmatch {

namespace {

// Accepts a whole decimal number from min to max, both included. from_chars skips no spaces and
// takes no plus sign, and it reports empty or overflowing text as a fault. It stops quietly at the
// first other character, so the end check is what refuses "12x".
std::optional<long> Number(const std::string& text, long min, long max)
{
    long value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<MatchOptions::Level> LevelNamed(const std::string& name)
{
    if (name == "easy")
        return MatchOptions::Level::AIDifficultyLevel_Easy;
    if (name == "medium")
        return MatchOptions::Level::AIDifficultyLevel_Medium;
    if (name == "hard")
        return MatchOptions::Level::AIDifficultyLevel_Hard;
    return std::nullopt;
}

std::optional<engine::records::EScenario> ScenarioNamed(const std::string& name)
{
    using engine::records::EScenario;
    const std::pair<const char*, EScenario> names[] = { { "standard", EScenario::STANDARD },
                                                        { "ccw", EScenario::CCW },
                                                        { "latewar", EScenario::LATEWAR },
                                                        { "ostrel", EScenario::OSTREL } };
    for (const auto& [text, scenario] : names)
        if (name == text)
            return scenario;
    return std::nullopt;
}

std::optional<uint32_t> PromoNamed(const std::string& name)
{
    using engine::records::EAdditionalCardFlags;
    const uint32_t one = static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_ONE);
    const uint32_t two = static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_PROMO_PACK_TWO);
    if (name == "1")
        return one;
    if (name == "2")
        return two;
    // Each pack is a bit of its own, so both together are the OR of the two.
    if (name == "both")
        return one | two;
    return std::nullopt;
}

std::optional<engine::records::EChooseSidesMethod> SidesNamed(const std::string& name)
{
    if (name == "bid")
        return engine::records::EChooseSidesMethod::BID;
    if (name == "random")
        return engine::records::EChooseSidesMethod::RANDOM;
    return std::nullopt;
}

}

uint32_t MatchOptions::CardFlags() const
{
    using engine::records::EAdditionalCardFlags;
    // m_PromoFlags already holds card-set bits and goes in unchanged; the two bools have to be
    // turned into their bits first.
    return (m_bOptional ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_OPTIONAL) : 0u) | m_PromoFlags
        | (m_bAlternateSpace ? static_cast<uint32_t>(EAdditionalCardFlags::E_ADD_CARDS_ALTERNATE_SPACE_RACE) : 0u);
}

std::optional<MatchOptions> MatchOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    MatchOptions options;
    bool vsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        // Switches take no value.
        const std::pair<const char*, bool MatchOptions::*> switches[]
            = { { "--local", &MatchOptions::m_bLocal },
                { "--optional", &MatchOptions::m_bOptional },
                { "--card-stats", &MatchOptions::m_bCardStats },
                { "--timing", &MatchOptions::m_bTiming },
                { "--alt-space", &MatchOptions::m_bAlternateSpace } };
        // The comparison is by text, since flag is a std::string. Switches are looked up before a
        // value is asked for, which lets one stand last on the line.
        const auto named = std::find_if(std::begin(switches), std::end(switches),
                                        [&](const auto& entry) { return flag == entry.first; });
        if (named != std::end(switches)) {
            options.*(named->second) = true;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        // Moves i onto the value, so the loop's own step reaches the next flag. The word is taken
        // whatever it looks like: "--seed --local" fails as a bad seed and doesn't set the switch.
        const std::string& value = arguments[++i];
        std::optional<long> number;
        std::optional<Level> level;
        std::optional<engine::records::EScenario> scenario;
        std::optional<uint32_t> promo;
        std::optional<engine::records::EChooseSidesMethod> sides;
        // Each condition also converts the value and holds only if that worked. With "--jobs 0"
        // Number gives nothing, no later flag matches, and the last branch reports "bad argument:
        // --jobs 0".
        if (flag == "--games" && (number = Number(value, 0, 10'000'000)))
            options.m_Games = static_cast<int>(*number);
        else if (flag == "--first-game" && (number = Number(value, 0, 10'000'000)))
            options.m_FirstGame = static_cast<int>(*number);
        else if (flag == "--seed" && (number = Number(value, 0, UINT32_MAX)))
            options.m_Seed = static_cast<uint32_t>(*number);
        else if (flag == "--jobs" && (number = Number(value, 1, 256)))
            options.m_Jobs = static_cast<int>(*number);
        else if (flag == "--think-ms" && (number = Number(value, 0, 60'000)))
            options.m_ThinkMs = static_cast<int>(*number);
        else if (flag == "--budget-s" && (number = Number(value, 0, 24 * 3600)))
            options.m_BudgetS = static_cast<int>(*number);
        else if (flag == "--scenario" && (scenario = ScenarioNamed(value)))
            options.m_Scenario = *scenario;
        else if (flag == "--promo" && (promo = PromoNamed(value)))
            options.m_PromoFlags = *promo;
        else if (flag == "--sides" && (sides = SidesNamed(value)))
            options.m_Sides = sides;
        else if (flag == "--level" && (level = LevelNamed(value)))
            options.m_Level = *level;
        else if (flag == "--vs" && (level = LevelNamed(value))) {
            options.m_VsLevel = *level;
            vsGiven = true;
        } else {
            error = "bad argument: " + flag + " " + value;
            return std::nullopt;
        }
    }
    // Done after the loop so that the order of the flags doesn't matter: "--level hard" alone sets
    // hard against hard, and "--vs easy --level hard" keeps easy.
    if (!vsGiven)
        options.m_VsLevel = options.m_Level;
    return options;
}

}
