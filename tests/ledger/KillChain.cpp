/*
 * Plays launch after launch against one save until enough of them have been killed. For each, a
 * script is planned from what the ledger expects, the game runs it as a child process, and its log
 * is followed to time the kill. The logged lines then go into the ledger, and only after that is
 * the save on disk compared with it. Ledger, chosen cat and measured script speed carry over, so
 * the order of launches matters. After a mismatch the ledger restarts from the stored save, so
 * that later launches do not report the same fault again.
 */
#include "tests/ledger/KillChain.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <thread>

#include "tests/ledger/LaunchLog.h"
#include "tests/ledger/Ledger.h"
#include "tests/ledger/LedgerPlan.h"
#include "tests/ledger/StoredSave.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that the game inherits the
// environment.
extern char** environ;

namespace ledger {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A launch that neither ends its script nor is killed by then has hung.
constexpr double kHungSeconds = 120;

// Lines about a change, just before or just after its commit: where aimed kills land.
constexpr std::array<std::string_view, 10> kChangeLines = {
    "OnClick : ",    "Legacy upgrade saved : ", "Remain Coin : ", "Save dicNum", "Owned Cat",
    "AdReward Coin", "TimeOfDeath : ",          "StartGame",      "F3: ",        "F4: "};

bool AboutAChange(std::string_view line) {
  for (std::string_view part : kChangeLines)
    if (line.find(part) != std::string_view::npos) return true;
  return false;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// When to kill a launch: at a moment of its life, or a delay after its n-th line about a change;
// at its script's end at the latest.
struct KillMoment {
  std::optional<double> atSeconds;
  int afterChangeLine = 0;  // 0: not aimed
  double delaySeconds = 0;
};

// The game's log, read as it grows; only whole lines count.
class LogFollower {
 public:
  explicit LogFollower(fs::path file) : file_(std::move(file)) {}
  ~LogFollower() {
    if (fd_ >= 0) ::close(fd_);
  }
  // New whole lines since the last call.
  std::vector<std::string> Poll() {
    std::vector<std::string> lines;
    // The log does not exist until the game has created it, so opening is tried again at each call
    // until it works.
    if (fd_ < 0) fd_ = ::open(file_.c_str(), O_RDONLY);
    if (fd_ < 0) return lines;
    char buffer[65536];
    ssize_t n;
    while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) pending_.append(buffer, size_t(n));
    size_t start = 0, end;
    while ((end = pending_.find('\n', start)) != std::string::npos) {
      lines.push_back(pending_.substr(start, end - start));
      start = end + 1;
    }
    // What follows the last newline waits for the next call: after "ab", a newline and "cd", the
    // caller gets "ab" while "cd" stays and may still grow. A line cut off by the kill is thus
    // never returned.
    pending_.erase(0, start);
    return lines;
  }

 private:
  fs::path file_;
  int fd_ = -1;
  std::string pending_;  // a line not yet ended
};

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The log file has every line; stdout and stderr would only fill a pipe.
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

class Chain {
 public:
  explicit Chain(const ChainOptions& options) : options_(options), random_(options.seed) {
    // Empties the whole work folder, so it must hold nothing that is still needed. The first
    // launch then finds no save.
    fs::remove_all(options.work);
    fs::create_directories(data());
  }

  // Each launch adds a kill or a violation, so the loop ends even when the game never starts: 20
  // violations stop it.
  ChainFigures Run() {
    const auto start = Clock::now();
    while (figures_.kills < options_.kills && figures_.violations.size() < 20) Launch();
    figures_.wallSeconds = SecondsSince(start);
    return figures_;
  }

 private:
  fs::path data() const { return options_.work / "data"; }
  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  void Violation(std::string what) {
    figures_.violations.push_back(
        fmt::format("seed {}, kill {}: {}", options_.seed, figures_.kills + 1, what));
  }

  KillMoment ChooseMoment(const LaunchPlan& plan) {
    KillMoment moment;
    if (Uniform(0, 1) < 0.5) {
      // Draws from 1 to three times the number of actions: 2 actions give 1 to 6. When fewer such
      // lines are logged, the launch runs to its end mark.
      moment.afterChangeLine = 1 + int(Uniform(0, 3.0 * plan.actions));
      // At once (the poll's own latency) or within the few milliseconds a commit takes.
      moment.delaySeconds = Uniform(0, 1) < 0.5 ? 0 : Uniform(0, 0.003);
    } else if (secondsPerScriptSecond_) {
      // Needs the speed measured on a launch that reached its end mark; until then the moment
      // stays unset. At 0.5 s per script second, a 20 s script gives 0 to 10.5 s, the extra 5 %
      // reaching past the end.
      moment.atSeconds = Uniform(0, *secondsPerScriptSecond_ * plan.scriptSeconds * 1.05);
    }
    return moment;
  }

  // Plays `plan` until the kill; returns the whole lines logged.
  std::vector<std::string> PlayUntilKilled(const LaunchPlan& plan, const fs::path& log) {
    const fs::path script = options_.work / "script.txt";
    std::ofstream(script, std::ios::trunc) << plan.script;
    // Lines of the launch before must not be read, and counted, a second time.
    fs::remove(log);
    const pid_t pid =
        Spawn({options_.game.string(), "--headless", "--dev", "--ads", "local", "--runs", "1000000",
               "--seed", std::to_string(random_() % 1000000), "--data-dir", data().string(),
               "--log", log.string(), "--script", script.string()});
    std::vector<std::string> lines;
    if (pid < 0) {
      Violation("the game could not be started");
      return lines;
    }
    const KillMoment moment = ChooseMoment(plan);
    const auto start = Clock::now();
    const std::string endLine = fmt::format("nothing pressable named \"{}\"", kEndMark);
    LogFollower follower(log);
    int changeLines = 0;
    std::optional<Clock::time_point> killAt;
    int status = 0;
    bool exited = false;
    for (;;) {
      for (std::string& line : follower.Poll()) {
        // The count goes up only for lines about a change, and only until a kill time is set, so
        // exactly the n-th one triggers the kill.
        if (!killAt && moment.afterChangeLine && AboutAChange(line) &&
            ++changeLines == moment.afterChangeLine) {
          killAt = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(moment.delaySeconds));
          ++figures_.killsNearChange;
        }
        if (line.ends_with(endLine)) {
          const double seconds = SecondsSince(start);
          const double rate = seconds / plan.scriptSeconds;
          // A running average, so one slow launch shifts it only partly: 0.5 before and 0.6 now
          // give 0.53.
          secondsPerScriptSecond_ =
              secondsPerScriptSecond_ ? 0.7 * *secondsPerScriptSecond_ + 0.3 * rate : rate;
          if (!killAt) killAt = Clock::now();
        }
        lines.push_back(std::move(line));
      }
      if (!killAt && moment.atSeconds && SecondsSince(start) >= *moment.atSeconds)
        killAt = Clock::now();
      if (killAt && Clock::now() >= *killAt) break;
      // This also collects the ended process. Its pid may then be reused, so exited keeps the
      // SIGKILL below from being sent.
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        exited = true;
        break;
      }
      if (SecondsSince(start) > kHungSeconds) {
        Violation("the game neither played its script to the end nor was killed");
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(killAt ? 20 : 100));
    }
    if (!exited) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      // The status decides, not the sending of the signal: the game may have ended on its own just
      // before it arrived.
      if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++figures_.kills;
    }
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
      Violation(fmt::format("the game ended by itself (status {:#x}); last line: \"{}\"", status,
                            lines.empty() ? "" : lines.back()));
    // With the process gone the log grows no more. Lines written between the last poll and the
    // kill are picked up here; without them a stored change could look unexplained.
    for (std::string& line : follower.Poll()) lines.push_back(std::move(line));
    return lines;
  }

  void Launch() {
    const size_t violationsBefore = figures_.violations.size();
    const LaunchPlan plan =
        PlanLaunch(ledger_.Expected(), chosenCat_, options_.maxActionsPerLaunch, random_);
    const fs::path log = options_.work / "game.log";
    const std::vector<std::string> lines = PlayUntilKilled(plan, log);

    // Applies the acknowledged changes to the ledger, so it must come before Explain compares the
    // save with it.
    LaunchReading reading = ReadLaunch(lines, ledger_);
    figures_.acknowledged += reading.acknowledged;
    for (int kind = 0; kind < kChangeKinds; ++kind) figures_.byKind[kind] += reading.byKind[kind];
    for (std::string& fault : reading.faults) Violation(std::move(fault));
    // The log reader marks neither of these as under way before its commit, so the plan says
    // whether they could be.
    reading.inFlight.developerPoints = plan.developerPoints;
    reading.inFlight.deleteAll = plan.deleteAll;

    const StoredSave stored = ReadStoredSave(data() / "settings.db", options_.work / "look");
    for (const std::string& problem : stored.problems) Violation("the save: " + problem);
    for (const auto& entry : fs::directory_iterator(data()))
      if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
        Violation("the save was set aside as damaged: " + entry.path().filename().string());

    std::optional<Change> found;
    if (auto why = Explain(ledger_, reading.inFlight, stored.save, found)) {
      Violation("the save is not what the acknowledged actions explain: " + *why);
      ledger_.Restart(stored.save);
    } else if (found) {
      std::string unused;
      ledger_.Apply(*found, unused);
      ++figures_.inFlightKept;
    } else if (reading.inFlight.upgrade || reading.inFlight.cat || reading.inFlight.ad) {
      ++figures_.inFlightDropped;
    }
    chosenCat_ = stored.chosenCat.value_or(0);
    if (chosenCat_ != 0 && !stored.save.cats.contains(chosenCat_)) {
      Violation(fmt::format("the chosen cat {} is not owned", chosenCat_));
      chosenCat_ = 0;
    }
    // The next launch removes the log, so it is copied now. Launches that added no kill share a
    // number, and there the later copy replaces the earlier.
    if (figures_.violations.size() > violationsBefore && fs::exists(log)) {
      // The log of the launch that went wrong, for whoever reads the failure.
      fs::copy_file(log, options_.work / fmt::format("violation-{}.log", figures_.kills),
                    fs::copy_options::overwrite_existing);
    }
  }

  ChainOptions options_;
  std::mt19937_64 random_;
  Ledger ledger_;
  int chosenCat_ = 0;
  std::optional<double> secondsPerScriptSecond_;  // wall time per second of script, measured
  ChainFigures figures_;
};

}  // namespace

ChainFigures RunKillChain(const ChainOptions& options) { return Chain(options).Run(); }

}  // namespace ledger
