// A module that offers one entry point, for the missing-entry-point test.
#include "engine/abi/KelvorLibAbi.h"

extern "C" KELVOR_API uint32_t GetCurrentGameID(void)
{
    return 42;
}
