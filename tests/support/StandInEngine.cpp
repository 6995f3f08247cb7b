// Stands in for the Quake II engine in the tests, on Linux and Windows
// alike, so that no test needs a shell script (which Windows cannot run).
// Its arguments are steps, done in order:
//   --print TEXT        TEXT and a line end on standard output
//   --print-error TEXT  the same on standard error
//   --print-folder      the folder it runs in
//   --read-line MS      waits up to MS milliseconds for a line of standard
//                       input: prints "read LINE", "read end" at the end of
//                       the input, or "read none" when nothing came
//   --read-line-into FILE MS  the same, written to FILE instead
//   --echo-console MS   prints "console: LINE" for each line of standard
//                       input, until its end or MS milliseconds without one;
//                       "quit CODE" prints "quitting" and ends with CODE
//   --ignore-terminate  prints "ignoring TERM" on a terminate request and
//                       runs on (Unix; Windows asks a windowless program
//                       nothing before it kills it)
//   --sleep MS          waits
//   --touch FILE        makes an empty FILE
//   --exit CODE         ends with CODE (without it, 0 after the last step)
// Started with arguments that are not its own (the game's, as cmd.BAT passes
// them), it writes the command line it was started with to "engine-ran.txt"
// in the folder it runs in, and does nothing else.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>

#include <csignal>
#endif

namespace {

void say(std::ostream& stream, const std::string& text) {
  stream << text << '\n';
  stream.flush();
}

// Standard input, read line by line on a thread of its own so that a wait
// for a line can end. The thread is never joined: when nothing comes it
// stays blocked in the read until the program ends.
class Console {
 public:
  Console() {
    std::thread([this] {
      std::string line;
      while (std::getline(std::cin, line)) push(line);
      push(std::nullopt);
    }).detach();
  }
  // "read LINE", "read end" at the end of the input, or "read none" after `wait`.
  std::string next(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    if (!arrived_.wait_for(lock, wait, [this] { return !lines_.empty() || ended_; })) return "read none";
    if (lines_.empty()) return "read end";
    std::string line = "read " + lines_.front();
    lines_.pop_front();
    return line;
  }

 private:
  void push(std::optional<std::string> line) {
    const std::lock_guard lock(mutex_);
    if (line)
      lines_.push_back(*line);
    else
      ended_ = true;
    arrived_.notify_one();
  }
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::string> lines_;
  bool ended_ = false;
};

Console& console() {
  static auto* reader = new Console;  // never destroyed: its thread may still read
  return *reader;
}

std::string readLine(int milliseconds) { return console().next(std::chrono::milliseconds(milliseconds)); }

int noteCommandLine(int argc, char** argv) {
  std::ofstream noted("engine-ran.txt", std::ios::binary);
#ifdef _WIN32
  (void)argc, (void)argv;
  noted << GetCommandLineA();
#else
  for (int i = 0; i < argc; ++i) noted << (i ? " " : "") << argv[i];
#endif
  noted.close();
  return noted ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end as the tests write them, on Windows too.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  if (argc > 1 && !std::string_view(argv[1]).starts_with("--")) return noteCommandLine(argc, argv);
  for (int i = 1; i < argc; ++i) {
    const std::string_view step = argv[i];
    const bool hasValue = i + 1 < argc;
    if (step == "--print-folder") {
      say(std::cout, std::filesystem::current_path().string());
    } else if (step == "--print" && hasValue) {
      say(std::cout, argv[++i]);
    } else if (step == "--print-error" && hasValue) {
      say(std::cerr, argv[++i]);
    } else if (step == "--read-line" && hasValue) {
      say(std::cout, readLine(std::atoi(argv[++i])));
    } else if (step == "--read-line-into" && i + 2 < argc) {
      const std::string file = argv[++i];
      const std::string line = readLine(std::atoi(argv[++i]));  // the file appears once it is read
      std::ofstream(file, std::ios::binary) << line << '\n';
    } else if (step == "--echo-console" && hasValue) {
      const int wait = std::atoi(argv[++i]);
      for (std::string line; (line = readLine(wait)) != "read none" && line != "read end";) {
        if (line.starts_with("read quit ")) {
          say(std::cout, "quitting");
          std::_Exit(std::atoi(line.c_str() + 10));
        }
        say(std::cout, "console: " + line.substr(5));
      }
    } else if (step == "--ignore-terminate") {
#ifndef _WIN32
      std::signal(SIGTERM, [](int) {
        constexpr char kSaid[] = "ignoring TERM\n";
        [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, kSaid, sizeof kSaid - 1);
      });
#endif
    } else if (step == "--sleep" && hasValue) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[++i])));
    } else if (step == "--touch" && hasValue) {
      std::ofstream{argv[++i]};
    } else if (step == "--exit" && hasValue) {
      std::fflush(nullptr);
      std::_Exit(std::atoi(argv[++i]));  // a read left blocked would hold a normal exit
    } else {
      say(std::cerr, "yirl_stand_in_engine: unknown step " + std::string(step));
      return 2;
    }
  }
  std::fflush(nullptr);
  std::_Exit(0);
}
