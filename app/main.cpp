/*
 * Turns the arguments into a command line and runs the application with it. A command line that
 * fails to parse exits with 2 before any application exists.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto commandLine = app::CommandLine::Parse(args, error);
  if (!commandLine) {
    std::fprintf(stderr, "menagerie: %s\n", error.c_str());
    return 2;
  }
  app::Application application(std::move(*commandLine));
  try {
    return application.Run();
  } catch (...) {
    return application.Abort(std::current_exception());
  }
}
