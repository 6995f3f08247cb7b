// Stands in for the Quake II engine in the tests, on Linux and Windows
// alike, so that no test needs a shell script (which Windows cannot run).
// Its arguments are steps, done in order:
//   --print TEXT        TEXT and a line end on standard output
//   --print-error TEXT  the same on standard error
//   --print-folder      the folder it runs in
//   --read-line MS      waits up to MS milliseconds for a line of standard
//                       input: prints "read LINE", "read end" at the end of
//                       the input, or "read none" when nothing came
//   --sleep MS          waits
//   --touch FILE        makes an empty FILE
//   --exit CODE         ends with CODE (without it, 0 after the last step)
// Started with arguments that are not its own (the game's, as cmd.BAT passes
// them), it writes the command line it was started with to "engine-ran.txt"
// in the folder it runs in, and does nothing else.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

void say(std::ostream& stream, const std::string& text) {
  stream << text << '\n';
  stream.flush();
}

// A line of standard input, read on a thread of its own so that the wait
// can end. When nothing comes, the thread stays blocked in the read: its
// future is never destroyed, since destroying it would wait for the read.
void readLine(int milliseconds) {
  auto* line = new std::future<std::string>(std::async(std::launch::async, [] {
    std::string text;
    return std::getline(std::cin, text) ? "read " + text : std::string("read end");
  }));
  if (line->wait_for(std::chrono::milliseconds(milliseconds)) == std::future_status::ready) {
    say(std::cout, line->get());
    delete line;
  } else {
    say(std::cout, "read none");
  }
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
      readLine(std::atoi(argv[++i]));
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
