// The host's message encoder, decoder and picker, speaking the wire encoding.
#pragma once

namespace qm {
struct Host;
}

namespace qm::headless {

class HeadlessHost;

// Binds CQMSerializeProt, CQMUnserializeProt and CQMPickBufferInfo. A message the decoder
// refuses is named in the host log with the reason.
void bind_codec(Host& host, HeadlessHost& owner);

}  // namespace qm::headless
