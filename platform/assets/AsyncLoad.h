#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::assets {

class AssetManager;

// The handle of an asynchronous load: the asset manager loads one of its paths per frame (in its
// Pump) and the holder watches progress and done. Results keep the order of the paths; a path
// that names no asset leaves a null there. Dropping the handle before it is done cancels the rest.
template <typename T>
class AsyncLoad
{
public:
    explicit AsyncLoad(std::vector<std::string> paths) : m_Paths(std::move(paths))
    {
        m_Results.reserve(m_Paths.size());
    }

    // 0 before anything is loaded, 1 when done.
    float Progress() const
    {
        return m_Paths.empty() ? 1.0f : static_cast<float>(m_Results.size()) / static_cast<float>(m_Paths.size());
    }
    bool IsDone() const { return m_Results.size() == m_Paths.size(); }

    const std::vector<std::string>& Paths() const { return m_Paths; }
    const std::vector<std::shared_ptr<const T>>& Results() const { return m_Results; }
    // The first result, for a load of a single path; null until done or when missing.
    std::shared_ptr<const T> Result() const { return IsDone() && !m_Results.empty() ? m_Results.front() : nullptr; }

private:
    friend class AssetManager;
    const std::string& NextPath() const { return m_Paths[m_Results.size()]; }
    void Deliver(std::shared_ptr<const T> result) { m_Results.push_back(std::move(result)); }

    std::vector<std::string> m_Paths;
    std::vector<std::shared_ptr<const T>> m_Results;
};

}
