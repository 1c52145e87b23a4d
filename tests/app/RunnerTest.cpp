// The runner: a level that cannot be read is never played, and the run's exit status says so;
// only the player's own runs touch the profile in their home folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ProfileBanner.h"
#include "app/Runner.h"
#include "board/LevelData.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "platform/UiCanvas.h"
#include "platform/UiRectTransform.h"
#include "platform/UiText.h"
#include "platform/World.h"
#include "rules/GameEvent.h"

namespace fs = std::filesystem;

namespace {

// Runs whole Runner sessions against a throwaway folder and judges them by exit status, by the
// files left behind and, in a window, by what is on screen. The fixture lays out an assets tree
// holding just the level catalogue, a test adds the level text it needs, and Options turns both
// into a bounded, headless, checked run that a test then bends to its case. Windowed tests either
// call Run or drive BeginWindowed, WindowedFrame and EndWindowed in that order. LevelData outlives
// a single run, so it is reset before and after each test.
struct RunnerTest : ::testing::Test {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the path, so TearDown has to remove it.
    fs::path dir = fs::temp_directory_path() / ("bubblecub-runner-" + std::to_string(::getpid()));

    void SetUp() override {
        fs::create_directories(dir / "assets" / "Levels");
        // copy_file throws when the target exists, so a folder left behind under the same process
        // id fails the setup instead of being reused.
        fs::copy_file(fs::path(BUBBLECUB_ASSETS_DIR) / "LevelEditorBase.json",
                      dir / "assets" / "LevelEditorBase.json");
        LevelData::Reset();
    }
    void TearDown() override {
        fs::remove_all(dir);
        LevelData::Reset();
    }
    void WriteLevel(int n, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before a Runner opens it.
        std::ofstream(dir / "assets" / "Levels" / (std::to_string(n) + ".txt")) << text;
    }
    RunOptions Options(int level) {
        RunOptions o;
        o.headless = true;
        // A headless run must have a bound: with 0 here Run returns 2 without playing.
        o.frames = 30;
        o.level = level;
        o.assetsDir = (dir / "assets").string();
        // The data folder is not created here. Its absence after a run is how a test sees that
        // nothing was saved.
        o.dataDir = (dir / "data").string();
        // Game runs in the suite check the game's rules.
        o.check = true;
        return o;
    }
};

} // namespace

constexpr const char* kPlayable = "MODE 2\nSIZE 11/14\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 10/20/30\n"
                                  "POWERUPS 0/0/0/0\n1 1 8 3 3 0 0 0 0 0 0\n1 3 3 0 0 0 0 0 0 0 0\n";

TEST_F(RunnerTest, APlayableLevelRunsItsFramesAndExitsZero) {
    WriteLevel(1, kPlayable);
    EXPECT_EQ(Runner(Options(1)).Run(), 0);
    EXPECT_TRUE(fs::exists(dir / "data" / "settings.db")) << "the profile is saved at the end";
}

TEST_F(RunnerTest, AMissingOrBrokenLevelExitsWithStatusOne) {
    // This level has a letter where a cell number belongs, and level 7 is not written at all. Both
    // must end in the same status 1.
    WriteLevel(1, "MODE 2\nSIZE 11/2\nLIMIT 0/10\n1 1 x 1\n");
    EXPECT_EQ(Runner(Options(1)).Run(), 1);
    EXPECT_EQ(Runner(Options(7)).Run(), 1);
}

TEST_F(RunnerTest, HeadlessWithoutABoundIsRefused) {
    RunOptions o = Options(1);
    o.frames = 0;
    // Status 2 tells refused options from a run that failed. Level 1 was not written either, which
    // would give 1, so the bound is judged first.
    EXPECT_EQ(Runner(o).Run(), 2);
}

namespace {

// HOME points into the test's folder (XDG_DATA_HOME unset) while it lives, with a profile in it.
class PlayersHome {
public:
    explicit PlayersHome(const fs::path& home) : home_(home) {
        // Both old values have to be read before the lines below overwrite them, or the destructor
        // would restore the test's own folder.
        Keep("HOME");
        Keep("XDG_DATA_HOME");
        setenv("HOME", home.c_str(), 1);
        unsetenv("XDG_DATA_HOME");
        engine::SettingsStore store(Profile());
        store.SetInt("Lauched", 1);
        store.SetInt("Gems", 77);
        // The profile must be on disk by now: Files lists its folder and directory_iterator throws
        // if that does not exist.
        store.Save();
    }
    ~PlayersHome() {
        // A variable that was not set before is unset again, since an empty value is not the same
        // as none.
        for (const auto& [name, value] : saved_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    // This must stay the place the runner picks by itself when dataDir is empty. The player's run
    // at the end of the test below proves that it is.
    fs::path Profile() const { return home_ / ".local" / "share" / "bubblecub" / "settings.db"; }
    /// Every file of the profile's folder with its bytes.
    std::map<std::string, std::string> Files() const {
        // Keyed by file name, so the order of the directory listing does not matter. An added,
        // removed or altered file each makes two snapshots differ.
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(Profile().parent_path())) {
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

private:
    // The value is copied into a string because a later setenv may invalidate the pointer getenv
    // returned.
    void Keep(const std::string& name) {
        const char* value = std::getenv(name.c_str());
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    fs::path home_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

} // namespace

TEST_F(RunnerTest, OnlyAPlayersOwnRunWritesTheProfileInHome) {
    WriteLevel(1, kPlayable);
    // Destroyed at the end of the test body, so the environment is restored before TearDown
    // removes the folder it points to.
    PlayersHome home(dir / "home");
    const auto before = home.Files();
    struct Case {
        const char* what;
        bool headless, autoplay, screenshot;
    };
    // Each row has at least one of the three flags set. The one combination left out, all three
    // false, is the player's own run below.
    const Case others[] = {
        {"headless", true, false, false},
        {"headless autoplay", true, true, false},
        {"autoplay in a window", false, true, false},
        {"headless screenshot", true, false, true},
        {"screenshot in a window", false, false, true},
    };
    for (const auto& c : others) {
        RunOptions o = Options(1);
        // An empty dataDir makes the runner choose the folder. With the path from Options a stray
        // write to the home folder could not show.
        o.dataDir.clear();
        o.frames = 5;
        o.headless = c.headless;
        o.autoplay = c.autoplay;
        if (c.screenshot) o.screenshot = (dir / "shot.png").string();
        EXPECT_EQ(Runner(o).Run(), 0) << c.what;
        EXPECT_EQ(home.Files(), before) << "a " << c.what << " run changed the player's profile";
    }
    // The same level played by the player is saved there: the check above can see a write.
    RunOptions player = Options(1);
    player.dataDir.clear();
    player.frames = 5;
    player.headless = false;
    EXPECT_EQ(Runner(player).Run(), 0);
    // OpenLevel was not in the seeded profile, so finding it proves a write, while the 77 gems
    // prove the old profile was loaded and not replaced.
    EXPECT_EQ(engine::SettingsStore(home.Profile()).GetInt("OpenLevel"), 1);
    EXPECT_EQ(engine::SettingsStore(home.Profile()).GetInt("Gems"), 77) << "the player's gems are kept";
}

TEST_F(RunnerTest, AnAssetsFolderWithoutItsCatalogueIsRefusedBeforeAnythingRuns) {
    RunOptions o = Options(1);
    o.assetsDir = (dir / "elsewhere").string();
    EXPECT_EQ(Runner(o).Run(), 1);
    EXPECT_FALSE(fs::exists(dir / "data")) << "nothing was started, so nothing was saved";
}

TEST_F(RunnerTest, AWindowedPlayerIsToldOnceOnScreenWhenTheProfileCannotBeSaved) {
    WriteLevel(1, kPlayable);
    // A file where the profile's folder should be: no save can succeed.
    std::ofstream(dir / "blocked") << "not a folder";
    RunOptions o = Options(1);
    o.headless = false;
    // Allowed here because the run is windowed: the test itself decides how many frames pass.
    o.frames = 0;
    o.dataDir = (dir / "blocked" / "data").string();
    o.language = "German";
    engine::LogCapture log;
    Runner runner(o);
    ASSERT_EQ(runner.BeginWindowed(), 0);
    // The value changes from frame to frame, 0 to 4, and each is saved, so several refusals reach
    // the runner and must still give one note.
    for (int frame = 0; frame < 5; ++frame) {
        runner.world()->store().SetInt("Gems", frame);
        runner.world()->store().Save();
        runner.WindowedFrame();
    }
    const auto notes = runner.world()->FindObjectsOfType<ProfileBanner>();
    ASSERT_EQ(notes.size(), 1u) << "one note for all the refused saves";
    // In front of the level's goal banner and every window, which would otherwise cover it.
    const auto* front = notes[0]->gameObject().GetComponent<engine::UiCanvas>();
    ASSERT_NE(front, nullptr);
    for (const auto* canvas : runner.world()->FindObjectsOfType<engine::UiCanvas>()) {
        if (canvas != front) {
            // Strictly greater: on a tie the sorting order alone would not put the note in front.
            EXPECT_GT(front->sortingOrder, canvas->sortingOrder) << canvas->gameObject().name();
        }
    }
    const auto* text = notes[0]->gameObject().GetComponentInChildren<engine::UiText>();
    ASSERT_NE(text, nullptr);
    // In the player's language, naming the file.
    const std::string file = (dir / "blocked" / "data" / "settings.db").string();
    EXPECT_NE(text->text.find("Dein Fortschritt konnte nicht in " + file + " gespeichert werden"),
              std::string::npos)
        << text->text;
    // A tap on the note through the real pointer path puts it away.
    const engine::Vector2 note = text->gameObject()
                                     .transform()
                                     .parent()
                                     ->gameObject()
                                     .GetComponent<engine::UiRectTransform>()
                                     ->ScreenRect()
                                     .center();
    // Move, press and release each get a frame of their own, so the game sees the pointer arrive
    // before it goes down and go down before it comes up.
    for (auto press : {&engine::Input::MouseMove, &engine::Input::MouseDown, &engine::Input::MouseUp}) {
        (runner.world()->input().*press)(note);
        runner.WindowedFrame();
    }
    runner.WindowedFrame();
    EXPECT_TRUE(runner.world()->FindObjectsOfType<ProfileBanner>().empty()) << "the note stays after a tap";
    // Refused saves are told to the player but do not turn the exit status into a failure.
    EXPECT_EQ(runner.EndWindowed(), 0) << "the run itself goes on and ends well";
}

// A checked run ends in the frame a rule breaks: the result line names it, so does stderr, and
// the exit status is 1. Driven frame by frame, as the browser drives a windowed run.
TEST_F(RunnerTest, ABrokenRuleEndsTheCheckedRunWithItsMessageAndStatusOne) {
    WriteLevel(1, kPlayable);
    RunOptions o = Options(1);
    o.headless = false;
    o.width = 90, o.height = 160;
    // Far beyond the frame in which the rule breaks, so the frame count checked at the end shows
    // the run was cut short.
    o.frames = 900;
    o.resultJson = true;
    Runner runner(o);
    ASSERT_EQ(runner.BeginWindowed(), 0);
    while (GameEvent::Status() != GameState::Playing)
        ASSERT_TRUE(runner.WindowedFrame()) << "the level opens for play";
    // Play handed back after the loss.
    GameEvent::SetStatus(GameState::GameOver);
    // Both changes fall between two frames, so looking at the status once a frame would see only
    // Playing. The checker has to notice the passage through GameOver.
    GameEvent::SetStatus(GameState::Playing);
    ASSERT_FALSE(runner.WindowedFrame()) << "the run ends with the broken rule";
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // Capturing starts just before this call, so the captured output holds what EndWindowed prints
    // and can be parsed whole as JSON.
    int status = runner.EndWindowed();
    std::string err = ::testing::internal::GetCapturedStderr();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("Rule broken: no play after the end: "), std::string::npos) << err;
    // With false as the last argument bad JSON gives a discarded value instead of an exception,
    // and the next line can show the text.
    nlohmann::json result = nlohmann::json::parse(out, nullptr, false);
    ASSERT_FALSE(result.is_discarded()) << out;
    EXPECT_TRUE(result.value("rule_broken", "").starts_with("no play after the end: ")) << out;
    EXPECT_LT(result.value("frames", 0L), o.frames);
}
