// Random host streams for tests that compare two ways of receiving the same
// bytes: text runs of every length (past the margin too), high bytes,
// "0".."?" for graphics mode, cursor moves, cursor addresses (some off the
// screen), ESC H in all its forms, random ESC bytes and random control
// characters; and random cuts of a stream into blocks.
#pragma once

#include <random>
#include <string>
#include <vector>

std::string RandomStream(std::mt19937& random, int tokens);
std::vector<std::string> RandomBlocks(std::mt19937& random, const std::string& stream);
