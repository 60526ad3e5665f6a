#pragma once

// The test theme and the kit's style set, installed once for the tests that paint or need the
// sizes a style class brings; the light variant unless a test switches.
void UseApplicationLook();
