#pragma once

// The library finds the program folder from its own file; the rest is common.
#include "common/ProgramFolder.h"
