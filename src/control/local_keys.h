// The keys the terminal window keeps for itself when the host's keys do not
// claim them (the key sends the host nothing): Shift+Page Up / Shift+Page Down
// scroll the history a page, Ctrl+Insert copies the selection and
// Shift+Insert pastes. A claimed key always goes to the host, so a host that
// gives one of them a sequence (a user-defined Ctrl+Insert, the host
// applications' EM) receives it as before.
#pragma once

enum class LocalKeyAction { ToHost, PageUp, PageDown, Copy, Paste };

// key: a key code with its modifier bits; claimed: non-zero when the key
// sends the host at least one byte.
LocalKeyAction LocalKeyActionFor(unsigned key, int claimed);
