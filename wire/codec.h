// The byte encoding of messages on the gateway connection (see docs/protocol.md).
#pragma once
