// Line splitting lives in the UI core beside the text measurer.
#pragma once

#include "platform/ui/TextLines.h"
