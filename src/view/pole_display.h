// The customer pole display: the text the host sends for it, written to the
// serial port that the "Port" setting of section "DispPole" names, and the
// port choice of the "Pole Com Port" dialog.
//
// The port is opened for each text and closed again, at 9600 baud, 8 data
// bits, no parity and one stop bit (every other line setting as the port has
// it). Every failure is silent: no port set, a port missing or busy, line
// settings refused; the text is dropped and the terminal goes on.
#pragma once

// Reads the setting and writes text (without its zero byte) to that port.
void WritePoleText(const char* text);

// The dialog's choice: 2 when "Port" is exactly "com2", else 1.
int ReadPolePortChoice();
// Stores "com1" (1) or "com2" (2); 1 when stored.
int StorePolePortChoice(int port);
