#pragma once

#include "engine/records/NetworkEvent.h"
#include "online/Network.h"
#include "tests/support/FakeKelvorLib.h"

#include <vector>

namespace online::test {

// Hands the events to the facade as one physics step's drain of the client does: the facade acts
// on them first, then every listener gets each in turn.
inline void Deliver(support::FakeKelvorLib& fake, Network& network,
                    const std::vector<engine::records::NetworkEvent>& events)
{
    fake.QueueNetworkEvents(events);
    network.PumpEvents();
}

}
