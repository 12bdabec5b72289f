#include "tools/botmatch/MatchOptions.h"

#include <charconv>

namespace botmatch {

namespace {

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

}

std::optional<MatchOptions> MatchOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    MatchOptions options;
    bool vsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        const std::string& flag = arguments[i];
        if (flag == "--local")
        {
            options.m_bLocal = true;
            continue;
        }
        if (flag == "--optional")
        {
            options.m_bOptional = true;
            continue;
        }
        if (i + 1 >= arguments.size())
        {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        std::optional<long> number;
        std::optional<Level> level;
        if (flag == "--games" && (number = Number(value, 0, 10'000'000)))
            options.m_Games = static_cast<int>(*number);
        else if (flag == "--seed" && (number = Number(value, 0, UINT32_MAX)))
            options.m_Seed = static_cast<uint32_t>(*number);
        else if (flag == "--jobs" && (number = Number(value, 1, 256)))
            options.m_Jobs = static_cast<int>(*number);
        else if (flag == "--think-ms" && (number = Number(value, 0, 60'000)))
            options.m_ThinkMs = static_cast<int>(*number);
        else if (flag == "--level" && (level = LevelNamed(value)))
            options.m_Level = *level;
        else if (flag == "--vs" && (level = LevelNamed(value)))
        {
            options.m_VsLevel = *level;
            vsGiven = true;
        }
        else
        {
            error = "bad argument: " + flag + " " + value;
            return std::nullopt;
        }
    }
    if (!vsGiven)
        options.m_VsLevel = options.m_Level;
    return options;
}

}
