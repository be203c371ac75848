// scoremidi [-v] IN.score OUT.mid
#include <cstdio>
#include <exception>
#include <string>

#include "score.hpp"

int main(int argc, char** argv) {
    bool verbose = argc > 1 && std::string(argv[1]) == "-v";
    int first = verbose ? 2 : 1;
    // Exactly two paths must remain: with -v, argc is 4 and first is 2.
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: scoremidi [-v] IN.score OUT.mid\n");
        return 2;
    }
    try {
        scoremidi::Score score = scoremidi::convert_file(argv[first], argv[first + 1]);
        // Warnings go to stderr and leave the exit code at 0, since the file has been written.
        for (const auto& w : score.warnings) std::fprintf(stderr, "%s\n", w.c_str());
        if (verbose)
            std::printf("%s: %zu parts, %d bars of %d/%d at %d bpm, %.1f s\n", argv[first + 1], score.parts.size(),
                        score.bars, score.beats, score.unit, score.tempo, score.seconds());
        return 0;
    } catch (const scoremidi::ScoreError& e) {
        // ScoreError is itself a std::runtime_error, so this handler has to stand before the
        // general one.
        std::fprintf(stderr, "%s\n", e.what());  // FILE:LINE: error: ... for editors
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "scoremidi: %s\n", e.what());
        return 1;
    }
}
