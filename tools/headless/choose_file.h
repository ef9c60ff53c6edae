// --choose-file PATH: the headless terminal's answer to every file choice
// (the file dialogs of the Windows program). Without it every choice is
// cancelled.
#pragma once

// PATH from now on; null cancels every choice again.
void SetChosenFile(const char* path);
// The path, or "" for a cancelled choice.
const char* ChosenFile();
