/*
 * Turns a replay into text and back. Load checks the size of a file and hands its text to Parse,
 * which gives the first line to ReadHeader and later ones to ReadBody; the helpers under these
 * throw BadLine, and Parse turns that into a message. ToText writes the same layout through the
 * Json helpers, so a key changed on one side must change on the other. AddStep stores a time step
 * where it changes and StepSeconds looks it up, which needs `steps` in ascending frame order.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/GameVersion.h"
#include "platform/Log.h"

using nlohmann::json;
using Kind = engine::InputEvent::Kind;
using engine::KeyCode;

namespace {

// Names by switch, without a default: an event kind or key added to the input must be named
// here, or the build warns.
const char* NameOf(Kind kind) {
    switch (kind) {
    case Kind::MouseDown:
        return "MouseDown";
    case Kind::MouseMove:
        return "MouseMove";
    case Kind::MouseUp:
        return "MouseUp";
    case Kind::TouchDown:
        return "TouchDown";
    case Kind::TouchMove:
        return "TouchMove";
    case Kind::TouchUp:
        return "TouchUp";
    case Kind::KeyDown:
        return "KeyDown";
    case Kind::KeyUp:
        return "KeyUp";
    case Kind::Focus:
        return "Focus";
    case Kind::Pause:
        return "Pause";
    }
    // Reached for a number that is no enumerator; Named runs into these while it counts, and so
    // refuses "?" itself as a name.
    return "?";
}

// These strings are part of the file layout: Named looks them up on reading, so changing one makes
// existing recordings that use it unreadable.
const char* NameOf(KeyCode key) {
    switch (key) {
    case KeyCode::Escape:
        return "Escape";
    case KeyCode::Space:
        return "Space";
    case KeyCode::Return:
        return "Return";
    case KeyCode::F11:
        return "F11";
    case KeyCode::W:
        return "W";
    case KeyCode::L:
        return "L";
    case KeyCode::D:
        return "D";
    case KeyCode::M:
        return "M";
    case KeyCode::Tab:
        return "Tab";
    case KeyCode::Left:
        return "Left";
    case KeyCode::Right:
        return "Right";
    case KeyCode::Up:
        return "Up";
    case KeyCode::Shift:
        return "Shift";
    }
    return "?";
}

// Positions beyond this are no screen's; they would only be a damaged file.
constexpr double kMaxCoordinate = 1e6;
constexpr int kMaxFingers = 64;
constexpr int kMaxLevel = 9999;
constexpr int kMaxSide = 16384;

bool IsKey(Kind kind) {
    return kind == Kind::KeyDown || kind == Kind::KeyUp;
}
// Focus and Pause carry a value in `id` just as touches do. ReadEvent and EventJson both ask
// IsKey, HasId and HasPosition, which keeps reader and writer agreed on the fields of a kind.
bool HasId(Kind kind) {
    return kind == Kind::TouchDown || kind == Kind::TouchMove || kind == Kind::TouchUp ||
           kind == Kind::Focus || kind == Kind::Pause;
}
bool HasPosition(Kind kind) {
    return !IsKey(kind) && kind != Kind::Focus && kind != Kind::Pause;
}

/// A line that cannot be read; caught by Parse, which adds the line number.
struct BadLine {
    std::string what;
};

/// Text of the file quoted in a message: short, and no byte a terminal would act on.
std::string Quoted(std::string text) {
    if (text.size() > 40) text = text.substr(0, 40) + "...";
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    return text;
}

const json& Field(const json& line, const char* key) {
    auto it = line.find(key);
    if (it == line.end()) throw BadLine{fmt::format("\"{}\" is missing", key)};
    return *it;
}

long long Integer(const json& line, const char* key, long long min, long long max) {
    const json& value = Field(line, key);
    // The JSON library holds non-negative whole numbers as unsigned, so the upper limit is
    // compared unsigned too: 18446744073709551615 taken as signed would be -1 and slip under it.
    // The cast needs `max` to be 0 or more, as it is in the calls here. A value written 2.0 counts
    // as a float and is refused.
    bool fits =
        value.is_number_integer() &&
        (value.is_number_unsigned() ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(max)
                                    : value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max);
    if (!fits) throw BadLine{fmt::format("\"{}\" must be a whole number from {} to {}", key, min, max)};
    return value.get<std::int64_t>();
}

double Number(const json& line, const char* key, double min, double max) {
    const json& value = Field(line, key);
    if (!value.is_number() || !std::isfinite(value.get<double>()) || value.get<double>() < min ||
        value.get<double>() > max)
        throw BadLine{fmt::format("\"{}\" must be a number from {} to {}", key, min, max)};
    return value.get<double>();
}

std::string Text(const json& line, const char* key) {
    const json& value = Field(line, key);
    if (!value.is_string()) throw BadLine{fmt::format("\"{}\" must be a text", key)};
    return value.get<std::string>();
}

/// The enumerator named `name`; enumerators are numbered from 0, a few dozen at most.
template <class Enum> Enum Named(const std::string& name, const char* what) {
    constexpr int kMostEnumerators = 256;
    // Finds the value by naming 0, 1, 2 and so on until the text matches, so there is no second
    // table to keep in step with NameOf. An enumerator numbered 256 or higher would not be found.
    for (int i = 0; i < kMostEnumerators; ++i)
        if (name == NameOf(static_cast<Enum>(i)) && name != "?") return static_cast<Enum>(i);
    throw BadLine{fmt::format("unknown {} \"{}\"", what, Quoted(name))};
}

json ResultJson(const ReplayResult& r) {
    return {{"result", r.result},
            {"score", r.score},
            {"stars", r.stars},
            {"shots", r.shots},
            {"moves_left", r.movesLeft},
            {"frames", r.frames},
            {"decided_frame", r.decidedFrame}};
}

ReplayResult ReadResult(const json& j) {
    if (!j.is_object()) throw BadLine{"\"end\" must be an object"};
    ReplayResult r;
    r.result = Text(j, "result");
    if (r.result != "won" && r.result != "lost" && r.result != "timeout")
        throw BadLine{"\"result\" must be won, lost or timeout"};
    r.score = static_cast<int>(Integer(j, "score", 0, 1'000'000'000));
    r.stars = static_cast<int>(Integer(j, "stars", 0, 3));
    r.shots = static_cast<int>(Integer(j, "shots", 0, ReplayFile::kMaxFrames));
    r.movesLeft = static_cast<int>(Integer(j, "moves_left", -1000, 1'000'000));
    r.frames = static_cast<long>(Integer(j, "frames", 1, ReplayFile::kMaxFrames));
    // Read after `frames`, which is its upper limit: a run of 900 frames cannot have been decided
    // in frame 901.
    r.decidedFrame = static_cast<long>(Integer(j, "decided_frame", 0, r.frames));
    return r;
}

engine::InputEvent ReadEvent(const json& j) {
    // The kind is read first because it decides which other fields are asked for. The rest keep
    // these defaults, so a mouse event gets id 0 and key Escape even if its line holds other
    // values for them.
    engine::InputEvent e{Named<Kind>(Text(j, "event"), "event"), 0, {}, KeyCode::Escape};
    if (HasId(e.kind)) e.id = static_cast<int>(Integer(j, "id", 0, kMaxFingers));
    if (IsKey(e.kind)) e.key = Named<KeyCode>(Text(j, "key"), "key");
    if (HasPosition(e.kind))
        e.position = {static_cast<float>(Number(j, "x", -kMaxCoordinate, kMaxCoordinate)),
                      static_cast<float>(Number(j, "y", -kMaxCoordinate, kMaxCoordinate))};
    return e;
}

json EventJson(long frame, const engine::InputEvent& e) {
    json j{{"frame", frame}, {"event", NameOf(e.kind)}};
    if (HasId(e.kind)) j["id"] = e.id;
    if (IsKey(e.kind)) j["key"] = NameOf(e.key);
    if (HasPosition(e.kind)) {
        j["x"] = static_cast<double>(e.position.x);
        j["y"] = static_cast<double>(e.position.y);
    }
    return j;
}

// Pads to 16 digits, the length ReadHex insists on: 255 becomes 00000000000000ff. As text, a
// 64-bit value also survives JSON tools that keep numbers as doubles, which are exact only up to
// 2^53.
std::string HashText(std::uint64_t hash) {
    return fmt::format("{:016x}", hash);
}

std::uint64_t ReadHex(const json& text) {
    std::string digits = text.is_string() ? text.get<std::string>() : "";
    std::uint64_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    // from_chars stops at the first character that is no hex digit, so `end` is checked as well:
    // 12ab followed by twelve z has the right length and would otherwise read as 12ab. A JSON
    // value that is not a string became empty text above and fails on its length.
    if (digits.size() != 16 || ec != std::errc() || end != digits.data() + digits.size())
        throw BadLine{"a hash or random state is 16 hexadecimal digits"};
    return value;
}

std::uint64_t ReadHash(const json& j) {
    return ReadHex(Field(j, "board"));
}

// The message in ReadStart spells this number out, so the two change together.
constexpr size_t kMaxProfileEntries = 10000;
constexpr size_t kMaxProfileText = 65536;

// The JSON type picks the stored type: 3 becomes an int, 3.0 a float and "3" a text. The writer
// keeps them apart, since a whole float is dumped with its ".0". A whole number outside 32 bits
// passes neither range test and ends at the refusal below instead of being cut to fit.
engine::SettingsStore::Value ReadValue(const json& value) {
    if (value.is_number_integer()) {
        if (!value.is_number_unsigned() && value.get<std::int64_t>() >= INT32_MIN &&
            value.get<std::int64_t>() <= INT32_MAX)
            return static_cast<int>(value.get<std::int64_t>());
        if (value.is_number_unsigned() && value.get<std::uint64_t>() <= INT32_MAX)
            return static_cast<int>(value.get<std::uint64_t>());
    } else if (value.is_number_float() && std::isfinite(value.get<double>()) &&
               std::fabs(value.get<double>()) <= 3.4e38) {
        return static_cast<float>(value.get<double>());
    } else if (value.is_string() && value.get<std::string>().size() <= kMaxProfileText) {
        return value.get<std::string>();
    }
    throw BadLine{"a profile value is a whole number, a number or a short text"};
}

ReplayStart ReadStart(const json& j) {
    if (!j.is_object()) throw BadLine{"\"start\" must be an object"};
    ReplayStart start;
    // One below kMaxFrames, so that the first replayed frame, this number plus 1, is still within
    // the limit.
    start.frame = static_cast<long>(Integer(j, "frame", 0, ReplayFile::kMaxFrames - 1));
    start.time = Number(j, "time", 0, 1e9);
    start.fixedTime = Number(j, "fixed_time", 0, 1e9);
    start.fixedSteps = Integer(j, "fixed_steps", 0, 1'000'000'000'000);
    const json& random = Field(j, "random");
    if (!random.is_array() || random.size() != 2) throw BadLine{"\"random\" holds two states"};
    start.randomState = ReadHex(random[0]);
    start.randomIncrement = ReadHex(random[1]);
    const json& profile = Field(j, "profile");
    if (!profile.is_object() || profile.size() > kMaxProfileEntries)
        throw BadLine{"\"profile\" must be an object of at most 10000 values"};
    for (const auto& [key, value] : profile.items())
        start.profile[key] = ReadValue(value);
    return start;
}

json StartJson(const ReplayStart& s) {
    // Made an object at once: a plain json value would stay null for an empty profile, and
    // ReadStart refuses anything but an object.
    json profile = json::object();
    // The visitor binds `key` to a reference of its own because not all compilers let a lambda
    // capture a structured binding by name.
    for (const auto& [key, value] : s.profile)
        std::visit([&, &key = key](const auto& v) { profile[key] = v; }, value);
    return {{"frame", s.frame},
            {"time", s.time},
            {"fixed_time", s.fixedTime},
            {"fixed_steps", s.fixedSteps},
            {"random", {HashText(s.randomState), HashText(s.randomIncrement)}},
            {"profile", profile}};
}

void ReadHeader(const json& j, ReplayFile& file) {
    if (!j.is_object() || !j.contains("replay")) throw BadLine{"this is not a bubblecub replay"};
    long long format = Integer(j, "replay", 0, 1'000'000);
    file.game = Text(j, "game");
    // Checked before the remaining fields, so a replay of another version is refused for its
    // version and not for some field that it lacks or writes differently.
    if (file.game != kGameVersion || format != ReplayFile::kFormat)
        throw BadLine{
            fmt::format("the replay was recorded by bubblecub {} (replay format {}); this is bubblecub "
                        "{} (format {}), which plays only its own replays",
                        Quoted(file.game), format, kGameVersion, ReplayFile::kFormat)};
    file.level = static_cast<int>(Integer(j, "level", 0, kMaxLevel));
    file.scene = Text(j, "scene");
    if (file.level == 0 && file.scene != "splash" && file.scene != "map")
        throw BadLine{"a replay without a level starts in the scene splash or map"};
    file.seed = static_cast<std::uint64_t>(Integer(j, "seed", 0, INT64_MAX));
    file.width = static_cast<int>(Integer(j, "width", 90, kMaxSide));
    file.height = static_cast<int>(Integer(j, "height", 160, kMaxSide));
    // Belongs to the header because FirstFrame depends on it: with a start at frame 300, the body
    // begins at frame 301.
    if (j.contains("start")) file.start = ReadStart(j["start"]);
}

/// One line after the header; `frame` is the frame of the line before, which no line goes below.
void ReadBody(const json& j, ReplayFile& file, long& frame) {
    if (!j.is_object()) throw BadLine{"a replay line is a JSON object"};
    // The end line has no "frame" of its own, so it is handled before that field is asked for.
    if (j.contains("end")) {
        file.end = ReadResult(j["end"]);
        if (file.end.frames < frame) throw BadLine{"the run ends before its last line"};
        return;
    }
    long at = static_cast<long>(Integer(j, "frame", file.FirstFrame(), ReplayFile::kMaxFrames));
    // Equal frames pass, as a time step, several events and a shot can share one. Going back is
    // refused: StepSeconds does a binary search over `steps`, and ReplayPlayer hands out events
    // from front to back.
    if (at < frame) throw BadLine{fmt::format("frame {} comes after frame {}", at, frame)};
    frame = at;
    if (j.contains("dt")) {
        file.steps.push_back({at, static_cast<float>(Number(j, "dt", 0, 1))});
    } else if (j.contains("event")) {
        file.events.push_back({at, ReadEvent(j)});
    } else if (j.contains("shot")) {
        int shot = static_cast<int>(Integer(j, "shot", 1, ReplayFile::kMaxFrames));
        // ReplayPlayer looks for shot n at index n - 1, so a gap or a repeat is refused: after two
        // checkpoints only shot 3 can follow.
        if (shot != static_cast<int>(file.checkpoints.size()) + 1)
            throw BadLine{"shots are numbered 1, 2, 3, ..."};
        file.checkpoints.push_back({shot, at, ReadHash(j)});
    } else {
        throw BadLine{"a line holds a time step (dt), an event, a shot or the end"};
    }
}

} // namespace

// A run won in frame 880 of 900 ends with "900 frames, won in frame 880"; with decidedFrame 0 it
// ends with "900 frames, not decided", whatever `result` says.
std::string ReplayResult::Describe() const {
    std::string decided =
        decidedFrame > 0 ? fmt::format(", {} in frame {}", result, decidedFrame) : ", not decided";
    return fmt::format("score {}, {} stars, {} shots, {} moves left, {} frames{}", score, stars, shots,
                       movesLeft, frames, decided);
}

std::variant<ReplayFile, std::string> ReplayFile::Parse(std::string_view text) {
    ReplayFile file;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    long frame = 0;
    bool ended = false;
    try {
        while (std::getline(in, line)) {
            ++number;
            if (line.empty() || line == "\r") continue;
            if (ended) throw BadLine{"nothing may follow the end line"};
            // With false as last argument broken JSON gives a discarded value instead of an
            // exception, which the catch below would not take.
            json j = json::parse(line, nullptr, false);
            if (j.is_discarded()) throw BadLine{"not a JSON line (a damaged file?)"};
            if (number == 1) {
                ReadHeader(j, file);
                // Sets the floor for the body: its first line may not lie before the run's first
                // frame.
                frame = file.FirstFrame();
            } else
                ReadBody(j, file, frame);
            ended = j.is_object() && j.contains("end");
        }
    } catch (const BadLine& bad) {
        return fmt::format("line {}: {}", number, bad.what);
    }
    if (number == 0) return std::string("the file is empty");
    // A file cut off between two lines still has nothing but readable lines; the missing end line
    // is what gives it away.
    if (!ended) return fmt::format("line {}: the file ends without its end line (cut short?)", number);
    // Later frames can fall back on an earlier step, but the first one has none before it.
    if (file.steps.empty() || file.steps.front().frame != file.FirstFrame())
        return fmt::format("no time step for the first frame ({})", file.FirstFrame());
    return file;
}

std::variant<ReplayFile, std::string> ReplayFile::Load(const std::string& path) {
    std::error_code ec;
    // The size is asked for before anything is read, so an oversized file is refused without being
    // loaded into memory.
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return fmt::format("{}: cannot be read ({})", path, ec.message());
    if (size > kMaxBytes) return fmt::format("{}: {} bytes is more than a replay can be", path, size);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = Parse(text.str());
    if (auto* error = std::get_if<std::string>(&parsed)) return fmt::format("{}: {}", path, *error);
    return parsed;
}

std::string ReplayFile::ToText() const {
    json header{{"replay", kFormat}, {"game", game},   {"level", level},  {"scene", scene},
                {"seed", seed},      {"width", width}, {"height", height}};
    if (start) header["start"] = StartJson(*start);
    std::string out = header.dump() + "\n";
    // Lines go out in frame order; in a frame: its time step, its events, then its shot.
    size_t e = 0, c = 0;
    // Merges events and checkpoints, both already in frame order, up to and including `frame`; on
    // a tie the event goes first. With steps at frames 1 and 5, events at 3 and 5 and a shot
    // settled in 5, the lines come out as step 1, event 3, step 5, event 5, shot 5.
    auto flushUpTo = [&](long frame) {
        while (true) {
            bool event = e < events.size() && events[e].frame <= frame;
            bool shot = c < checkpoints.size() && checkpoints[c].frame <= frame;
            if (event && (!shot || events[e].frame <= checkpoints[c].frame)) {
                out += EventJson(events[e].frame, events[e].event).dump() + "\n";
                ++e;
            } else if (shot) {
                const ReplayCheckpoint& cp = checkpoints[c++];
                out +=
                    json{{"frame", cp.frame}, {"shot", cp.shot}, {"board", HashText(cp.board)}}.dump() + "\n";
            } else {
                return;
            }
        }
    };
    for (const ReplayStep& step : steps) {
        flushUpTo(step.frame - 1);
        // A float widened to double is dumped with enough digits to read back as the same double,
        // and so as the same float. Playback therefore runs with exactly the recorded step.
        out += json{{"frame", step.frame}, {"dt", static_cast<double>(step.seconds)}}.dump() + "\n";
    }
    // Writes what happened in the last step's frame and after it.
    flushUpTo(kMaxFrames);
    return out + json{{"end", ResultJson(end)}}.dump() + "\n";
}

bool ReplayFile::Save(const std::string& path) const {
    std::string temporary = path + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << ToText();
        // A failed open or write leaves the stream in a failed state, so this one test covers them
        // as well as the flush.
        if (!out.flush()) {
            engine::Log::Error("The replay could not be written to " + path);
            return false;
        }
    }
    std::error_code ec;
    // The stream was closed at the end of its block, which matters on Windows, where an open file
    // generally cannot be renamed. An existing replay at `path` is replaced.
    std::filesystem::rename(temporary, path, ec);
    if (ec) engine::Log::Error("The replay could not be written to " + path + ": " + ec.message());
    return !ec;
}

void ReplayFile::AddStep(long frame, float seconds) {
    // Compared exactly, since the smallest difference in a step could make playback drift. Frames
    // must be added in ascending order: steps of 0.016 for frames 1 to 4 and 0.033 from frame 5 on
    // leave two entries, at 1 and 5.
    if (steps.empty() || steps.back().seconds != seconds) steps.push_back({frame, seconds});
}

float ReplayFile::StepSeconds(long frame) const {
    // The last step that starts at or before the frame (Parse makes sure frame 1 has one).
    auto after = std::upper_bound(steps.begin(), steps.end(), frame,
                                  [](long f, const ReplayStep& step) { return f < step.frame; });
    // With entries at frames 1 and 5, frame 4 finds 5 as the next entry and takes the one before
    // it, while frame 7 finds none and takes the last. A frame before the first entry gets 1/60.
    return after == steps.begin() ? 1.0f / 60.0f : std::prev(after)->seconds;
}
