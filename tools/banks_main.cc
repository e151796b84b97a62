// The message-bank command dorva-banks, on the drive A: folder of the
// logger's own default unless --drive-a names another.
#include <iostream>
#include <string>
#include <vector>

#include "dorva/version.h"
#include "platform/core/drives.h"
#include "tools/bank_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return dorva::RunBankCommand(args, dorva::DriveFolders::Defaults().a, dorva::kSuiteVersion,
                               std::cout, std::cerr);
}
