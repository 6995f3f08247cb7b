// Stands in for the Quake II engine in the tests, on Linux and Windows
// alike, so that no test needs a shell script (which Windows cannot run).
// Its arguments are steps, done in order:
//   --print TEXT        TEXT and a line end on standard output
//   --print-error TEXT  the same on standard error
//   --print-part TEXT   TEXT alone, written out at once: part of a line
//   --print-folder      the folder it runs in
//   --print-variable NAME  the value of the environment variable NAME
//   --print-buffered TEXT  TEXT and a line end through the C library's
//                       buffer, left for the library to write when it will
//   --print-file FILE   the text of FILE, or "no FILE" when it cannot be read
//   --print-access FILE who may read FILE: on Unix its mode as ls -l shows
//                       it, on Windows "owner only" when every entry of its
//                       access list that allows anything names the current
//                       user or the system, else "others too"; "no FILE" when
//                       it is not there
//   --lines TEXT N      "TEXT 1" to "TEXT N", one a line; with TEXT empty
//                       the numbers alone
//   --print-id TEXT     TEXT, a blank and its process id
//   --print-arguments TEXT  TEXT and the game's arguments, a blank between each
//   --read-line MS      waits up to MS milliseconds for a line of standard
//                       input: prints "read LINE", "read end" at the end of
//                       the input, or "read none" when nothing came
//   --read-line-into FILE MS  the same, written to FILE instead
//   --echo-console MS   prints "console: LINE" for each line of standard
//                       input, until its end or MS milliseconds without one;
//                       "quit CODE" prints "quitting" and ends with CODE
//   --ignore-console MS reads standard input and does nothing with it, until
//                       its end or MS milliseconds without a line
//   --ignore-terminate  prints "ignoring TERM" on a terminate request and
//                       runs on (Unix; Windows asks a windowless program
//                       nothing before it kills it)
//   --spawn FILE N STEP...  starts a copy of itself with the next N words as
//                       its steps and its own standard handles, writes the
//                       copy's process id to FILE, and goes on without it
//   --note FILE         writes FILE: the folder it runs in, each of the
//                       game's arguments (below) and "done", one a line
//   --when-argument WORD N STEP...  when WORD is one of the game's arguments,
//                       does the next N steps and ends; else skips them
//   --when-file FILE N STEP...  the same when FILE is there
//   --sleep MS          waits
//   --touch FILE        makes an empty FILE
//   --exit CODE         ends with CODE (without it, 0 after the last step)
//   --game WORD...      ends the steps: the words after it are the game's
//                       arguments, as the launch would pass them
// Started with arguments that are not its own (the game's, as cmd.BAT passes
// them), it takes its steps from the file beside it named as it is, with
// ".steps" for its extension, one word a line (quake2.exe reads
// quake2.steps); without that file it writes the command line it was
// started with to "engine-ran.txt" in the folder it runs in, and does
// nothing else.
#include <algorithm>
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
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "support/PrivateAccess.h"
#else
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

namespace {

using Words = std::vector<std::string>;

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
    if (line) {
      if (line->ends_with('\r')) line->pop_back();  // a console line typed on Windows
      lines_.push_back(*line);
    } else {
      ended_ = true;
    }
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

std::filesystem::path thisProgram() {
#ifdef _WIN32
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
  return path;
#else
  return std::filesystem::read_symlink("/proc/self/exe");
#endif
}

// The steps file beside the program, one word a line, if there is one.
std::optional<Words> stepsBesideTheProgram() {
  std::ifstream file(std::filesystem::path(thisProgram()).replace_extension(".steps"), std::ios::binary);
  if (!file) return std::nullopt;
  Words steps;
  for (std::string line; std::getline(file, line);) {
    if (line.ends_with('\r')) line.pop_back();
    steps.push_back(line);
  }
  return steps;
}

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

std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "no " + path + "\n";
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

#ifdef _WIN32
// Whether anyone but the current user (and the system itself, which wine
// puts in every file's list) is allowed anything on the file.
std::string whoMayRead(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "no " + path;
  return whyNotPrivate(path).empty() ? "owner only" : "others too";
}

// One argument as the C runtime's parser reads it back.
std::wstring quotedArgument(const std::wstring& word) {
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, L'\\');
  return quoted + L'"';
}

long spawnCopy(const Words& steps) {
  const std::wstring program = thisProgram().wstring();
  std::wstring line = quotedArgument(program);
  for (const std::string& step : steps) line += L" " + quotedArgument(std::filesystem::path(step).wstring());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
    HANDLE handle = GetStdHandle(which);
    if (handle && handle != INVALID_HANDLE_VALUE)
      SetHandleInformation(handle, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
  }
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION started{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr, nullptr,
                      &startup, &started))
    return -1;
  CloseHandle(started.hThread);
  CloseHandle(started.hProcess);
  return static_cast<long>(started.dwProcessId);
}
#else
std::string whoMayRead(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return "no " + path;
  std::string mode = S_ISDIR(status.st_mode) ? "d" : S_ISREG(status.st_mode) ? "-" : "?";
  for (const int shift : {6, 3, 0}) {
    const unsigned bits = (status.st_mode >> shift) & 7U;
    mode += std::string(bits & 4U ? "r" : "-") + (bits & 2U ? "w" : "-") + (bits & 1U ? "x" : "-");
  }
  return mode;
}

long spawnCopy(const Words& steps) {
  const std::string program = thisProgram().string();
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child == 0) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& step : steps) argv.push_back(const_cast<char*>(step.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    std::_Exit(127);
  }
  return child;
}
#endif

// The count at `i` and as many steps after it, `i` left on the last of
// them; nothing when fewer are left.
std::optional<Words> nestedSteps(const Words& steps, std::size_t& i) {
  const std::size_t count = std::strtoul(steps[++i].c_str(), nullptr, 10);
  if (count > steps.size() - i - 1) return std::nullopt;
  const auto first = steps.begin() + static_cast<std::ptrdiff_t>(i) + 1;
  i += count;
  return Words(first, first + static_cast<std::ptrdiff_t>(count));
}

// Does the steps; `game` are the arguments it was started with, if they are
// the game's.
int run(const Words& steps, const Words& game) {
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string_view step = steps[i];
    const bool hasValue = i + 1 < steps.size();
    const auto value = [&] { return steps[++i]; };
    if (step == "--print-folder") {
      say(std::cout, std::filesystem::current_path().string());
    } else if (step == "--print-variable" && hasValue) {
      const char* variable = std::getenv(value().c_str());
      say(std::cout, variable ? variable : "");
    } else if (step == "--print" && hasValue) {
      say(std::cout, value());
    } else if (step == "--print-part" && hasValue) {
      std::cout << value();
      std::cout.flush();
    } else if (step == "--print-error" && hasValue) {
      say(std::cerr, value());
    } else if (step == "--print-buffered" && hasValue) {
      std::fputs((value() + '\n').c_str(), stdout);
    } else if (step == "--print-file" && hasValue) {
      std::cout << fileText(value());
      std::cout.flush();
    } else if (step == "--print-access" && hasValue) {
      say(std::cout, whoMayRead(value()));
    } else if (step == "--lines" && i + 2 < steps.size()) {
      const std::string text = value();
      const int last = std::atoi(value().c_str());
      for (int n = 1; n <= last; ++n) std::cout << text << (text.empty() ? "" : " ") << n << '\n';
      std::cout.flush();
    } else if (step == "--print-id" && hasValue) {
#ifdef _WIN32
      say(std::cout, value() + " " + std::to_string(GetCurrentProcessId()));
#else
      say(std::cout, value() + " " + std::to_string(::getpid()));
#endif
    } else if (step == "--print-arguments" && hasValue) {
      std::string line = value();
      for (const std::string& word : game) line += " " + word;
      say(std::cout, line);
    } else if (step == "--ignore-console" && hasValue) {
      const int wait = std::atoi(value().c_str());
      for (std::string line; (line = readLine(wait)) != "read none" && line != "read end";) {
      }
    } else if ((step == "--when-argument" || step == "--when-file") && i + 2 < steps.size()) {
      const std::string what = value();
      const std::optional<Words> branch = nestedSteps(steps, i);
      if (!branch) return say(std::cerr, "yirl_stand_in_engine: too few steps after " + std::string(step)), 2;
      const bool holds = step == "--when-file" ? std::filesystem::exists(what)
                                               : std::find(game.begin(), game.end(), what) != game.end();
      if (holds) return run(*branch, game);
    } else if (step == "--read-line" && hasValue) {
      say(std::cout, readLine(std::atoi(value().c_str())));
    } else if (step == "--read-line-into" && i + 2 < steps.size()) {
      const std::string file = value();
      const std::string line = readLine(std::atoi(value().c_str()));  // the file appears once it is read
      std::ofstream(file, std::ios::binary) << line << '\n';
    } else if (step == "--echo-console" && hasValue) {
      const int wait = std::atoi(value().c_str());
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
    } else if (step == "--spawn" && i + 2 < steps.size()) {
      const std::string file = value();
      const std::optional<Words> copysSteps = nestedSteps(steps, i);
      if (!copysSteps) return say(std::cerr, "yirl_stand_in_engine: too few steps after --spawn"), 2;
      const long id = spawnCopy(*copysSteps);
      if (id <= 0) return say(std::cerr, "yirl_stand_in_engine: could not start a copy of itself"), 2;
      std::ofstream(file, std::ios::binary) << id << '\n';
    } else if (step == "--note" && hasValue) {
      std::ofstream noted(value(), std::ios::binary);
      noted << std::filesystem::current_path().string() << '\n';
      for (const std::string& word : game) noted << word << '\n';
      noted << "done\n";
    } else if (step == "--sleep" && hasValue) {
      std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(value().c_str())));
    } else if (step == "--touch" && hasValue) {
      std::ofstream{value()};
    } else if (step == "--exit" && hasValue) {
      std::fflush(nullptr);
      std::_Exit(std::atoi(value().c_str()));  // a read left blocked would hold a normal exit
    } else {
      say(std::cerr, "yirl_stand_in_engine: unknown step " + std::string(step));
      return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  // Lines end as the tests write them, on Windows too.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
  const Words arguments(argv + 1, argv + argc);
  const bool gamesArguments = !arguments.empty() && !arguments.front().starts_with("--");
  int code = 0;
  if (!gamesArguments) {
    const auto game = std::find(arguments.begin(), arguments.end(), "--game");
    code = run(Words(arguments.begin(), game), Words(game == arguments.end() ? game : game + 1, arguments.end()));
  } else if (const std::optional<Words> steps = stepsBesideTheProgram()) {
    code = run(*steps, arguments);
  } else {
    return noteCommandLine(argc, argv);
  }
  std::fflush(nullptr);
  std::_Exit(code);
}
