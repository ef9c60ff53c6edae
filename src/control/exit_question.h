// The question asked before the program ends while a host is connected, and
// before File > Exit always: "Are You Sure You Want To Exit?", and, while
// connected, the line that says which host the exit disconnects from.
#pragma once

class CZtTCtl;

constexpr int ExitQuestionSize = 200;

// The question for the controller's state into out (size bytes, cut to fit).
void ExitQuestion(CZtTCtl& controller, char* out, int size);
