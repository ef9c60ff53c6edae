// The bytes a character message sends: the character repeated by the
// message's repeat count, a carriage return as CR LF, at most 100 bytes.
#pragma once

constexpr int TypedBytesMax = 100;

// Fills out (TypedBytesMax bytes) and returns the byte count. *capped is set
// to 1 when the repeat count was above 100 (the caller beeps), else 0. A
// repeat count of 0 counts as 1.
int TypedBytes(unsigned char ch, unsigned repeat, char* out, int* capped);
