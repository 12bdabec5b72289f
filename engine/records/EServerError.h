/*
 * Numbers the login and account outcomes; 0 is not the only value without a failure, as 8 reports
 * success and 9 a reply still pending.
 */
#pragma once

#include <cstdint>

namespace engine::records {

// Login and account replies of the online client.
enum class EServerError : int32_t
{
    E_NO_ERROR = 0,
    E_NETWORK_VERSION_MISMATCH = 1,
    E_NETWORK_DUPLICATE_EMAIL = 2,
    E_NETWORK_DUPLICATE_USERNAME = 3,
    E_NETWORK_ACCOUNT_CREATION_FAILED = 4,
    E_NETWORK_ACCOUNT_ERROR = 5,
    E_NETWORK_ACCOUNT_NOT_ACTIVATED = 6,
    E_NETWORK_INCORRECT_PASSWORD = 7,
    E_NETWORK_ACCOUNT_CREATION_SUCCESS = 8,
    E_NETWORK_ACCOUNT_CREATION_PENDING = 9,
};

}
