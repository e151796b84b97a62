// The logging program on this machine: the shared wiring of the real
// terminal, drives, printer and speaker, with the logger's course on it.
#include "dorva/version.h"

#include "logger/logger.h"
#include "platform/program.h"

int main(int argc, char** argv) {
  return dorva::RunProgram(argc, argv, "logger", dorva::kSuiteVersion, dorva::RunLogger);
}
