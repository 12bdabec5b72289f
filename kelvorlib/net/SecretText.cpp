#include "kelvorlib/net/SecretText.h"

#include <openssl/crypto.h>

namespace kelvorlib::net {

void SecretText::Assign(std::string_view text)
{
    Clear();
    // Reserve first so the copy never reallocates and leaves a stray copy behind.
    m_Text.reserve(text.size());
    m_Text.assign(text);
}

void SecretText::Clear()
{
    if (m_Text.capacity() > 0)
        OPENSSL_cleanse(m_Text.data(), m_Text.capacity());
    m_Text.clear();
}

}
