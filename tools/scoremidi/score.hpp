// Score text -> Standard MIDI File.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace scoremidi {

inline constexpr int kTicksPerQuarter = 480;

// A problem in a score, tied to the file and line where it shows.
class ScoreError : public std::runtime_error {
public:
    ScoreError(std::string file, int line, const std::string& message);
    const std::string& file() const { return file_; }
    int line() const { return line_; }
    const std::string& message() const { return message_; }

private:
    std::string file_;
    int line_;
    std::string message_;
};

struct Note {
    std::uint32_t start = 0;   // ticks from the loop start
    std::uint32_t length = 0;  // sounding length in ticks
    std::uint8_t pitch = 0;
    std::uint8_t velocity = 0;
};

struct Part {
    std::string name;
    int line = 0;         // line of the "part" directive
    int program = 1;      // General MIDI program, 1..128
    int channel = 0;      // 1..16, 10 is percussion
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    int chorus = 0;
    std::vector<Note> notes;
    std::uint32_t length = 0;  // ticks written in the part
};

struct Score {
    std::string title;
    int tempo = 0;  // quarter notes per minute
    int beats = 0;  // time signature numerator
    int unit = 0;   // time signature denominator
    int bars = 0;   // loop length
    std::vector<Part> parts;
    std::vector<std::string> warnings;

    std::uint32_t bar_ticks() const;
    std::uint32_t loop_ticks() const;
    double seconds() const;
};

// Parses score text; `file` is only used in messages.
Score parse_score(std::string_view text, const std::string& file);

std::vector<std::uint8_t> write_midi(const Score& score);

// Reads `in`, writes `out` through a temporary file so a failed run leaves no
// partial output. Throws ScoreError or std::runtime_error.
Score convert_file(const std::filesystem::path& in, const std::filesystem::path& out);

}  // namespace scoremidi
