// CZtRxHan: the receive-handler interface the emulator implements, to get the
// bytes a channel reads from the host. The channel calls it, so it is declared
// beside the channel (comms/receive_handler.h); this is where the emulator's
// side takes it from.
#pragma once

#include "comms/receive_handler.h"
