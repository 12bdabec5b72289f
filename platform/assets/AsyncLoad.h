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
class AsyncLoad {
public:
    explicit AsyncLoad(std::vector<std::string> paths)
        : m_paths(std::move(paths))
    {
        m_results.reserve(m_paths.size());
    }

    // 0 before anything is loaded, 1 when done.
    float Progress() const { return m_paths.empty() ? 1.0f : static_cast<float>(m_results.size()) / static_cast<float>(m_paths.size()); }
    bool IsDone() const { return m_results.size() == m_paths.size(); }

    const std::vector<std::string>& Paths() const { return m_paths; }
    const std::vector<std::shared_ptr<const T>>& Results() const { return m_results; }
    // The first result, for a load of a single path; null until done or when missing.
    std::shared_ptr<const T> Result() const { return IsDone() && !m_results.empty() ? m_results.front() : nullptr; }

private:
    friend class AssetManager;
    const std::string& NextPath() const { return m_paths[m_results.size()]; }
    void Deliver(std::shared_ptr<const T> result) { m_results.push_back(std::move(result)); }

    std::vector<std::string> m_paths;
    std::vector<std::shared_ptr<const T>> m_results;
};

}
