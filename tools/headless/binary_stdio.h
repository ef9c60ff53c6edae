// Standard input and output carry raw bytes: no line-end translation on the
// systems that would do one.
#pragma once

void SetBinaryStdio();
