/*
 * Feeds short score texts to the parser and checks the notes, error positions, MIDI bytes and
 * files that come out. Most scores are built from one shared header plus a one-part preamble, so a
 * case spells out just its note lines and can predict the line number of an error. Two
 * parameterized suites take tables of rejected texts and of notations with their expected timing,
 * and single tests cover phrases, comments, padding and duration. The last groups compare or walk
 * the encoded MIDI bytes, then run the file conversion in a scratch directory.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "score.hpp"

namespace {

using scoremidi::Note;
using scoremidi::Score;
using scoremidi::ScoreError;

// At 4/4 and 480 ticks per quarter, two bars make a loop of 3840 ticks. Adding or removing a line
// here shifts the line numbers expected by the error cases.
const std::string kHeader = "title t\ntempo 120\ntime 4/4\nbars 2\n";  // lines 1-4

// The file name given here is the one BadScore expects in the error and at the front of its text.
Score parse(const std::string& text) { return scoremidi::parse_score(text, "t.score"); }

// GoogleTest accepts only letters, digits and underscores in parameterized test names, so "nested
// group repeat" becomes "nested_group_repeat". Two descriptions in one table must not become equal
// after this, since names have to be unique within a suite.
std::string case_name(std::string n) {
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
}

// A one-part score whose note lines start at line 8.
std::string one_part(const std::string& notes, int channel = 1) {
    // Gate 100 makes a plain note sound for its full written length, so expected lengths can be
    // read straight from the durations.
    return kHeader + "part a\nchannel " + std::to_string(channel) + "\ngate 100\n" + notes;
}

struct BadCase {
    // Serves as the test name through case_name and as the label in failure output.
    const char* what;
    std::string text;
    int line;
    // A fragment that must occur somewhere in the message, so the wording around it may change
    // freely.
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup and prints the short description instead of
// the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

class BadScore : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadScore, ReportsFileLineAndCause) {
    const BadCase& c = GetParam();
    try {
        parse(c.text);
        // Reached only when parse returns normally. Without it, a text that was wrongly accepted
        // would pass the test with no check run.
        FAIL() << "accepted: " << c.what;
    } catch (const ScoreError& e) {
        EXPECT_EQ(e.file(), "t.score");
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        // rfind with position 0 can match only at the very start, so this is a prefix test: what()
        // must begin with file, line and "error".
        EXPECT_EQ(std::string(e.what()).rfind("t.score:" + std::to_string(c.line) + ": error: ", 0), 0u) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Parser, BadScore,
    ::testing::Values(
        BadCase{"unknown note letter", one_part("| C4:2 H4 | r:1 |\n"), 8, "bad pitch 'H4'"},
        BadCase{"lowercase note", one_part("| c4:1 | r:1 |\n"), 8, "bad pitch 'c4'"},
        BadCase{"bad chord key velocity", one_part("| [C4@200 E4]:1 | r:1 |\n"), 8, "must be @1..@127"},
        BadCase{"pitch above range", one_part("| G#9:1 | r:1 |\n"), 8, "outside the MIDI range"},
        BadCase{"bad chord member", one_part("| [C4 Q4]:1 | r:1 |\n"), 8, "bad pitch 'Q4'"},
        BadCase{"bar overflow", one_part("| C4:1 |\n| C4:2 D4:4 E4 F4 |\n"), 9, "bar 2 of part 'a' holds 5 beats, but 4/4 needs 4"},
        BadCase{"short bar", one_part("| C4:2 D4:4 | C4:1 |\n"), 8, "bar 1 of part 'a' holds 3 beats"},
        BadCase{"dotted overflow", one_part("| C4:2. D4:4. | r:1 |\n"), 8, "holds 4.5 beats"},
        BadCase{"past the loop", one_part("| C4:1 | D4:1 |\n| E4:1 |\n"), 9, "runs past the end of the 2-bar loop"},
        BadCase{"ends mid bar", one_part("| C4:1 |\n| D4:2\n"), 9, "ends in the middle of bar 2"},
        BadCase{"unknown header directive", kHeader + "tempi 90\n", 5, "unknown directive 'tempi'"},
        BadCase{"unknown part directive", one_part("volme 90\n| r:1 | r:1 |\n"), 8, "unknown directive 'volme' in part 'a'"},
        BadCase{"notes without bar line", one_part("C4:1 D4:1\n"), 8, "unknown directive 'C4:1'"},
        BadCase{"setting after notes", one_part("| r:1 |\nvolume 90\n| r:1 |\n"), 9, "must come before the first note line"},
        BadCase{"header after part", one_part("| r:1 | r:1 |\ntempo 90\n"), 9, "belongs in the header"},
        BadCase{"first note has no duration", one_part("| C4 D4 | r:1 |\n"), 8, "has no duration"},
        BadCase{"bad duration", one_part("| C4:3 | r:1 |\n"), 8, "bad duration in 'C4:3'"},
        BadCase{"tie to other pitch", one_part("| C4:2~ D4:2 | r:1 |\n"), 8, "tie on C4 is not followed by C4"},
        BadCase{"tie into rest", one_part("| r:1 |\n| C4:2~ r:2 |\n"), 9, "followed by a rest"},
        BadCase{"drum outside channel 10", one_part("| kick:1 | r:1 |\n"), 8, "not on channel 10"},
        BadCase{"unknown drum", one_part("| kik:1 | r:1 |\n", 10), 8, "bad pitch 'kik'"},
        BadCase{"repeat with nothing before", one_part("x2 | r:1 |\n"), 8, "unknown directive 'x2'"},
        BadCase{"repeat of a dynamic", one_part("| !f x2 r:1 | r:1 |\n"), 8, "nothing before it to repeat"},
        BadCase{"unclosed group", one_part("| (C4:4 D4 | r:1 |\n"), 8, "not closed"},
        BadCase{"unknown phrase", one_part("| $intro | r:1 |\n"), 8, "unknown phrase '$intro'"},
        BadCase{"phrase error points into phrase",
                kHeader + "phrase p\n| C4:2 D4:2 E4:4 |\nend\npart a\nchannel 1\n| $p | r:1 |\n", 6,
                "(in phrase 'p' used at line 10)"},
        BadCase{"phrase uses itself", kHeader + "phrase p\n| $p |\nend\npart a\nchannel 1\n| $p |\n", 6,
                "phrase 'p' uses itself"},
        BadCase{"phrase without end", kHeader + "phrase p\n| r:1 |\n", 5, "has no 'end'"},
        BadCase{"shared melodic channel",
                kHeader + "part a\nchannel 2\n| r:1 | r:1 |\npart b\nchannel 2\n| r:1 | r:1 |\n", 8,
                "shares channel 2 with part 'a'"},
        BadCase{"part without channel", kHeader + "part a\n| r:1 | r:1 |\n", 5, "has no 'channel'"},
        BadCase{"missing tempo", "title t\ntime 4/4\nbars 1\npart a\nchannel 1\n| r:1 |\n", 4, "no 'tempo'"},
        BadCase{"bad time signature", "title t\ntempo 90\ntime 4/3\n", 3, "'time' needs a signature"}),
    [](const auto& p) { return case_name(p.param.what); });

// Pitch and velocity are widened to int here because a uint8_t would be streamed as a character in
// failure output.
struct Timed {
    std::uint32_t start, length;
    int pitch, velocity;
    bool operator==(const Timed&) const = default;
};

std::ostream& operator<<(std::ostream& o, const Timed& t) {
    return o << "{" << t.start << "," << t.length << "," << t.pitch << "," << t.velocity << "}";
}

// Flattens the first part into comparable values. Order is kept, so the expected vectors also fix
// the order of notes that start together. The score is held in a local because the loop refers to
// notes inside it.
std::vector<Timed> notes_of(const std::string& text) {
    std::vector<Timed> out;
    Score s = parse(text);
    for (const Note& n : s.parts.at(0).notes) out.push_back({n.start, n.length, n.pitch, n.velocity});
    return out;
}

struct NotesCase {
    const char* what;
    std::string lines;  // two bars of 4/4, quarter = 480
    std::vector<Timed> expected;
};

void PrintTo(const NotesCase& c, std::ostream* os) { *os << c.what; }

class NoteTiming : public ::testing::TestWithParam<NotesCase> {};

TEST_P(NoteTiming, PlacesNotes) {
    const NotesCase& c = GetParam();
    EXPECT_EQ(notes_of(one_part(c.lines)), c.expected);
}

// The default velocity is 80 and C4 is pitch 60. A dot adds half, so a dotted quarter is 480+240 =
// 720 ticks, and a triplet quarter is 480*2/3 = 320. A tie yields one note: 960+480 = 1440 across
// the bar line. An accent adds 20, so "!p" gives 50 and an accented note under it 70. In the chord
// under "!60", C4@30 becomes 50 through the outer accent, while E4, accented both inside and
// outside, gets 80 and not 100.
INSTANTIATE_TEST_SUITE_P(
    Notation, NoteTiming,
    ::testing::Values(
        NotesCase{"sticky duration and dots", "| C4:4. D4:8 E4:2 | r:1 |\n",
                  {{0, 720, 60, 80}, {720, 240, 62, 80}, {960, 960, 64, 80}}},
        NotesCase{"accidentals and raw keys", "| C#4:2 Bb3 | n0:2 Cb4 |\n",
                  {{0, 960, 61, 80}, {960, 960, 58, 80}, {1920, 960, 0, 80}, {2880, 960, 59, 80}}},
        NotesCase{"triplets", "| C4:4t D4 E4 r:2 | r:1 |\n", {{0, 320, 60, 80}, {320, 320, 62, 80}, {640, 320, 64, 80}}},
        NotesCase{"tie across a bar line", "| r:2 C4:2~ | C4:4 r r r |\n", {{960, 1440, 60, 80}}},
        NotesCase{"chord tie with an added key", "| [C4 E4]:2~ [E4 C4 G4]:2 | r:1 |\n",
                  {{0, 1920, 60, 80}, {0, 1920, 64, 80}, {960, 960, 67, 80}}},
        NotesCase{"note repeat", "| C4:4 x3 r | r:1 |\n", {{0, 480, 60, 80}, {480, 480, 60, 80}, {960, 480, 60, 80}}},
        NotesCase{"nested group repeat", "| ((C4:8)x2 D4:4)x2 | r:1 |\n",
                  {{0, 240, 60, 80}, {240, 240, 60, 80}, {480, 480, 62, 80},
                   {960, 240, 60, 80}, {1200, 240, 60, 80}, {1440, 480, 62, 80}}},
        NotesCase{"line repeat", "| C4:1 | x2\n", {{0, 1920, 60, 80}, {1920, 1920, 60, 80}}},
        NotesCase{"dynamics, accent and explicit velocity", "| C4:4 !p D4 E4> F4@101 | !100 G4:1> |\n",
                  {{0, 480, 60, 80}, {480, 480, 62, 50}, {960, 480, 64, 70}, {1440, 480, 65, 101}, {1920, 1920, 67, 120}}},
        NotesCase{"chord keys with their own velocity", "| !60 [C4@30 E4> G4]:1> | r:1 |\n",
                  {{0, 1920, 60, 50}, {0, 1920, 64, 80}, {0, 1920, 67, 80}}},
        NotesCase{"staccato halves the length", "| C4:4' r:2. | r:1 |\n", {{0, 240, 60, 80}}}),
    [](const auto& p) { return case_name(p.param.what); });

// Gate 50 halves the sounding length to 240, but starts still advance by the written 480. The
// repeat covers the whole phrase, filling bar 1 with four quarters. The "!f" set before the first
// use gives 96 and still holds for the use in bar 2, at 1920.
TEST(Phrases, ExpandInPlaceWithRepeatsAndCarryDynamics) {
    std::string text = kHeader +
                       "phrase up   # two quarters, no bar line\n"
                       "C4:4 D4\n"
                       "end\n"
                       "part a\nchannel 1\ngate 50\n"
                       "| !f $up x2 | $up r:2 |\n";
    EXPECT_EQ(notes_of(text), (std::vector<Timed>{{0, 240, 60, 96},
                                                  {480, 240, 62, 96},
                                                  {960, 240, 60, 96},
                                                  {1440, 240, 62, 96},
                                                  {1920, 240, 60, 96},
                                                  {2400, 240, 62, 96}}));
}

// The phrase sits between two note lines of the part. Its D4 must land at 1920, which shows that
// the definition itself takes no time and that the part resumes where it stopped.
TEST(Phrases, DefinedInsideAPartLeaveThePartOpen) {
    std::string text = kHeader + "part a\nchannel 1\ngate 100\n| C4:1 |\nphrase p\nD4:1\nend\n| $p |\n";
    EXPECT_EQ(notes_of(text), (std::vector<Timed>{{0, 1920, 60, 80}, {1920, 1920, 62, 80}}));
}

// The "#" inside F#4 raises F4 from 65 to 66, while a "#" after a space starts a comment, even
// behind a closing bar line.
TEST(Parser, SharpInNoteIsNotAComment) {
    Score s = parse(one_part("| F#4:1 # a comment\n| r:1 | # another\n"));
    // ASSERT ends the test here if the count is wrong, so the index below stays in range.
    ASSERT_EQ(s.parts.at(0).notes.size(), 1u);
    EXPECT_EQ(s.parts[0].notes[0].pitch, 66);
}

// One bar in a two-bar loop is accepted, unlike a part that runs too long or stops mid bar, which
// BadScore expects to fail.
TEST(Parser, ShortPartIsPaddedWithAWarning) {
    Score s = parse(one_part("| C4:1 |\n"));
    ASSERT_EQ(s.warnings.size(), 1u);
    EXPECT_NE(s.warnings[0].find("part 'a' is 1 bars long"), std::string::npos) << s.warnings[0];
}

// An eighth is 240 ticks, so a 6/8 bar is 6*240 = 1440 and four bars are 5760. The bar holds a
// two-key chord and one hat, three notes, and "x4" means four bars in total, giving 12. The text
// also shows that a title is optional.
TEST(Duration, FollowsTempoTimeAndBars) {
    Score s = parse("tempo 90\ntime 6/8\nbars 4\npart d\nchannel 10\n| [kick hat]:4. hat:4. | x4\n");
    EXPECT_EQ(s.bar_ticks(), 1440u);
    EXPECT_EQ(s.loop_ticks(), 5760u);
    EXPECT_DOUBLE_EQ(s.seconds(), 8.0);  // 12 quarters at 90 per minute
    EXPECT_EQ(s.parts.at(0).notes.size(), 12u);
    EXPECT_EQ(s.parts[0].notes[0].pitch, 36);
    EXPECT_EQ(s.parts[0].notes[1].pitch, 42);
}

// The settings have distinct values, so two swapped controllers would show up as a mismatch.
TEST(Midi, SmallScoreBytes) {
    Score s = parse(
        "title Hi\ntempo 120\ntime 3/4\nbars 1\n"
        "part p\nprogram 25\nchannel 2\nvolume 90\npan 40\nreverb 10\nchorus 5\nvelocity 100\ngate 50\n"
        "| [C4 E4]:4 r:4 G4:4 |\n");
    // Program and channel are stored from zero: program 25 is written as 24, and channel 2 gives
    // status bytes ending in 1. Delta times carry seven bits per byte, high group first: 240 =
    // 1*128+112 is 0x81 0x70, 720 = 5*128+80 is 0x85 0x50, and 1440 = 11*128+32 is 0x8b 0x20. The
    // lengths 26 and 56 count the bytes after each track's 8-byte chunk header, so adding an event
    // means changing them too.
    std::vector<std::uint8_t> expected{
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0x01, 0xe0,
        // tempo track: name, 3/4, 500000 us per quarter, end after 1440 ticks
        'M', 'T', 'r', 'k', 0, 0, 0, 26,
        0, 0xff, 0x03, 2, 'H', 'i',
        0, 0xff, 0x58, 4, 3, 2, 24, 8,
        0, 0xff, 0x51, 3, 0x07, 0xa1, 0x20,
        0x8b, 0x20, 0xff, 0x2f, 0,
        'M', 'T', 'r', 'k', 0, 0, 0, 56,
        0, 0xff, 0x03, 1, 'p',
        0, 0xc1, 24,
        0, 0xb1, 7, 90,
        0, 0xb1, 10, 40,
        0, 0xb1, 91, 10,
        0, 0xb1, 93, 5,
        0, 0x91, 60, 100,
        0, 0x91, 64, 100,
        0x81, 0x70, 0x81, 60, 0x40,  // gate 50: off after 240
        0, 0x81, 64, 0x40,
        0x85, 0x50, 0x91, 67, 100,   // 720 ticks later
        0x81, 0x70, 0x81, 67, 0x40,
        0x81, 0x70, 0xff, 0x2f, 0,   // loop end at 1440
    };
    EXPECT_EQ(scoremidi::write_midi(s), expected);
}

// Part a has one bar of notes in a two-bar loop, so its end-of-track has to be placed by the loop
// length of 3840 and not by its last note. Otherwise the tracks would end at different times.
TEST(Midi, EveryTrackEndsAtTheLoopEnd) {
    Score s = parse(kHeader + "part a\nchannel 1\n| C4:1 |\npart d\nchannel 10\n| kick:4 x4 | x2\n");
    std::vector<std::uint8_t> m = scoremidi::write_midi(s);
    // Byte 11 is the low byte of the track count in the file header.
    ASSERT_EQ(m[11], 3);  // tempo track plus two parts
    // Walk the tracks and sum the delta times up to each end-of-track.
    std::size_t at = 14;
    for (int t = 0; t < 3; ++t) {
        // Stops before a length is read from bytes that are not a track header.
        ASSERT_EQ(std::string(m.begin() + at, m.begin() + at + 4), "MTrk");
        std::size_t len = (m[at + 4] << 24) | (m[at + 5] << 16) | (m[at + 6] << 8) | m[at + 7];
        std::size_t i = at + 8, end = i + len;
        std::uint32_t tick = 0;
        bool done = false;
        while (i < end && !done) {
            std::uint32_t d = 0;
            // Each byte adds its low seven bits, and a set high bit means another follows: 0x9e
            // 0x00 gives 30*128+0 = 3840.
            do d = (d << 7) | (m[i] & 0x7f); while (m[i++] & 0x80);
            tick += d;
            // Assumes a status byte in front of each event, as in the expected bytes of
            // SmallScoreBytes. Running status would make this walk lose its place.
            std::uint8_t st = m[i];
            if (st == 0xff) {
                done = m[i + 1] == 0x2f;
                // Skips 0xff, the type, the length byte and the data. A single length byte is
                // enough for data under 128 bytes, as with the short names here.
                i += 3 + m[i + 2];
            } else {
                // A program change has one data byte, while the note and controller messages have
                // two.
                i += (st & 0xf0) == 0xc0 ? 2 : 3;
            }
        }
        EXPECT_TRUE(done);
        // The walk stops at the first end-of-track, so this also proves that nothing follows it
        // and that the stored track length is right.
        EXPECT_EQ(i, end);
        EXPECT_EQ(tick, s.loop_ticks()) << "track " << t;
        at = end;
    }
    // No bytes may remain after the third track.
    EXPECT_EQ(at, m.size());
}

class ConvertFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the tests of this fixture out of each other's
        // directories.
        dir_ = std::filesystem::temp_directory_path() /
               ("scoremidi_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of the statement, so the content is on disk before
    // convert_file opens it. Binary mode keeps newlines unchanged.
    void write(const std::filesystem::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    // Returns an empty string both for an empty file and for one that can't be opened, so tests of
    // existence use std::filesystem::exists instead.
    std::string read(const std::filesystem::path& p) {
        std::ifstream f(p, std::ios::binary);
        std::ostringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_;
};

TEST_F(ConvertFile, FailureKeepsTheOldOutputAndLeavesNoTemporary) {
    write(dir_ / "bad.score", one_part("| C4:1 | C4:2 |\n"));
    write(dir_ / "bad.mid", "old");
    try {
        scoremidi::convert_file(dir_ / "bad.score", dir_ / "bad.mid");
        FAIL() << "bad score converted";
    } catch (const ScoreError& e) {
        EXPECT_EQ(e.file(), (dir_ / "bad.score").string());
        EXPECT_EQ(e.line(), 8);
    }
    EXPECT_EQ(read(dir_ / "bad.mid"), "old");
    // Counts the directory entries: only bad.score and bad.mid may be there, so a leftover
    // temporary of whatever name would make it three.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 2);
}

TEST_F(ConvertFile, WritesTheMidiBytes) {
    std::string text = one_part("| C4:1 | D4:1 |\n");
    write(dir_ / "ok.score", text);
    scoremidi::convert_file(dir_ / "ok.score", dir_ / "ok.mid");
    // Parsing under another file name is fine here, since the name is used only in messages and
    // can't change the bytes.
    std::vector<std::uint8_t> expected = scoremidi::write_midi(parse(text));
    std::string got = read(dir_ / "ok.mid");
    EXPECT_EQ(std::vector<std::uint8_t>(got.begin(), got.end()), expected);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "ok.mid.tmp"));
}

TEST_F(ConvertFile, MissingInputIsAnError) {
    // ScoreError derives from std::runtime_error, so either type satisfies this check.
    EXPECT_THROW(scoremidi::convert_file(dir_ / "none.score", dir_ / "none.mid"), std::runtime_error);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "none.mid"));
}

}  // namespace
