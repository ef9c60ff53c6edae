// The customer pole display: implementation
#include "view/pole_display.h"

#include <cstring>

#include "settings/settings.h"
#include "view/pole_port_platform.h"

namespace {
constexpr const char* Section = "DispPole";
constexpr const char* Key = "Port";
constexpr unsigned PortSize = 50;    // the port name as the display reads it
constexpr unsigned ChoiceSize = 20;  // as the dialog reads it
}  // namespace

// The default "NULL" names no device: opening it fails, and the text is dropped.
void WritePoleText(const char* text) {
    char port[PortSize];
    ReadSetting(Key, "NULL", Section, SettingsBaseName, port, sizeof port);
    if (!port[0]) return;
    const char* bytes = text ? text : "";
    PlatformPoleWrite(port, bytes, static_cast<int>(std::strlen(bytes)));
}

int ReadPolePortChoice() {
    char port[ChoiceSize];
    ReadSetting(Key, "NULL", Section, SettingsBaseName, port, sizeof port);
    return std::strcmp(port, "com2") == 0 ? 2 : 1;
}

int StorePolePortChoice(int port) {
    return WriteSetting(Key, Section, SettingsBaseName, port == 2 ? "com2" : "com1");
}
