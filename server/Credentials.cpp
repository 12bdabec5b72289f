/*
 * Hashes and checks passwords with Argon2id, makes random tokens and turns tokens into digests.
 * Hash and Verify wipe the caller's password whatever the outcome, so a caller that needs it twice
 * must keep its own copy.
 */
#include "server/Credentials.h"

#include <sodium.h>

#include <array>
#include <stdexcept>

namespace server {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t size)
{
    // One byte more than the digits, since sodium_bin2hex also writes a terminating zero: 32 bytes
    // need 65.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

}

Credentials::Cost Credentials::Interactive()
{
    return { crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE };
}

Credentials::Cost Credentials::Minimal()
{
    return { crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN };
}

Credentials::Credentials(Cost cost) : m_Cost(cost)
{
    // A second call returns 1, so only a negative result is a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

std::string Credentials::Hash(std::string& password) const
{
    std::array<char, crypto_pwhash_STRBYTES> out {};
    const int rc = crypto_pwhash_str_alg(out.data(), password.data(), password.size(), m_Cost.m_Ops, m_Cost.m_Memory,
                                         crypto_pwhash_ALG_ARGON2ID13);
    Wipe(password);
    return rc == 0 ? std::string(out.data()) : std::string();
}

bool Credentials::Verify(const std::string& hash, std::string& password)
{
    // An empty hash, which Hash returns on failure, matches no password.
    const bool match = !hash.empty() && crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
    Wipe(password);
    return match;
}

std::string Credentials::NewToken()
{
    std::array<unsigned char, 32> bytes {};
    randombytes_buf(bytes.data(), bytes.size());
    return Hex(bytes.data(), bytes.size());
}

std::string Credentials::TokenHash(std::string_view token)
{
    std::array<unsigned char, crypto_generichash_BYTES> digest {};
    // Without a key, equal tokens give equal digests.
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(token.data()), token.size(),
                       nullptr, 0);
    return Hex(digest.data(), digest.size());
}

void Credentials::Wipe(std::string& secret)
{
    // Zeroed first, because clear alone would leave the bytes in memory.
    sodium_memzero(secret.data(), secret.size());
    secret.clear();
}

}
