// The VGA registers the programs reach by port I/O: the input status
// register with its vertical retrace bit, and the DAC palette ports.
// Ports not listed read 0xFF and ignore writes, as unclaimed I/O does.
#include <orvex/vga.h>
#include "graphics/internal/crt.h"

namespace dos::detail {

namespace {

// A stretch of time over which the retrace bit does not change.
struct RetracePhase {
    Duration modeSetAt{0};
    int64_t refresh = -1;
    bool inRetrace = false;
    Duration endsAt{0};
    bool operator==(const RetracePhase& o) const {
        return modeSetAt == o.modeSetAt && refresh == o.refresh && inRetrace == o.inRetrace;
    }
};

RetracePhase lastStatusRead;  // phase of the previous input status read

// The retrace bit is computed from the clock: set during the first few scan
// lines of every refresh.
RetracePhase phaseAt(Duration t) {
    const Adapter& a = adapter();
    RetracePhase p;
    p.modeSetAt = a.modeSetAt;
    Duration elapsed = t - a.modeSetAt;
    if (elapsed < Duration{0}) elapsed = Duration{0};
    p.refresh = elapsed / refreshPeriod();
    Duration start = refreshStart(static_cast<uint64_t>(p.refresh));
    p.inRetrace = t - start < retraceLength();
    p.endsAt = p.inRetrace ? start + retraceLength() : refreshStart(static_cast<uint64_t>(p.refresh) + 1);
    return p;
}

// Input status register 1: bit 3 vertical retrace, other bits 0. A read in
// the same phase as the previous one could only repeat its value, so the
// poller sleeps until the bit changes: retrace loops cost no processor time
// and return at the edge. The read after the sleep gives the phase that
// begins at the edge even if presenting on the way made the wake-up late:
// a retrace pulse is shorter than a present may take.
uint8_t readInputStatus() {
    RetracePhase p = phaseAt(programNow());
    if (p == lastStatusRead) {
        sleepPresentingUntil(p.endsAt);
        p = phaseAt(p.endsAt);
    }
    lastStatusRead = p;
    return p.inRetrace ? vgaStatusRetrace : 0;
}

// DAC data: red, green, blue in turn, 6 bits each; after blue the index
// moves to the next entry, wrapping from 255 to 0.
void writeDacData(uint8_t value) {
    Dac& dac = adapter().dac;
    dac.entries[dac.writeIndex][dac.component] = value & 0x3F;
    if (++dac.component == 3) {
        dac.component = 0;
        ++dac.writeIndex;
    }
}

uint8_t readDacData() {
    Dac& dac = adapter().dac;
    uint8_t value = dac.entries[dac.readIndex][dac.readComponent];
    if (++dac.readComponent == 3) {
        dac.readComponent = 0;
        ++dac.readIndex;
    }
    return value;
}
}  // namespace

void resetPorts() {
    lastStatusRead = RetracePhase{};
}

}  // namespace dos::detail

namespace dos {

using namespace detail;

uint8_t inp(uint16_t port) {
    switch (port) {
    case vgaInputStatusPort: return readInputStatus();
    case vgaDacWriteIndexPort: return adapter().dac.writeIndex;
    case vgaDacDataPort: return readDacData();
    default: return 0xFF;
    }
}

void outp(uint16_t port, uint8_t value) {
    switch (port) {
    case vgaDacReadIndexPort:
        adapter().dac.readIndex = value;
        adapter().dac.readComponent = 0;
        break;
    case vgaDacWriteIndexPort:
        adapter().dac.writeIndex = value;
        adapter().dac.component = 0;
        break;
    case vgaDacDataPort: writeDacData(value); break;
    default: break;
    }
}

uint8_t* vgaFrameBuffer() {
    return adapter().pixels.data();
}

}  // namespace dos
