// The text measurer lives in the UI core (the message dialogs size
// themselves from their text); the standard controls include it from here.
#pragma once

#include "platform/ui/TextMeasure.h"
