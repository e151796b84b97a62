// Everything a program reaches of the machine, handed to its modules by
// reference: the real backends in the programs, fakes in the tests.
#pragma once

#include "platform/core/background.h"
#include "platform/core/clock.h"
#include "platform/core/drives.h"
#include "platform/core/keys.h"
#include "platform/core/printer.h"
#include "platform/core/screen.h"
#include "platform/core/shell.h"
#include "platform/core/speaker.h"

namespace dorva {

struct Platform {
  Screen& screen;
  KeySource& keys;
  Clock& clock;
  Speaker& speaker;
  Printer& printer;
  Drives& drives;
  CommandShell& shell;
  // The work kept going while a key is awaited; none in most tests.
  BackgroundWork* background = nullptr;
  // The sound card was asked for and none could be opened, so the bell
  // sounds instead: a program says so once, where the operator looks.
  bool no_sound_device = false;
  // The rows a taller terminal has below the screen; none in most tests.
  RowsBelow* below = nullptr;
};

}  // namespace dorva
