// campus-sim: plays many whole games headless with a named strategy and tallies the endings.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/args.hpp"
#include "platform/resources.hpp"
#include "platform/screen_data.hpp"
#include "platform/store.hpp"
#include "sim/coverage.hpp"
#include "sim/player.hpp"

namespace {

using namespace cy;

const char* kUsage =
    "usage: campus-sim [--strategy NAME|all] [--games N] [--seed S] [--threads T]\n"
    "                  [--budget FRAMES] [--game I [--trace] [--export FILE]] [--json] [--quiet]\n"
    "       campus-sim --coverage [--strategy NAME|all] [--games N] [--seed S] [--threads T]\n"
    "\n"
    "Plays N whole games (new game on the title to the ending screen) through the real screens,\n"
    "headless, each on its own store in memory, spread over T threads. The player taps visible\n"
    "buttons weighted by the strategy and reads what a player sees: the stat bar, the turns slept,\n"
    "the savings the bank showed last, what is on the screen. Prints the share of every career\n"
    "ending, love ending and rival page (the page after the love ending: Qinyu's lines, or the\n"
    "closing line when every heroine was won from him), how many signed with the agency and\n"
    "founded a company, and the p10/p50/p90 of the final values read from the store at the ending\n"
    "(money is cash plus savings; rival_* are Qinyu's affections, zhuzi the money put into the\n"
    "company, signed_at the first turn that began signed, 0 for never). A game that has not\n"
    "reached the ending after FRAMES frames counts as stuck and is\n"
    "listed with its screen and visible elements; the exit status is then 1.\n"
    "\n"
    "--coverage plays N games (default 2000) of every strategy (or of those named) and lists every\n"
    "ending: the 4 career rows of a player who never signed with the agency, the 18 of one who\n"
    "did, the 6 love endings and the 4 rival pages, each with the plan that reaches it most often,\n"
    "its share, and one game that reaches it (replay it with --game I --trace, or write it as a\n"
    "scenario script with --export). The exit status is 1 when an ending is reached by no game.\n"
    "\n"
    "  --strategy NAME  one of the strategies below, several joined by commas, or all (default random)\n"
    "  --games N        games per strategy (default 10000)\n"
    "  --seed S         game i plays with a seed made from S and i (default 1): same seed, same table\n"
    "  --threads T      worker threads (default: all cores)\n"
    "  --budget FRAMES  frames a game may take (default 200000)\n"
    "  --game I         play only game I of the run (to replay a stuck one)\n"
    "  --json           print JSON instead of the table\n"
    "  --quiet          no progress bar\n"
    "  --trace          with --game: one line per tap on stderr (frame, screen, button, stat bar)\n"
    "  --export FILE    with --game: write the game as a scenario script (tests/scripts/*.play) that\n"
    "                   plays it from the title, every random draw queued, the store checked each turn\n"
    "  --coverage       every ending, the plan that reaches it most often, and one game that does\n"
    "\n"
    "strategies:\n";

struct Options {
  std::vector<const Strategy*> strategies;
  uint64_t games = 10000, seed = 1, budget = 200000;
  unsigned threads = 0;
  std::optional<uint64_t> only;
  bool json = false, quiet = false, trace = false, coverage = false;
  std::string exportTo;
};

std::string usage() {
  std::string u = kUsage;
  for (const auto& s : strategies()) u += "  " + s.name + std::string(16 - std::min<size_t>(15, s.name.size()), ' ') + s.about + "\n";
  return u;
}

bool parseArgs(int argc, char** argv, Options& o, std::string& error) {
  std::string strategy;
  bool games = false;
  ArgReader args(argc, argv, error);
  while (args.next()) {
    const std::string& a = args.option;
    uint64_t n = 0;
    if (args.known(
            {{"--json", &o.json}, {"--trace", &o.trace}, {"--coverage", &o.coverage}, {"--quiet", &o.quiet}},
            {{"--strategy", &strategy}, {"--export", &o.exportTo}},
            {{"--games", &o.games}, {"--seed", &o.seed}, {"--budget", &o.budget}})) {
      if (args.failed()) return false;
      games |= a == "--games";
    } else if (a == "--help" || a == "-h") {
      std::cout << usage();
      std::exit(0);
    } else if (a == "--threads") {
      if (!args.count(n)) return false;
      o.threads = static_cast<unsigned>(std::max<uint64_t>(1, n));
    } else if (a == "--game") {
      if (!args.count(n)) return false;
      o.only = n;
    } else {
      return args.fail("unknown option " + a);
    }
  }
  if (strategy.empty()) strategy = o.coverage ? "all" : "random";
  if (o.coverage && !games) o.games = 2000;
  if (o.coverage && o.only) {
    error = "--coverage plays whole runs; --game replays one game of a run";
    return false;
  }
  if (!o.exportTo.empty() && !o.only) {
    error = "--export needs --game I and one strategy";
    return false;
  }
  if (strategy == "all") {
    for (const auto& s : strategies()) o.strategies.push_back(&s);
  } else {
    std::istringstream names(strategy);
    for (std::string name; std::getline(names, name, ',');) {
      const Strategy* s = findStrategy(name);
      if (!s) {
        error = "unknown strategy " + name;
        return false;
      }
      o.strategies.push_back(s);
    }
  }
  if (o.strategies.size() != 1 && !o.exportTo.empty()) {
    error = "--export needs --game I and one strategy";
    return false;
  }
  if (o.threads == 0) o.threads = std::max(1u, std::thread::hardware_concurrency());
  return true;
}

void progress(const std::string& name, uint64_t done, uint64_t total) {
  const int width = 40;
  const int filled = total ? static_cast<int>(done * width / total) : width;
  std::fprintf(stderr, "\r%-12s [%s%s] %llu/%llu", name.c_str(), std::string(static_cast<size_t>(filled), '#').c_str(),
               std::string(static_cast<size_t>(width - filled), ' ').c_str(), static_cast<unsigned long long>(done),
               static_cast<unsigned long long>(total));
  std::fflush(stderr);
}

// The exported game: what it is and how it was made, then its commands.
void writeScript(const Run& run, const Options& o, const std::string& commands) {
  const GameResult& r = run.results.front();
  std::ofstream out(o.exportTo, std::ios::binary);
  out << "# Written by campus-sim --strategy " << run.strategy->name << " --seed " << o.seed << " --game "
      << *o.only << " --export; do not edit by hand.\n"
      << "# The " << run.strategy->name << " (" << run.strategy->about << ") from the title to the ending;\n"
      << "# every random draw is queued, and the store is checked at the start of every turn.\n";
  if (r.ended)
    out << "# " << (r.signed_ ? "signed" : "never signed") << ": " << r.career << " / " << r.love << " / " << r.rival
        << "\n";
  out << commands;
  if (!out) std::cerr << "campus-sim: could not write " << o.exportTo << "\n";
}

Run play(const Strategy& s, const ScreenCatalog& catalog, const Options& o) {
  Run run{&s, {}, {}, 0};
  if (o.only) run.indices.push_back(*o.only);
  else
    for (uint64_t i = 0; i < o.games; ++i) run.indices.push_back(i);
  run.results.resize(run.indices.size());
  const Plan plan(s, catalog);
  std::atomic<size_t> next{0}, done{0};
  auto t0 = std::chrono::steady_clock::now();
  std::ostringstream script;
  const bool exporting = o.only && !o.exportTo.empty();
  auto worker = [&] {
    for (size_t k; (k = next.fetch_add(1, std::memory_order_relaxed)) < run.indices.size();) {
      SaveStore store;
      run.results[k] = playGame(plan, catalog, store, gameSeed(o.seed, run.indices[k]), o.budget,
                                o.trace && o.only ? &std::cerr : nullptr, exporting ? &script : nullptr);
      done.fetch_add(1, std::memory_order_relaxed);
    }
  };
  const unsigned n = static_cast<unsigned>(std::min<size_t>(o.threads, run.indices.size()));
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
  while (!o.quiet && done.load() < run.indices.size()) {
    progress(s.name, done.load(), run.indices.size());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  for (auto& t : pool) t.join();
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (exporting) writeScript(run, o, script.str());
  if (!o.quiet) {
    progress(s.name, run.indices.size(), run.indices.size());
    std::fputc('\n', stderr);
  }
  return run;
}

// The share of each text, most frequent first.
std::vector<std::pair<std::string, uint64_t>> tally(const std::vector<GameResult>& rs, std::string GameResult::*text) {
  std::map<std::string, uint64_t> counts;
  for (const auto& r : rs)
    if (r.ended) ++counts[r.*text];
  std::vector<std::pair<std::string, uint64_t>> out(counts.begin(), counts.end());
  std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.second > b.second; });
  return out;
}

struct Spread {
  const char* name;
  int64_t p10 = 0, p50 = 0, p90 = 0;
};

std::vector<Spread> spreads(const std::vector<GameResult>& rs) {
  struct Column {
    const char* name;
    int64_t (*get)(const GameResult&);
  };
  static const Column kColumns[] = {
      {"money", [](const GameResult& r) { return int64_t{r.money} + r.cunkuan; }},
      {"tech", [](const GameResult& r) { return int64_t{r.tech}; }},
      {"meili", [](const GameResult& r) { return int64_t{r.meili}; }},
      {"love_fengxiao", [](const GameResult& r) { return int64_t{r.loveFengxiao}; }},
      {"love_xueling", [](const GameResult& r) { return int64_t{r.loveXueling}; }},
      {"love_qinyi", [](const GameResult& r) { return int64_t{r.loveQinyi}; }},
      {"rival_fengxiao", [](const GameResult& r) { return int64_t{r.rivalFengxiao}; }},
      {"rival_xueling", [](const GameResult& r) { return int64_t{r.rivalXueling}; }},
      {"rival_qinyi", [](const GameResult& r) { return int64_t{r.rivalQinyi}; }},
      {"zhuzi", [](const GameResult& r) { return int64_t{r.zhuzi}; }},
      {"signed_at", [](const GameResult& r) { return int64_t{r.signedAt}; }},
  };
  std::vector<Spread> out;
  for (const auto& c : kColumns) {
    std::vector<int64_t> v;
    for (const auto& r : rs)
      if (r.ended) v.push_back(c.get(r));
    Spread s{c.name};
    if (!v.empty()) {
      std::sort(v.begin(), v.end());
      auto at = [&](double p) { return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))]; };
      s.p10 = at(0.1);
      s.p50 = at(0.5);
      s.p90 = at(0.9);
    }
    out.push_back(s);
  }
  return out;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

struct Totals {
  uint64_t ended = 0, frames = 0, screens = 0, signedUp = 0, company = 0;
  std::vector<size_t> stuck;
};

Totals totals(const Run& run) {
  Totals t;
  for (size_t k = 0; k < run.results.size(); ++k) {
    const auto& r = run.results[k];
    t.frames += r.frames;
    t.screens += r.screens;
    if (r.ended) ++t.ended;
    else t.stuck.push_back(k);
    if (r.ended && r.signed_) ++t.signedUp;
    if (r.ended && r.company) ++t.company;
  }
  return t;
}

// The rival page as "outcome: text".
std::vector<std::pair<std::string, uint64_t>> rivalTally(const std::vector<GameResult>& rs) {
  std::vector<GameResult> named(rs.size());
  for (size_t i = 0; i < rs.size(); ++i) {
    named[i].ended = rs[i].ended;
    named[i].rivalPage = std::string(rs[i].rival) + ": \"" + rs[i].rivalPage + "\"";
  }
  return tally(named, &GameResult::rivalPage);
}

void printTable(const Run& run, const Options& o, std::ostream& out) {
  const Totals t = totals(run);
  const size_t n = run.results.size();
  const double games = static_cast<double>(n);
  char line[256];
  out << "strategy " << run.strategy->name << ": " << n << " games, seed " << o.seed << ", " << t.ended
      << " reached the ending, " << t.stuck.size() << " stuck\n";
  std::snprintf(line, sizeof line,
                "%.2f s on %u threads: %.0f games/s, %.0f games/s per thread; per game %.0f frames, %.0f screens opened\n",
                run.seconds, o.threads, games / run.seconds, games / run.seconds / o.threads,
                static_cast<double>(t.frames) / games, static_cast<double>(t.screens) / games);
  out << line;
  std::snprintf(line, sizeof line, "signed with the agency in %.2f%% of the games, founded a company in %.2f%%\n",
                100.0 * static_cast<double>(t.signedUp) / games, 100.0 * static_cast<double>(t.company) / games);
  out << line;
  for (auto [title, field] : {std::pair{"career ending", &GameResult::career}, std::pair{"love ending", &GameResult::love},
                              std::pair{"rival page", &GameResult::rivalPage}}) {
    out << "\n  " << title << "\n";
    for (const auto& [text, count] : field == &GameResult::rivalPage ? rivalTally(run.results) : tally(run.results, field)) {
      std::snprintf(line, sizeof line, "  %6.2f%% %7llu  ", 100.0 * static_cast<double>(count) / games,
                    static_cast<unsigned long long>(count));
      out << line << text << "\n";
    }
  }
  std::snprintf(line, sizeof line, "\n  %-14s %10s %10s %10s\n", "value", "p10", "p50", "p90");
  out << line;
  for (const auto& s : spreads(run.results)) {
    std::snprintf(line, sizeof line, "  %-14s %10lld %10lld %10lld\n", s.name, static_cast<long long>(s.p10),
                  static_cast<long long>(s.p50), static_cast<long long>(s.p90));
    out << line;
  }
  for (size_t j = 0; j < t.stuck.size() && j < 10; ++j) {
    const size_t k = t.stuck[j];
    out << "\n  stuck: game " << run.indices[k] << " (replay: --strategy " << run.strategy->name << " --seed " << o.seed
        << " --game " << run.indices[k] << "): " << run.results[k].stuck << "\n";
  }
  if (t.stuck.size() > 10) out << "  ... " << t.stuck.size() - 10 << " more\n";
  out << "\n";
}

void printJson(const std::vector<Run>& runs, const Options& o, std::ostream& out) {
  out << "{\"seed\": " << o.seed << ", \"threads\": " << o.threads << ", \"runs\": [";
  for (size_t i = 0; i < runs.size(); ++i) {
    const Run& run = runs[i];
    const Totals t = totals(run);
    const double games = static_cast<double>(run.results.size());
    out << (i ? ", " : "") << "{\"strategy\": " << quoted(run.strategy->name) << ", \"games\": " << run.results.size()
        << ", \"ended\": " << t.ended << ", \"seconds\": " << run.seconds
        << ", \"games_per_second\": " << games / run.seconds
        << ", \"frames_per_game\": " << static_cast<double>(t.frames) / games
        << ", \"screens_per_game\": " << static_cast<double>(t.screens) / games
        << ", \"signed\": " << static_cast<double>(t.signedUp) / games
        << ", \"company\": " << static_cast<double>(t.company) / games;
    for (auto [title, field] : {std::pair{"career", &GameResult::career}, std::pair{"love", &GameResult::love},
                                std::pair{"rival_page", &GameResult::rivalPage}}) {
      out << ", " << quoted(title) << ": {";
      bool first = true;
      for (const auto& [text, count] :
           field == &GameResult::rivalPage ? rivalTally(run.results) : tally(run.results, field)) {
        out << (first ? "" : ", ") << quoted(text) << ": " << static_cast<double>(count) / games;
        first = false;
      }
      out << "}";
    }
    out << ", \"percentiles\": {";
    bool first = true;
    for (const auto& s : spreads(run.results)) {
      out << (first ? "" : ", ") << quoted(s.name) << ": {\"p10\": " << s.p10 << ", \"p50\": " << s.p50
          << ", \"p90\": " << s.p90 << "}";
      first = false;
    }
    out << "}, \"stuck\": [";
    for (size_t j = 0; j < t.stuck.size(); ++j)
      out << (j ? ", " : "") << "{\"game\": " << run.indices[t.stuck[j]] << ", \"what\": " << quoted(run.results[t.stuck[j]].stuck)
          << "}";
    out << "]}";
  }
  out << "]}\n";
}

void printCoverage(const std::vector<Reach>& reach, const std::vector<Run>& runs, const Options& o, std::ostream& out) {
  uint64_t reached = 0;
  out << "coverage: " << runs.size() << " strategies, " << o.games << " games each, seed " << o.seed << "\n";
  std::string group;
  for (const Reach& r : reach) {
    if (r.ending->group != group) {
      group = r.ending->group;
      out << "\n  " << group << "\n";
    }
    char line[96];
    if (r.best) {
      ++reached;
      std::snprintf(line, sizeof line, "  %-15s %7.2f%%  --game %-6zu  ", r.best->strategy->name.c_str(), 100.0 * share(r),
                    r.best->indices[r.game]);
    } else {
      std::snprintf(line, sizeof line, "  %-15s %7s   %-13s  ", "NONE", "", "");
    }
    out << line << r.ending->text << "\n";
  }
  out << "\n" << reached << " of " << reach.size() << " endings reached";
  if (reached < reach.size()) out << "; " << reach.size() - reached << " by no game";
  out << " (replay one: --strategy NAME --seed " << o.seed << " --game I)\n";
}

void printCoverageJson(const std::vector<Reach>& reach, const Options& o, std::ostream& out) {
  out << "{\"seed\": " << o.seed << ", \"games\": " << o.games << ", \"endings\": [";
  for (size_t i = 0; i < reach.size(); ++i) {
    const Reach& r = reach[i];
    out << (i ? ", " : "") << "{\"group\": " << quoted(r.ending->group) << ", \"text\": " << quoted(r.ending->text);
    if (r.best)
      out << ", \"strategy\": " << quoted(r.best->strategy->name) << ", \"share\": " << share(r)
          << ", \"game\": " << r.best->indices[r.game];
    out << "}";
  }
  out << "]}\n";
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  std::string error;
  if (!parseArgs(argc, argv, opt, error)) {
    std::cerr << "campus-sim: " << error << "\n\n" << usage();
    return 2;
  }
  DataPaths paths;
  std::optional<ScreenCatalog> catalog = loadGameData("campus-sim", paths, std::cerr);
  if (!catalog) return 3;
  std::vector<Run> runs;
  bool stuck = false;
  for (const Strategy* s : opt.strategies) {
    runs.push_back(play(*s, *catalog, opt));
    stuck |= !totals(runs.back()).stuck.empty();
    if (!opt.json && !opt.coverage) printTable(runs.back(), opt, std::cout);
  }
  if (opt.coverage) {
    const std::vector<Reach> reach = coverage(runs);
    for (const Run& run : runs)
      if (const Totals t = totals(run); !t.stuck.empty())
        std::cerr << "campus-sim: " << t.stuck.size() << " games of " << run.strategy->name
                  << " did not reach the ending (first: --game " << run.indices[t.stuck.front()] << ")\n";
    if (opt.json) printCoverageJson(reach, opt, std::cout);
    else printCoverage(reach, runs, opt, std::cout);
    const bool missed = std::any_of(reach.begin(), reach.end(), [](const Reach& r) { return !r.best; });
    return stuck || missed ? 1 : 0;
  }
  if (opt.json) printJson(runs, opt, std::cout);
  return stuck ? 1 : 0;
}
