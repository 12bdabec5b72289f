#include "kelvorlib/rules/Option.h"

namespace kelvorlib::rules {

namespace {

// A game in progress holds one list at a time; a few more cover nested engines on one thread
// (a search's trial copies).
constexpr std::size_t k_KeptLists = 8;
// Room for the usual list (a hand, a region's countries), so a kept list seldom grows.
constexpr std::size_t k_TypicalOptions = 40;

std::vector<std::vector<Option>>& Kept()
{
    thread_local std::vector<std::vector<Option>> s_Kept;
    return s_Kept;
}

}

std::vector<Option> OptionStorage::Take()
{
    std::vector<std::vector<Option>>& kept = Kept();
    std::vector<Option> options;
    if (!kept.empty()) {
        options = std::move(kept.back());
        kept.pop_back();
    }
    options.reserve(k_TypicalOptions);
    return options;
}

void OptionStorage::GiveBack(std::vector<Option>&& options)
{
    std::vector<std::vector<Option>>& kept = Kept();
    if (options.capacity() == 0 || kept.size() >= k_KeptLists)
        return;
    options.clear();
    kept.push_back(std::move(options));
}

}
