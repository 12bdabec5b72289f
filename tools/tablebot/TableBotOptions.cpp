#include "tools/tablebot/TableBotOptions.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tablebot {

namespace {

std::optional<TableBotOptions::Side> SideNamed(const std::string& name)
{
    if (name == "ussr")
        return TableBotOptions::Side::USSR;
    if (name == "us")
        return TableBotOptions::Side::US;
    if (name == "hotseat")
        return TableBotOptions::Side::Hotseat;
    return std::nullopt;
}

std::optional<int> Count(const std::string& text)
{
    int value = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (fault != std::errc() || end != text.data() + text.size() || value < 1)
        return std::nullopt;
    return value;
}

}

std::optional<TableBotOptions> TableBotOptions::Parse(const std::vector<std::string>& arguments, std::string& error)
{
    // botmatch's switches that make no sense at a table: the robot is the local seat, and the
    // computer it plays is the one --level names.
    static constexpr const char* k_BotmatchOnly[] = { "--local", "--vs", "--card-stats", "--timing" };
    TableBotOptions options;
    std::vector<std::string> shared;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& flag = arguments[i];
        if (std::find(std::begin(k_BotmatchOnly), std::end(k_BotmatchOnly), flag) != std::end(k_BotmatchOnly)) {
            error = "bad argument: " + flag;
            return std::nullopt;
        }
        if (flag == "--taps-only") {
            options.m_bTapsOnly = true;
            continue;
        }
        const bool bOwn = flag == "--side" || flag == "--snapshots" || flag == "--max-steps";
        if (!bOwn) {
            shared.push_back(flag);
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = flag + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        std::optional<Side> side;
        std::optional<int> count;
        if (flag == "--side" && (side = SideNamed(value)))
            options.m_Side = *side;
        else if (flag == "--max-steps" && (count = Count(value)))
            options.m_MaxSteps = *count;
        else if (flag == "--snapshots" && !value.empty())
            options.m_Snapshots = value;
        else {
            error = "bad argument: " + flag + " " + value;
            return std::nullopt;
        }
    }
    const std::optional<botmatch::MatchOptions> match = botmatch::MatchOptions::Parse(shared, error);
    if (!match)
        return std::nullopt;
    options.m_Match = *match;
    return options;
}

}
