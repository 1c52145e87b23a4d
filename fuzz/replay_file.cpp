// The replay reader: any bytes are read or refused with a printable message; a replay it accepts
// keeps what the player relies on (every frame within the run, a time step from the first frame)
// and reads back the same after it is written out again.

#include <string>
#include <variant>

#include "FuzzSupport.h"
#include "app/ReplayFile.h"

namespace {

void CheckAccepted(const ReplayFile& replay) {
    using fuzz::Expect;
    Expect(!replay.steps.empty() && replay.steps.front().frame == 1, "no time step for the first frame");
    Expect(replay.end.frames >= 1 && replay.end.frames <= ReplayFile::kMaxFrames, "run length");
    long last = 1;
    for (const ReplayStep& step : replay.steps) {
        Expect(step.frame >= last && step.seconds >= 0 && step.seconds <= 1, "time step");
        last = step.frame;
    }
    for (const ReplayEvent& e : replay.events)
        Expect(e.frame >= 1 && e.frame <= replay.end.frames, "an event outside the run");
    for (const ReplayCheckpoint& c : replay.checkpoints)
        Expect(c.frame >= 1 && c.frame <= replay.end.frames, "a shot outside the run");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Silence();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    auto read = ReplayFile::Parse(fuzz::Text(data, size));
    if (const auto* error = std::get_if<std::string>(&read)) {
        fuzz::Expect(!error->empty() && fuzz::Printable(*error), "an unprintable refusal: " + *error);
        return 0;
    }
    const ReplayFile& replay = std::get<ReplayFile>(read);
    CheckAccepted(replay);
    const std::string written = replay.ToText();
    auto again = ReplayFile::Parse(written);
    fuzz::Expect(std::holds_alternative<ReplayFile>(again), "a written replay is refused");
    fuzz::Expect(std::get<ReplayFile>(again).ToText() == written, "a replay changes when written and read");
    return 0;
}
