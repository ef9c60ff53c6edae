// --choose-file PATH: implementation
#include "headless/choose_file.h"

namespace {
const char* Chosen = nullptr;
}

// Only the pointer is kept, so the text must outlive its use.
void SetChosenFile(const char* path) {
    Chosen = path;
}

const char* ChosenFile() {
    return Chosen ? Chosen : "";
}
