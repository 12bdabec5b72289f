#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Password hashing (Argon2id through libsodium) and the random tokens of sessions, activation,
// reset and newsletter links. Only token hashes are stored, so a copy of the database opens no
// session. The work factors are settable because tests run under sanitizers.
class Credentials
{
public:
    struct Cost
    {
        unsigned long long m_Ops { 0 };
        std::size_t m_Memory { 0 };
    };

    static Cost Interactive();
    static Cost Minimal();

    explicit Credentials(Cost cost);

    // The encoded hash; empty when hashing failed (out of memory). The password buffer is wiped.
    std::string Hash(std::string& password) const;
    // Constant-time check; the password buffer is wiped.
    static bool Verify(const std::string& hash, std::string& password);
    // 64 hex characters from 32 random bytes.
    static std::string NewToken();
    static std::string TokenHash(std::string_view token);
    static void Wipe(std::string& secret);

private:
    Cost m_Cost;
};

}
