#pragma once

#include <string>
#include <string_view>

namespace kelvorlib::net {

// A password or session token: its bytes are overwritten whenever it is replaced, cleared or
// destroyed, so a secret does not linger in freed memory. It is never formatted into a log line.
class SecretText
{
public:
    SecretText() = default;
    explicit SecretText(std::string_view text) { Assign(text); }
    SecretText(const SecretText&) = delete;
    SecretText& operator=(const SecretText&) = delete;
    ~SecretText() { Clear(); }

    void Assign(std::string_view text);
    void Clear();
    bool Empty() const { return m_Text.empty(); }
    const std::string& View() const { return m_Text; }

private:
    std::string m_Text;
};

}
