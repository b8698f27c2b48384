/*
 * Records scripted input to a file, replays it in a second runtime and checks that both runs see
 * the same frames. Record drives the fixture's runtime with an InputRecorder as its frame hook;
 * Replay loads the same file and lets an InputPlayer decide between game loop frames and console
 * commands. Both return one Observed per frame for comparison, while a checksum probe stands in
 * for the world so that drift can be staged. Other tests damage the file text, run commands for
 * the wrong number of frames, and check the console observer and token escaping that recordings
 * rely on.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputFrame.h"
#include "engine/platform/InputPlayer.h"
#include "engine/platform/InputRecorder.h"
#include "engine/platform/InputRecording.h"
#include "tests/engine/core/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::InputFrame;
using engine::InputPlayer;
using engine::InputRecorder;
using engine::InputRecording;
using engine::InputSystem;
using engine::ReplayHeader;
using engine::Runtime;
using engine::WorldChecksum;

constexpr double kFrame = 1.0 / 60.0;

// The world a probe sees: the frame count stands in for positions.
WorldChecksum FrameCountChecksum() { return {static_cast<std::uint64_t>(Runtime::Current().time().frameCount), 7}; }

// Everything a frame's game code can ask of Input, for comparing runs.
struct Observed {
  InputFrame frame;
  // The edges are kept beside the captured frame, so a replay that restores held state but misses
  // a press or release still compares unequal.
  bool jumpDown, jumpUp, keyDown, pointerDown;
  bool operator==(const Observed&) const = default;
};

Observed Observe(const InputSystem& input) {
  // The second argument picks the edge: 1 asks for down and 2 for up. The odd key name holds the
  // characters the file format uses as separators, so it has to survive escaping.
  Observed o{{}, input.Button("Jump", 1), input.Button("Jump", 2), input.Key("Left Ctrl%:=,;", 1), input.Pointer(0, 1)};
  input.CaptureFrame(o.frame);
  return o;
}

class InputRecordingTest : public coretest::RuntimeTest {
protected:
  InputRecordingTest() {
    // mkdtemp overwrites the X characters in place, which is why it gets the string's own writable
    // buffer. A fresh directory per test keeps run.rec from clashing between tests running at
    // once.
    std::string pattern = (fs::temp_directory_path() / "herocity-replay-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    // The values are picked to strain the round trip: a version with its top bit set, the largest
    // 64-bit seed, two flags that differ so a swap would show, and store entries of three types,
    // one of them text with a percent sign and a newline.
    header_.contentVersion = 0xfedcba9876543210ull;
    header_.scene = "Training Ground";
    header_.seed = 18446744073709551615ull;
    header_.frameSeconds = kFrame;
    header_.developerMode = true;
    header_.storeSaving = false;
    header_.store = {{"gold", 120}, {"volume", 0.75f}, {"name", std::string("Ivan %1\nthe second")}};
  }
  ~InputRecordingTest() override {
    // The error_code overload reports a failed removal without throwing, which matters inside a
    // destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  fs::path File(const char* name = "run.rec") const { return dir_ / name; }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following Load. Binary mode keeps the bytes as given.
  void Write(const fs::path& file, const std::string& text) const { std::ofstream(file, std::ios::binary) << text; }
  std::string Read(const fs::path& file) const {
    std::ostringstream s;
    s << std::ifstream(file, std::ios::binary).rdbuf();
    return s.str();
  }

  // Records `loopFrames` frames of the game loop shaped by `script`, then a
  // console command running `commandFrames` frames; returns what each frame saw.
  std::vector<Observed> Record(int loopFrames, int commandFrames, const std::function<void(InputSystem&, int)>& script,
                               InputRecorder::Probe probe = FrameCountChecksum) {
    std::string error;
    auto recorder = InputRecorder::Create(File(), header_, std::move(probe), error);
    EXPECT_TRUE(recorder) << error;
    InputSystem& input = runtime_.System<InputSystem>();
    input.SetFrameHook(recorder.get());
    std::vector<Observed> seen;
    for (int i = 0; i < loopFrames + commandFrames; ++i) {
      // The script sets its input before the frame runs, and also before the command is recorded,
      // so changes made at index loopFrames are first seen by the command's first frame.
      script(input, i);
      // Reached only when commandFrames is above zero. With loopFrames at zero the recording opens
      // with the command.
      if (i == loopFrames) recorder->RecordCommand("step " + std::to_string(commandFrames));
      const double dt = i % 3 == 0 ? kFrame : 0.021;  // window frames vary
      // Only loop frames announce a length. Command frames run at the fixed kFrame that the header
      // carries as frameSeconds.
      if (i < loopFrames) recorder->BeginFrame(dt);
      runtime_.Frame(i < loopFrames ? dt : kFrame);
      seen.push_back(Observe(input));
    }
    // The recorder is local to this function, so the runtime must let go of it before it is
    // destroyed on return.
    input.SetFrameHook(nullptr);
    EXPECT_TRUE(recorder->Finish(FrameCountChecksum(), error)) << error;
    return seen;
  }

  // Replays the recording in a fresh runtime the way the game loop does.
  std::vector<Observed> Replay(InputPlayer::Outcome& outcome, std::vector<std::string>& reports,
                               InputPlayer::Probe probe = FrameCountChecksum, int extraCommandFrames = 0) {
    std::string error;
    std::optional<InputRecording> recording = InputRecording::Load(File(), error);
    EXPECT_TRUE(recording) << error;
    std::vector<Observed> seen;
    if (!recording) return seen;
    // A new runtime starts its own frame count and becomes the current one, so FrameCountChecksum
    // reads the replay's frames from here on and not those of the recorded run.
    Runtime replay;
    InputSystem& input = replay.System<InputSystem>();
    InputPlayer player(std::move(*recording), std::move(probe), [&](const std::string& r) { reports.push_back(r); });
    input.SetFrameHook(&player);
    for (InputPlayer::Step step; (step = player.Next()) != InputPlayer::Step::End;) {
      if (step == InputPlayer::Step::Command) {
        // "step " is five characters long, so for "step 4" the rest is "4". extraCommandFrames
        // then bends the count to make the command run longer or shorter than recorded.
        const int n = std::stoi(player.BeginCommand().substr(5)) + extraCommandFrames;
        for (int i = 0; i < n; ++i) {
          replay.Frame(kFrame);
          seen.push_back(Observe(input));
        }
        // Closing the command lets the player notice recorded frames that were not used up, as the
        // test with two frames too few expects.
        player.EndCommand();
      } else {
        // Loop frames take their length from the recording, so the uneven steps of 1/60 and 0.021
        // seconds are repeated as they were.
        replay.Frame(player.NextFrameSeconds());
        seen.push_back(Observe(input));
      }
    }
    // The closing checksum is taken while the replay runtime is still alive and current.
    outcome = player.Finish(FrameCountChecksum());
    return seen;
  }

  fs::path dir_;
  ReplayHeader header_;
};

// The indices count from zero and run on into the command: with Record(9, 4), index 9 is the
// command's first frame. Jump and the pointer go down at index 1, and the key pressed at 0 is
// released at 4.
void BusyScript(InputSystem& input, int frame) {
  switch (frame) {
    case 0:
      input.SetKey("Left Ctrl%:=,;", true);  // a name needing escapes
      input.SetAxis("Horizontal", -0.3f);
      break;
    case 1:
      input.PressButton("Jump");
      input.SetPointer(0, true);
      input.SetPointerPosition({12.5f, 400.25f});
      break;
    case 2:
      input.SetTouches({{0, {1.0f, 2.0f}, engine::TouchPhase::Began}, {3, {5.5f, 6.0f}, engine::TouchPhase::Moved}});
      input.SetAcceleration({0.1f, -0.9f, 0.2f});
      break;
    case 4:
      input.SetKey("Left Ctrl%:=,;", false);
      input.SetPointer(0, false);
      input.SetTouches({});
      break;
    case 9:
      input.SetButton("Jump", true);  // held through the command's frames
      input.ClearAxis("Horizontal");
      break;
    default:
      break;  // unchanged frames, written as one repeated line
  }
}

TEST_F(InputRecordingTest, AReplayShowsEveryFrameTheSameInputIncludingWhatWentDownAndUp) {
  const std::vector<Observed> recorded = Record(9, 4, BusyScript);
  InputPlayer::Outcome outcome{};
  std::vector<std::string> reports;
  const std::vector<Observed> replayed = Replay(outcome, reports);
  ASSERT_EQ(replayed.size(), recorded.size());
  for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(replayed[i] == recorded[i]) << "frame " << i + 1;
  // Guards against an empty comparison: two runs that both missed the edges would be equal too, so
  // the recorded run must really contain them.
  EXPECT_TRUE(recorded[1].jumpDown && recorded[2].jumpUp && recorded[0].keyDown && recorded[1].pointerDown);
  EXPECT_EQ(outcome, InputPlayer::Outcome::Matched);
  // Nine loop frames and four command frames make 13.
  EXPECT_EQ(reports, std::vector<std::string>{"replay matched: 13 frames"});
}

TEST_F(InputRecordingTest, TheHeaderAndEachFrameLengthComeBackExactly) {
  Record(9, 4, BusyScript);
  std::string error;
  const std::optional<InputRecording> r = InputRecording::Load(File(), error);
  ASSERT_TRUE(r) << error;
  EXPECT_EQ(r->header.contentVersion, header_.contentVersion);
  EXPECT_EQ(r->header.scene, header_.scene);
  EXPECT_EQ(r->header.seed, header_.seed);
  // Exact equality on doubles is intended. A length rounded on its way through the text would give
  // the replay a different time step.
  EXPECT_EQ(r->header.frameSeconds, kFrame);
  EXPECT_TRUE(r->header.developerMode);
  EXPECT_FALSE(r->header.storeSaving);
  EXPECT_EQ(r->header.store, header_.store);
  EXPECT_EQ(r->frames, 13);
  std::vector<double> lengths;
  // Repeated frames share one entry, so each is expanded by its repeat count. Command frames are
  // of another kind, which leaves the nine loop frames.
  for (const auto& e : r->entries)
    if (e.kind == engine::ReplayEntry::Kind::Frame)
      for (int i = 0; i < e.repeat; ++i) lengths.push_back(e.seconds);
  const std::vector<double> expected = {kFrame, 0.021, 0.021, kFrame, 0.021, 0.021, kFrame, 0.021, 0.021};
  EXPECT_EQ(lengths, expected);
}

TEST_F(InputRecordingTest, AFileStartsWithItsFormatLineAndIdleFramesShareALine) {
  Record(0, 200, [](InputSystem&, int) {});
  const std::string text = Read(File());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  EXPECT_EQ(text.rfind("herocity-replay 1\n", 0), 0u);
  // Checkpoints are 60 frames apart, so the first run of idle frames is 1 to 59 and the checkpoint
  // before frame 60 ends it.
  EXPECT_NE(text.find("\nn x59\n"), std::string::npos) << text;  // broken only by the checkpoints
  EXPECT_LT(text.size(), 800u);
}

struct DivergenceCase {
  const char* name;
  bool positions, store;
  const char* report;
};

class CheckpointTest : public InputRecordingTest, public ::testing::WithParamInterface<DivergenceCase> {};

// All 150 frames belong to a command and last 1/60 second, so frame 120 falls at 2.000 s. The
// checkpoint at 60 comes before the drift and still matches, 120 is the first to differ, and
// exactly one report is expected.
TEST_P(CheckpointTest, TheFirstDifferingCheckpointIsReportedWithItsFrameAndTimeOnly) {
  Record(0, 150, [](InputSystem& input, int frame) { input.SetButton("Jump", frame % 2 == 0); });
  const DivergenceCase c = GetParam();
  // From frame 100 on, the replayed world drifts.
  auto drifting = [&] {
    WorldChecksum w = FrameCountChecksum();
    // The frame count doubles as the positions value, so it also tells when to start drifting. The
    // constants are arbitrary offsets; what matters is which of the two halves changes.
    if (w.positions > 100) w = {w.positions + (c.positions ? 1000 : 0), w.store + (c.store ? 1 : 0)};
    return w;
  };
  InputPlayer::Outcome outcome{};
  std::vector<std::string> reports;
  Replay(outcome, reports, drifting);
  EXPECT_EQ(outcome, InputPlayer::Outcome::Diverged);
  EXPECT_EQ(reports, std::vector<std::string>{c.report});
}

INSTANTIATE_TEST_SUITE_P(
    Checkpoints, CheckpointTest,
    ::testing::Values(
        DivergenceCase{"positions", true, false, "replay diverged at frame 120 (t=2.000s): positions differ"},
        DivergenceCase{"store", false, true, "replay diverged at frame 120 (t=2.000s): store differs"},
        DivergenceCase{"both", true, true, "replay diverged at frame 120 (t=2.000s): positions and store differ"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(InputRecordingTest, AFlippedInputInTheFileChangesWhatTheReplayedFrameSees) {
  const std::vector<Observed> recorded = Record(9, 4, BusyScript);
  std::string text = Read(File());
  // The first match is the press at index 1; Jump is pressed again at index 9. Both tokens are
  // seven characters long, so the rest of the file keeps its place.
  const std::size_t at = text.find("+b:Jump");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 7, "+b:Fire");
  Write(File(), text);
  InputPlayer::Outcome outcome{};
  std::vector<std::string> reports;
  const std::vector<Observed> replayed = Replay(outcome, reports);
  ASSERT_EQ(replayed.size(), recorded.size());
  EXPECT_TRUE(recorded[1].jumpDown);
  // The outcome is not checked here: the probe depends on frame counts alone, so changed input
  // cannot make it differ.
  EXPECT_FALSE(replayed[1].jumpDown);
}

TEST_F(InputRecordingTest, ACommandRunningOtherFramesThanRecordedLosesTrackAndSaysSo) {
  Record(3, 4, BusyScript);
  // The command was recorded with four frames and is replayed with five, then with two. The final
  // frame count is off as well, yet a single report is expected.
  for (const int extra : {1, -2}) {
    InputPlayer::Outcome outcome{};
    std::vector<std::string> reports;
    Replay(outcome, reports, FrameCountChecksum, extra);
    EXPECT_EQ(outcome, InputPlayer::Outcome::Diverged);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find(extra > 0 ? "ran more frames" : "ran fewer frames"), std::string::npos) << reports[0];
  }
}

struct CorruptCase {
  const char* name;
  std::function<std::string(std::string)> damage;
  const char* message;
};

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  // A missing pattern yields a text that is no recording, so a case whose pattern has gone stale
  // cannot quietly load an undamaged file.
  return at == std::string::npos ? "not found: " + from : text.replace(at, from.size(), to);
}

class CorruptFileTest : public InputRecordingTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptFileTest, IsRefusedWithTheLineAndTheReason) {
  Record(9, 4, BusyScript);
  const CorruptCase& c = GetParam();
  // The damaged copy gets its own name, which the error must then quote, followed by a colon.
  Write(File("bad.rec"), c.damage(Read(File())));
  std::string error;
  EXPECT_FALSE(InputRecording::Load(File("bad.rec"), error));
  EXPECT_NE(error.find(c.message), std::string::npos) << error;
  EXPECT_NE(error.find("bad.rec:"), std::string::npos) << error;
}

// The patterns lean on what Record(9, 4, BusyScript) writes: 13 frames, a Jump press, the escaped
// space in "step 4" and the leading digits of header_.seed. Changing the script, the frame counts
// or the seed means changing them here too.
INSTANTIATE_TEST_SUITE_P(
    Files, CorruptFileTest,
    ::testing::Values(
        CorruptCase{"Empty", [](std::string) { return std::string(); }, "empty file"},
        CorruptCase{"WrongMagic",
                    [](std::string file) { return ReplaceFirst(file, "herocity-replay", "herocity-replya"); },
                    "not a herocity recording"},
        CorruptCase{"OtherVersion",
                    [](std::string file) { return ReplaceFirst(file, "herocity-replay 1", "herocity-replay 2"); },
                    "recording version 2 cannot be replayed"},
        CorruptCase{"CutInHeader", [](std::string file) { return file.substr(0, file.find("seed")); },
                    "cut off in its header"},
        CorruptCase{"NoEndLine", [](std::string file) { return file.substr(0, file.find("end ")); },
                    "cut off (no end line)"},
        CorruptCase{"LastLineHalfWritten", [](std::string file) { return file.substr(0, file.size() - 3); }, "cut off"},
        CorruptCase{"UnknownInput", [](std::string file) { return ReplaceFirst(file, "+b:Jump", "+q:Jump"); },
                    "bad input change '+q:Jump'"},
        CorruptCase{"BadEscape", [](std::string file) { return ReplaceFirst(file, "step%20", "step%2G"); },
                    "bad command"},
        CorruptCase{"FrameCountOff", [](std::string file) { return ReplaceFirst(file, "end 13 ", "end 12 "); },
                    "the end line counts 12 frames, the recording holds 13"},
        CorruptCase{"TextAfterEnd", [](std::string file) { return file + "f 0.1\n"; }, "text after the end line"},
        CorruptCase{"CheckpointBeforeCommand",
                    [](std::string file) { return ReplaceFirst(file, "\nc ", "\nk 1 2\nc "); },
                    "a checkpoint must come right before a frame"},
        CorruptCase{"BadSeed", [](std::string file) { return ReplaceFirst(file, "seed 1844", "seed -1844"); },
                    "bad seed"}),
    [](const auto& param) { return std::string(param.param.name); });

// A replay runs the outer command again, which runs the inner one itself; recording both would run
// the inner one twice. A line that fails is still observed, because it was typed.
TEST(ConsoleLines, ARecordingSeesTheLinesTypedButNotTheLinesACommandRunsItself) {
  engine::Console::Register("replaytest inner", "", [](const engine::ConsoleArgs&) { return std::string("inner"); });
  engine::Console::Register("replaytest outer", "",
                            [](const engine::ConsoleArgs&) { return engine::Console::Execute("replaytest inner"); });
  std::vector<std::string> seen;
  engine::Console::SetLineObserver([&](std::string_view line) { seen.emplace_back(line); });
  EXPECT_EQ(engine::Console::Execute("replaytest outer"), "inner");
  EXPECT_EQ(engine::Console::Execute("replaytest nosuch"), "error: unknown command 'replaytest' (try 'help')");
  // The observer refers to the local vector, so it is removed before that goes away. The next line
  // shows that nothing more is noted.
  engine::Console::SetLineObserver(nullptr);
  engine::Console::Execute("replaytest inner");
  EXPECT_EQ(seen, (std::vector<std::string>{"replaytest outer", "replaytest nosuch"}));
}

TEST(InputRecordingTokens, EscapedTextComesBackAndHoldsNoSeparators) {
  // The length 11 is given explicitly because the literal contains a NUL, where a plain conversion
  // would stop.
  const std::vector<std::string> texts = {"",       "W", "Left Ctrl", "a%b:c=d,e;f", std::string("nul\0tab\tnl\n", 11),
                                          "Ärger ✓"};
  for (const std::string& text : texts) {
    const std::string token = engine::EscapeToken(text);
    EXPECT_EQ(token.find_first_of(" \n\t:=,;"), std::string::npos) << token;
    std::string back;
    ASSERT_TRUE(engine::UnescapeToken(token, back)) << token;
    EXPECT_EQ(back, text);
  }
  std::string out;
  // The three bad tokens are an escape cut after one digit, one with digits that are not
  // hexadecimal, and a lone percent sign at the end.
  for (const char* bad : {"%4", "%zz", "ab%"}) EXPECT_FALSE(engine::UnescapeToken(bad, out)) << bad;
}

}  // namespace
