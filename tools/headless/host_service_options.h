// The options of the host-driven services: --choose-file, --input-box and
// --clock applied to the headless terminal.
#pragma once

#include "headless/options.h"

class HeadlessTerminal;

// The chosen file and the fixed clock; 0 when --clock is not a valid time.
int ApplyHostServiceOptions(const HeadlessOptions& options);
// The input boxes of terminal answered with --input-box's text, when given.
void AnswerInputBoxes(const HeadlessOptions& options, HeadlessTerminal* terminal);
