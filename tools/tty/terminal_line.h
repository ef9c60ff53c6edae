// Questions asked on the user's own terminal (/dev/tty), one line each, out
// of the curses screen: the SSH channel's host key question and its secrets.
// The terminal's modes are set for the question (echo off for a secret) and
// put back on every way out: Enter, Ctrl+C, Ctrl+D, a stop signal, an error.
#pragma once

#include <csignal>

// Writes text to the user's terminal. 1 when it was written.
int SayOnTerminal(const char* text);

// Writes question and reads the answer into answer (size bytes,
// NUL-terminated), echoed or not. Backspace and Ctrl+U edit the line;
// Ctrl+C, Ctrl+D on an empty line, and *stop becoming non-zero (a signal)
// cancel it. 1 when answered (also empty); 0 when cancelled or there is no
// terminal, with answer wiped. *interrupted (when given) is set to 1 on Ctrl+C.
int AskOnTerminal(const char* question, int echo, char* answer, int size,
                  const volatile std::sig_atomic_t* stop, int* interrupted);
