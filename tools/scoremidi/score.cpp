/*
 * Compiles a line-based text score into a MIDI file. Parser first reads all lines into header
 * values and into parts and phrases, kept as trees of Items; only then are they checked and
 * played, so a phrase may be defined after the part that uses it. For each part an Expander walks
 * the tree with a running tick position, checks bars and ties, and leaves a flat list of Notes.
 * write_midi turns these into tracks. A mistake in the score throws ScoreError with its line,
 * before convert_file touches the output.
 */
#include "score.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <system_error>

namespace scoremidi {

// The base class is initialised first, so file is still whole when the message text is built and
// is moved into file_ afterwards.
ScoreError::ScoreError(std::string file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": error: " + message),
      file_(std::move(file)),
      line_(line),
      message_(message) {}

// Multiplies before it divides so that short units lose nothing: 6/8 gives 6 * 4 / 8 = 3 quarters.
// The time directive sets beats and unit together.
std::uint32_t Score::bar_ticks() const {
    return static_cast<std::uint32_t>(beats * 4 * kTicksPerQuarter / unit);
}

std::uint32_t Score::loop_ticks() const { return bar_ticks() * static_cast<std::uint32_t>(bars); }

// The tempo counts quarter notes whatever the time unit is: 8 bars of 4/4 at 120 are 32 quarters,
// or 16 seconds.
double Score::seconds() const {
    return static_cast<double>(loop_ticks()) / kTicksPerQuarter * 60.0 / tempo;
}

namespace {

// Counted from 1 as in the score text; write_midi subtracts 1. Several parts may share this
// channel, and drum names are accepted on it alone.
constexpr int kDrumChannel = 10;

struct DrumName {
    std::string_view name;
    int key;
};

// General MIDI percussion keys by short name.
constexpr std::array<DrumName, 47> kDrums{{
    {"kick2", 35},    {"kick", 36},      {"rim", 37},      {"snare", 38},     {"clap", 39},
    {"snare2", 40},   {"tom6", 41},      {"hat", 42},      {"tom5", 43},      {"phat", 44},
    {"tom4", 45},     {"ohat", 46},      {"tom3", 47},     {"tom2", 48},      {"crash", 49},
    {"tom1", 50},     {"ride", 51},      {"china", 52},    {"bell", 53},      {"tamb", 54},
    {"splash", 55},   {"cowbell", 56},   {"crash2", 57},   {"vibraslap", 58}, {"ride2", 59},
    {"bongohi", 60},  {"bongolo", 61},   {"congamute", 62}, {"congahi", 63},  {"congalo", 64},
    {"timbhi", 65},   {"timblo", 66},    {"agogohi", 67},  {"agogolo", 68},   {"cabasa", 69},
    {"maracas", 70},  {"guiro", 74},     {"claves", 75},   {"blockhi", 76},   {"blocklo", 77},
    {"cuicahi", 78},  {"cuicalo", 79},   {"trimute", 80},  {"triangle", 81},  {"shaker", 82},
    {"jingle", 83},   {"chimes", 84},
}};

// A named loudness, written as !mf in a note line. No velocity may be 0 here, because parse_notes
// takes 0 to mean that no name matched.
struct Dynamic {
    std::string_view name;
    int velocity;
};

constexpr std::array<Dynamic, 8> kDynamics{{
    {"ppp", 20}, {"pp", 35}, {"p", 50}, {"mp", 65}, {"mf", 80}, {"f", 96}, {"ff", 110}, {"fff", 124},
}};

// Added once to the velocity of an accented key and capped at 127, so an accent at ff gives 127,
// not 130.
constexpr int kAccent = 20;

enum class Kind { Bar, Note, Rest, Group, Phrase, Dynamic };

// One node of a parsed note line; kind decides which fields count. pitches, member_velocity and
// member_accent run in parallel, one entry per key of the chord. Groups keep their content in
// children, and a phrase reference keeps the name in text until it is played.
struct Item {
    Kind kind = Kind::Bar;
    int line = 0;
    // How often to play the item in a row; 1 also means that no repeat has been written yet.
    int repeat = 1;
    std::string text;  // token as written
    std::vector<int> pitches;
    std::vector<int> member_velocity;  // per chord key, 0 = none
    std::vector<bool> member_accent;
    std::string drum;  // a drum name among the pitches, if any
    std::uint32_t duration = 0;
    bool tie = false;
    bool accent = false;
    bool staccato = false;
    int velocity = 0;  // explicit @N, or the level of a dynamic
    std::vector<Item> children;
};

// The note lines of one part or phrase joined into a single list. last_duration carries over from
// line to line but not into another block, so a phrase sounds the same wherever it is used.
struct Block {
    std::string name;
    int line = 0;
    std::vector<Item> items;
    std::uint32_t last_duration = 0;  // for notes written without one
};

// A part while it is being read: the result in part, its notes still as items in block, and
// settings that are used up when the notes are expanded.
struct PartDef {
    Part part;
    Block block;
    int velocity = 80;
    // The share of the written length that sounds, in percent.
    int gate = 90;
    // Tells a channel that was written from a default value, so that build_parts can insist on
    // one.
    bool has_channel = false;
};

std::string trim(std::string_view s) {
    std::size_t b = 0;
    std::size_t e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// Cuts a "#" comment: one that starts a word, outside quotes ("F#4" stays).
std::string strip_comment(std::string_view s) {
    // A quote left open protects every later # on the line.
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') quoted = !quoted;
        if (!quoted && s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1]))))
            return std::string(s.substr(0, i));
    }
    return std::string(s);
}

std::vector<std::string> split_words(std::string_view s) {
    std::vector<std::string> out;
    std::istringstream in{std::string(s)};
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// Takes the text whole or not at all: 12a stops before the a, and a number too large for int sets
// an error. A minus sign is accepted, but a plus sign or a blank is not.
std::optional<int> to_int(std::string_view s) {
    int v = 0;
    if (s.empty()) return std::nullopt;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || p != s.data() + s.size()) return std::nullopt;
    return v;
}

bool valid_name(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
    });
}

// Says how full a bar is, for messages; %g drops needless zeros, giving 3.5 or 4.
std::string beats_text(std::uint32_t ticks, std::uint32_t beat) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(ticks) / beat);
    return buf;
}

// Meant for one run, since run moves the finished score out. The text is held as a view and must
// outlive the parser.
class Parser {
public:
    Parser(std::string_view text, std::string file) : text_(text), file_(std::move(file)) {}

    Score run() {
        // The order matters: the header check guarantees nonzero tempo, beats and bars, on which
        // the tick arithmetic in build_parts depends.
        read_lines();
        check_header();
        build_parts();
        return std::move(score_);
    }

private:
    // Where the next line belongs. Header lasts until the first part or phrase. Between follows a
    // phrase opened outside a part; there neither note lines nor part settings are accepted until
    // the next part.
    enum class Mode { Header, Part, Phrase, Between };

    // Does not return, so callers need no return value after it; parse_pitch ends with such a
    // call.
    [[noreturn]] void fail(int line, const std::string& message) const {
        throw ScoreError(file_, line, message);
    }

    int int_arg(const std::vector<std::string>& words, int line, int lo, int hi) const {
        if (words.size() != 2) fail(line, "'" + words[0] + "' takes one number");
        auto v = to_int(words[1]);
        if (!v || *v < lo || *v > hi)
            fail(line, "'" + words[0] + "' must be a whole number from " + std::to_string(lo) +
                           " to " + std::to_string(hi) + ", not '" + words[1] + "'");
        return *v;
    }

    void read_lines() {
        std::size_t pos = 0;
        int line = 0;
        while (pos <= text_.size()) {
            std::size_t nl = text_.find('\n', pos);
            if (nl == std::string_view::npos) nl = text_.size();
            ++line;
            // The comment goes first, so that a line with nothing else becomes empty and is
            // skipped. trim also removes the carriage return of files with CRLF line ends.
            std::string body = trim(strip_comment(text_.substr(pos, nl - pos)));
            if (!body.empty()) read_line(body, line);
            pos = nl + 1;
        }
        last_line_ = line;
        if (mode_ == Mode::Phrase)
            fail(phrases_.back().line, "phrase '" + phrases_.back().name + "' has no 'end'");
    }

    // Decides by mode first, then by the first word. body is not empty, so words[0] exists.
    void read_line(const std::string& body, int line) {
        auto words = split_words(body);
        const std::string& d = words[0];
        if (mode_ == Mode::Phrase) {
            // Inside a phrase every line but "end" is a note line.
            if (d == "end" && words.size() == 1) {
                mode_ = resume_;
                return;
            }
            // A forgotten end is reported here by name instead of as a bad pitch further on.
            if (d == "part" || d == "phrase")
                fail(line, "phrase '" + phrases_.back().name + "' must be closed with 'end' before '" + d + "'");
            parse_notes(body, line, phrases_.back());
            return;
        }
        // Checked before the directives because the bar may touch the first note, as in |C4:4.
        if (body[0] == '|') {
            if (mode_ != Mode::Part) fail(line, "note line outside a part or phrase");
            parse_notes(body, line, parts_.back().block);
            return;
        }
        if (d == "part" || d == "phrase") {
            if (words.size() != 2 || !valid_name(words[1]))
                fail(line, "'" + d + "' needs one name of letters, digits, '_' or '-'");
            start_block(d, words[1], line);
        } else if (d == "end") {
            fail(line, "'end' closes a phrase, but no phrase is open");
        } else if (d == "title" || d == "tempo" || d == "time" || d == "bars") {
            if (mode_ != Mode::Header) fail(line, "'" + d + "' belongs in the header, before any part or phrase");
            header_directive(words, body, line);
        } else if (mode_ == Mode::Part) {
            part_directive(words, line);
        } else if (mode_ == Mode::Header) {
            fail(line, "unknown directive '" + d + "' (the header takes title, tempo, time, bars; note lines start with '|')");
        } else {
            fail(line, "unknown directive '" + d + "'");
        }
    }

    void start_block(const std::string& kind, const std::string& name, int line) {
        if (kind == "part") {
            // Parts and phrases are looked up in separate lists, so a part and a phrase may have
            // the same name.
            for (const auto& p : parts_)
                if (p.part.name == name) fail(line, "part '" + name + "' is already defined at line " + std::to_string(p.part.line));
            // Remembers where the header ended; check_header reports missing values at this line.
            if (mode_ == Mode::Header) first_block_line_ = line;
            PartDef def;
            def.part.name = name;
            def.part.line = line;
            def.block.name = name;
            def.block.line = line;
            parts_.push_back(std::move(def));
            mode_ = Mode::Part;
        } else {
            for (const auto& p : phrases_)
                if (p.name == name) fail(line, "phrase '" + name + "' is already defined at line " + std::to_string(p.line));
            if (mode_ == Mode::Header) first_block_line_ = line;
            // A phrase written inside a part leaves the part open after "end".
            resume_ = mode_ == Mode::Part ? Mode::Part : Mode::Between;
            Block b;
            b.name = name;
            b.line = line;
            phrases_.push_back(std::move(b));
            mode_ = Mode::Phrase;
        }
    }

    void header_directive(const std::vector<std::string>& words, const std::string& body, int line) {
        const std::string& d = words[0];
        if (d == "title") {
            // Cut from the whole line rather than from the words, so blanks inside the title stay
            // as written. 5 is the length of the word title.
            std::string t = trim(std::string_view(body).substr(5));
            if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
            if (t.empty()) fail(line, "'title' needs a text");
            score_.title = t;
        } else if (d == "tempo") {
            score_.tempo = int_arg(words, line, 20, 300);
        } else if (d == "bars") {
            score_.bars = int_arg(words, line, 1, 999);
        } else {
            // Without a slash both numbers stay unset and the check below refuses the line.
            std::size_t slash = words.size() == 2 ? words[1].find('/') : std::string::npos;
            std::optional<int> n, u;
            if (slash != std::string::npos) {
                n = to_int(std::string_view(words[1]).substr(0, slash));
                u = to_int(std::string_view(words[1]).substr(slash + 1));
            }
            // MIDI stores the unit as a power of two, which write_midi works out from this value.
            bool unit_ok = u && (*u == 1 || *u == 2 || *u == 4 || *u == 8 || *u == 16 || *u == 32);
            if (!n || *n < 1 || *n > 32 || !unit_ok)
                fail(line, "'time' needs a signature like 4/4 or 6/8");
            score_.beats = *n;
            score_.unit = *u;
        }
    }

    void part_directive(const std::vector<std::string>& words, int line) {
        PartDef& def = parts_.back();
        const std::string& d = words[0];
        // An unknown word is reported as such before its position is judged, so a typing error
        // after the notes gets the fitting message.
        bool known = d == "program" || d == "channel" || d == "volume" || d == "pan" || d == "reverb" ||
                     d == "chorus" || d == "velocity" || d == "gate";
        if (!known)
            fail(line, "unknown directive '" + d + "' in part '" + def.part.name +
                           "' (parts take program, channel, volume, pan, reverb, chorus, velocity, gate; note lines start with '|')");
        // These settings hold for the whole part, so one between note lines would wrongly look
        // like a change from there on.
        if (!def.block.items.empty()) fail(line, "'" + d + "' must come before the first note line of part '" + def.part.name + "'");
        if (d == "program") def.part.program = int_arg(words, line, 1, 128);
        if (d == "channel") {
            def.part.channel = int_arg(words, line, 1, 16);
            def.has_channel = true;
        }
        if (d == "volume") def.part.volume = int_arg(words, line, 0, 127);
        if (d == "pan") def.part.pan = int_arg(words, line, 0, 127);
        if (d == "reverb") def.part.reverb = int_arg(words, line, 0, 127);
        if (d == "chorus") def.part.chorus = int_arg(words, line, 0, 127);
        if (d == "velocity") def.velocity = int_arg(words, line, 1, 127);
        if (d == "gate") def.gate = int_arg(words, line, 1, 100);
    }

    // ---- note lines ----

    static std::vector<std::string> tokenize(const std::string& s) {
        // Bars and parentheses are tokens of their own even without blanks: (C4:8 D4)x2| gives (,
        // C4:8, D4, ), x2 and |. A chord stays one token with the blanks inside it and whatever
        // suffix follows.
        std::vector<std::string> out;
        std::size_t i = 0;
        auto is_break = [](char c) {
            return std::isspace(static_cast<unsigned char>(c)) || c == '|' || c == '(' || c == ')';
        };
        while (i < s.size()) {
            char c = s[i];
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++i;
            } else if (c == '|' || c == '(' || c == ')') {
                out.emplace_back(1, c);
                ++i;
            } else {
                std::size_t j = i;
                if (c == '[') {
                    j = s.find(']', i);
                    // With no closing bracket the token takes the rest of the line, and parse_note
                    // reports the chord.
                    if (j == std::string::npos) j = s.size() - 1;
                    ++j;
                }
                while (j < s.size() && !is_break(s[j])) ++j;
                out.push_back(s.substr(i, j - i));
                i = j;
            }
        }
        return out;
    }

    // Returns ticks. Each dot adds half of the last amount, so 4. is a quarter plus an eighth and
    // 4.. adds a sixteenth more. A t takes two thirds of the total, so three notes of 8t fill a
    // quarter.
    std::uint32_t parse_duration(const std::string& s, const std::string& token, int line) const {
        std::size_t i = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
        auto base = to_int(std::string_view(s).substr(0, i));
        bool ok = base && (*base == 1 || *base == 2 || *base == 4 || *base == 8 || *base == 16 || *base == 32 || *base == 64);
        if (!ok) fail(line, "bad duration in '" + token + "' (use 1 2 4 8 16 32 64, with dots '.' or triplet 't')");
        std::uint32_t whole = 4 * kTicksPerQuarter;
        std::uint32_t part = whole / static_cast<std::uint32_t>(*base);
        std::uint32_t total = part;
        while (i < s.size() && s[i] == '.') {
            // Ticks are whole numbers. An odd amount cannot be halved exactly, and rounding would
            // make a bar miss its length.
            if (part % 2) fail(line, "duration in '" + token + "' is too fine for the tool's resolution");
            part /= 2;
            total += part;
            ++i;
        }
        if (i < s.size() && s[i] == 't') {
            // The same rule for triplets: two thirds must come out whole.
            if ((total * 2) % 3) fail(line, "duration in '" + token + "' is too fine for the tool's resolution");
            total = total * 2 / 3;
            ++i;
        }
        if (i != s.size()) fail(line, "bad duration in '" + token + "' (use 1 2 4 8 16 32 64, with dots '.' or triplet 't')");
        return total;
    }

    // Resolves one pitch word; sets `drum` when it was a drum name.
    int parse_pitch(const std::string& s, const std::string& token, int line, std::string& drum) const {
        const std::string hint = " (expected a note like C4, F#3, Bb2, a key like n60, or a drum name)";
        if (s.empty()) fail(line, "missing pitch in '" + token + "'" + hint);
        // The digit after n is what marks a key number, so other words starting with n fall
        // through to the drum names.
        if (s[0] == 'n' && s.size() > 1 && std::isdigit(static_cast<unsigned char>(s[1]))) {
            auto v = to_int(std::string_view(s).substr(1));
            if (!v || *v > 127) fail(line, "bad pitch '" + s + "'" + hint);
            return *v;
        }
        if (s[0] >= 'A' && s[0] <= 'G') {
            // Semitones above C, because octaves change at C: A is 9 and B is 11, although the
            // table starts at A.
            static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            int pitch = kSteps[s[0] - 'A'];
            std::size_t i = 1;
            int accidentals = 0;
            while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
                pitch += s[i] == '#' ? 1 : -1;
                ++i;
                ++accidentals;
            }
            auto octave = to_int(std::string_view(s).substr(i));
            if (accidentals > 2 || !octave || *octave < -1 || *octave > 9) fail(line, "bad pitch '" + s + "'" + hint);
            // Octave -1 starts at key 0, so C4 is 5 * 12 = 60 and Bb2 is 10 + 36 = 46. Accidentals
            // can leave the range at either end: Cb-1 gives -1 and G#9 gives 128, and both are
            // refused below.
            pitch += (*octave + 1) * 12;
            if (pitch < 0 || pitch > 127) fail(line, "pitch '" + s + "' is outside the MIDI range C-1..G9");
            return pitch;
        }
        // Drum names are in lower case, so they cannot clash with the note letters A to G.
        for (const auto& d : kDrums) {
            if (d.name == s) {
                drum = s;
                return d.key;
            }
        }
        fail(line, "bad pitch '" + s + "'" + hint);
    }

    // Reads a token from left to right: pitch or chord, then an optional duration, then marks in
    // any order. C4:8>@90 is an accented eighth with velocity 90. It also updates the block's last
    // duration, so tokens have to be parsed in the order they are written.
    Item parse_note(const std::string& token, int line, Block& block) const {
        Item item;
        item.line = line;
        item.text = token;
        std::string head;
        std::size_t i = 0;
        if (token[0] == '[') {
            std::size_t close = token.find(']');
            if (close == std::string::npos) fail(line, "chord '" + token + "' has no closing ']'");
            head = token.substr(1, close - 1);
            i = close + 1;
        } else {
            // A single note ends at the first suffix sign; without one the whole token is the
            // pitch.
            i = token.find_first_of(":~>'@");
            if (i == std::string::npos) i = token.size();
            head = token.substr(0, i);
        }
        if (head == "r") {
            item.kind = Kind::Rest;
        } else {
            item.kind = Kind::Note;
            auto words = split_words(head);
            if (words.empty()) fail(line, "empty chord '" + token + "'");
            if (token[0] != '[' && words.size() != 1) fail(line, "bad pitch '" + head + "'");
            for (const auto& member : words) {
                // A chord key may carry its own "@N" and ">".
                std::size_t cut = token[0] == '[' ? member.find_first_of("@>") : std::string::npos;
                std::string w = member.substr(0, cut);
                int member_velocity = 0;
                bool member_accent = false;
                // Reads the marks of one chord key: kick@100> gives velocity 100 and an accent.
                for (std::size_t k = cut; k != std::string::npos && k < member.size();) {
                    if (member[k] == '>') {
                        member_accent = true;
                        ++k;
                        continue;
                    }
                    std::size_t j = k + 1;
                    while (j < member.size() && std::isdigit(static_cast<unsigned char>(member[j]))) ++j;
                    auto v = to_int(std::string_view(member).substr(k + 1, j - k - 1));
                    // An @ with no digits after it fails here too, since to_int refuses an empty
                    // text.
                    if (!v || *v < 1 || *v > 127) fail(line, "velocity in '" + member + "' must be @1..@127");
                    member_velocity = *v;
                    k = j;
                }
                item.member_velocity.push_back(member_velocity);
                item.member_accent.push_back(member_accent);
                std::string drum;
                int p = parse_pitch(w, token, line, drum);
                // The Expander finds a key's velocity and its ties by pitch, so a key may occur
                // once. Different spellings count as the same key: F#3 and Gb3 are both 54.
                if (std::find(item.pitches.begin(), item.pitches.end(), p) != item.pitches.end())
                    fail(line, "chord '" + token + "' names the same key twice");
                item.pitches.push_back(p);
                // Keeps the first drum name for the message when the part is not on the drum
                // channel.
                if (!drum.empty() && item.drum.empty()) item.drum = drum;
            }
        }
        // Suffix: [:DUR] then any of ~ > ' @N.
        if (i < token.size() && token[i] == ':') {
            std::size_t j = token.find_first_of("~>'@", i + 1);
            if (j == std::string::npos) j = token.size();
            // The duration has to follow the pitch directly, before any mark.
            item.duration = parse_duration(token.substr(i + 1, j - i - 1), token, line);
            i = j;
        } else if (block.last_duration == 0) {
            fail(line, "'" + token + "' has no duration and none comes before it in '" + block.name + "' (write e.g. " +
                           token + ":4)");
        } else {
            item.duration = block.last_duration;
        }
        // A rest sets the duration for later notes as well, just as a note does.
        block.last_duration = item.duration;
        while (i < token.size()) {
            char c = token[i++];
            if (c == '~') {
                item.tie = true;
            } else if (c == '>') {
                item.accent = true;
            } else if (c == '\'') {
                item.staccato = true;
            } else if (c == '@') {
                std::size_t j = i;
                while (j < token.size() && std::isdigit(static_cast<unsigned char>(token[j]))) ++j;
                auto v = to_int(std::string_view(token).substr(i, j - i));
                if (!v || *v < 1 || *v > 127) fail(line, "velocity in '" + token + "' must be @1..@127");
                item.velocity = *v;
                i = j;
            } else {
                fail(line, "unexpected '" + std::string(1, c) + "' in '" + token + "'");
            }
        }
        if (item.kind == Kind::Rest && (item.tie || item.accent || item.staccato || item.velocity))
            fail(line, "a rest takes only a duration: '" + token + "'");
        return item;
    }

    // Turns one line into items. They are collected apart and joined to the block once the whole
    // line has been read.
    void parse_notes(const std::string& body, int line, Block& block) {
        std::vector<Item> line_items;
        std::vector<Item> groups;  // open '(' groups, innermost last
        // Looks up the innermost open list anew at each call, because opening or closing a group
        // changes which list that is.
        auto current = [&]() -> std::vector<Item>& { return groups.empty() ? line_items : groups.back().children; };
        for (const std::string& tok : tokenize(body)) {
            if (tok == "|") {
                Item bar;
                bar.kind = Kind::Bar;
                bar.line = line;
                current().push_back(bar);
            } else if (tok == "(") {
                Item g;
                g.kind = Kind::Group;
                g.line = line;
                groups.push_back(std::move(g));
            } else if (tok == ")") {
                if (groups.empty()) fail(line, "')' without '('");
                Item g = std::move(groups.back());
                // The group is popped before current is called, so that it lands in the list
                // around it and not in itself.
                groups.pop_back();
                current().push_back(std::move(g));
            } else if (tok[0] == 'x' && tok.size() > 1 && std::isdigit(static_cast<unsigned char>(tok[1]))) {
                auto n = to_int(std::string_view(tok).substr(1));
                if (!n || *n < 1 || *n > 999) fail(line, "repeat '" + tok + "' must be x1..x999");
                auto& items = current();
                // A repeat applies to the item just before it, which may be a note, a rest, a
                // phrase or a closed group. Repeating a dynamic would change nothing, so it counts
                // as a mistake.
                if (items.empty() || items.back().kind == Kind::Dynamic)
                    fail(line, "'" + tok + "' has nothing before it to repeat");
                // After a bar the repeat covers everything on the line so far, packed into one
                // group. With | C4:1 | x4 the bar signs are repeated too; where two of them meet,
                // play skips the second.
                if (items.back().kind == Kind::Bar) {
                    if (!groups.empty()) fail(line, "'" + tok + "' after '|' repeats a whole line, not part of a group");
                    Item whole;
                    whole.kind = Kind::Group;
                    whole.line = line;
                    whole.repeat = *n;
                    whole.children = std::move(line_items);
                    line_items.clear();
                    line_items.push_back(std::move(whole));
                } else {
                    // x2 x3 is refused instead of being multiplied or replaced.
                    if (items.back().repeat != 1) fail(line, "'" + tok + "' repeats something already repeated");
                    items.back().repeat = *n;
                }
            } else if (tok[0] == '!') {
                Item dyn;
                dyn.kind = Kind::Dynamic;
                dyn.line = line;
                dyn.text = tok;
                std::string_view level = std::string_view(tok).substr(1);
                // Names are tried first. If none matches, velocity is still 0 and the text is read
                // as a number.
                for (const auto& d : kDynamics)
                    if (d.name == level) dyn.velocity = d.velocity;
                if (!dyn.velocity) {
                    auto v = to_int(level);
                    if (!v || *v < 1 || *v > 127) fail(line, "bad dynamic '" + tok + "' (use !ppp..!fff or !1..!127)");
                    dyn.velocity = *v;
                }
                current().push_back(dyn);
            } else if (tok[0] == '$') {
                // Checks the form of the name alone; whether the phrase exists is decided when it
                // is played, as it may come later in the file.
                if (!valid_name(std::string_view(tok).substr(1))) fail(line, "bad phrase name '" + tok + "'");
                Item ref;
                ref.kind = Kind::Phrase;
                ref.line = line;
                ref.text = tok.substr(1);
                current().push_back(ref);
            } else {
                current().push_back(parse_note(tok, line, block));
            }
        }
        if (!groups.empty()) fail(line, "'(' is not closed on its line");
        for (auto& it : line_items) block.items.push_back(std::move(it));
    }

    // ---- building ----

    void check_header() {
        // With no part or phrase in the file there is no first block, so the last line is named
        // instead.
        int line = first_block_line_ ? first_block_line_ : last_line_;
        if (!score_.tempo) fail(line, "the header has no 'tempo'");
        if (!score_.beats) fail(line, "the header has no 'time' signature");
        if (!score_.bars) fail(line, "the header has no 'bars' (loop length)");
        if (parts_.empty()) fail(line, "the score has no parts");
        if (score_.title.empty()) score_.title = file_;
    }

    void build_parts() {
        // Maps a channel to the part that owns it, for parts off channel 10. The pointers stay
        // valid because parts_ no longer grows here.
        std::map<int, const Part*> melodic;
        for (auto& def : parts_) {
            if (!def.has_channel) fail(def.part.line, "part '" + def.part.name + "' has no 'channel'");
            if (def.part.channel != kDrumChannel) {
                // emplace leaves an existing entry alone, so on a clash it still points to the
                // earlier part, which the message names.
                auto [it, fresh] = melodic.emplace(def.part.channel, &def.part);
                if (!fresh)
                    fail(def.part.line, "part '" + def.part.name + "' shares channel " + std::to_string(def.part.channel) +
                                            " with part '" + it->second->name + "'; only channel 10 may be shared");
            }
            if (def.block.items.empty()) fail(def.part.line, "part '" + def.part.name + "' has no notes");
            Expander ex(*this, def);
            ex.run();
            // Copied after run, which has filled in the notes and the length.
            score_.parts.push_back(def.part);
        }
    }

    // Plays one part from start to end and records its notes. Groups and phrases are played by
    // recursion on the same state, so position, dynamic, bar count and open ties carry across
    // their edges.
    struct Expander {
        // A note that waits to be continued by the next one. It is kept as an index into raw,
        // since pointers would break when raw grows.
        struct Tie {
            std::size_t note;
            int pitch;
            int line;
        };
        struct Use {
            std::string name;
            int line;
        };

        Expander(Parser& p, PartDef& d) : parser(p), def(d) {}

        Parser& parser;
        PartDef& def;
        // The current time in ticks from the start of the part; rests and notes move it forward.
        std::uint32_t pos = 0;
        // The position of the last bar sign that counted; the bar being filled starts here.
        std::uint32_t last_bar = 0;
        int bar_number = 1;
        // The dynamic in force, taken from the part's velocity until the first ! mark.
        int velocity = 0;
        int last_line = 0;
        std::vector<Tie> ties;
        // The phrases being played, outermost first. It gives messages their trail and stops a
        // phrase from playing itself.
        std::vector<Use> uses;
        std::vector<Note> raw;        // full written lengths
        std::vector<bool> staccato;   // per raw note

        [[noreturn]] void fail(int line, std::string message) const {
            // Names the innermost phrase first, then the ones around it.
            for (auto it = uses.rbegin(); it != uses.rend(); ++it)
                message += " (in phrase '" + it->name + "' used at line " + std::to_string(it->line) + ")";
            parser.fail(line, message);
        }

        std::string pitch_name(int p) const {
            static const char* kNames[] = {"C", "C#", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B"};
            // Turns a key number back into a name: 61 is C#4. Sharps and flats have one fixed
            // spelling, which may differ from the score's.
            return kNames[p % 12] + std::to_string(p / 12 - 1);
        }

        // Plays the part, checks how it ends, then shortens the notes. Shortening waits until the
        // end because a tie can still lengthen a note that has already been recorded.
        void run() {
            velocity = def.velocity;
            last_line = def.part.line;
            play(def.block.items);
            // Bar signs check the loop too, but notes after the last one have not been checked
            // yet.
            check_loop(last_line);
            const Score& s = parser.score_;
            if (!ties.empty()) fail(ties.front().line, "tie on " + pitch_name(ties.front().pitch) + " has nothing after it to tie to");
            if (pos % s.bar_ticks())
                fail(last_line, "part '" + def.part.name + "' ends in the middle of bar " + std::to_string(pos / s.bar_ticks() + 1));
            // A short part is allowed and only gives a warning; write_midi fills its track with
            // silence up to the loop's end.
            if (pos < s.loop_ticks())
                parser.score_.warnings.push_back(
                    parser.file_ + ":" + std::to_string(def.part.line) + ": warning: part '" + def.part.name + "' is " +
                    std::to_string(pos / s.bar_ticks()) + " bars long, the loop " + std::to_string(s.bars) +
                    "; it stays silent to the end");
            def.part.length = pos;
            for (std::size_t i = 0; i < raw.size(); ++i) {
                Note n = raw[i];
                // With gate 90 a note of 100 ticks sounds for 90, or for 45 when staccato. The
                // product is taken in 64 bits so that a long tied note cannot overflow.
                std::uint64_t len = static_cast<std::uint64_t>(n.length) * def.gate / (staccato[i] ? 200 : 100);
                // At least one tick must remain: with length 0 the note-off would be sorted before
                // its own note-on and the note would keep sounding.
                n.length = static_cast<std::uint32_t>(std::max<std::uint64_t>(len, 1));
                def.part.notes.push_back(n);
            }
        }

        void advance(const Item& item) {
            pos += item.duration;
            last_line = item.line;
        }

        // Ending exactly at the loop's end is allowed.
        void check_loop(int line) const {
            const Score& s = parser.score_;
            if (pos > s.loop_ticks())
                fail(line, "part '" + def.part.name + "' runs past the end of the " + std::to_string(s.bars) + "-bar loop");
        }

        void play(const std::vector<Item>& items) {
            const Score& s = parser.score_;
            for (const Item& item : items) {
                for (int r = 0; r < item.repeat; ++r) {
                    switch (item.kind) {
                    case Kind::Bar:
                        // A bar sign with nothing since the last one is skipped, so a line may end
                        // with | and the next begin with one.
                        if (pos != last_bar) {
                            // The distance must be exactly one bar, so a bar sign forgotten
                            // between two full bars is an error too.
                            if (pos - last_bar != s.bar_ticks()) {
                                std::uint32_t beat = 4 * kTicksPerQuarter / s.unit;
                                fail(item.line, "bar " + std::to_string(bar_number) + " of part '" + def.part.name + "' holds " +
                                                    beats_text(pos - last_bar, beat) + " beats, but " + std::to_string(s.beats) +
                                                    "/" + std::to_string(s.unit) + " needs " + std::to_string(s.beats));
                            }
                            last_bar = pos;
                            ++bar_number;
                            // Checked at every bar so that large nested repeats stop soon after
                            // the loop's end instead of collecting notes first.
                            check_loop(item.line);
                        }
                        break;
                    case Kind::Rest:
                        // Ties stay open across bars, dynamics and the edges of groups and
                        // phrases, but a rest would break the sound.
                        if (!ties.empty())
                            fail(ties.front().line, "tie on " + pitch_name(ties.front().pitch) + " is followed by a rest");
                        advance(item);
                        break;
                    case Kind::Note:
                        note(item);
                        break;
                    case Kind::Group:
                        play(item.children);
                        break;
                    case Kind::Dynamic:
                        // Stays in force after the group or phrase that set it, until the next
                        // dynamic.
                        velocity = item.velocity;
                        break;
                    case Kind::Phrase:
                        phrase(item);
                        break;
                    }
                }
            }
        }

        // Continues the open ties first, then starts the remaining keys, and moves the position
        // last because the new notes begin at the old one.
        void note(const Item& item) {
            if (!item.drum.empty() && def.part.channel != kDrumChannel)
                fail(item.line, "drum '" + item.drum + "' in part '" + def.part.name + "', which is not on channel 10");
            auto velocity_of = [&](int p) {
                std::size_t k = static_cast<std::size_t>(
                    std::find(item.pitches.begin(), item.pitches.end(), p) - item.pitches.begin());
                // The nearest setting wins: the key's own velocity, then the note's, then the
                // current dynamic. With !mf, [C4@100 E4>]:4 gives C4 100 and E4 80 + 20 = 100.
                // Accents on both chord and key add 20 once.
                int v = item.member_velocity[k] ? item.member_velocity[k] : item.velocity ? item.velocity : velocity;
                return std::min(127, v + (item.accent || item.member_accent[k] ? kAccent : 0));
            };
            // Keys that must be struck anew; those that continue a tie are taken out below.
            std::vector<int> fresh = item.pitches;
            for (const Tie& t : ties) {
                auto it = std::find(fresh.begin(), fresh.end(), t.pitch);
                if (it == fresh.end())
                    fail(t.line, "tie on " + pitch_name(t.pitch) + " is not followed by " + pitch_name(t.pitch));
                fresh.erase(it);
                // A tied key makes the earlier note longer and keeps its velocity, so C4:4~ C4:8
                // becomes one note of three eighths.
                raw[t.note].length += item.duration;
                // The last note of a tie decides whether the whole is staccato.
                staccato[t.note] = item.staccato;
            }
            std::vector<Tie> next;
            if (item.tie)
                for (const Tie& t : ties) next.push_back({t.note, t.pitch, item.line});
            for (int p : fresh) {
                raw.push_back({pos, item.duration, static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(velocity_of(p))});
                staccato.push_back(item.staccato);
                if (item.tie) next.push_back({raw.size() - 1, p, item.line});
            }
            // Replaces the old ties; the loop above has made sure that each of them was continued.
            ties = std::move(next);
            advance(item);
        }

        void phrase(const Item& item) {
            const Block* found = nullptr;
            for (const auto& b : parser.phrases_)
                if (b.name == item.text) found = &b;
            if (!found) fail(item.line, "unknown phrase '$" + item.text + "'");
            // Catches a loop through other phrases as well, which would recurse without end.
            // Playing the same phrase twice in a row is fine, as its entry is removed after each
            // use.
            for (const auto& u : uses)
                if (u.name == item.text) fail(item.line, "phrase '" + item.text + "' uses itself");
            if (found->items.empty()) fail(found->line, "phrase '" + item.text + "' is empty");
            uses.push_back({item.text, item.line});
            play(found->items);
            uses.pop_back();
        }
    };

    std::string_view text_;
    std::string file_;
    Score score_;
    Mode mode_ = Mode::Header;
    Mode resume_ = Mode::Between;
    std::vector<PartDef> parts_;
    std::vector<Block> phrases_;
    int first_block_line_ = 0;
    int last_line_ = 0;
};

// Writes a number in groups of 7 bits, highest first, with the top bit set on all bytes but the
// last. 200 is 1 * 128 + 72 and becomes 81 48 in hex. Five bytes are enough for 32 bits.
void put_vlq(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while (v >>= 7) buf[n++] = static_cast<std::uint8_t>(0x80 | (v & 0x7f));
    while (n) out.push_back(buf[--n]);
}

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// One MIDI message with its absolute time; put_track turns that into the distance from the message
// before.
struct Event {
    std::uint32_t tick;
    // Note-offs come before note-ons so that a key struck again at the same tick is not silenced
    // by the end of the note before it.
    int order;  // controllers, then note-offs, then note-ons at the same tick
    std::vector<std::uint8_t> bytes;
};

// Appends one complete track. Events may come in any order, but none may lie after end, or the
// last distance would wrap around.
void put_track(std::vector<std::uint8_t>& out, std::vector<Event> events, std::uint32_t end) {
    // The sort is stable, so messages with equal tick and order keep the sequence in which they
    // were added.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> data;
    std::uint32_t now = 0;
    for (const Event& e : events) {
        put_vlq(data, e.tick - now);
        now = e.tick;
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    }
    // The end mark sits at the loop's end and not at the last note, so every track has the same
    // length.
    put_vlq(data, end - now);
    data.insert(data.end(), {0xff, 0x2f, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The size stands before the data, which is why the track is built in a buffer of its own.
    put_u32(out, static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
}

std::vector<std::uint8_t> meta_text(std::uint8_t type, const std::string& text) {
    std::vector<std::uint8_t> b{0xff, type};
    put_vlq(b, static_cast<std::uint32_t>(text.size()));
    b.insert(b.end(), text.begin(), text.end());
    return b;
}

}  // namespace

// file is used in messages and as the title when the score has none; nothing is opened here.
Score parse_score(std::string_view text, const std::string& file) { return Parser(text, file).run(); }

// Builds the file in memory: a header, one track for title, time and tempo, then one track per
// part. The score must have passed parse_score, since its values go into single bytes unchecked.
std::vector<std::uint8_t> write_midi(const Score& score) {
    // The header chunk holds 6 bytes: format 1 for tracks played together, the number of tracks
    // and the ticks per quarter.
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    std::size_t tracks = score.parts.size() + 1;
    out.push_back(static_cast<std::uint8_t>(tracks >> 8));
    out.push_back(static_cast<std::uint8_t>(tracks));
    out.push_back(kTicksPerQuarter >> 8);
    out.push_back(kTicksPerQuarter & 0xff);

    std::uint32_t end = score.loop_ticks();
    // The exponent of the time unit: 8 is stored as 3.
    std::uint8_t unit_log2 = 0;
    while ((1 << unit_log2) < score.unit) ++unit_log2;
    // MIDI states the tempo in microseconds per quarter: 120 gives 500000. The slowest tempo the
    // parser takes, 20, gives 3000000, which still fits the three bytes written below.
    std::uint32_t usec = static_cast<std::uint32_t>(60000000.0 / score.tempo + 0.5);
    put_track(out,
              {{0, 0, meta_text(0x03, score.title)},
               {0, 0, {0xff, 0x58, 0x04, static_cast<std::uint8_t>(score.beats), unit_log2, 24, 8}},
               {0, 0,
                {0xff, 0x51, 0x03, static_cast<std::uint8_t>(usec >> 16), static_cast<std::uint8_t>(usec >> 8),
                 static_cast<std::uint8_t>(usec)}}},
              end);

    for (const Part& p : score.parts) {
        // Channels count from 0 in the file and share a byte with the message type, so channel 10
        // makes 0xc9 for a program change.
        auto ch = static_cast<std::uint8_t>(p.channel - 1);
        // The sound settings stand at tick 0 with order 0, so they take effect before a note that
        // starts there.
        std::vector<Event> ev{
            {0, 0, meta_text(0x03, p.name)},
            {0, 0, {static_cast<std::uint8_t>(0xc0 | ch), static_cast<std::uint8_t>(p.program - 1)}},
            {0, 0, {static_cast<std::uint8_t>(0xb0 | ch), 7, static_cast<std::uint8_t>(p.volume)}},
            {0, 0, {static_cast<std::uint8_t>(0xb0 | ch), 10, static_cast<std::uint8_t>(p.pan)}},
            {0, 0, {static_cast<std::uint8_t>(0xb0 | ch), 91, static_cast<std::uint8_t>(p.reverb)}},
            {0, 0, {static_cast<std::uint8_t>(0xb0 | ch), 93, static_cast<std::uint8_t>(p.chorus)}},
        };
        for (const Note& n : p.notes) {
            ev.push_back({n.start, 2, {static_cast<std::uint8_t>(0x90 | ch), n.pitch, n.velocity}});
            ev.push_back({n.start + n.length, 1, {static_cast<std::uint8_t>(0x80 | ch), n.pitch, 0x40}});
        }
        put_track(out, std::move(ev), end);
    }
    return out;
}

// Reads, converts and writes one score. The output is replaced in the last step, so a failure
// before that leaves an older file as it was.
Score convert_file(const std::filesystem::path& in, const std::filesystem::path& out) {
    std::ifstream f(in, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + in.string());
    std::ostringstream text;
    text << f.rdbuf();
    Score score = parse_score(text.str(), in.string());
    std::vector<std::uint8_t> bytes = write_midi(score);

    // The temporary file lies in the output's own directory, so that renaming does not have to
    // cross file systems.
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (o) o.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the check because buffered bytes may fail only when they are flushed.
        o.close();
        if (!o) {
            std::error_code ec;
            // The error code keeps remove from throwing, so the message about the failed write is
            // the one that gets out.
            std::filesystem::remove(tmp, ec);
            throw std::runtime_error("cannot write " + tmp.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        throw std::runtime_error("cannot write " + out.string());
    }
    return score;
}

}  // namespace scoremidi
