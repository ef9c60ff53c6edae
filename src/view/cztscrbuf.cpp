// Scaffolding: the screen buffer proper replaces this file.
